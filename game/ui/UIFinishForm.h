#pragma once
// The dialog of a won game: difficulty, errors and time, the best time of the level (or of the
// daily challenge) with a "新纪录" note when this game beat it, the puzzle's rating (its hardest
// step on the explainers' 1.0-11 scale) and the techniques it took;
// a next game of the same level (the calendar after a daily challenge) or back to the main
// screen. The rating is made when the game starts (SudokuManager's RatingWorker) and only read
// here. Frame thread only.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/ui/UITipBase.h"
#include "model/solver/StepFinder.h"

namespace sudoku {

class UIFinishForm : public UITipBase {
 public:
  engine::Button* homeBtn = nullptr;
  engine::Button* nextGameBtn = nullptr;
  engine::Text* nextGameText = nullptr;
  engine::Text* Time = nullptr;
  engine::Text* Error = nullptr;
  engine::Text* Level = nullptr;
  engine::Text* Best = nullptr;
  engine::GameObject* NewRecord = nullptr;
  engine::Text* Rating = nullptr;  // "评分 4.2 · 最难的一步：X 翼", empty when unrated
  engine::Text* Techniques = nullptr;

  // How often an open dialog looks again for a rating not made yet.
  static constexpr double kRatingPoll = 0.05;

  void Show() override;
  void OnHomeBtnClick();
  void OnNextGameBtnClick();

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  void ShowRating();  // the game's rating as the worker made it, empty until it has
  bool m_RatingPending = false;
};

// The rating line of the dialog; empty when the step finder does not explain the puzzle to the end.
std::string RatingText(const steps::Rating& rating);

// The won-game dialog's objects under `parent`, wired to it (FinishFormLayout.cpp).
UIFinishForm& BuildFinishForm(engine::GameObject& parent);

}  // namespace sudoku
