// The shipped preset lists: 1000 puzzles a file, each with one solution and
// graded Hard; Master puzzles have at most 24 givens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/solver/SolverManager.h"

namespace sudoku {
namespace {

// An ASSERT failure returns from this helper only, so a broken list ends its own check while the
// calls after it in the test still run.
void CheckList(const std::string& name, int maxGivens) {
  std::ifstream in(std::filesystem::path(SUDOKU_SOURCE_DIR) / "assets" / "Puzzle" /
                   (name + ".txt"));
  ASSERT_TRUE(in) << name;
  PuzzleManager grader;
  SolverManager solver;
  int lines = 0;
  // The counter goes up after a line passes, so messages number lines from 0 and the final value
  // is the total.
  for (std::string line; std::getline(in, line); ++lines) {
    // The exact length keeps the indexing below in bounds; a stray carriage return would fail here
    // too.
    ASSERT_EQ(line.size(), 81u) << name << " line " << lines;
    Board b{};
    int givens = 0;
    for (int i = 0; i < 81; ++i) {
      ASSERT_TRUE(line[i] >= '0' && line[i] <= '9');
      b[i / 9][i % 9] = line[i] - '0';
      givens += line[i] != '0';
    }
    ASSERT_EQ(PuzzleCreate2::CountSolutions(b, 0), 1) << name << " line " << lines;
    EXPECT_LE(givens, maxGivens) << name << " line " << lines;
    EXPECT_EQ(grader.GetPuzzleLevel(solver.SolveSudoku(line)), GameLevel::Hard)
        << name << " line " << lines;
  }
  EXPECT_EQ(lines, 1000) << name;
}

TEST(PresetListsTest, HardLists) {
  // A limit of 81 can never be exceeded, so only Master lists are really bound by their givens.
  CheckList("hard01", 81);
  CheckList("hard02", 81);
}

TEST(PresetListsTest, MasterLists) {
  CheckList("master01", 24);
  CheckList("master02", 24);
}

}  // namespace
}  // namespace sudoku
