#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>

#include "model/puzzle/PuzzleCreate2.h"

namespace sudoku {
namespace {

// The plain depth-first search the fast one must agree with, step for step.
namespace reference {

bool SolveSudoku(Board& board) {
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      if (board[row][col] != 0) continue;
      for (int num = 1; num <= 9; ++num) {
        if (PuzzleCreate2::IsValid(board, row, col, num)) {
          board[row][col] = num;
          if (SolveSudoku(board)) return true;
          board[row][col] = 0;
        }
      }
      return false;
    }
  }
  return true;
}

int CountSolutions(Board& board, int count) {
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      if (board[row][col] != 0) continue;
      for (int num = 1; num <= 9; ++num) {
        if (PuzzleCreate2::IsValid(board, row, col, num)) {
          board[row][col] = num;
          count = CountSolutions(board, count);
          if (count > 1) return count;
          board[row][col] = 0;
        }
      }
      return count;
    }
  }
  return count + 1;
}

bool HasUniqueSolution(const Board& board) {
  Board copy = board;
  return CountSolutions(copy, 0) == 1;
}

void GeneratePuzzle(Board& board, int givenNumbers) {
  int target = std::max(givenNumbers, 17);
  bool visited[81] = {};
  Board work = board;
  if (target <= 80) {
    int filled = 81;
    for (int attempt = 0; attempt < 80; ++attempt) {
      int r = PuzzleCreate2::RandomInt(0, 80);
      int p = r;
      do {
        p = (p + 1) % 81;
      } while (visited[p]);
      visited[p] = true;
      int row = p / 9, col = p % 9;
      if (work[row][col] == 0) continue;
      work[row][col] = 0;
      if (HasUniqueSolution(work)) {
        if (--filled <= target) break;
      } else {
        work[row][col] = board[row][col];
      }
    }
  }
  board = work;
}

std::string Create(int knownDigits) {
  Board board{};
  PuzzleCreate2::FillDiagonalBoxes(board);
  SolveSudoku(board);
  GeneratePuzzle(board, knownDigits);
  Board copy = board;
  SolveSudoku(copy);
  return PuzzleCreate2::BoardToString(board) + "," + PuzzleCreate2::BoardToString(copy);
}

}  // namespace reference

Board FromString(const std::string& text) {
  Board board{};
  for (int i = 0; i < 81; ++i) board[i / 9][i % 9] = text[i] - '0';
  return board;
}

int Givens(const std::string& question) {
  return static_cast<int>(
      std::count_if(question.begin(), question.begin() + 81, [](char c) { return c != '0'; }));
}

Board RandomSolution() {
  Board board{};
  PuzzleCreate2::FillDiagonalBoxes(board);
  PuzzleCreate2::SolveSudoku(board);
  return board;
}

// Boards of every kind the search meets: unique, several solutions, none, and
// inconsistent givens (which the plain search never checks against each other).
Board RandomBoard(int kind) {
  Board board = RandomSolution();
  int removals = PuzzleCreate2::RandomInt(30, 58);
  for (int i = 0; i < removals; ++i) {
    board[PuzzleCreate2::RandomInt(0, 8)][PuzzleCreate2::RandomInt(0, 8)] = 0;
  }
  if (kind >= 1) {  // change a few givens: often no solution, sometimes a broken rule
    for (int i = 0; i < kind; ++i) {
      int r = PuzzleCreate2::RandomInt(0, 8), c = PuzzleCreate2::RandomInt(0, 8);
      if (board[r][c] != 0) board[r][c] = PuzzleCreate2::RandomInt(1, 9);
    }
  }
  return board;
}

TEST(PuzzleCreate2Test, FastSearchAgreesWithPlainSearchOnRandomBoards) {
  PuzzleCreate2::Seed(20240101);
  int outcomes[3] = {};
  for (int i = 0; i < 1500; ++i) {
    Board board = RandomBoard(i % 4);
    Board plain = board, fast = board;
    bool plainSolved = reference::SolveSudoku(plain);
    ASSERT_EQ(PuzzleCreate2::SolveSudoku(fast), plainSolved) << PuzzleCreate2::BoardToString(board);
    ASSERT_EQ(fast, plain) << PuzzleCreate2::BoardToString(board);

    for (int start : {0, 1, -1}) {
      Board copy = board;
      int plainCount = reference::CountSolutions(copy, start);
      ASSERT_EQ(PuzzleCreate2::CountSolutions(board, start), plainCount)
          << PuzzleCreate2::BoardToString(board) << " from " << start;
      if (start == 0) ++outcomes[plainCount];
    }
    ASSERT_EQ(PuzzleCreate2::HasUniqueSolution(board), reference::HasUniqueSolution(board));
    ASSERT_EQ(PuzzleCreate2::CountSolutions(board, 2), 2);  // already past 1: nothing to count
  }
  // The sample must cover every outcome to mean anything.
  EXPECT_GT(outcomes[0], 50);
  EXPECT_GT(outcomes[1], 50);
  EXPECT_GT(outcomes[2], 50);
}

