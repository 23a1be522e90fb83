#pragma once
// The settings screen (UIForm_Setting): one switch row per Global::settings entry, built once
// before the first frame from a template, and a back button to the main screen. No per-frame
// work and no refresh: the rows keep their own state. On the desktop Escape goes back.
// Built by BuildSettingForm. Frame thread.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "game/ui/UIFormBase.h"

namespace sudoku {

class UISettingForm : public UIFormBase {
 public:
  engine::GameObject* settingItem = nullptr;  // template row (UISettingItem)
  engine::GameObject* listTrans = nullptr;    // where the rows go
  engine::Button* backBtn = nullptr;

  void OnStart() override;
  void OnBackBtnClick();

 protected:
  void OnKey(const engine::InputEvent& e) override;  // Escape: back, while shown
};

}  // namespace sudoku
