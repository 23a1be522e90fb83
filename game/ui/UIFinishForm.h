#pragma once
// The dialog of a won game: difficulty, errors and time; back to the main screen.
// Frame thread only.

#include "engine/Button.h"
#include "engine/Text.h"
#include "game/ui/UITipBase.h"

namespace sudoku {

class UIFinishForm : public UITipBase {
 public:
  engine::Button* homeBtn = nullptr;
  engine::Text* Time = nullptr;
  engine::Text* Error = nullptr;
  engine::Text* Level = nullptr;

  void Show() override;
  void OnHomeBtnClick();

 protected:
  void Start() override;
};

}  // namespace sudoku
