#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data/RecordHistory.h"

namespace sudoku::history {
namespace {

TEST(RecordHistoryTest, WinsReadBackAsWrittenAndDamagedEntriesAreDropped) {
  const std::vector<Win> wins = {{"20250315", 125}, {"", 3600}, {"20240229", 0}};
  EXPECT_EQ(WriteWins(wins), "20250315:125,-:3600,20240229:0");
  EXPECT_EQ(ParseWins(WriteWins(wins)), wins);
  EXPECT_EQ(ParseWins(""), std::vector<Win>{});

  struct Case {
    std::string text;
    std::vector<Win> kept;
  };
  const std::vector<Case> damaged = {
      {"20250315:125,garbage,20250316:98", {{"20250315", 125}, {"20250316", 98}}},
      {"20250230:10,20250301:11", {{"20250301", 11}}},        // no 30 February
      {"2025031:10,202503151:10,abcdefgh:10", {}},            // not eight digits of a day
      {"20250315:-5,20250315:1e3,20250315:,20250315:x", {}},  // not a count of seconds
      {"20250315:99999999999,20250315:+7", {}},               // past an int, a sign
      {":10,-:7,,,", {{"", 7}}},
      {std::string(5000, '\xff'), {}},
  };
  for (const Case& c : damaged) EXPECT_EQ(ParseWins(c.text), c.kept) << c.text;
}

TEST(RecordHistoryTest, TheLatestTwentyAndTheThreeFastestAreKept) {
  std::vector<Win> recent, best;
  for (int i = 0; i < 25; ++i) {
    const Win win{"202503" + std::to_string(10 + i), 100 + (i * 37) % 50};
    recent = AddRecent(recent, win);
    best = AddBest(best, win);
  }
  ASSERT_EQ(recent.size(), RecentCount);
  EXPECT_EQ(recent.front().day, "20250315");  // the first five gone
  EXPECT_EQ(recent.back().day, "20250334");   // tags are not checked here, only when read
  // Times 100 + (37 i mod 50): 100 at i = 0, 101 at i = 23, 103 at i = 19.
  EXPECT_EQ(best, (std::vector<Win>{{"20250310", 100}, {"20250333", 101}, {"20250329", 103}}));
  // An equal time goes after the earlier one; a slower one is not kept.
  best = AddBest(best, {"20250401", 101});
  EXPECT_EQ(best, (std::vector<Win>{{"20250310", 100}, {"20250333", 101}, {"20250401", 101}}));
  EXPECT_EQ(AddBest(best, {"20250402", 500}), best);
  // A damaged list read back in any order comes out sorted and three long.
  EXPECT_EQ(SortBest(ParseWins("20250101:9,20250102:3,20250103:7,20250104:5")),
            (std::vector<Win>{{"20250102", 3}, {"20250104", 5}, {"20250103", 7}}));
}

TEST(RecordHistoryTest, DaysAreASortedSetAndAnUnwrittenListIsToldFromAnEmptyOne) {
  EXPECT_EQ(ParseDays(""), std::nullopt);
  EXPECT_EQ(ParseDays("20240310"), std::nullopt);  // not a list this game wrote
  EXPECT_EQ(ParseDays("1;"), std::vector<std::string>{});
  EXPECT_EQ(ParseDays("1;20240311,junk,20240310,20240311,20241399"),
            (std::vector<std::string>{"20240310", "20240311"}));
  std::vector<std::string> days = AddDay({}, "20240311");
  days = AddDay(days, "20240309");
  days = AddDay(days, "20240311");
  days = AddDay(days, "not a day");
  EXPECT_EQ(WriteDays(days), "1;20240309,20240311");
  EXPECT_EQ(WriteDays({}), "1;");
}

TEST(RecordHistoryTest, StreaksCountWonDaysInARowUpToTodayOrAnOpenToday) {
  const DateTime today(2024, 3, 15, 10, 0, 0);
  struct Case {
    std::vector<std::string> days;
    bool todayOpen;
    Streaks streaks;
  };
  const std::vector<Case> cases = {
      {{}, true, {0, 0}},
      {{"20240315"}, false, {1, 1}},
      {{"20240313", "20240314"}, true, {2, 2}},   // today still to play: the streak stands
      {{"20240313", "20240314"}, false, {0, 2}},  // today lost: it is broken
      {{"20240312", "20240313"}, true, {0, 2}},   // yesterday missed
      // Across a month's and a leap day's end; a longer run earlier.
      {{"20240226", "20240227", "20240228", "20240229", "20240301", "20240314", "20240315"},
       false,
       {2, 5}},
      {{"20231230", "20231231", "20240101"}, true, {0, 3}},  // across a year's end
      {{"20240316", "20240317"}, true, {0, 2}},              // days after today (a clock put back)
  };
  for (const Case& c : cases) {
    std::string days;
    for (const std::string& d : c.days) days += d + " ";
    EXPECT_EQ(DailyStreaks(c.days, today, c.todayOpen), c.streaks) << days << c.todayOpen;
  }
}

}  // namespace
}  // namespace sudoku::history
