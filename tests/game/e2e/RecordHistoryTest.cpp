// The records' history on the real program: games won over several days (the game's date set
// at each start) show as the chart's times, the best times with their days and the daily
// streaks; a store from before the history, and one whose history is damaged, read without a
// crash and show what they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "game/data/StorageManager.h"
#include "model/data/Constant.h"
#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/PlayerDataFixture.h"

namespace test {
namespace {

using sudoku::Constant;

// What the dump says of the records tab's history: [day, seconds] a win.
std::vector<std::pair<std::string, int>> Wins(const Json& list) {
  std::vector<std::pair<std::string, int>> wins;
  for (const Json& w : list) wins.emplace_back(w["day"], w["seconds"]);
  return wins;
}

class RecordHistoryTest : public PlayerDataFixture {
 protected:
  // One run of the game on `day`: wins a game of each of `games` ("daily" for the day's
  // challenge) after playing it for `seconds`, and returns the seconds each was won in.
  std::vector<int> PlayOn(const std::string& day, const std::vector<std::string>& games,
                          int seconds) {
    GamePlayer player(data, {.now = day + "T10:00:00"});
    std::vector<int> times;
    for (const std::string& game : games) {
      Json board;
      if (game == "daily") {
        player.Do("tap DailyChallengeToggle\nframes 10\ntap startDailyBtn");
        board = player.WaitFor(Playing, "the day's challenge");
      } else {
        player.Do("tap HomeToggle\nframes 5");
        board = player.StartClassicGame(game);
      }
      player.Do("seconds " + std::to_string(seconds));
      Json finish = player.WinByTaps(player.Dump());
      times.push_back(static_cast<int>(finish["time"].get<double>()));
      player.GoHome();
    }
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
    return times;
  }

  // The records tab's history of `slot` on `day`.
  Json History(const std::string& day, int slot) {
    GamePlayer player(data, {.now = day + "T12:00:00"});
    player.OpenRecords(slot);
    player.Do("tap RecordHistoryToggle\nframes 10");
    Json dump = player.Dump();
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
    return dump;
  }

  std::filesystem::path data = dataFolder.Path() / "game";
};

TEST_F(RecordHistoryTest, GamesWonOverSeveralDaysShowAsTheChartTheBestTimesAndTheStreaks) {
  const std::vector<int> first = PlayOn("2024-03-10", {"Easy", "daily"}, 40);
  const std::vector<int> second = PlayOn("2024-03-11", {"Easy", "Easy", "daily"}, 20);
  const std::vector<int> third = PlayOn("2024-03-13", {"daily"}, 30);  // the 12th missed

  Json easy = History("2024-03-13", 1);
  ASSERT_TRUE(easy["records"].is_object());
  EXPECT_EQ(easy["records"]["view"], "history");
  EXPECT_EQ(Wins(easy["records"]["recent"]),
            (std::vector<std::pair<std::string, int>>{
                {"20240310", first[0]}, {"20240311", second[0]}, {"20240311", second[1]}}));
  // Fastest first; the 11th's two wins were quicker than the 10th's.
  const auto best = Wins(easy["records"]["best"]);
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].first, "20240311");
  EXPECT_LE(best[0].second, best[1].second);
  EXPECT_EQ(best[2], (std::pair<std::string, int>{"20240310", first[0]}));
  EXPECT_EQ(easy["records"]["streaks"], nullptr);  // the daily challenge's only
  EXPECT_TRUE(HasText(easy, "2024年3月10日"));
  EXPECT_EQ(RecordValue(easy, "2024年3月10日"), Constant::ConvertSecondToTime(first[0]));
  EXPECT_TRUE(HasText(easy, "最快 "));
  // The chart in words, oldest first.
  const std::string chart = easy["records"]["chart"];
  EXPECT_NE(chart.find("最近3局"), std::string::npos) << chart;
  EXPECT_NE(chart.find("0分" + std::to_string(first[0] % 60) + "秒"), std::string::npos) << chart;
  // The bars: three, the slowest win's the tallest.
  std::vector<double> heights;
  for (const Json& o : easy["objects"])
    if (o["name"].get<std::string>().rfind("Bar_", 0) == 0) heights.push_back(o["rect"][3]);
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_GT(heights[0], heights[1]);  // 40 s of play against 20

