/*
 * Checks that entering a digit, toggling a mark and erasing can each be undone, and what they
 * leave behind in the error count, the store and the effects. A test selects a cell, adds commands
 * to the CommandManager, which carries them out at once, and compares copies of all 81 cells taken
 * before and after. The selection has to come first, since a command is given a digit but no cell.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "game/session/ClearCellCommand.h"
#include "game/session/SetAnswerCommand.h"
#include "game/session/SetMarkCommand.h"
#include "model/data/Constant.h"
#include "tests/game/session/SessionFixture.h"

namespace session_test {
namespace {

using Strings = std::vector<std::string>;
// Every cell's digit, player marks and candidates.
using Cells = std::vector<std::tuple<int, int, int>>;
// Every cell's digit and player marks. A wrong entry leaves the candidates as they
// were, so after one only the recomputed candidates are compared (CandidatesCurrent).
using Entries = std::vector<std::pair<int, int>>;

class PlayerCommandsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Load(kPuzzle);
    // Loading leaves its own tip and screen entries; clearing them lets the tests compare the
    // whole list.
    effects.clear();
  }
  Cells Snapshot() {
    Cells cells;
    for (int index = 0; index < 81; ++index) {
      const CellData* cell = Board().GetCell(index);
      cells.emplace_back(cell->playerAnswer, cell->newMarks, cell->newSolverMarks);
    }
    return cells;
  }
  Entries EntriesNow() {
    Entries entries;
    for (int index = 0; index < 81; ++index)
      entries.emplace_back(Board().GetCell(index)->playerAnswer, Board().GetCell(index)->newMarks);
    return entries;
  }
  // The candidates of every empty cell are those of the digits now shown.
  bool CandidatesCurrent() {
    // The recomputation runs on a copy, so the check leaves the board's own marks alone. Filled
    // cells are skipped.
    PuzzleData fresh = Board();
    fresh.UpdateSolverMarks();
    for (int index = 0; index < 81; ++index)
      if (Board().GetCell(index)->IsEmpty() &&
          Board().GetCell(index)->newSolverMarks != fresh.GetCell(index)->newSolverMarks)
        return false;
    return true;
  }
  CellData& Cell(int x, int y) { return *Board().GetCell(x, y); }
  CommandManager& History() { return *CommandManager::GetInstance(); }
  // Ownership moves to the history, so the reference is taken before the move. Read it while the
  // command is still in the history, not after its undo.
  template <typename Command, typename... Args>
  Command& Add(Args... args) {
    auto command = std::make_unique<Command>(args...);
    Command& ref = *command;
    History().AddCommand(std::move(command));
    return ref;
  }
};

// (2,0) holds 4 in the solution. Its peers (3,0) and (5,0) share its column
// group, (1,1) its block, and (2,1) both its block and its row group.
TEST_F(PlayerCommandsTest, TheRightDigitTakesThePeersMarksAndUndoPutsThemBack) {
  for (auto [x, y] : {std::pair{3, 0}, {5, 0}, {1, 1}, {2, 1}}) Cell(x, y).SetPlayerNewMark(4);
  Cell(8, 8).SetPlayerNewMark(4);  // no peer
  const Cells before = Snapshot();
  Manager().SelectCell(2, 0);

  SetAnswerCommand& entry = Add<SetAnswerCommand>(4);
  EXPECT_EQ(entry.old, 0);
  // The vector comparison fixes the order as well: (1,1) and (2,1) come before (3,0) and (5,0).
  // The marked cell (8,8) must be missing.
  EXPECT_EQ(entry.dic,
            (std::vector<CellData*>{&Cell(1, 1), &Cell(2, 1), &Cell(3, 0), &Cell(5, 0)}));
  EXPECT_EQ(Cell(2, 0).playerAnswer, 4);
  for (CellData* peer : entry.dic) EXPECT_FALSE(peer->IsPlayerMarkSet(4));
  const std::string saved = Stored(Constant::MainSudoku);
  EXPECT_EQ(saved, Board().Serialize());

  History().UndoCommand();
  EXPECT_EQ(Snapshot(), before);
  // The store therefore still holds the 4 that the board no longer shows.
  EXPECT_EQ(Stored(Constant::MainSudoku), saved);  // undo does not save
  EXPECT_TRUE(effects.empty());
}

TEST_F(PlayerCommandsTest, AWrongDigitCollectsThePeersButRemovesNoMarkAndItsErrorStaysAfterUndo) {
  Cell(3, 0).SetPlayerNewMark(1);
  Cell(1, 1).SetPlayerNewMark(1);
  const Cells before = Snapshot();
  Manager().SelectCell(2, 0);

  // The solution has 4 here, so 1 is wrong. The two peers carrying a mark 1 are collected but keep
  // it.
  SetAnswerCommand& entry = Add<SetAnswerCommand>(1);
  EXPECT_EQ(entry.dic.size(), 2u);
  EXPECT_TRUE(Cell(3, 0).IsPlayerMarkSet(1));
  EXPECT_TRUE(Cell(1, 1).IsPlayerMarkSet(1));
  EXPECT_EQ(Board().errorNum, 1);
  EXPECT_EQ(effects, (Strings{"play error", "vibrate"}));

  History().UndoCommand();
  EXPECT_EQ(Snapshot(), before);
  // Undo takes the digit back, not the error.
  EXPECT_EQ(Board().errorNum, 1);
}

TEST_F(PlayerCommandsTest, UndoingAnEntryOverAWrongDigitShowsTheWrongDigitAgain) {
  Manager().SelectCell(2, 0);
  Add<SetAnswerCommand>(1);
  const Entries wrong = EntriesNow();
  Add<SetAnswerCommand>(4);
  History().UndoCommand();
  EXPECT_EQ(EntriesNow(), wrong);
  EXPECT_TRUE(CandidatesCurrent());
  EXPECT_EQ(Cell(2, 0).playerAnswer, 1);
  History().UndoCommand();
  EXPECT_EQ(Cell(2, 0).playerAnswer, 0);
}

TEST_F(PlayerCommandsTest, MarksToggleAndUndoTogglesThemBack) {
  Manager().SelectCell(2, 0);
  // Set directly, not through a command, so the history holds just the two toggles below: {3, 5}
  // becomes {5}, then {3, 5} again.
  Cell(2, 0).newMarks = CellData::Bit(3) | CellData::Bit(5);
  const int first = Cell(2, 0).newMarks;
  Add<SetMarkCommand>(3);
  EXPECT_EQ(Cell(2, 0).newMarks, CellData::Bit(5));
  Add<SetMarkCommand>(3);
  EXPECT_EQ(Cell(2, 0).newMarks, first);
  History().UndoCommand();
  EXPECT_EQ(Cell(2, 0).newMarks, CellData::Bit(5));
  History().UndoCommand();
  EXPECT_EQ(Cell(2, 0).newMarks, first);
  EXPECT_EQ(Stored(Constant::MainSudoku).find("False,40,"), std::string::npos);  // never saved
}

TEST_F(PlayerCommandsTest, EraseTakesDigitAndMarksAndUndoRestoresBothExactly) {
  Manager().SelectCell(2, 0);
  Add<SetAnswerCommand>(1);  // wrong digit
  Add<SetMarkCommand>(2);
  Add<SetMarkCommand>(7);
  const Entries before = EntriesNow();
  const std::string saved = Stored(Constant::MainSudoku);

  Manager().ClearSelectCell();
  // One digit, two marks and the erase itself: erasing is a command like the others, so a single
  // undo brings back the digit and both marks.
  EXPECT_EQ(History().Count(), 4u);
  EXPECT_EQ(Cell(2, 0).playerAnswer, 0);
  EXPECT_EQ(Cell(2, 0).newMarks, 0);
  EXPECT_TRUE(Cell(2, 0).IsSolverMarkSet(1));  // candidates recomputed without the 1
  EXPECT_EQ(Board().errorNum, 1);
  EXPECT_EQ(Stored(Constant::MainSudoku), saved);

  History().UndoCommand();
  EXPECT_EQ(EntriesNow(), before);
  EXPECT_TRUE(CandidatesCurrent());
}

TEST_F(PlayerCommandsTest, UndoWalksBackAcrossEntriesMarksAndErasesThenVibrates) {
  const Cells fresh = Snapshot();
  // states[0] is the start and states[i] the board after i commands. Selecting a cell adds no
  // command, so it can share a step with the one that follows.
  std::vector<Entries> states{EntriesNow()};
  auto step = [&](auto&& act) {
    act();
    states.push_back(EntriesNow());
  };
  step([&] {
    Manager().SelectCell(2, 0);
    Add<SetMarkCommand>(2);
  });
  step([&] { Add<SetMarkCommand>(4); });
  step([&] {
    Manager().SelectCell(6, 0);
    Add<SetMarkCommand>(9);
  });
  step([&] {
    Manager().SelectCell(3, 0);
    Add<SetAnswerCommand>(6);
  });
  step([&] {
    Manager().SelectCell(5, 0);
    Add<SetAnswerCommand>(2);
  });  // wrong
  // Erases the wrong 2, since (5,0) is still selected from the step before.
  step([&] { Manager().ClearSelectCell(); });
  // The cell carries the marks 2 and 4 from the first two steps, so undoing this digit has to
  // bring them back.
  step([&] {
    Manager().SelectCell(2, 0);
    Add<SetAnswerCommand>(4);
  });  // over its own marks
  ASSERT_EQ(History().Count(), 7u);

  // Undoing step i must show states[i - 1]: the first undo takes back the 4 and shows states[6].
  for (int i = 7; i > 0; --i) {
    History().UndoCommand();
    EXPECT_EQ(EntriesNow(), states[i - 1]) << "after undoing step " << i;
    EXPECT_TRUE(CandidatesCurrent()) << "after undoing step " << i;
  }
  // The wrong 2 has already logged effects; without clearing them the check below would see those
  // too.
  effects.clear();
  // The history is empty now, so this undo just vibrates and changes no cell. The final comparison
  // covers the candidates as well.
  History().UndoCommand();
  EXPECT_EQ(effects, Strings{"vibrate"});
  EXPECT_EQ(Snapshot(), fresh);
}

}  // namespace
}  // namespace session_test
