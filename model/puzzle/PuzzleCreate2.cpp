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
    bool unique = fromSolution ? !search::HasCompletionWithout(work, row, col, digit)
                               : HasUniqueSolution(work);
    if (unique) {
      if (--filled <= target) break;
    } else {
      work[row][col] = board[row][col];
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
