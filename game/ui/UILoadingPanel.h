#pragma once
// The loading dialog: the controller's loading progress on a bar and "数独加载中" with a
// period more every half second; closes itself once loading is over. Frame thread only.

#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/ui/UITipBase.h"

namespace sudoku {

class GameHandler;

class UILoadingPanel : public UITipBase {
 public:
  engine::Slider* slider = nullptr;
  engine::Text* desc = nullptr;
  float timer = 0;
  int dotCount = 0;
  GameHandler* gameHandler = nullptr;  // the controller's, from the first Show on

  void Show() override;

 protected:
  void Update(float dt) override;
};

}  // namespace sudoku
