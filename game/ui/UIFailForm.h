#pragma once
// The dialog of a lost game: a second chance after a rewarded video (the wrong digit erased,
// the errors back at zero, the clock running again), or a new game through the difficulty
// picker. Frame thread only.

#include <functional>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "game/ui/UITipBase.h"

namespace sudoku {

class UIFailForm : public UITipBase {
 public:
  engine::Button* continueBtn = nullptr;
  engine::Button* newGameBtn = nullptr;
  // Opens the difficulty picker with a callback that it runs when it closes, by a choice or
  // by its close button (the picker sets its callback and shows itself). Wired by the scene
  // that owns the picker.
  std::function<void(std::function<void()> callback)> levelPanel;

  void OnContinueBtnClick();
  void OnNewGameBtnClick();
  void OnContinueReward();
  void Hide() override;  // also cancels a video asked for here and not yet rewarded

 protected:
  void Start() override;
};

// The lost-game dialog's objects under `parent`, wired to it, and its own difficulty picker
// over it (FailFormLayout.cpp).
UIFailForm& BuildFailForm(engine::GameObject& parent);

}  // namespace sudoku
