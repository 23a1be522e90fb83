#pragma once
// The loading dialog: the controller's loading progress on a bar and "数独加载中" with a
// period more every half second; closes itself once loading is over, or, when loading ended
// without a game, after showing why for kFailureSeconds. Frame thread only.

#include "engine/GameObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/ui/UITipBase.h"

namespace sudoku {

class GameHandler;

class UILoadingPanel : public UITipBase {
 public:
  engine::Slider* slider = nullptr;
  engine::Text* desc = nullptr;
  engine::Text* failure = nullptr;  // why no game started, shown instead of desc and slider
  static constexpr float kFailureSeconds = 3.0f;

  float timer = 0;
  int dotCount = 0;
  float failureShown = -1;             // seconds the failure has been shown; -1 while loading
  GameHandler* gameHandler = nullptr;  // the controller's, from the first Show on

  void Show() override;

 protected:
  // After the frame's routines: the frame in which loading ends shows the game without the
  // dialog over it.
  void LateUpdate(float dt) override;
};

// The loading dialog's objects under `parent`, wired to it (LoadingPanelLayout.cpp).
UILoadingPanel& BuildLoadingPanel(engine::GameObject& parent);

}  // namespace sudoku
