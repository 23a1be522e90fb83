// A classic game left with `quit` in the middle and continued at the next start of the real
// program on the same data folder.
#include <gtest/gtest.h>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

// Digits not shown in the row, column or block of cell i.
std::vector<int> Candidates(const Json& dump, int i) {
  bool shown[10] = {};
  for (int j = 0; j < 81; ++j)
    if (j % 9 == i % 9 || j / 9 == i / 9 || (j % 9 / 3 == i % 9 / 3 && j / 27 == i / 27))
      shown[dump["cells"][j].get<int>()] = true;
  std::vector<int> digits;
  for (int d = 1; d <= 9; ++d)
    if (!shown[d]) digits.push_back(d);
  return digits;
}

TEST(ResumeGameTest, AGameLeftMidwayContinuesWithItsDigitsMarksErrorsAndTime) {
  TempFolder folder;
  Json left;
  {
    GamePlayer player(folder.Path() / "data");
    Json board = player.StartClassicGame("Easy");
    ASSERT_TRUE(Playing(board));
    std::vector<int> empty = EmptyCells(board);
    ASSERT_GE(empty.size(), 4u);
    player.Enter(empty[0] % 9, empty[0] / 9, SolutionAt(board, empty[0]));
    player.Enter(empty[1] % 9, empty[1] / 9, SolutionAt(board, empty[1]));
    board = player.Dump();
    int wrongCell = -1;
    for (std::size_t k = 2; k < empty.size() && wrongCell < 0; ++k)
      if (int digit = WrongButAllowedDigit(board, empty[k])) {
        wrongCell = empty[k];
        player.Enter(wrongCell % 9, wrongCell / 9, digit);
      }
    ASSERT_GE(wrongCell, 0);
    // Two pencil marks in another open cell.
    board = player.Dump();
    int markCell = -1;
    for (int i : EmptyCells(board))
      if (Candidates(board, i).size() >= 2) {
        markCell = i;
        break;
      }
    ASSERT_GE(markCell, 0);
    std::vector<int> marks = Candidates(board, markCell);
    player.Do("tap markBtn\ntap Cell_" + std::to_string(markCell % 9) + "_" +
              std::to_string(markCell / 9) + "\ntap Solver_" + std::to_string(marks[0]) +
              "\ntap Solver_" + std::to_string(marks[1]) + "\nseconds 4");
    left = player.Dump();
    EXPECT_EQ(left["errors"], 1);
    EXPECT_EQ(left["marks"][markCell], (1 << (marks[0] - 1)) | (1 << (marks[1] - 1)));
    EXPECT_EQ(left["cells"][empty[0]], SolutionAt(board, empty[0]));
    EXPECT_NE(left["cells"][wrongCell], 0);
    EXPECT_GT(left["time"].get<double>(), 4.0);
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
  }

  // An hour later by the wall clock: the game's own clock counts only the time played.
  GamePlayer player(folder.Path() / "data", {.now = "2024-03-15T11:00:00"});
  Json home = player.Dump();
  EXPECT_EQ(home["form"], "UIForm_Main");
  EXPECT_TRUE(HasText(home, "继续游戏"));
  player.Do("tap ContinueGameButton");
  Json continued = player.WaitFor(Playing, "the continued game");
  EXPECT_EQ(continued["puzzle"], left["puzzle"]);
  EXPECT_EQ(continued["cells"], left["cells"]);
  EXPECT_EQ(continued["marks"], left["marks"]);
  EXPECT_EQ(continued["errors"], 1);
  EXPECT_TRUE(HasText(continued, "错误 1/3"));
  EXPECT_EQ(continued["level"], "Easy");
  EXPECT_GE(continued["time"].get<double>(), left["time"].get<double>());
  EXPECT_LT(continued["time"].get<double>(), left["time"].get<double>() + 1.0);

  player.Do("seconds 2");
  EXPECT_GT(player.Dump()["time"].get<double>(), continued["time"].get<double>() + 1.5);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
