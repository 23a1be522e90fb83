#pragma once
// The step finder's techniques beyond subsets, tried in this order: fish, short
// single-digit chains, wings, colouring, uniqueness, finned fish, chains, almost
// locked sets and, last, forcing chains and nets. Internal to the step finder; stateless, any
// thread.

#include <array>

#include "model/solver/StepFinder.h"

namespace sudoku::steps::ladder {

// Every combination of `size` of the first n items, smallest first; stops when visit
// returns true.
template <typename Visit>
bool Combinations(int n, int size, Visit visit) {
  if (size > n || size <= 0) return false;
  std::array<int, 9> pick{};
  for (int i = 0; i < size; ++i) pick[i] = i;
  for (;;) {
    if (visit(pick)) return true;
    int i = size - 1;
    while (i >= 0 && pick[i] == n - size + i) --i;
    if (i < 0) return false;
    ++pick[i];
    for (int j = i + 1; j < size; ++j) pick[j] = pick[j - 1] + 1;
  }
}

// The simplest step of the ladder on these candidates (empty cells only). A step
// whose removal or placement disagrees with solution is not taken. On a board that
// breaks no rule and has a completion, the last rung always finds a step.
bool Advanced(const Digits& shown, const Digits& solution, const Masks& cand, Step& step);

}  // namespace sudoku::steps::ladder
