/*
 * Checks that Global::Init fills the shared static tables, dates and colour, and that calling it
 * again restores them after changes. Init reads the current time through DateTime's provider, so
 * the fixture installs a fixed clock before each Init and removes it afterwards. The tables are
 * compared whole, which makes the order of their rows part of what is checked.
 */
#include <gtest/gtest.h>

#include "model/data/Constant.h"
#include "model/data/Global.h"

namespace sudoku {
namespace {

struct GlobalTest : ::testing::Test {
  void SetUp() override {
    // Must come before Init, which copies the time when it runs; setting the clock later would
    // leave the real date in place.
    DateTime::SetNowProvider([] { return DateTime(2025, 3, 14, 9, 26, 53); });
    Global::Init();
  }
  // The provider is static and would otherwise reach into later tests.
  void TearDown() override { DateTime::ResetNowProvider(); }
};

TEST_F(GlobalTest, InitFillsTheDatesFromNow) {
  EXPECT_EQ(Global::ShowMonthTime, DateTime(2025, 3, 14, 9, 26, 53));
  EXPECT_EQ(Global::SelectingDateTime, DateTime(2025, 3, 14, 9, 26, 53));
  // The earliest date is fixed and does not follow the clock.
  EXPECT_EQ(Global::MinDateTime, DateTime(2024, 1, 1, 0, 0, 0));
  EXPECT_FLOAT_EQ(Global::NumColor.r, 50 / 255.0f);
  EXPECT_FLOAT_EQ(Global::NumColor.g, 50 / 255.0f);
  EXPECT_FLOAT_EQ(Global::NumColor.b, 50 / 255.0f);
  EXPECT_FLOAT_EQ(Global::NumColor.a, 1.0f);
}

TEST_F(GlobalTest, TablesHoldTheLevelsRecordRowsAndSettingRows) {
  EXPECT_EQ(Global::gameLevels,
            (std::vector<GameLevel>{GameLevel::Newbee, GameLevel::Easy, GameLevel::Middle,
                                    GameLevel::Hard, GameLevel::Master}));
  // Rows marked true are headings and carry no key.
  const std::vector<Record> records = {
      {"游戏", true, ""},
      {"游戏局数", false, "GamePlayTimes"},
      {"胜利局数", false, "GamePlayWinTimes"},
      {"无错胜场", false, "GamePlayPerfectTimes"},
      {"连胜场数", false, "GamePlayContinuousWin"},
      {"胜率", false, "GamePlayWinRate"},
      {"时间", true, ""},
      {"最短耗时", false, "LessCostTime"},
      {"平局耗时", false, "AvgCostTime"},
  };
  EXPECT_EQ(Global::records, records);
  EXPECT_EQ(Global::settings,
            (std::vector<Setting>{{"声音", "sounds"},
                                  {"震动", "vibrate"},
                                  {"外观", "darkMode", false, {"跟随系统", "浅色", "深色"}},
                                  {"大字号", "largeText", false},
                                  {"提示先讲思路", "teachHints", false},
                                  {"先选数字", "digitFirst", false}}));
}

TEST_F(GlobalTest, InitAgainRebuildsTheTablesAndResetsTheDates) {
  Global::records.clear();
  // Six levels now: an Init that only appended would end with eleven instead of five.
  Global::gameLevels.push_back(GameLevel::Master);
  Global::SelectRecordIndex = 4;
  Global::ShowMonthTime = Global::ShowMonthTime.AddMonths(-5);
  // A second date tells a fresh read of the clock from a value left by SetUp.
  DateTime::SetNowProvider([] { return DateTime(2026, 1, 2); });
  Global::Init();
  EXPECT_EQ(Global::records.size(), 9u);
  EXPECT_EQ(Global::gameLevels.size(), 5u);
  EXPECT_EQ(Global::SelectRecordIndex, 0);
  EXPECT_EQ(Global::ShowMonthTime, DateTime(2026, 1, 2));
}

}  // namespace
}  // namespace sudoku
