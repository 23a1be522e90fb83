#pragma once
// What the teaching hint knows of the game in play: the next logical step on
// the player's grid, and the candidates earlier steps showed to be impossible.
// Those are kept while the digits they followed from stay on the board, and
// forgotten when a digit goes (an erase, an undo, a restart) or the puzzle
// changes. Frame thread only.

#include <string>

#include "model/solver/StepFinder.h"

namespace sudoku {

class PuzzleData;

class HintCoach {
 public:
  steps::Step Next(const PuzzleData& board);
  // The player has been shown `step`; a removal's candidates count as gone from now on.
  void Taught(const PuzzleData& board, const steps::Step& step);

  static steps::Digits Shown(const PuzzleData& board);

 private:
  void ForgetWhenStale(const PuzzleData& board, const steps::Digits& shown);

  std::string origin_;       // the puzzle the knowledge is about
  steps::Digits basis_{};    // the digits it followed from
  steps::Masks ruledOut_{};  // candidates shown to be impossible
};

}  // namespace sudoku
