#pragma once
// Exhaustive search on plain 9x9 grids with bitmask candidates: the first
// completion in row-major, ascending order and the number of completions.
// Stateless; safe to call from any thread.
//
// A completion fills every empty cell (value 0) with a digit that no peer
// shows; cells that are already filled are never checked against each other.
// That is exactly what the plain depth-first search of the generator means by
// a solution, so both give the same answers on every grid, even inconsistent ones.

#include <array>
#include <cstdint>

namespace sudoku {

using Board = std::array<std::array<int, 9>, 9>;  // [row][col], 0 = empty
// The cells holding each digit, [digit - 1][band], bit 9 * (row % 3) + col.
using DigitBands = std::array<std::array<uint32_t, 3>, 9>;

namespace search {

// Whether every filled cell holds 1..9 and no digit repeats in a row, column
// or box; empty cells (0) are allowed.
bool FollowsRules(const Board& board);

// Completes board with its first completion in the plain search's order and
// returns true; returns false and leaves board unchanged when there is none.
bool FirstCompletion(Board& board);

// The number of completions, counted up to limit (the result never exceeds it).
int CountCompletions(const Board& board, int limit);

// The number of branch points the counting search visits to count up to
// limit completions: the guessing a solver needs beyond forced cells.
int SearchNodes(const Board& board, int limit);

// Whether some completion puts a digit other than `excluded` at cell (row, col),
// which must be empty on board.
bool HasCompletionWithout(const Board& board, int row, int col, int excluded);
// The same for the grid of these cells, which must break no rule: no board to
// read for a caller that keeps its grid this way.
bool HasCompletionWithout(const DigitBands& placed, int row, int col, int excluded);

}  // namespace search
}  // namespace sudoku
