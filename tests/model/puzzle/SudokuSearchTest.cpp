// The counting paths of the search against the plain depth-first count: the
// band counter for grids that break no rule, the plain search for the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/SudokuSearch.h"

namespace sudoku {
namespace {

// Completions counted up to limit by trying digits cell by cell; a filled
// cell only ever matters as a peer that shows its value.
int PlainCount(Board& board, int limit) {
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      if (board[row][col] != 0) continue;
      int count = 0;
      for (int num = 1; num <= 9 && count < limit; ++num) {
        if (!PuzzleCreate2::IsValid(board, row, col, num)) continue;
        board[row][col] = num;
        count += PlainCount(board, limit - count);
        board[row][col] = 0;
      }
      return count;
    }
  }
  return 1;
}

Board FromString(const std::string& text) {
  Board board{};
  for (int i = 0; i < 81; ++i) board[i / 9][i % 9] = text[i] == '.' ? 0 : text[i] - '0';
  return board;
}

TEST(SudokuSearchTest, CountsMatchThePlainSearchOnEdgeGrids) {
  const std::string solved =
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
  Board empty{};
  Board oneGiven{};
  oneGiven[4][4] = 5;
  Board full = FromString(solved);
  Board fullButOne = full;
  fullButOne[8][8] = 0;
  Board noCandidate = fullButOne;  // the empty cell's only digit shows in its row
  noCandidate[8][0] = 9;
  Board rowOfEight{};  // one row short of one cell, the rest empty: many completions
  for (int c = 0; c < 8; ++c) rowOfEight[0][c] = c + 1;
  // A sparse grid with several completions, a minimal puzzle that takes
  // many branch points, and a grid with exactly two completions.
  Board sparse = FromString(
      "...........1..3.45..6..7...8.9.....3..4..2..1...5...6..7.8......1..9.6...3.......");
  Board minimal = FromString(
      ".3...4..94....8.3.....925...89.4......6...2.1.436.59........16..2.........1......");
  Board twoSolutions = full;  // a 5/4 rectangle over two boxes: the digits swap
  for (auto [r, c] : {std::pair{6, 3}, {6, 8}, {7, 3}, {7, 8}}) twoSolutions[r][c] = 0;
  ASSERT_EQ(search::CountCompletions(twoSolutions, 3), 2);
  ASSERT_EQ(search::CountCompletions(full, 2), 1);
  ASSERT_EQ(search::CountCompletions(minimal, 2), 1);
  for (const Board& board : {empty, oneGiven, full, fullButOne, noCandidate, rowOfEight, sparse,
                             minimal, twoSolutions}) {
    for (int limit : {1, 2, 3}) {
      Board copy = board;
      EXPECT_EQ(search::CountCompletions(board, limit), PlainCount(copy, limit))
          << PuzzleCreate2::BoardToString(board) << " up to " << limit;
    }
  }
}

TEST(SudokuSearchTest, FilledCellsThatHoldNoDigitOnlyShowTheirValue) {
  // Such cells are filled for the plain search but match no digit: they
  // neither block a peer nor get checked.
  Board board = FromString(
      ".3...4..94....8.3.....925...89.4......6...2.1.436.59........16..2.........1......");
  for (int value : {-1, 10, 42}) {
    Board odd = board;
    odd[0][0] = value;
    odd[8][8] = value;
    for (int limit : {1, 2}) {
      Board copy = odd;
      EXPECT_EQ(search::CountCompletions(odd, limit), PlainCount(copy, limit)) << value;
    }
  }
}

TEST(SudokuSearchTest, CompletionWithoutADigitMatchesTryingTheOthers) {
  PuzzleCreate2::Seed(77);
  for (int round = 0; round < 40; ++round) {
    Board board{};
    PuzzleCreate2::FillDiagonalBoxes(board);
    ASSERT_TRUE(PuzzleCreate2::SolveSudoku(board));
    Board grid = board;
    int removals = PuzzleCreate2::RandomInt(40, 70);
    for (int i = 0; i < removals; ++i) {
      board[PuzzleCreate2::RandomInt(0, 8)][PuzzleCreate2::RandomInt(0, 8)] = 0;
    }
    int row = PuzzleCreate2::RandomInt(0, 8), col = PuzzleCreate2::RandomInt(0, 8);
    board[row][col] = 0;
    int excluded = grid[row][col];
    bool expected = false;
    for (int num = 1; num <= 9 && !expected; ++num) {
      if (num == excluded || !PuzzleCreate2::IsValid(board, row, col, num)) continue;
      Board copy = board;
      copy[row][col] = num;
      expected = PlainCount(copy, 1) > 0;
    }
    EXPECT_EQ(search::HasCompletionWithout(board, row, col, excluded), expected)
        << PuzzleCreate2::BoardToString(board) << " without " << excluded << " at " << row << ","
        << col;
  }
}

