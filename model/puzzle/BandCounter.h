#pragma once
// The fast completion counter behind search::CountCompletions: bitboards of
// three 27-bit bands per digit with band-wise propagation, on sparse grids
// also stack-wise, and branches on a digit's permutations in a band or stack. It counts only
// grids whose filled cells break no rule (then every completion is a valid
// grid); the caller keeps the plain search for the others.
// Stateless; safe to call from any thread.

#include "model/puzzle/SudokuSearch.h"

namespace sudoku::search {

struct BandCount {
  bool counted = false;  // false: the grid is not one this counter handles
  int completions = 0;   // up to the limit
  int nodes = 0;         // branch points visited
};

// Counts completions of board up to limit; when excludedDigit is 1..9 that
// digit is first struck from the empty cell (row, col).
BandCount CountWithBands(const Board& board, int limit, int row = 0, int col = 0,
                         int excludedDigit = 0);
// The same for the grid of these cells, which must break no rule.
BandCount CountWithBands(const DigitBands& placed, int limit, int row, int col, int excludedDigit);

}  // namespace sudoku::search
