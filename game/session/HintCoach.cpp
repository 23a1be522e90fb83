/*
 * Gives the step finder the digits on show, the solution and the candidates already ruled out,
 * after dropping those the board no longer supports.
 */
#include "game/session/HintCoach.h"

#include "model/game/CellData.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

steps::Digits HintCoach::Shown(const PuzzleData& board) {
  steps::Digits shown{};
  for (int i = 0; i < 81; ++i) shown[i] = board.GetCell(i)->GetShowNum();
  return shown;
}

void HintCoach::ForgetWhenStale(const PuzzleData& board, const steps::Digits& shown) {
  bool stale = board.origin != origin_;
  // Cells empty in the basis are skipped, so newly added digits keep the knowledge; a changed or
  // removed one ends it.
  for (int i = 0; i < 81 && !stale; ++i) stale = basis_[i] != 0 && shown[i] != basis_[i];
  if (!stale) return;
  origin_ = board.origin;
  basis_ = {};
  ruledOut_ = {};
}

steps::Step HintCoach::Next(const PuzzleData& board) {
  steps::Digits shown = Shown(board), solution{};
  for (int i = 0; i < 81; ++i) solution[i] = board.GetCell(i)->answer;
  ForgetWhenStale(board, shown);
  return steps::FindNextStep(shown, solution, ruledOut_);
}

void HintCoach::Taught(const PuzzleData& board, const steps::Step& step) {
  if (step.kind != steps::Kind::Remove) return;
  steps::Digits shown = Shown(board);
  ForgetWhenStale(board, shown);
  // Digit d takes bit d - 1: digit 3 gives 1 << 2, which is 4.
  for (const steps::Removal& r : step.removes) ruledOut_[r.cell] |= 1 << (r.digit - 1);
  basis_ = shown;
}

}  // namespace sudoku
