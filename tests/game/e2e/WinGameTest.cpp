// A whole classic game played on the real program by taps alone, won, and seen in the records.
#include <gtest/gtest.h>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

TEST(WinGameTest, ANewbeeGameWonByTapsShowsTheFinishDialogAndCountsInTheRecords) {
  TempFolder folder;
  GamePlayer player(folder.Path() / "data");
  Json board = player.StartClassicGame("Newbee");
  ASSERT_TRUE(Playing(board));
  EXPECT_EQ(board["type"], "Main");
  EXPECT_EQ(board["errors"], 0);
  ASSERT_FALSE(EmptyCells(board).empty());

  Json finish = player.WinByTaps(board);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(finish["cells"][i].get<int>(), SolutionAt(board, i)) << i;
  EXPECT_EQ(finish["errors"], 0);
  EXPECT_EQ(TextsNamed(finish, "Level"), std::vector<std::string>{"难度\n新手"});
  EXPECT_EQ(TextsNamed(finish, "Error"), std::vector<std::string>{"错误\n0/3"});
  ASSERT_EQ(TextsNamed(finish, "Time").size(), 1u);
  const std::string time = TextsNamed(finish, "Time")[0];

  Json home = player.GoHome();
  // A won game leaves nothing to continue.
  EXPECT_FALSE(HasText(home, "继续游戏"));

  Json records = player.OpenRecords(0);
  EXPECT_EQ(RecordValue(records, "游戏局数"), "1");
  EXPECT_EQ(RecordValue(records, "胜利局数"), "1");
  EXPECT_EQ(RecordValue(records, "无错胜场"), "1");
  EXPECT_EQ(RecordValue(records, "连胜场数"), "1");
  EXPECT_EQ(RecordValue(records, "胜率"), "100.00%");
  const std::string shortest = RecordValue(records, "最短耗时");
  EXPECT_EQ(shortest, RecordValue(records, "平局耗时"));
  EXPECT_NE(shortest, "00:00:00");
  // The dialog's time (MM:SS) is the recorded one (HH:MM:SS) without hours.
  EXPECT_EQ("00:" + time, shortest);

  // Other levels did not change.
  player.Do("tap RecordToggle_1\nframes 10");
  EXPECT_EQ(RecordValue(player.Dump(), "游戏局数"), "0");
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
