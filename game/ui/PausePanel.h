#pragma once
// The pause dialog: difficulty, errors and time of the paused game; resume or restart. A
// restart wipes the game, so it asks first: the two buttons give way to the question and its
// own two, and only the confirmation restarts. Opened directly by the game screen. Frame
// thread only.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/ui/UITipBase.h"

namespace sudoku {

class PausePanel : public UITipBase {
 public:
  engine::Button* ResumeBtn = nullptr;
  engine::Button* RestartBtn = nullptr;
  engine::GameObject* RestartConfirm = nullptr;  // the question, hidden until RestartBtn
  engine::Button* RestartConfirmBtn = nullptr;
  engine::Button* RestartCancelBtn = nullptr;
  engine::Text* Time = nullptr;
  engine::Text* Error = nullptr;
  engine::Text* Level = nullptr;

  void Show() override;
  void OnResumeBtnClick();
  void OnRestartBtnClick();  // asks whether to restart
  void OnRestartConfirmClick();
  void OnRestartCancelClick();  // back to resume or restart
  bool IsConfirming() const { return confirming; }

 protected:
  void Start() override;

 private:
  void ShowConfirm(bool on);
  bool confirming = false;
};

// The pause dialog's objects under `parent`, wired to it and to the game screen built before
// it (PausePanelLayout.cpp).
PausePanel& BuildPausePanel(engine::GameObject& parent);

}  // namespace sudoku
