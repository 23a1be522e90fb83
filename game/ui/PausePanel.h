#pragma once
// The pause dialog: difficulty, errors and time of the paused game; resume or restart.
// Opened directly by the game screen. Frame thread only.

#include "engine/Button.h"
#include "engine/Text.h"
#include "game/ui/UITipBase.h"

namespace sudoku {

class PausePanel : public UITipBase {
 public:
  engine::Button* ResumeBtn = nullptr;
  engine::Button* RestartBtn = nullptr;
  engine::Text* Time = nullptr;
  engine::Text* Error = nullptr;
  engine::Text* Level = nullptr;

  void Show() override;
  void OnResumeBtnClick();
  void OnRestartBtnClick();

 protected:
  void Start() override;
};

}  // namespace sudoku
