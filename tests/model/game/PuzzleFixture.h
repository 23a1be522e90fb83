#pragma once
// A known puzzle with its unique solution, shared by the board tests.

#include <string>

namespace sudoku::test_puzzle {

inline const std::string kQuestion =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
inline const std::string kAnswer =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
inline const std::string kPuzzle = kQuestion + "," + kAnswer;

// True when grid (81 digits, row by row) is a complete valid sudoku.
inline bool IsValidSolution(const std::string& grid) {
  if (grid.size() != 81) return false;
  for (int unit = 0; unit < 9; ++unit) {
    int row = 0, col = 0, box = 0;
    for (int k = 0; k < 9; ++k) {
      const int bx = 3 * (unit % 3) + k % 3, by = 3 * (unit / 3) + k / 3;
      const int digits[3] = {grid[9 * unit + k] - '0', grid[9 * k + unit] - '0',
                             grid[9 * by + bx] - '0'};
      for (int d : digits) {
        if (d < 1 || d > 9) return false;
      }
      row |= 1 << digits[0];
      col |= 1 << digits[1];
      box |= 1 << digits[2];
    }
    if (row != 0x3FE || col != 0x3FE || box != 0x3FE) return false;
  }
  return true;
}

}  // namespace sudoku::test_puzzle
