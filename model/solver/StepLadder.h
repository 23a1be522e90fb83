#pragma once
// The step finder's techniques beyond subsets, tried in this order: fish, short
// single-digit chains, wings, colouring, uniqueness, finned fish, chains, almost
// locked sets and, last, forcing chains and nets. Internal to the step finder; stateless, any
// thread.

#include "model/solver/StepFinder.h"

namespace sudoku::steps::ladder {

// The simplest step of the ladder on these candidates (empty cells only). A step
// whose removal or placement disagrees with solution is not taken. On a board that
// breaks no rule and has a completion, the last rung always finds a step.
bool Advanced(const Digits& shown, const Digits& solution, const Masks& cand, Step& step);

}  // namespace sudoku::steps::ladder
