#pragma once
// The grids where the teaching hint's simpler techniques end: each line of a shipped list
// walked with the hint (singles, locked candidates, subsets) until its next step needs more.
// Shared by the desktop hint benchmark and the browser's hint page; header only, since the
// page is built on its own.

#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"

namespace bench {

struct StuckPoint {
  sudoku::steps::Digits shown{}, solution{};
  sudoku::steps::Masks ruledOut{};
};

inline sudoku::steps::Digits ToDigits(std::string_view text) {
  sudoku::steps::Digits digits{};
  for (int i = 0; i < 81; ++i) digits[i] = text[i] - '0';
  return digits;
}

// The step taken on the grid: its digit placed, its removals struck.
inline void Apply(const sudoku::steps::Step& step, StuckPoint& p) {
  if (step.kind == sudoku::steps::Kind::Place) p.shown[step.target] = step.digit;
  for (const sudoku::steps::Removal& r : step.removes) p.ruledOut[r.cell] |= 1 << (r.digit - 1);
}

inline bool BeyondSubsets(const sudoku::steps::Step& step) {
  return static_cast<int>(step.technique) >= sudoku::kTechniqueCount;
}

// Every line of the list files, walked to its stuck point.
inline std::vector<StuckPoint> StuckPoints(const std::vector<std::string>& files) {
  std::vector<StuckPoint> points;
  sudoku::SolverManager solver;
  for (const std::string& file : files) {
    std::ifstream list(file);
    for (std::string line; std::getline(list, line);) {
      std::string puzzle = solver.SolveSudoku(line.substr(0, 81));
      if (puzzle.size() < 163) continue;
      StuckPoint p{ToDigits(puzzle), ToDigits(std::string_view(puzzle).substr(82)), {}};
      for (int guard = 0; guard < 810; ++guard) {
        sudoku::steps::Step step = sudoku::steps::FindNextStep(p.shown, p.solution, p.ruledOut);
        if (BeyondSubsets(step) || step.kind == sudoku::steps::Kind::Solved) break;
        Apply(step, p);
      }
      points.push_back(p);
    }
  }
  return points;
}

}  // namespace bench
