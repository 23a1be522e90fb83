#pragma once
// An independent checker of the step finder's steps: the grid as it stood, the
// solution and the rules, worked out here without the finder's tables. Each step
// is checked to place the solution's digit or to remove only digits that are not
// the solution's, and to show the pattern its technique names.

#include <string>

#include "model/solver/StepFinder.h"

namespace sudoku::steps::check {

// The grid as the walk sees it: digits, and candidates taken away by earlier steps.
struct Grid {
  Digits shown{};
  Masks ruledOut{};
  Digits solution{};
  bool Allowed(int cell, int digit) const;
  int Mask(int cell) const;  // the allowed digits, bit d-1
};

// Empty when the step holds on grid; else what is wrong with it.
std::string Check(const Step& step, const Grid& grid);

// Applies a placement or removal to grid.
void Apply(const Step& step, Grid& grid);

}  // namespace sudoku::steps::check