TEST(PuzzleCreate2Test, SameDrawsGiveTheSamePuzzleAsThePlainGenerator) {
  for (int seed = 1; seed <= 24; ++seed) {
    int givens = (seed * 7) % 60 + 10;  // 10..69, below 17 included
    PuzzleCreate2::Seed(seed);
    std::string plain = reference::Create(givens);
    PuzzleCreate2::Seed(seed);
    std::string fast = PuzzleCreate2::Create(givens);
    ASSERT_EQ(fast, plain) << "seed " << seed << " givens " << givens;
    // And the draws after it line up too.
    PuzzleCreate2::Seed(seed);
    Board board{};
    PuzzleCreate2::GenerateSudoku(board, givens);
    EXPECT_EQ(PuzzleCreate2::BoardToString(board), plain.substr(0, 81));
  }
}

// Removals the generator decides without a search (a cell the other givens force, two
// digits that can trade places among empty cells) must be decided as the search does.
TEST(PuzzleCreate2Test, RemovalsDecidedWithoutASearchAgreeWithTheSearch) {
  auto dig = [](Board& board, int givens) {  // every removal asked of the search
    bool visited[81] = {};
    Board work = board;
    int filled = 81;
    for (int attempt = 0; attempt < 80; ++attempt) {
      int p = PuzzleCreate2::RandomInt(0, 80);
      do {
        p = (p + 1) % 81;
      } while (visited[p]);
      visited[p] = true;
      int row = p / 9, col = p % 9, digit = work[row][col];
      work[row][col] = 0;
      if (!search::HasCompletionWithout(work, row, col, digit)) {
        if (--filled <= givens) break;
      } else {
        work[row][col] = digit;
      }
    }
    board = work;
  };
  for (int seed = 1; seed <= 400; ++seed) {
    int givens = std::max(17, seed % 64);
    PuzzleCreate2::Seed(seed);
    Board searched = RandomSolution();
    Board fast = searched;
    dig(searched, givens);
    PuzzleCreate2::Seed(seed);
    RandomSolution();
    PuzzleCreate2::GeneratePuzzle(fast, givens);
    ASSERT_EQ(fast, searched) << "seed " << seed << " givens " << givens;
  }
}

TEST(PuzzleCreate2Test, RemovalFromABoardThatIsNoFullGridMatchesThePlainGenerator) {
  for (int seed = 1; seed <= 6; ++seed) {
    PuzzleCreate2::Seed(seed);
    Board start = FromString(PuzzleCreate2::Create(45));        // empty cells are skipped
    if (seed % 2 == 0) start[0][0] = start[0][1] == 1 ? 2 : 1;  // and a broken rule, sometimes
    Board plain = start, fast = start;
    PuzzleCreate2::Seed(100 + seed);
    reference::GeneratePuzzle(plain, 25);
    PuzzleCreate2::Seed(100 + seed);
    PuzzleCreate2::GeneratePuzzle(fast, 25);
    EXPECT_EQ(fast, plain) << seed;
  }
}

