#pragma once
// What the teaching hint knows of the game in play: the next thing to tell the player about
// their grid, and the candidates earlier steps showed to be impossible. Those are kept while
// the digits they followed from stay on the board, and forgotten when a digit goes (an erase,
// an undo, a restart) or the puzzle changes.
//
// The player's pencil marks come first: a wrong digit, then a cell whose marks lack its
// solution digit, is told before any step; after that a cell with marks offers only those
// (a cell without marks offers every candidate its groups leave), so a removal the player
// made is not taught again and a single their marks show is found. Frame thread only.

#include <string>
#include <vector>

#include "model/solver/StepFinder.h"

namespace sudoku {

class PuzzleData;

// One thing to tell: the finder's step, and what of it the board does not show.
struct Lesson {
  steps::Step step;
  // Removals taught earlier that the step needs and the board still shows as candidates: the
  // player closed them without striking the marks, or has no marks in that cell.
  std::vector<steps::Removal> earlier;
};

class HintCoach {
 public:
  Lesson Next(const PuzzleData& board);
  // The player has been shown `step`; a removal's candidates count as gone from now on.
  void Taught(const PuzzleData& board, const steps::Step& step);

  static steps::Digits Shown(const PuzzleData& board);
  static steps::Masks PlayerMarks(const PuzzleData& board);

 private:
  void ForgetWhenStale(const PuzzleData& board, const steps::Digits& shown);

  std::string m_Origin;       // the puzzle the knowledge is about
  steps::Digits m_Basis{};    // the digits it followed from
  steps::Masks m_RuledOut{};  // candidates shown to be impossible
};

}  // namespace sudoku