  Json daily = History("2024-03-13", 5);
  EXPECT_EQ(daily["records"]["streaks"], (Json{{"current", 1}, {"longest", 2}}));
  EXPECT_EQ(RecordValue(daily, "当前连续"), "1天");
  EXPECT_EQ(RecordValue(daily, "最长连续"), "2天");
  EXPECT_EQ(Wins(daily["records"]["recent"]).size(), 3u);
  EXPECT_EQ(Wins(daily["records"]["recent"]).back(),
            (std::pair<std::string, int>{"20240313", third[0]}));
  // The next day still open, the streak stands; a day later it is gone.
  EXPECT_EQ(History("2024-03-14", 5)["records"]["streaks"], (Json{{"current", 1}, {"longest", 2}}));
  EXPECT_EQ(History("2024-03-15", 5)["records"]["streaks"], (Json{{"current", 0}, {"longest", 2}}));
  // The statistics view is as it was.
  GamePlayer player(data, {.now = "2024-03-15T12:00:00"});
  Json stats = player.OpenRecords(1);
  EXPECT_EQ(stats["records"]["view"], "stats");
  EXPECT_EQ(RecordValue(stats, "胜利局数"), "3");
  EXPECT_EQ(RecordValue(stats, "最短耗时"), Constant::ConvertSecondToTime(best[0].second));
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

TEST_F(RecordHistoryTest, AnOldStoreAndADamagedHistoryReadAsWhatTheyHold) {
  {
    sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(data));
    sudoku::StorageManager& storage = *sudoku::StorageManager::GetInstance();
    // A player of a game from before the history: statistics and three won days (their games
    // cleared) with one lost between them.
    storage.Save(Constant::PlayerName, "2024-01-02T08:00:00");
    storage.Save("GamePlayTimes2", "6");
    storage.Save("GamePlayWinTimes2", "4");
    storage.Save("LessCostTime2", "00:03:20");
    for (const char* day : {"20240311", "20240312", "20240313", "20240314"})
      storage.Save(Constant::DailyRecord + day, "true");
    storage.Save(Constant::DailySudoku + "20240312", "a lost game that no longer reads");
    // Damaged history: text that is no list, and a value that is no cipher text at all.
    storage.Save("RecentWins3", "20240301:x,,:::,99999999:1");
    storage.Save("BestWins3", "\x01\x02 not a list");
    storage.Store().SetString(storage.Encode("RecentWins4"), "garbage!");
    storage.Store().SetString(storage.Encode(Constant::DailyWonDays), "garbage!");
    sudoku::StorageManager::ResetInstance();
  }

  Json middle = History("2024-03-15", 2);
  EXPECT_EQ(middle["records"]["recent"], Json::array());
  EXPECT_EQ(Wins(middle["records"]["best"]), (std::vector<std::pair<std::string, int>>{{"", 200}}));
  EXPECT_EQ(RecordValue(middle, "更早"), "00:03:20");
  EXPECT_TRUE(HasText(middle, "还没有胜局"));
  for (int slot : {3, 4}) {
    Json damaged = History("2024-03-15", slot);
    EXPECT_EQ(damaged["records"]["recent"], Json::array()) << slot;
    EXPECT_EQ(damaged["records"]["best"], Json::array()) << slot;
  }
  // The won days looked back on: the 13th and 14th in a row, today still open; the 12th's
  // game cannot be read, so it does not count as won.
  Json daily = History("2024-03-15", 5);
  EXPECT_EQ(daily["records"]["streaks"], (Json{{"current", 2}, {"longest", 2}}));

  GamePlayer player(data, {.now = "2024-03-15T12:00:00"});
  Json stats = player.OpenRecords(2);
  EXPECT_EQ(RecordValue(stats, "游戏局数"), "6");
  EXPECT_EQ(RecordValue(stats, "胜利局数"), "4");
  EXPECT_EQ(RecordValue(stats, "最短耗时"), "00:03:20");
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
