#include "model/puzzle/PuzzleCreate2.h"

#include <algorithm>
#include <limits>
#include <random>

namespace sudoku {
namespace {

constexpr int kMinGivens = 17;
constexpr int kRemovalAttempts = 80;  // one cell is never tried

thread_local PuzzleCreate2::RandomSource threadRandom;

bool IsFullValidGrid(const Board& board) {
  for (const auto& row : board)
    if (std::find(row.begin(), row.end(), 0) != row.end()) return false;
  return search::FollowsRules(board);
}

// The digits the givens of a consistent board show in each row, column and box, to
// decide without a search the removals whose cell the other givens force.
class Givens {
 public:
  explicit Givens(const Board& board) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (board[r][c] != 0) Add(r, c, board[r][c]);
      }
    }
  }
  void Add(int r, int c, int digit) {
    rows_[r] |= Bit(digit);
    cols_[c] |= Bit(digit);
    boxes_[Box(r, c)] |= Bit(digit);
  }
  void Remove(int r, int c, int digit) {  // a unit shows each digit at most once
    rows_[r] &= ~Bit(digit);
    cols_[c] &= ~Bit(digit);
    boxes_[Box(r, c)] &= ~Bit(digit);
  }

  // Whether every completion of board (empty at (r, c), digit just removed) puts digit
  // back at (r, c): the givens show all other digits to the cell, or in one of its
  // units no other empty cell can take digit. Every completion of a consistent board
  // is a valid grid, so each unit must hold digit somewhere.
  bool Forces(const Board& board, int r, int c, int digit) const {
    const int bit = Bit(digit);
    if (Seen(r, c) == (kAllDigits & ~bit)) return true;
    auto takes = [&](int r2, int c2) { return board[r2][c2] == 0 && !(Seen(r2, c2) & bit); };
    bool row = true, col = true, box = true;
    for (int k = 0; k < 9; ++k) {
      if (k != c && takes(r, k)) row = false;
      if (k != r && takes(k, c)) col = false;
      int r2 = 3 * (r / 3) + k / 3, c2 = 3 * (c / 3) + k % 3;
      if ((r2 != r || c2 != c) && takes(r2, c2)) box = false;
    }
    return row || col || box;
  }

 private:
  static constexpr int kAllDigits = 0x3FE;  // bit d for digit d
  static int Bit(int digit) { return 1 << digit; }
  static int Box(int r, int c) { return 3 * (r / 3) + c / 3; }
  int Seen(int r, int c) const { return rows_[r] | cols_[c] | boxes_[Box(r, c)]; }

  int rows_[9] = {}, cols_[9] = {}, boxes_[9] = {};
};

}  // namespace

void PuzzleCreate2::Seed(uint64_t seed) {
  threadRandom.engine.seed(seed);
  threadRandom.seeded = true;
}

void PuzzleCreate2::SwapSource(RandomSource& other) {
  std::swap(threadRandom, other);
}

int PuzzleCreate2::RandomInt(int min, int max) {
  if (!threadRandom.seeded) {
    std::random_device device;
    Seed((static_cast<uint64_t>(device()) << 32) ^ device());
  }
  // Rejection keeps the draw uniform and the same on every standard library.
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  uint64_t limit =
      std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % range;
  uint64_t x;
  do {
    x = threadRandom.engine();
  } while (x >= limit);
  return static_cast<int>(min + static_cast<int64_t>(x % range));
}

std::string PuzzleCreate2::Create(int knownDigits) {
  Board board{};
  FillDiagonalBoxes(board);
  SolveSudoku(board);
  Board solution = board;  // the unique completion of the puzzle made from it
  GeneratePuzzle(board, knownDigits);
  return BoardToString(board) + "," + BoardToString(solution);
}

void PuzzleCreate2::GenerateSudoku(Board& board, int givenNumbers) {
  FillDiagonalBoxes(board);
  SolveSudoku(board);
  GeneratePuzzle(board, givenNumbers);
}

void PuzzleCreate2::FillDiagonalBoxes(Board& board) {
  FillBox(board, 0, 0);
  FillBox(board, 3, 3);
  FillBox(board, 6, 6);
}

void PuzzleCreate2::FillBox(Board& board, int row, int col) {
  bool used[10] = {};
  for (int i = 0; i < 9; ++i) {
    int n;
    do {
      n = RandomInt(1, 9);
    } while (used[n]);
    used[n] = true;
    board[row + i / 3][col + i % 3] = n;
  }
}

bool PuzzleCreate2::SolveSudoku(Board& board) {
  return search::FirstCompletion(board);
}

void PuzzleCreate2::GeneratePuzzle(Board& board, int givenNumbers) {
  int target = std::max(givenNumbers, kMinGivens);
  if (target > 80) return;
  // On a valid full grid every intermediate puzzle has that grid as its only
  // completion, so a removal keeps it unique exactly when no completion puts
  // another digit into the emptied cell: a cheaper question than a full count.
  bool fromSolution = IsFullValidGrid(board);
  bool visited[81] = {};
  Board work = board;
  Givens givens(work);
  int filled = 81;
  for (int attempt = 0; attempt < kRemovalAttempts; ++attempt) {
    int p = RandomInt(0, 80);
    do {
      p = (p + 1) % 81;
    } while (visited[p]);
    visited[p] = true;
    int row = p / 9, col = p % 9;
    int digit = work[row][col];
    if (digit == 0) continue;
    work[row][col] = 0;
    bool unique;
    if (fromSolution) {
      givens.Remove(row, col, digit);
      unique = givens.Forces(work, row, col, digit) ||
               !search::HasCompletionWithout(work, row, col, digit);
    } else {
      unique = HasUniqueSolution(work);
    }
    if (unique) {
      if (--filled <= target) break;
    } else {
      work[row][col] = board[row][col];
      if (fromSolution) givens.Add(row, col, digit);
    }
  }
  board = work;
}

bool PuzzleCreate2::IsValid(const Board& board, int row, int col, int num) {
  for (int i = 0; i < 9; ++i) {
    if (board[row][i] == num || board[i][col] == num ||
        board[3 * (row / 3) + i / 3][3 * (col / 3) + i % 3] == num) {
      return false;
    }
  }
  return true;
}

bool PuzzleCreate2::HasUniqueSolution(const Board& board) {
  return search::CountCompletions(board, 2) == 1;
}

int PuzzleCreate2::CountSolutions(const Board& board, int count) {
  if (count > 1) return count;  // the total exceeds 1 already
  return count + search::CountCompletions(board, 2 - count);
}

std::string PuzzleCreate2::BoardToString(const Board& board) {
  std::string text;
  text.reserve(81);
  for (const auto& row : board) {
    for (int v : row) text += std::to_string(v);
  }
  return text;
}

}  // namespace sudoku
