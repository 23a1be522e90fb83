// A classic game lost by three wrong digits on the real program, and the second chance the
// fail dialog offers for a rewarded video, with each way the stand-in network can behave.
#include <gtest/gtest.h>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

// Starts an Easy game and makes three wrong entries in three cells; returns the board with
// the fail dialog open, and in `wrong` the cells written.
Json LoseAGame(GamePlayer& player, std::vector<int>& wrong) {
  // Newbee cells are all naked singles, so the pad would refuse every wrong digit.
  Json board = player.StartClassicGame("Easy");
  if (!Playing(board)) return board;
  for (int i : EmptyCells(board)) {
    if (wrong.size() == 3) break;
    if (int digit = WrongButAllowedDigit(board, i)) {
      player.Enter(i % 9, i / 9, digit);
      board = player.Dump();
      EXPECT_EQ(board["cells"][i], digit) << "the pad refused a digit it should accept";
      wrong.push_back(i);
    }
  }
  EXPECT_EQ(wrong.size(), 3u);
  return player.WaitFor([](const Json& d) { return DialogOpen(d, "UITip_Failed"); },
                        "the fail dialog after the third error");
}

// From the fail dialog: continue, the video watched to its close button, and the game again.
Json ContinueAfterVideo(GamePlayer& player) {
  player.Do("tap continueBtn\nuntil 视频广告 5");
  player.Do("until 关闭 15\ntap adCloseBtn");
  return player.WaitFor(Playing, "the game again after the video");
}

TEST(LostGameTest, ThirdWrongDigitLosesAndAWatchedVideoContinuesWithNoErrors) {
  TempFolder folder;
  GamePlayer player(folder.Path() / "data", {.ads = "reward"});
  std::vector<int> wrong;
  Json lost = LoseAGame(player, wrong);
  ASSERT_TRUE(DialogOpen(lost, "UITip_Failed"));
  ASSERT_EQ(wrong.size(), 3u);
  EXPECT_EQ(lost["errors"], 3);
  EXPECT_TRUE(HasText(lost, "错误 3/3"));
  const int last = wrong.back();
  EXPECT_EQ(lost["selected"], Json::array({last % 9, last / 9}));

  // The clock stands still while the game is lost.
  player.Do("seconds 2");
  EXPECT_EQ(player.Dump()["time"], lost["time"]);

  Json resumed = ContinueAfterVideo(player);
  EXPECT_EQ(resumed["errors"], 0);
  EXPECT_TRUE(HasText(resumed, "错误 0/3"));
  EXPECT_FALSE(HasText(resumed, "视频广告"));  // the overlay is gone
  EXPECT_EQ(resumed["cells"][last], 0) << "the digit that lost the game is erased";
  for (int i : {wrong[0], wrong[1]})
    EXPECT_EQ(resumed["cells"][i], lost["cells"][i]) << "earlier wrong digits stay";

  // The clock runs and the pad takes digits again.
  player.Do("seconds 2");
  player.Enter(last % 9, last / 9, SolutionAt(lost, last));
  Json after = player.Dump();
  EXPECT_GT(after["time"].get<double>(), resumed["time"].get<double>() + 1.5);
  EXPECT_EQ(after["cells"][last], SolutionAt(lost, last));
  EXPECT_EQ(after["errors"], 0);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

TEST(LostGameTest, NoContinueWhenTheVideoFailsIsSkippedOrClosedEarly) {
  struct Case {
    const char* ads;
    const char* afterContinue;  // what the player does once continue is pressed
  };
  const Case cases[] = {
      {"fail", "seconds 3"},                                     // nothing shows
      {"skip", "until 关闭 15\ntap adCloseBtn\nseconds 2"},      // skipped, then closed
      {"close", "until 视频广告 5\ntap adCloseBtn\nseconds 2"},  // closed at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads);
    TempFolder folder;
    GamePlayer player(folder.Path() / "data", {.ads = c.ads});
    std::vector<int> wrong;
    Json lost = LoseAGame(player, wrong);
    ASSERT_TRUE(DialogOpen(lost, "UITip_Failed"));

    player.Do(std::string("tap continueBtn\n") + c.afterContinue);
    Json after = player.Dump();
    EXPECT_TRUE(DialogOpen(after, "UITip_Failed"));
    EXPECT_FALSE(HasText(after, "视频广告"));
    EXPECT_EQ(after["errors"], 3);
    EXPECT_EQ(after["cells"], lost["cells"]);
    EXPECT_EQ(after["time"], lost["time"]);
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
  }
}

// Quitting at the fail dialog keeps the lost game: the next start shows the dialog again,
// and its second chance still works there.
TEST(LostGameTest, AQuitAtTheFailDialogComesBackToItWithItsSecondChance) {
  TempFolder folder;
  std::vector<int> wrong;
  Json lost;
  {
    GamePlayer player(folder.Path() / "data", {.ads = "reward"});
    lost = LoseAGame(player, wrong);
    ASSERT_TRUE(DialogOpen(lost, "UITip_Failed"));
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
  }
  GamePlayer again(folder.Path() / "data", {.ads = "reward"});
  Json back = again.WaitFor([](const Json& d) { return DialogOpen(d, "UITip_Failed"); },
                            "the fail dialog at the next start");
  EXPECT_EQ(back["cells"], lost["cells"]);
  EXPECT_EQ(back["errors"], 3);
  Json resumed = ContinueAfterVideo(again);
  EXPECT_EQ(resumed["errors"], 0);
  EXPECT_EQ(resumed["cells"][wrong.back()], 0) << "the digit that lost the game is erased";
  EXPECT_EQ(again.Quit(), 0) << again.Game().Errors();
}

// A game lost, continued after a video and then won is one game in the records: played
// once, won, not without errors; the level picker shows the win and its time.
TEST(LostGameTest, AGameWonAfterASecondChanceIsOneWonGameWithErrors) {
  TempFolder folder;
  GamePlayer player(folder.Path() / "data", {.ads = "reward"});
  std::vector<int> wrong;
  Json lost = LoseAGame(player, wrong);
  ASSERT_TRUE(DialogOpen(lost, "UITip_Failed"));
  Json resumed = ContinueAfterVideo(player);
  player.WinByTaps(resumed);
  player.GoHome();

  Json records = player.OpenRecords(1);
  EXPECT_EQ(RecordValue(records, "游戏局数"), "1");
  EXPECT_EQ(RecordValue(records, "胜利局数"), "1");
  EXPECT_EQ(RecordValue(records, "无错胜场"), "0");
  EXPECT_EQ(RecordValue(records, "胜率"), "100.00%");
  const std::string average = RecordValue(records, "平局耗时");
  EXPECT_NE(average, "00:00:00");

  player.Do("tap HomeToggle\nframes 10\ntap NewGameButton\nframes 30");
  Json picker = player.Dump();
  EXPECT_TRUE(HasText(picker, "通关：1次"));
  EXPECT_TRUE(HasText(picker, "平均用时：" + average));
  EXPECT_TRUE(HasText(picker, "通关：0次"));  // the other levels
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