TEST(PuzzleCreate2Test, PuzzlesHaveOneSolutionWhichIsTheGeneratedGrid) {
  PuzzleCreate2::Seed(7);
  for (int givens : {-5, 0, 17, 20, 24, 28, 35, 49, 60}) {
    std::string p = PuzzleCreate2::Create(givens);
    ASSERT_EQ(p.size(), 163u);
    ASSERT_EQ(p[81], ',');
    std::string question = p.substr(0, 81), solution = p.substr(82);
    EXPECT_TRUE(
        std::all_of(question.begin(), question.end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_TRUE(
        std::all_of(solution.begin(), solution.end(), [](char c) { return c >= '1' && c <= '9'; }));
    Board q = FromString(question);
    EXPECT_EQ(PuzzleCreate2::CountSolutions(q, 0), 1) << p;
    Board completed = q;
    ASSERT_TRUE(PuzzleCreate2::SolveSudoku(completed));
    EXPECT_EQ(PuzzleCreate2::BoardToString(completed), solution);
    for (int i = 0; i < 81; ++i) {
      if (question[i] != '0') {
        EXPECT_EQ(question[i], solution[i]);
      }
    }
    // Never fewer givens than asked for (17 at least).
    EXPECT_GE(Givens(question), std::max(givens, 17));
  }
}

TEST(PuzzleCreate2Test, SolutionIsTheAscendingSearchFromThreeRandomDiagonalBoxes) {
  PuzzleCreate2::Seed(99);
  std::set<std::string> solutions;
  for (int i = 0; i < 20; ++i) {
    std::string p = PuzzleCreate2::Create(30);
    Board solution = FromString(p.substr(82));
    Board boxesOnly{};
    for (int box = 0; box < 3; ++box) {
      std::set<int> digits;
      for (int k = 0; k < 9; ++k) {
        int r = 3 * box + k / 3, c = 3 * box + k % 3;
        digits.insert(solution[r][c]);
        boxesOnly[r][c] = solution[r][c];
      }
      EXPECT_EQ(digits.size(), 9u);
    }
    ASSERT_TRUE(reference::SolveSudoku(boxesOnly));
    EXPECT_EQ(boxesOnly, solution);
    solutions.insert(p.substr(82));
  }
  EXPECT_EQ(solutions.size(), 20u);
}

TEST(PuzzleCreate2Test, GivenCountsAtTheEdges) {
  PuzzleCreate2::Seed(3);
  std::string all = PuzzleCreate2::Create(81);
  EXPECT_EQ(all.substr(0, 81), all.substr(82));
  EXPECT_EQ(PuzzleCreate2::Create(500).substr(0, 81).find('0'), std::string::npos);
  EXPECT_EQ(Givens(PuzzleCreate2::Create(80)), 80);
  EXPECT_EQ(Givens(PuzzleCreate2::Create(79)), 79);
  // 17 is out of reach of 80 single attempts: more givens, never fewer.
  for (int i = 0; i < 5; ++i) EXPECT_GT(Givens(PuzzleCreate2::Create(17)), 17);
}

TEST(PuzzleCreate2Test, SeedReproducesAndThreadsDrawIndependently) {
  PuzzleCreate2::Seed(42);
  std::string first = PuzzleCreate2::Create(25);
  PuzzleCreate2::Seed(42);
  std::string second;
  // Another thread drawing meanwhile has a source of its own: ours is not disturbed.
  std::string other;
  std::thread thread([&] {
    PuzzleCreate2::Seed(42);
    for (int i = 0; i < 50; ++i) PuzzleCreate2::RandomInt(0, 80);
    PuzzleCreate2::Seed(42);
    other = PuzzleCreate2::Create(25);
  });
  second = PuzzleCreate2::Create(25);
  thread.join();
  EXPECT_EQ(second, first);
  EXPECT_EQ(other, first);
  for (int i = 0; i < 1000; ++i) {
    int v = PuzzleCreate2::RandomInt(1, 9);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 9);
  }
}

TEST(PuzzleCreate2Test, SolveSudokuLeavesABoardWithoutCompletionUnchanged) {
  Board board = RandomSolution();
  // Empty (0,0) and (0,1) and give their row digit 1's place away: nothing fits (0,0).
  int a = board[0][0], b = board[0][1];
  board[0][0] = 0;
  board[0][1] = 0;
  board[1][0] = a;  // a given that breaks a rule is fine for the search...
  board[2][1] = b;  // ...but now neither a nor b fits the first box's top row
  Board before = board;
  Board plain = board;
  ASSERT_FALSE(reference::SolveSudoku(plain));
  EXPECT_FALSE(PuzzleCreate2::SolveSudoku(board));
  EXPECT_EQ(board, before);
  EXPECT_EQ(PuzzleCreate2::CountSolutions(board, 0), 0);
}

}  // namespace
}  // namespace sudoku

namespace sudoku {
namespace {

TEST(PuzzleCreate2SearchTest, SparseGridsWithoutCompletionEndQuickly) {
  // Row 0 leaves 9 for (8,0) and (7,0) alike: no completion, and the plain
  // order would try every filling of the rows above the conflict first.
  Board board{};
  for (int c = 0; c < 7; ++c) board[0][c] = c + 1;
  board[5][8] = 8;
  board[6][7] = 8;
  Board before = board;
  EXPECT_FALSE(PuzzleCreate2::SolveSudoku(board));
  EXPECT_EQ(board, before);
  EXPECT_EQ(PuzzleCreate2::CountSolutions(board, 0), 0);
  // A late conflict far down the grid.
  Board late{};
  late[8][0] = 1;
  late[8][1] = 2;
  late[8][2] = 3;
  late[7][3] = 1;
  late[7][4] = 2;
  late[7][5] = 3;
  late[6][6] = 1;
  late[6][7] = 2;
  late[6][8] = 3;
  late[0][8] = 4;
  late[1][8] = 5;
  late[2][8] = 6;
  late[3][8] = 7;
  late[4][8] = 8;
  late[5][8] = 9;  // column 8 now holds 1..9 except... (6,8)=3: (7,8),(8,8) need what is left
  Board plainCopy = late;
  bool solvable = PuzzleCreate2::CountSolutions(late, 0) > 0;
  EXPECT_EQ(PuzzleCreate2::SolveSudoku(plainCopy), solvable);
}

}  // namespace
}  // namespace sudoku
