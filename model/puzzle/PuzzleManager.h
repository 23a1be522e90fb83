#pragma once
// Turns a level into a puzzle string: generates with a level's number of
// givens, grades by the techniques the puzzle needs, hands it out when the
// grade fits and otherwise keeps it for a later request of its grade.
// One instance per thread (the session's on the main thread, the background
// supply's on the generation thread); nothing here is locked.

#include <deque>
#include <map>
#include <string>

#include "model/data/Types.h"
#include "model/solver/SolverManager.h"
#include "model/solver/Techniques.h"

namespace sudoku {

class PuzzleManager {
 public:
  static constexpr int kMaxKept = 20;  // puzzles kept per grade

  PuzzleManager();

  int GetNum(GameLevel gameLevel);                        // givens to ask the generator for
  std::string CreatePuzzleNew(GameLevel gameLevel);       // "" when the new puzzle grades otherwise
  GameLevel GetPuzzleLevel(const std::string& question);  // Easy, Middle or Hard
  // The same, also telling how many cells were still empty when grading
  // ended (0 unless Hard): a measure of how much a Hard puzzle leaves beyond
  // the techniques.
  GameLevel GetPuzzleLevel(const std::string& question, int& openCellsLeft);
  // The same, also tallying the steps of each technique the grading took (null: no tally).
  GameLevel GetPuzzleLevel(const std::string& question, int& openCellsLeft, TechniqueUses* uses);
  std::string LoadPuzzle(GameLevel level, GameType gameType);  // a kept puzzle, else a new one

  SolverManager solverManager;                       // this manager's own solver
  std::map<GameLevel, std::deque<std::string>> dic;  // off-grade puzzles by grade, oldest first
};

}  // namespace sudoku
