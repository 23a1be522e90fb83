#pragma once
// The grading loop: singles until they stall, then the whole technique chain,
// each success starting again from FullHouse. Two ways to run the same chain:
// - GradeWithSolver: the solver's own techniques on the board, so each step is
//   carried out by its commands and written to the solver log;
// - GradeOnMasks: the same techniques, tried in the same order and scanning
//   cells in the same order, on flat candidate masks. Every step is the one the
//   solver would take, so grade, open cells and tally are the same; it is what
//   the generator uses, as a rejected attempt costs a full grading.
// Both work on boards of their own; safe on any thread.

#include <string_view>

#include "model/data/Types.h"
#include "model/game/PuzzleData.h"
#include "model/solver/SolverManager.h"
#include "model/solver/Techniques.h"

namespace sudoku {

// Every successful step places a digit or removes a candidate, so a sound
// grading ends within 81 + 729 steps. A puzzle string whose solution part is
// wrong can make a technique report a step that is then refused; the limit
// ends such a grading as Hard instead of looping for ever.
constexpr int kMaxGradingSteps = 81 + 729 + 1;

// board: as InitPuzzle left it; it is solved as far as the techniques go.
// openCellsLeft: the empty cells when grading ended (0 unless Hard).
// uses: the steps of each technique, or null for no tally.
GameLevel GradeWithSolver(PuzzleData& board, SolverManager& solver, int& openCellsLeft,
                          TechniqueUses* uses);

// question, answer: the first 81 characters of a puzzle string's two parts, '0'-'9' and
// '1'-'9' (the board InitPuzzle would build from them).
GameLevel GradeOnMasks(std::string_view question, std::string_view answer, int& openCellsLeft,
                       TechniqueUses* uses);

}  // namespace sudoku