// Sparse grids, where the counter also reasons about stacks and branches on a
// digit's permutations, against an answer from the other paths: the first
// completion, then for every empty cell whether another digit fits there.
TEST(SudokuSearchTest, SparseGridsCountAsTheFirstCompletionAndEachCellTell) {
  PuzzleCreate2::Seed(4242);
  int seen[3] = {};
  for (int round = 0; round < 300; ++round) {
    Board grid{};
    PuzzleCreate2::FillDiagonalBoxes(grid);
    ASSERT_TRUE(PuzzleCreate2::SolveSudoku(grid));
    Board board{};
    int givens = PuzzleCreate2::RandomInt(17, 29);
    if (round % 3 == 1) {  // a generated puzzle: one completion
      board = FromString(PuzzleCreate2::Create(givens).substr(0, 81));
    }
    for (int placed = 0; round % 3 != 1 && placed < givens;) {
      int cell = PuzzleCreate2::RandomInt(0, 80);
      if (board[cell / 9][cell % 9] != 0) continue;
      board[cell / 9][cell % 9] = grid[cell / 9][cell % 9];
      ++placed;
    }
    if (round % 3 == 0) {  // a wrong given that breaks no rule: often no completion at all
      for (int tries = 0; tries < 20; ++tries) {
        int cell = PuzzleCreate2::RandomInt(0, 80), r = cell / 9, c = cell % 9;
        if (board[r][c] == 0) continue;
        int old = board[r][c];
        board[r][c] = 0;
        int digit = PuzzleCreate2::RandomInt(1, 9);
        if (digit != old && PuzzleCreate2::IsValid(board, r, c, digit)) {
          board[r][c] = digit;
          break;
        }
        board[r][c] = old;
      }
    }
    Board first = board;
    int expected = 0;
    if (search::FirstCompletion(first)) {
      expected = 1;
      for (int cell = 0; cell < 81 && expected == 1; ++cell) {
        int r = cell / 9, c = cell % 9;
        if (board[r][c] == 0 && search::HasCompletionWithout(board, r, c, first[r][c])) {
          expected = 2;
        }
      }
    }
    ++seen[expected];
    for (int limit : {1, 2}) {
      EXPECT_EQ(search::CountCompletions(board, limit), std::min(expected, limit))
          << PuzzleCreate2::BoardToString(board) << " up to " << limit;
    }
  }
  // The rounds reach all three answers.
  EXPECT_GT(seen[0], 5);
  EXPECT_GT(seen[1], 5);
  EXPECT_GT(seen[2], 5);
}

TEST(SudokuSearchTest, FollowsRulesRefusesRepeatsInAnyGroupAndValuesThatAreNoDigit) {
  struct Case {
    const char* what;
    std::pair<int, int> first, second;  // two cells given the same digit, or none
    int value;
    bool follows;
  };
  const Case cases[] = {
      {"empty grid", {-1, -1}, {-1, -1}, 0, true},
      {"same digit in a row", {4, 0}, {4, 8}, 5, false},
      {"same digit in a column", {0, 2}, {8, 2}, 5, false},
      {"same digit in a box", {3, 3}, {5, 5}, 5, false},
      {"same digit apart", {0, 0}, {4, 4}, 5, true},
      {"a filled value of 10", {2, 2}, {-1, -1}, 10, false},
      {"a filled value of -1", {2, 2}, {-1, -1}, -1, false},
  };
  for (const Case& c : cases) {
    Board board{};
    for (auto [r, col] : {c.first, c.second})
      if (r >= 0) board[r][col] = c.value;
    EXPECT_EQ(search::FollowsRules(board), c.follows) << c.what;
  }
}

}  // namespace
}  // namespace sudoku
