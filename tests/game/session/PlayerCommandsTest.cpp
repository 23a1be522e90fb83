/*
 * Plays moves on a loaded puzzle and checks what the command history does with them: entries,
 * marks, erases, mark-all and hint removals have to undo and redo to the boards they left. Answer
 * and mark commands work on the selected cell, so a test selects first and then adds the command,
 * which runs at once. PlayerCommandsTest supplies the board copies that are compared before and
 * after, and RedoTest adds a list of states, one per command, that is walked backwards by undo and
 * forwards by redo. The later tests also take the history through the store: a frame has to run
 * first so that it is written, then the game is killed and continued, or its record is swapped for
 * a damaged one.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "game/session/ClearCellCommand.h"
#include "game/session/ClearMarksCommand.h"
#include "game/session/SetAnswerCommand.h"
#include "game/session/SetMarkCommand.h"
#include "model/data/Constant.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/LogCapture.h"

namespace session_test {
namespace {

using Strings = std::vector<std::string>;
// Every cell's digit, player marks and candidates.
using Cells = std::vector<std::tuple<int, int, int>>;
// Every cell's digit and player marks. A wrong entry leaves the candidates as they
// were, so after one only the recomputed candidates are compared (CandidatesCurrent).
using Entries = std::vector<std::pair<int, int>>;

// Starts each test from a freshly loaded kPuzzle. The copies it takes hold plain values, not cell
// pointers, so they stay comparable after the board changes or is loaded anew.
class PlayerCommandsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Load(kPuzzle);
    // Loading reports effects of its own; emptied here, the list holds just what the commands
    // under test cause.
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
    // The marks are recomputed on a copy, so the check leaves the board as it is. Filled cells are
    // skipped in the comparison.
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
  template <typename Command, typename... Args>
  Command& Add(Args... args) {
    auto command = std::make_unique<Command>(args...);
    // The reference is taken before the command moves into the history, which owns it from then
    // on; it is good only while the history keeps that command.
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
  // Comparing vectors checks the order too: the peers come by rising x, 1, 2, 3, 5. The marked
  // cell (8,8) must not be among them.
  EXPECT_EQ(entry.dic,
            (std::vector<CellData*>{&Cell(1, 1), &Cell(2, 1), &Cell(3, 0), &Cell(5, 0)}));
  EXPECT_EQ(Cell(2, 0).playerAnswer, 4);
  for (CellData* peer : entry.dic) EXPECT_FALSE(peer->IsPlayerMarkSet(4));
  // Read after the entry, which saves without waiting for a frame, so the comparison after the
  // undo shows whether undo wrote anything.
  const std::string saved = Stored(Constant::MainSudoku);
  EXPECT_EQ(saved, Board().Serialize());

  History().UndoCommand();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Stored(Constant::MainSudoku), saved);  // undo does not save
  EXPECT_TRUE(effects.empty());
}

TEST_F(PlayerCommandsTest, AWrongDigitCollectsThePeersButRemovesNoMarkAndItsErrorStaysAfterUndo) {
  Cell(3, 0).SetPlayerNewMark(1);
  Cell(1, 1).SetPlayerNewMark(1);
  const Cells before = Snapshot();
  Manager().SelectCell(2, 0);

  // The solution has 4 here, so 1 is wrong. Both marked peers are still gathered in dic, yet their
  // marks stay.
  SetAnswerCommand& entry = Add<SetAnswerCommand>(1);
  EXPECT_EQ(entry.dic.size(), 2u);
  EXPECT_TRUE(Cell(3, 0).IsPlayerMarkSet(1));
  EXPECT_TRUE(Cell(1, 1).IsPlayerMarkSet(1));
  EXPECT_EQ(Board().errorNum, 1);
  EXPECT_EQ(effects, (Strings{"play error", "vibrate"}));

  History().UndoCommand();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Board().errorNum, 1);
}

TEST_F(PlayerCommandsTest, UndoingAnEntryOverAWrongDigitShowsTheWrongDigitAgain) {
  Manager().SelectCell(2, 0);
  Add<SetAnswerCommand>(1);
  const Entries wrong = EntriesNow();
  // This command replaces the wrong 1, not an empty cell, so the first undo must show 1 and the
  // second 0.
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
  // Set directly on the cell, so these two marks are no step in the history and the last undo must
  // stop at them.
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
  // Both marks are back on the board by now. With bit n for digit n their mask is 8 + 32 = 40, the
  // number a save at this point would have written.
  EXPECT_EQ(Stored(Constant::MainSudoku).find("False,40,"), std::string::npos);  // never saved
}

TEST_F(PlayerCommandsTest, EraseTakesDigitAndMarksAndUndoRestoresBothExactly) {
  Manager().SelectCell(2, 0);
  Add<SetAnswerCommand>(1);  // wrong digit
  // The cell already holds the wrong 1; marks are still taken beside a digit, so the erase has
  // both to remove and to give back.
  Add<SetMarkCommand>(2);
  Add<SetMarkCommand>(7);
  const Entries before = EntriesNow();
  const std::string saved = Stored(Constant::MainSudoku);

  Manager().ClearSelectCell();
  // One entry, two marks and the erase: taking digit and marks together is a single step, undone
  // by one undo.
  EXPECT_EQ(History().Count(), 4u);
  EXPECT_EQ(Cell(2, 0).playerAnswer, 0);
  EXPECT_EQ(Cell(2, 0).newMarks, 0);
  EXPECT_TRUE(Cell(2, 0).IsSolverMarkSet(1));  // candidates recomputed without the 1
  EXPECT_EQ(Board().errorNum, 1);
  // No frame has run since the text was read, so this shows that the erase itself does not save at
  // once.
  EXPECT_EQ(Stored(Constant::MainSudoku), saved);

  History().UndoCommand();
  EXPECT_EQ(EntriesNow(), before);
  EXPECT_TRUE(CandidatesCurrent());
}

TEST_F(PlayerCommandsTest, UndoWalksBackAcrossEntriesMarksAndErasesThenVibrates) {
  const Cells fresh = Snapshot();
  std::vector<Entries> states{EntriesNow()};
  // Each step must add exactly one command, so that states[i] is the board after i commands and
  // states[0] the untouched one. Selecting a cell adds none.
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
  // Still on (5,0) from the step before, so this erases the wrong 2.
  step([&] { Manager().ClearSelectCell(); });
  step([&] {
    Manager().SelectCell(2, 0);
    Add<SetAnswerCommand>(4);
  });  // over its own marks
  ASSERT_EQ(History().Count(), 7u);

  // The undo of step i must show states[i - 1]: the first, with i = 7, leads to states[6], the
  // last to states[0].
  for (int i = 7; i > 0; --i) {
    History().UndoCommand();
    EXPECT_EQ(EntriesNow(), states[i - 1]) << "after undoing step " << i;
    EXPECT_TRUE(CandidatesCurrent()) << "after undoing step " << i;
  }
  // The wrong 2 left its own sound and vibration in the list; without this they would mix with the
  // one vibration expected from undoing an empty history.
  effects.clear();
  History().UndoCommand();
  EXPECT_EQ(effects, Strings{"vibrate"});
  // With every entry undone the candidates must match as well, so the full snapshot is compared.
  EXPECT_EQ(Snapshot(), fresh);
}

// What an undo or a redo must bring back exactly: every cell's digit and marks and the mark-all
// switch. (The errors stay counted through both; a wrong digit leaves the candidates as they
// were, see Entries.)
struct State {
  Entries cells;
  bool markingAll;
  bool operator==(const State&) const = default;
};

// Adds a recorded game to the fixture. The index into states is the number of commands done, so a
// test finds the expected board by counting undos and redos.
class RedoTest : public PlayerCommandsTest {
 protected:
  State Now() { return {EntriesNow(), Manager().IsGameMarkingAll()}; }
  // One move of every kind the history takes, the state after each in states[1..].
  void PlayEveryKind() {
    states = {Now()};
    auto step = [&](auto&& act) {
      act();
      states.push_back(Now());
    };
    step([&] {
      Manager().SelectCell(2, 0);
      Add<SetMarkCommand>(2);  // a mark
    });
    step([&] {
      Manager().SelectCell(3, 0);
      Add<SetMarkCommand>(4);
    });
    step([&] {
      Manager().SelectCell(2, 0);
      Add<SetAnswerCommand>(4);  // right, over its own mark and a peer's
    });
    step([&] {
      Manager().SelectCell(5, 0);
      Add<SetAnswerCommand>(2);  // wrong: one error
    });
    step([&] { Manager().ClearSelectCell(); });  // erase
    step([&] { Manager().MarkAll(); });          // mark-all on
    // This command is given its cells and digits and ignores the selection. It lies between
    // mark-all on and off, so undoing the switch-off must bring back the board with these marks
    // removed.
    step([&] {
      // A taught removal applied from the hint card.
      History().AddCommand(std::make_unique<ClearMarksCommand>(
          std::vector<std::pair<CellData*, int>>{{&Cell(6, 0), 9}, {&Cell(7, 0), 1}}));
    });
    step([&] { Manager().MarkAll(); });  // mark-all off
    step([&] {
      Manager().SelectCell(6, 0);
      Add<SetMarkCommand>(9);
    });
    // Nine steps give nine commands and ten states; a step adding none or two would shift all
    // later comparisons.
    ASSERT_EQ(History().Count(), states.size() - 1);
    // The wrong digit was erased again, but its error stays counted.
    ASSERT_EQ(Board().errorNum, 1);
  }
  std::vector<State> states;
};

TEST_F(RedoTest, EveryKindOfUndoneCommandRedoesToTheStateItLeftWithoutASecondError) {
  PlayEveryKind();
  const std::size_t n = states.size() - 1;
  for (std::size_t i = n; i > 0; --i) {
    History().UndoCommand();
    EXPECT_EQ(Now(), states[i - 1]) << "after undoing step " << i;
  }
  effects.clear();
  for (std::size_t i = 1; i <= n; ++i) {
    History().RedoCommand();
    EXPECT_EQ(Now(), states[i]) << "after redoing step " << i;
  }
  EXPECT_EQ(Board().errorNum, 1) << "a redone wrong digit counts no second error";
  EXPECT_TRUE(effects.empty()) << "nor plays one";
  History().RedoCommand();  // nothing left to redo
  EXPECT_EQ(effects, Strings{"vibrate"});
  EXPECT_EQ(Now(), states[n]);
  // Undo and redo again, halfway.
  for (int i = 0; i < 4; ++i) History().UndoCommand();
  for (int i = 0; i < 2; ++i) History().RedoCommand();
  // Of nine commands four were undone and two redone, 9 - 4 + 2 = 7, which is states[n - 2].
  EXPECT_EQ(Now(), states[n - 2]);
}

TEST_F(RedoTest, ANewMoveOrAHintForgetsWhatWaitedToBeRedone) {
  PlayEveryKind();
  History().UndoCommand();
  History().UndoCommand();
  ASSERT_EQ(History().RedoCount(), 2u);
  Manager().SelectCell(8, 0);
  Add<SetMarkCommand>(2);
  EXPECT_EQ(History().RedoCount(), 0u);
  const State marked = Now();
  effects.clear();
  History().RedoCommand();
  EXPECT_EQ(effects, Strings{"vibrate"});
  EXPECT_EQ(Now(), marked);

  History().UndoCommand();
  // Makes sure there is something to lose; with an empty redo list the zero after the hint would
  // prove nothing.
  ASSERT_EQ(History().RedoCount(), 1u);
  Manager().SelectCell(7, 0);
  ASSERT_TRUE(Manager().HintCell());
  EXPECT_EQ(History().RedoCount(), 0u);
}

TEST_F(RedoTest, TheHistoryComesBackWithTheGameAfterAKillDoneAndUndoneAlike) {
  PlayEveryKind();
  for (int i = 0; i < 4; ++i) History().UndoCommand();
  // Neither the selection nor the mark mode is a command, so changing them here keeps the four
  // undone commands waiting for redo.
  Manager().SelectCell(7, 0);
  Manager().EnableMark();
  Frames(1);  // saved at the end of the frame, with the history
  // Ten states less five is 5, the number of commands left after undoing four of nine: the board
  // right after the erase.
  const std::size_t at = states.size() - 5;
  ASSERT_EQ(Now(), states[at]);
  const std::string saved = Stored(Constant::MainSudoku);

  KillAndRestart();
  Manager().ContinueGame(GameType::Main, "");
  EXPECT_EQ(Now(), states[at]);
  // Compared by address with a cell of the restored board, so a selection still pointing into the
  // old one would fail.
  EXPECT_EQ(Manager().GetSelectingCell(), &Cell(7, 0));
  EXPECT_TRUE(Manager().IsGameMarking());
  EXPECT_EQ(History().Count(), at);
  EXPECT_EQ(History().RedoCount(), 4u);
  for (std::size_t i = at; i > 0; --i) {
    History().UndoCommand();
    EXPECT_EQ(Now(), states[i - 1]) << "after undoing step " << i;
  }
  // Nine redos: the five commands just undone and then the four that were already waiting when the
  // game was killed.
  for (std::size_t i = 1; i < states.size(); ++i) {
    History().RedoCommand();
    EXPECT_EQ(Now(), states[i]) << "after redoing step " << i;
  }
  // The game's own text is as a store without the record would hold it.
  PuzzleData reread;
  EXPECT_TRUE(reread.Deserialize(saved));
}

TEST_F(RedoTest, ARecordOfAnotherTextOrDamagedIsLeftOutAndTheGameStillContinues) {
  PlayEveryKind();
  Frames(1);
  const std::string key = SudokuManager::PlayKey(GameType::Main, "");
  const std::string record = Stored(key);
  // The first line with its newline. Had the record no newline, npos + 1 would wrap to 0 and leave
  // head empty, which the next assertion catches.
  const std::string head = record.substr(0, record.find('\n') + 1);
  ASSERT_EQ(head.rfind("play 1 ", 0), 0u);
  // The text "play 1 " is seven characters long, so the next field starts at index 7 and find(' ',
  // 7) gives the space that ends it. Only that field is replaced; the rest of the line is kept.
  const std::string otherText = "play 1 0000000000000000" + head.substr(head.find(' ', 7));
  struct Case {
    std::string name, record;
    bool logged;
  };
  // The bad lines follow a good head, so it is the line alone that gets the record refused. The
  // range cases use the first values outside: digit 10 and cell 81, as cells run from 0 to 80. A
  // missing record or one for another game is ordinary and must log no error.
  const Case cases[] = {
      {"none (an older store)", "", false},
      {"another game's", otherText + "do mark 2 2 0\n", false},
      {"not a record", "garbage", true},
      {"a given's cell", head + "do answer 0 0 5\n", true},
      {"a digit out of range", head + "do mark 2 10 0\n", true},
      {"a cell out of range", head + "undo erase 81 0 0\n", true},
      {"an unknown command", head + "do shuffle 1 2\n", true},
      {"a line of neither list", head + "mark 2 2 0\n", true},
      {"a given marked as hinted", head + "hinted 0\n", true},
      {"a hinted cell out of range", head + "hinted 81\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StorageManager::GetInstance()->Save(key, c.record));
    test::LogCapture log;
    Manager().ContinueGame(GameType::Main, "");
    ASSERT_NE(Manager().GetPuzzleData(), nullptr);
    EXPECT_TRUE(Manager().IsGameStart());
    // The game's text was not touched, so the board is complete even though the whole history is
    // dropped.
    EXPECT_EQ(Now(), states.back());
    EXPECT_EQ(History().Count(), 0u);
    EXPECT_EQ(History().RedoCount(), 0u);
    EXPECT_EQ(log.Errors().empty(), !c.logged) << ::testing::PrintToString(log.Errors());
  }
}

TEST_F(RedoTest, AHintedDigitKeepsItsMarkAcrossKillsAndThroughUndoAndRedo) {
  const int cell = 7;  // (7, 0)
  Manager().SelectCell(7, 0);
  ASSERT_TRUE(Manager().HintCell());
  EXPECT_TRUE(Manager().IsHinted(cell));
  Manager().SelectCell(8, 0);
  Add<SetMarkCommand>(2);
  Frames(1);
  const std::string record = Stored(SudokuManager::PlayKey(GameType::Main, ""));
  // The newlines on both sides make this match a whole line, so "hinted 70" would not pass for it.
  EXPECT_NE(record.find("\nhinted 7\n"), std::string::npos) << record;

  KillAndRestart();
  Manager().ContinueGame(GameType::Main, "");
  EXPECT_TRUE(Manager().IsHinted(cell));
  for (int i = 0; i < 81; ++i)
    if (i != cell) EXPECT_FALSE(Manager().WasHinted(i)) << i;

  // Erased, the mark goes with the digit; the erase undone after a kill brings both back.
  Manager().SelectCell(7, 0);
  Manager().ClearSelectCell();
  EXPECT_FALSE(Manager().IsHinted(cell));
  Frames(1);
  KillAndRestart();
  Manager().ContinueGame(GameType::Main, "");
  EXPECT_FALSE(Manager().IsHinted(cell));
  // This undo comes after a restart, so the knowledge that the erased digit was a hint has to come
  // from the stored record.
  History().UndoCommand();
  EXPECT_TRUE(Manager().IsHinted(cell));
  History().RedoCommand();
  EXPECT_FALSE(Manager().IsHinted(cell));
  History().UndoCommand();
  EXPECT_TRUE(Manager().IsHinted(cell));

  // The same digit typed by the player is the player's; undone, the hinted one is back.
  const int digit = Cell(7, 0).answer;
  Manager().SelectCell(7, 0);
  Manager().ClearSelectCell();
  // Two commands now lie above the hint, the erase and the typed digit, which is why two undos are
  // needed below to reach the hinted digit again.
  Add<SetAnswerCommand>(digit);
  EXPECT_EQ(Cell(7, 0).playerAnswer, digit);
  EXPECT_FALSE(Manager().IsHinted(cell));
  Frames(1);
  EXPECT_EQ(Stored(SudokuManager::PlayKey(GameType::Main, "")).find("hinted"), std::string::npos);
  History().UndoCommand();
  History().UndoCommand();
  EXPECT_TRUE(Manager().IsHinted(cell));

  // A restarted board has no hinted digit, nor does its record.
  Manager().RestartGame();
  // The record is written at the end of a frame; without this one the search below would read the
  // record from before the restart.
  Frames(1);
  EXPECT_FALSE(Manager().WasHinted(cell));
  EXPECT_EQ(Stored(SudokuManager::PlayKey(GameType::Main, "")).find("hinted"), std::string::npos);
}

}  // namespace
}  // namespace session_test
