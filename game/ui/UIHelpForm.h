#pragma once
// The how-to-play screen (UIForm_Help): the rules with a worked example on a row of the board,
// and the controls for touch, mouse and keyboard with the list of shortcuts, on two tabs. A back
// button (and Escape) returns to the main screen. Opening it ends the main screen's offer of it
// to a new player. Built by BuildHelpForm. Frame thread.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Toggle.h"
#include "game/ui/UIFormBase.h"

namespace sudoku {

class UIHelpForm : public UIFormBase {
 public:
  engine::Button* backBtn = nullptr;
  engine::Toggle* rulesToggle = nullptr;
  engine::Toggle* controlsToggle = nullptr;
  engine::GameObject* rulesPanel = nullptr;
  engine::GameObject* controlsPanel = nullptr;

  void OnStart() override;
  void InitView() override;  // the rules first, every time
  void OnBackBtnClick();
  void ShowTab(bool rules);

 protected:
  void OnKey(const engine::InputEvent& e) override;  // Escape: back, while shown
};

// The how-to-play screen's objects under `canvas`, wired to the form (HelpFormLayout.cpp).
UIHelpForm& BuildHelpForm(engine::GameObject& canvas);

}  // namespace sudoku
