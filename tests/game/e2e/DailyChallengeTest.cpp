// A daily challenge on the real program: picked on the calendar, played to the end, and its
// day marked as finished afterwards; a second day left unfinished offers to continue.
#include <gtest/gtest.h>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

// With the game's date 15 March 2024 the calendar shows March 2024, whose 1st is a Friday: the
// grid starts with the five days before it, so Day_14 is Sunday the 10th, Day_15 the 11th.
constexpr const char* kTenth = "Day_14";
constexpr const char* kEleventh = "Day_15";

TEST(DailyChallengeTest, AChallengeFromTheCalendarIsPlayedToTheEndAndItsDayMarkedFinished) {
  TempFolder folder;
  {
    GamePlayer player(folder.Path() / "data");
    player.Do(std::string("tap DailyChallengeToggle\nframes 10\ntap ") + kTenth + "\nframes 5");
    Json calendar = player.Dump();
    EXPECT_TRUE(HasText(calendar, "2024年3月"));
    EXPECT_TRUE(HasText(calendar, "开始游戏"));
    player.Do("tap startDailyBtn");
    Json board = player.WaitFor(Playing, "the daily game on screen");
    ASSERT_TRUE(Playing(board));
    EXPECT_EQ(board["type"], "Daily");
    EXPECT_EQ(board["extra"], "20240310");
    EXPECT_EQ(TextsNamed(board, "title"), std::vector<std::string>{"每日挑战"});

    player.WinByTaps(board);
    player.GoHome();

    // A finished day can still be selected, but offers no game.
    player.Do(std::string("tap ") + kEleventh + "\nframes 5");
    EXPECT_TRUE(HasText(player.Dump(), "开始游戏"));
    player.Do(std::string("tap ") + kTenth + "\nframes 5");
    Json finished = player.Dump();
    EXPECT_FALSE(HasText(finished, "开始游戏"));
    EXPECT_FALSE(HasText(finished, "继续游戏"));

    // The daily challenge has its own records.
    Json records = player.OpenRecords(5);
    EXPECT_EQ(RecordValue(records, "游戏局数"), "1");
    EXPECT_EQ(RecordValue(records, "胜利局数"), "1");
    player.Do("tap RecordToggle_0\nframes 10");
    EXPECT_EQ(RecordValue(player.Dump(), "游戏局数"), "0");
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
  }

  // At the next start the calendar draws the 10th as finished: against a player with no
  // finished day, exactly one day cell differs, in the Sunday column.
  const auto marked = folder.Path() / "marked.png", fresh = folder.Path() / "fresh.png";
  GamePlayer player(folder.Path() / "data");
  player.Do("tap DailyChallengeToggle\nframes 30\nshot " + marked.string());
  {
    GamePlayer newcomer(folder.Path() / "new");
    newcomer.Do("tap DailyChallengeToggle\nframes 30\nshot " + fresh.string());
    EXPECT_EQ(newcomer.Quit(), 0) << newcomer.Game().Errors();
  }
  EXPECT_TRUE(MainScreen(player.Dump()));  // the shot is taken before this dump returns
  Picture a = LoadPicture(marked), b = LoadPicture(fresh);
  PixelBox changed = DifferenceBox(a, b);
  ASSERT_FALSE(changed.Empty()) << "the finished day looks like any other";
  EXPECT_LT(changed.Width(), a.width / 7);
  EXPECT_LT(changed.Height(), a.width / 7);
  EXPECT_LT(changed.right, a.width / 7 + a.width / 20) << "not in the Sunday column";

  // A challenge left with the back button is offered to continue, and continues.
  player.Do(std::string("tap ") + kEleventh + "\nframes 5\ntap startDailyBtn");
  Json eleventh = player.WaitFor(Playing, "the daily game of the 11th");
  ASSERT_TRUE(Playing(eleventh));
  EXPECT_EQ(eleventh["extra"], "20240311");
  const int cell = EmptyCells(eleventh).front();
  player.Enter(cell % 9, cell / 9, SolutionAt(eleventh, cell));
  player.Do("tap backBtn");
  player.WaitFor(MainScreen, "the main screen after leaving the daily game");
  player.Do(std::string("tap ") + kEleventh + "\nframes 5");
  EXPECT_TRUE(HasText(player.Dump(), "继续游戏"));
  player.Do("tap startDailyBtn");
  Json continued = player.WaitFor(Playing, "the continued daily game");
  EXPECT_EQ(continued["puzzle"], eleventh["puzzle"]);
  EXPECT_EQ(continued["extra"], "20240311");
  EXPECT_EQ(continued["cells"][cell], SolutionAt(eleventh, cell));
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
