#pragma once
// The settings screen (UIForm_Setting): one switch row per Global::settings entry, built once
// before the first frame from a template, the language row (Setting_language: each press picks
// the next language of the catalogue, kept in the store; it applies from the next start, as a
// note under the row says in the chosen language), and a back button to the main screen. No
// per-frame work and no refresh: the rows keep their own state. On the desktop Escape goes back.
// Built by BuildSettingForm. Frame thread.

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
  engine::Text* languageNote = nullptr;   // shown while the choice waits for the next start

  void OnStart() override;
  void OnBackBtnClick();
  void OnLanguageBtnClick();
  // The language the row shows: the stored choice, else the one the texts use now.
  static std::string ChosenLanguage();

 protected:
  void OnKey(const engine::InputEvent& e) override;  // Escape: back, while shown
};

}  // namespace sudoku
