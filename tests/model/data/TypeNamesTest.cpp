/*
 * Checks the conversion between enum values and their names: ToName followed by parsing must
 * return the same value, and parsing also takes the number of a defined value.
 */
#include <gtest/gtest.h>

#include "model/data/TypeNames.h"

namespace sudoku {
namespace {

TEST(TypeNamesTest, NamesRoundTrip) {
  for (int i = 0; i <= 4; ++i) {
    const auto level = static_cast<GameLevel>(i);
    EXPECT_EQ(ParseGameLevel(ToName(level)), level);
  }
  EXPECT_EQ(ToName(GameLevel::Newbee), "Newbee");
  EXPECT_EQ(ToName(GameLevel::Master), "Master");
  EXPECT_EQ(ToName(GameType::Main), "Main");
  EXPECT_EQ(ParseGameType("Daily"), GameType::Daily);
  EXPECT_EQ(ToName(DataType::Col), "Col");
  // A value outside the enum gives an empty name, not a failure.
  EXPECT_EQ(ToName(static_cast<GameLevel>(7)), "");
}

TEST(TypeNamesTest, ParseMatchesExactCaseOrADefinedValue) {
  EXPECT_EQ(ParseGameLevel("3"), GameLevel::Hard);
  EXPECT_EQ(ParseGameType("1"), GameType::Daily);
  // "5" is one past Master, the last level; signs and spaces are refused, not trimmed.
  for (const char* bad : {"hard", "HARD", "", "5", "-1", " 3", "3 ", "Hard ", "2x", "+3"}) {
    EXPECT_FALSE(ParseGameLevel(bad).has_value()) << bad;
  }
  EXPECT_FALSE(ParseGameType("2").has_value());
  EXPECT_FALSE(ParseGameType("daily").has_value());
}

}  // namespace
}  // namespace sudoku
