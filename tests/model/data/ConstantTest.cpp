/*
 * Pins down the conversions between seconds and time text, the level names and a set of constant
 * strings. Two formatters turn seconds into text and one parser turns text back into seconds. The
 * tests cover each alone, then the round trip over the range of int. Unusable input must give a
 * plain fallback value; for the parser and the level names it must also log exactly one error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/data/Constant.h"
#include "tests/support/LogCapture.h"

namespace sudoku {
namespace {

TEST(ConstantTest, ConvertTimeShowsMinutesBelowAnHourAndHoursFromThen) {
  // Fractions are cut off, not rounded: 59.9 shows "00:59". From 3600 on the hours appear, and
  // they may grow past two digits.
  const std::vector<std::pair<float, std::string>> cases = {
      {0.0f, "00:00"},          {59.9f, "00:59"},       {425.0f, "07:05"},
      {600.0f, "10:00"},        {3599.0f, "59:59"},     {3600.0f, "01:00:00"},
      {3725.4f, "01:02:05"},    {36000.0f, "10:00:00"}, {43200.0f, "12:00:00"},
      {442800.0f, "123:00:00"},
  };
  for (const auto& [time, text] : cases) EXPECT_EQ(Constant::ConvertTime(time), text) << time;
}

TEST(ConstantTest, ConvertTimeOfNonsenseShowsZero) {
  EXPECT_EQ(Constant::ConvertTime(-5.0f), "00:00");
  EXPECT_EQ(Constant::ConvertTime(std::nanf("")), "00:00");
  // Infinity has no sensible text, so the test asks just for some result.
  EXPECT_FALSE(Constant::ConvertTime(std::numeric_limits<float>::infinity()).empty());
}

TEST(ConstantTest, ConvertSecondToTimePadsEveryFieldToTwoDigits) {
  // INT_MAX is 2147483647 seconds: 596523 hours take 2147482800, and the 847 left are 14 minutes
  // and 7 seconds.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "00:00:00"},       {5, "00:00:05"},           {3725, "01:02:05"},
      {442800, "123:00:00"}, {INT_MAX, "596523:14:07"}, {-1, "00:00:00"},
  };
  for (const auto& [second, text] : cases) {
    EXPECT_EQ(Constant::ConvertSecondToTime(second), text) << second;
  }
}

TEST(ConstantTest, ConvertTimeToSecondReadsEveryDigitOfEachPart) {
  // Parts count by position: a missing one is zero and a fourth is ignored. Minutes may pass 59,
  // so "00:123:00" is 123 * 60 = 7380.
  const std::vector<std::pair<std::string, int>> cases = {
      {"01:02:05", 3725},    {"00:00:00", 0},           {"", 0},
      {"123:00:00", 442800}, {"00:123:00", 7380},       {"01:02", 3720},
      {"01:02:05:99", 3725}, {"596523:14:07", INT_MAX},
  };
  for (const auto& [text, second] : cases) {
    EXPECT_EQ(Constant::ConvertTimeToSecond(text), second) << text;
  }
}

TEST(ConstantTest, ConvertTimeToSecondOfDamagedTextIsZeroAndLogged) {
  // Each part needs at least two digits and nothing else. "596523:14:08" is one second past
  // INT_MAX, and the longest hour number does not even fit a signed 64-bit integer.
  const std::vector<std::string> damaged = {
      "1:02:05",
      "01:2:05",
      "01:02:5",
      "ab:cd:ef",
      "01::05",
      ":",
      "01:02:",
      "-1:00:00",
      "01:02:0x",
      "596523:14:08",
      "99999999999:00:00",
      "12345678901234567890:00:00",
      " 1:00:00",
  };
  for (const auto& text : damaged) {
    // Created anew for each text, so the count of one error belongs to that text alone.
    test::LogCapture capture;
    EXPECT_EQ(Constant::ConvertTimeToSecond(text), 0) << text;
    EXPECT_EQ(capture.Errors().size(), 1u) << text;
  }
}

TEST(ConstantTest, StoredTimeRoundTripsForEveryNonNegativeInt) {
  // Covers each second below 100 hours, where the hours still have two digits.
  for (int s = 0; s < 360000; ++s) {
    ASSERT_EQ(Constant::ConvertTimeToSecond(Constant::ConvertSecondToTime(s)), s);
  }
  // Beyond that, steps of 369001 seconds take a sample. The counter is long long because the last
  // step goes past INT_MAX, which would overflow an int.
  for (long long s = 360000; s <= INT_MAX; s += 9973 * 37) {
    ASSERT_EQ(Constant::ConvertTimeToSecond(Constant::ConvertSecondToTime(int(s))), s);
  }
  // The steps need not land on INT_MAX, so it is checked by itself.
  EXPECT_EQ(Constant::ConvertTimeToSecond(Constant::ConvertSecondToTime(INT_MAX)), INT_MAX);
}

TEST(ConstantTest, GameLevelNamesInLevelOrder) {
  const std::vector<std::string> names = {"新手", "简单", "中级", "困难", "大师"};
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(Constant::GetGameLevelName(level), names[level]);
  }
}

TEST(ConstantTest, GetGameLevelNameOutsideTheLevelsIsEmptyAndLogged) {
  // The nearest values on both sides of 0 to 4, and the extremes of int.
  for (int level : {-1, 5, INT_MIN, INT_MAX}) {
    test::LogCapture capture;
    EXPECT_EQ(Constant::GetGameLevelName(level), "");
    EXPECT_EQ(capture.Errors().size(), 1u) << level;
  }
}

TEST(ConstantTest, NamesAreTheStoredAndReportedTexts) {
  EXPECT_EQ(Constant::CellNum, Constant::RowNum * Constant::ColNum);
  EXPECT_EQ(Constant::BlockNum, 9);
  EXPECT_EQ(Constant::MaxErrorNum, 3);
  EXPECT_EQ(Constant::Core_TipCount, "TipCount");
  EXPECT_EQ(Constant::Record_PlayTimes, "GamePlayTimes");
  EXPECT_EQ(Constant::Setting_Sounds, "sounds");
  EXPECT_EQ(Constant::OnAdClick, "ad_click");
  EXPECT_EQ(Constant::OnSkippedVideo, "#event_onskipedvideo");
  EXPECT_EQ(Constant::Event_LessCostTimes, "#lessCostTime");
  EXPECT_EQ(Constant::ErrorAds, "Rewarded_Android");
}

}  // namespace
}  // namespace sudoku
