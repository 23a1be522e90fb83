/*
 * Checks the groups of nine cells that form the blocks, columns and rows of a board. HasNumber
 * looks at the cells a group points to, while SetNumber and the test for one missing digit work on
 * the group's own mask, so the two can disagree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/game/DataBase.h"

namespace sudoku {
namespace {

TEST(DataBaseTest, GroupKinds) {
  EXPECT_EQ(DataBase().dataType, DataType::None);
  EXPECT_EQ(BlockData().dataType, DataType::Block);
  EXPECT_EQ(ColData().dataType, DataType::Col);
  EXPECT_EQ(RowData().dataType, DataType::Row);
}

TEST(DataBaseTest, HasNumberLooksAtTheShownDigitsWrongOnesIncluded) {
  std::vector<CellData> cells;
  for (int y = 0; y < 9; ++y) cells.emplace_back(0, y);
  DataBase group;
  // The addresses are taken after the vector has stopped growing, since growth could move the
  // cells.
  for (int k = 0; k < 9; ++k) group.cellDatas[k] = &cells[k];
  cells[2].Init(4, 4);
  cells[5].Init(0, 1);
  cells[5].playerAnswer = 7;  // wrong, still shown
  EXPECT_TRUE(group.HasNumber(4));
  EXPECT_TRUE(group.HasNumber(7));
  EXPECT_FALSE(group.HasNumber(1));
  EXPECT_EQ(group.mark, 0);  // the mask is the board's business
}

TEST(DataBaseTest, SetNumberSetsAndClearsOneBitAndIgnoresZero) {
  DataBase group;
  group.SetNumber(9, true);
  group.SetNumber(1, true);
  EXPECT_EQ(group.mark, 257);
  group.SetNumber(0, true);
  group.SetNumber(0, false);
  EXPECT_EQ(group.mark, 257);
  group.SetNumber(9, false);
  EXPECT_EQ(group.mark, 1);
}

TEST(DataBaseTest, OneMissingDigitTest) {
  struct Case {
    int mark;
    bool holds;
    int digit;
  };
  // Exactly one of the nine low bits must be 0: 511 & ~16 lacks only digit 5. Higher bits do not
  // matter, as -1 & ~256 shows.
  const std::vector<Case> cases = {
      {511 & ~16, true, 5}, {511 & ~1, true, 1}, {255, true, 9},       {511 | 512 | 1024, false, 0},
      {511, false, 0},      {0, false, 0},       {511 & ~3, false, 0}, {-1 & ~256, true, 9},
  };
  for (const Case& c : cases) {
    DataBase group;
    group.mark = c.mark;
    EXPECT_EQ(group.HasOnlyOneSpace(), c.holds) << c.mark;
    EXPECT_EQ(group.GetOnlyOnePos(), c.digit) << c.mark;
  }
}

}  // namespace
}  // namespace sudoku
