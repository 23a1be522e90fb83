/*
 * Checks the two undoable help commands on a real board. HelpAnswerCommond places a digit and
 * remembers the peers that lose a player mark, so undo can restore them; HelpMarkCommond removes
 * listed digits from a cell's marks and sets them again on undo. Each test starts from the same
 * loaded puzzle, and the commands work on cells of that board, so the board must outlive them.
 */
#include <gtest/gtest.h>

#include "model/game/CommandManager.h"
#include "model/game/HelpAnswerCommond.h"
#include "model/game/HelpMarkCommond.h"
#include "tests/model/game/PuzzleFixture.h"

namespace sudoku {
namespace {

// Valid for digits 1 to 9; digit 4 gives 8.
int Bit(int digit) {
  return 1 << (digit - 1);
}

class HelpCommondTest : public ::testing::Test {
 protected:
  void SetUp() override { board.InitPuzzle(test_puzzle::kPuzzle); }
  CellData* Cell(int x, int y) { return board.GetCell(x, y); }
  PuzzleData board;
};

TEST_F(HelpCommondTest, PlacingRemovesThePeersMarksAndUndoPutsThemBack) {
  // (2,0) is empty with answer 4; (2,1) shares its block and row group, (5,0) its column group.
  CellData* cell = Cell(2, 0);
  ASSERT_TRUE(cell->IsEmpty());
  ASSERT_EQ(cell->answer, 4);
  Cell(2, 1)->newMarks = Bit(4) | Bit(2);  // 2 is shown in none of its groups
  Cell(5, 0)->newMarks = Bit(4);
  Cell(8, 8)->newMarks = Bit(4);  // no peer: never touched
  int marksBefore = Cell(3, 1)->newSolverMarks;

  HelpAnswerCommond command(&board, cell, 4);
  command.ExcuteCommand();
  // Only peers that carried mark 4 are recorded, so undo does not hand the mark to a cell that
  // never had it.
  EXPECT_EQ(command.dic, (std::vector<CellData*>{Cell(2, 1), Cell(5, 0)}));
  EXPECT_EQ(cell->playerAnswer, 4);
  EXPECT_EQ(Cell(2, 1)->newMarks, Bit(2));
  EXPECT_EQ(Cell(5, 0)->newMarks, 0);
  EXPECT_EQ(Cell(8, 8)->newMarks, Bit(4));
  EXPECT_FALSE(Cell(2, 2)->IsSolverMarkSet(4));
  EXPECT_EQ(board.errorNum, 0);

  command.RevocationCommand();
  EXPECT_EQ(cell->playerAnswer, 0);
  EXPECT_EQ(Cell(2, 1)->newMarks, Bit(4) | Bit(2));
  EXPECT_EQ(Cell(5, 0)->newMarks, Bit(4));
  // (3, 1) shares no group with (2, 0); its candidates must come out of the do and undo unchanged.
  EXPECT_EQ(Cell(3, 1)->newSolverMarks, marksBefore);
  EXPECT_TRUE(cell->IsSolverMarkSet(4));
}

TEST_F(HelpCommondTest, OnAFreshBoardOnlyTheDigitIsPlaced) {
  HelpAnswerCommond command(&board, Cell(2, 0), 4);
  command.ExcuteCommand();
  EXPECT_TRUE(command.dic.empty());
  EXPECT_EQ(Cell(2, 0)->playerAnswer, 4);
  // A given is never overwritten, nor emptied on undo.
  HelpAnswerCommond onGiven(&board, Cell(0, 0), 9);
  onGiven.ExcuteCommand();
  onGiven.RevocationCommand();
  EXPECT_EQ(Cell(0, 0)->GetShowNum(), 5);
  EXPECT_EQ(Cell(0, 0)->playerAnswer, 0);
}

TEST_F(HelpCommondTest, MarkCommandClearsBothMasksAndUndoSetsBoth) {
  CellData* cell = Cell(2, 0);
  cell->newSolverMarks = Bit(2) | Bit(5) | Bit(7);
  cell->newMarks = 0;
  // The second cell has an empty digit list and must stay as it is.
  HelpMarkCommond command({{cell, {2, 7}}, {Cell(3, 0), {}}});
  int untouched = Cell(3, 0)->newSolverMarks;
  command.ExcuteCommand();
  EXPECT_EQ(cell->newSolverMarks, Bit(5));
  EXPECT_EQ(cell->newMarks, 0);
  EXPECT_EQ(Cell(3, 0)->newSolverMarks, untouched);
  command.RevocationCommand();
  EXPECT_EQ(cell->newSolverMarks, Bit(2) | Bit(5) | Bit(7));
  // Undo sets the listed digits in both masks whatever they held before: newMarks was 0 at the
  // start and now has digits 2 and 7.
  EXPECT_EQ(cell->newMarks, Bit(2) | Bit(7));
}

TEST_F(HelpCommondTest, BothCanGoThroughTheHistoryLikeAnyCommand) {
  // A local history is used, so the shared instance needs no reset here.
  CommandManager history;
  history.AddCommand(std::make_unique<HelpAnswerCommond>(&board, Cell(2, 0), 4));
  history.AddCommand(std::make_unique<HelpMarkCommond>(CellDigits{{Cell(3, 1), {7}}}));
  EXPECT_EQ(Cell(2, 0)->playerAnswer, 4);
  history.UndoCommand();
  history.UndoCommand();
  EXPECT_EQ(Cell(2, 0)->playerAnswer, 0);
  EXPECT_EQ(history.Count(), 0u);
}

}  // namespace
}  // namespace sudoku
