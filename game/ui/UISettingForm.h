#pragma once
// The settings screen (UIForm_Setting): one switch row per Global::settings entry, built once
// before the first frame from a template, the language row (Setting_language: each press picks
// the next language of the catalogue, kept in the store, and applies it at once through
// applyLanguage), and a back button to the main screen. No per-frame work and no refresh: the
// rows keep their own state. On the desktop Escape goes back. Built by BuildSettingForm.
// Frame thread.

#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/ui/UIFormBase.h"

namespace sudoku {

class UISettingForm : public UIFormBase {
 public:
  engine::GameObject* settingItem = nullptr;  // template row (UISettingItem)
  engine::GameObject* listTrans = nullptr;    // where the rows go
  engine::Button* backBtn = nullptr;
  engine::Button* languageBtn = nullptr;
  engine::Text* languageValue = nullptr;  // the chosen language's own name
  // Puts the texts in the language just chosen (the scene rebuilds its screens, this one
  // included); without it the row only stores the choice.
  std::function<void(const std::string& code)> applyLanguage;

  void OnStart() override;
  void OnBackBtnClick();
  void OnLanguageBtnClick();
  // The language the row shows: the stored choice, else the one the texts use now.
  static std::string ChosenLanguage();

 protected:
  void OnKey(const engine::InputEvent& e) override;  // Escape: back, while shown
};

// The settings screen's objects under `canvas`, wired to the form (SettingFormLayout.cpp).
UISettingForm& BuildSettingForm(engine::GameObject& canvas);

}  // namespace sudoku
