/*
 * Pins down how a single board cell behaves on its own: its block, the digit it shows, the edits
 * to its candidate masks and its text form. Player marks and solver marks are separate masks in
 * which digit d uses bit d - 1. Init loads the puzzle digit and the solution; after that the
 * player's entry decides what an open cell shows. The tests build their own cells and share no
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "model/game/CellData.h"

namespace sudoku {
namespace {

TEST(CellDataTest, ConstructionPlacesTheCellInItsBlock) {
  // The tuples are x, y and block, with block = 3 * (y / 3) + x / 3. (6, 3) gives 3 + 2 = 5, while
  // (2, 5) gives 3 and (5, 2) gives 1, so swapped axes would show up.
  const std::vector<std::tuple<int, int, int>> cases = {
      {0, 0, 0}, {8, 0, 2}, {0, 8, 6}, {8, 8, 8}, {4, 4, 4}, {6, 3, 5}, {2, 5, 3}, {5, 2, 1},
  };
  for (const auto& [x, y, b] : cases) {
    const CellData cell(x, y);
    EXPECT_EQ(cell.b, b) << x << "," << y;
    EXPECT_EQ(cell.serChar, ',');
    EXPECT_TRUE(cell.IsEmpty());
    // The OR is 0 only when all three fields are 0.
    EXPECT_EQ(cell.newMarks | cell.newSolverMarks | cell.answer, 0);
    EXPECT_FALSE(cell.isSelect || cell.warning);
  }
}

TEST(CellDataTest, ShownDigitAndFinishFollowEntryAndGiven) {
  CellData given(0, 0);
  given.Init(8, 8);
  given.SetPlayerAnswer(3);  // a given never takes an entry
  EXPECT_EQ(given.playerAnswer, 0);
  EXPECT_EQ(given.GetShowNum(), 8);
  EXPECT_TRUE(given.IsFinish());
  EXPECT_FALSE(given.IsEmpty());

  CellData open(1, 0);
  // A question digit of 0 leaves the cell open, and it is finished only once the entry equals the
  // answer 5.
  open.Init(0, 5);
  EXPECT_EQ(open.GetShowNum(), 0);
  EXPECT_FALSE(open.IsFinish());
  open.SetPlayerAnswer(4);
  EXPECT_EQ(open.GetShowNum(), 4);
  EXPECT_FALSE(open.IsFinish());
  open.SetPlayerAnswer(5);
  EXPECT_TRUE(open.IsFinish());
  EXPECT_EQ(open.ToString(), "Cell 1 0");
}

TEST(CellDataTest, InitClearsEntryMarksAndSelectionButNotTheWarning) {
  CellData cell(3, 7);
  cell.playerAnswer = 2;
  cell.newMarks = 7;
  cell.newSolverMarks = 9;
  cell.isSelect = true;
  cell.warning = true;
  cell.Init(0, 6);
  EXPECT_EQ(std::make_tuple(cell.playerAnswer, cell.question, cell.answer, cell.newMarks,
                            cell.newSolverMarks, cell.isSelect),
            std::make_tuple(0, 0, 6, 0, 0, false));
  EXPECT_TRUE(cell.warning);
  EXPECT_EQ(cell.ToString(), "Cell 3 7");
}

TEST(CellDataTest, MarkOperationsUseBitDigitMinusOne) {
  CellData cell(0, 0);
  cell.SetPlayerNewMark(9);
  // Digit 9 uses bit 8, and 1 << 8 is 256.
  EXPECT_EQ(cell.newMarks, 256);
  EXPECT_TRUE(cell.IsPlayerMarkSet(9));
  EXPECT_FALSE(cell.IsPlayerMarkSet(8));
  cell.SwitchPlayerNewMark(1);
  // The second touch of digit 9 removes it again, so only bit 0 for digit 1 is left.
  cell.SwitchPlayerNewMark(9);
  EXPECT_EQ(cell.newMarks, 1);
  cell.ClearPlayerNewMark(1);
  EXPECT_EQ(cell.newMarks, 0);

  cell.SetSolverMasks(4);
  cell.SetSolverMasks(5);
  // Digits 4 and 5 give 8 + 16 = 24.
  EXPECT_EQ(cell.newSolverMarks, 24);
  EXPECT_TRUE(cell.IsSolverMarkSet(5));
  cell.ClearSolverNewMark(4);
  EXPECT_EQ(cell.newSolverMarks, 16);

  cell.newSolverMarks = 511;
  EXPECT_EQ(cell.GetNewSolverMarksNum(), 9);
  cell.newSolverMarks = 0;
  EXPECT_EQ(cell.GetNewSolverMarksNum(), 0);
}

TEST(CellDataTest, DigitsOutsideOneToNineShiftModuloThirtyTwo) {
  // The shift is (33 - 1) & 31 = 0. For digit 0 it is -1 & 31 = 31, the sign bit.
  EXPECT_EQ(CellData::Bit(33), 1);
  EXPECT_EQ(CellData::Bit(0), static_cast<int>(1u << 31));
  EXPECT_EQ(CellData::Bit(-30), 2);  // (-31) & 31 = 1
  CellData cell(0, 0);
  cell.SwitchPlayerNewMark(0);
  // Digits 0 and 32 both end up at bit 31, so a mark set through one is seen through the other.
  EXPECT_TRUE(cell.IsPlayerMarkSet(32));
}

TEST(CellDataTest, SingleCandidateTestHoldsOnlyForAnEmptyCellWithOneCandidate) {
  struct Case {
    int question, playerAnswer, solverMarks;
    bool holds;
    int digit;
  };
  // 16 is the lone bit of digit 5. 512 and 1u << 31 are lone bits too, but they lie above digit 9
  // and do not count. The last two cells already show a digit. Where the test fails, the digit
  // returned is 0.
  const std::vector<Case> cases = {
      {0, 0, 1, true, 1},    {0, 0, 16, true, 5},
      {0, 0, 256, true, 9},  {0, 0, 0, false, 0},
      {0, 0, 3, false, 0},   {0, 0, 511, false, 0},
      {0, 0, 512, false, 0}, {0, 0, int(1u << 31), false, 0},
      {7, 0, 16, false, 0},  {0, 3, 16, false, 0},
  };
  for (const Case& c : cases) {
    CellData cell(0, 0);
    cell.question = c.question;
    cell.playerAnswer = c.playerAnswer;
    cell.newSolverMarks = c.solverMarks;
    EXPECT_EQ(cell.HasOnlyOneSpace(), c.holds) << c.solverMarks;
    EXPECT_EQ(cell.GetOnlyOnePos(), c.digit) << c.solverMarks;
  }
}

TEST(CellDataTest, SerializeWritesSevenFields) {
  CellData open(0, 0);
  open.Init(0, 5);
  open.newSolverMarks = 24;
  // The order is question, answer, entry, selection, player marks, then the solver marks in both
  // of the last two fields.
  EXPECT_EQ(open.Serialize(), "0,5,0,False,0,24,24");

  CellData given(1, 0);
  given.Init(8, 8);
  EXPECT_EQ(given.Serialize(), "8,8,0,False,0,0,0");

  open.isSelect = true;
  open.playerAnswer = 3;
  open.newMarks = -2147483647 - 1;
  EXPECT_EQ(open.Serialize(), "0,5,3,True,-2147483648,24,24");
}

TEST(CellDataTest, DeserializeReadsSixFieldsAndKeepsPlacement) {
  CellData cell(4, 7);
  cell.warning = true;
  // The sixth field supplies the solver marks; the seventh, 999 here, and anything behind it are
  // ignored. The selection flag is read without regard to case.
  ASSERT_TRUE(cell.Deserialize("0,5,3,TRUE,6,24,999,extra"));
  EXPECT_EQ(std::make_tuple(cell.question, cell.answer, cell.playerAnswer, cell.isSelect,
                            cell.newMarks, cell.newSolverMarks),
            std::make_tuple(0, 5, 3, true, 6, 24));
  EXPECT_EQ(std::make_tuple(cell.x, cell.y, cell.b, cell.warning), std::make_tuple(4, 7, 7, true));

  ASSERT_TRUE(cell.Deserialize("8,8,0,1,0,0"));  // six fields are enough; "1" is not true
  EXPECT_FALSE(cell.isSelect);
  EXPECT_EQ(cell.question, 8);
}

TEST(CellDataTest, DeserializeOfAnUnreadableRecordChangesNothing) {
  // Among the faults are missing fields, text that is no plain integer, digits outside 0 to 9, a
  // number too large for an int and a wrong separator.
  const std::vector<std::string> bad = {
      "",
      "0,5,0,False,0",
      "0,5,0,False,0,",
      "x,5,0,False,0,24,24",
      "0,5,0,False,1.5,24,24",
      "0,5, 0,False,0,24,24",
      "0,5,0,False,0,24x,24",
      "10,5,0,False,0,24,24",
      "0,-1,0,False,0,24,24",
      "0,5,99,False,0,24,24",
      "0,5,0,False,99999999999,24,24",
      "0;5;0;False;0;24;24",
  };
  for (const std::string& record : bad) {
    CellData cell(2, 2);
    // Loading a known record first makes a partly applied bad record visible in the text below.
    cell.Deserialize("1,1,0,True,3,4,4");
    EXPECT_FALSE(cell.Deserialize(record)) << record;
    EXPECT_EQ(cell.Serialize(), "1,1,0,True,3,4,4") << record;
  }
}

}  // namespace
}  // namespace sudoku
