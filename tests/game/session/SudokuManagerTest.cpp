#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <thread>

#include "engine/Scene.h"
#include "game/data/StorageManager.h"
#include "game/session/SetAnswerCommand.h"
#include "game/session/SetMarkCommand.h"
#include "model/data/Constant.h"
#include "tests/game/session/FakeRater.h"
#include "tests/game/session/SessionFixture.h"

namespace session_test {
namespace {

using Strings = std::vector<std::string>;

// Whether the game committed to its prefs.db since the last look, seen from a connection of
// our own (SQLite's data version moves with every commit made by another connection).
class CommitWatch {
 public:
  // The file must exist already, because a read-only open does not create it. The version read
  // here is the baseline, so commits made before construction are not reported.
  explicit CommitWatch(const std::filesystem::path& folder) {
    sqlite3_open_v2((folder / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    last = Version();
  }
  ~CommitWatch() { sqlite3_close(db); }
  CommitWatch(const CommitWatch&) = delete;
  CommitWatch& operator=(const CommitWatch&) = delete;
  // Each call moves the baseline on. Several commits between two calls come out as a single true,
  // and a second call with no commit in between gives false.
  bool Committed() {
    const int now = Version();
    const bool moved = now != last;
    last = now;
    return moved;
  }

 private:
  int Version() {
    sqlite3_stmt* statement = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
  }
  sqlite3* db = nullptr;
  int last = -1;
};

class SudokuManagerTest : public SessionTest {
 protected:
  // A board's text with its clock set aside: what must match between screen and store.
  static std::string WithoutClock(PuzzleData board) {
    board.costTime = 0;
    return board.Serialize();
  }
  std::string SavedWithoutClock(const std::string& key = Constant::MainSudoku) {
    PuzzleData saved;
    // A saved text that is absent or unreadable turns into a marker, so a comparison with a board
    // fails and names the reason.
    if (!saved.Deserialize(Stored(key))) return "<no saved game>";
    return WithoutClock(saved);
  }
  // Needs a running kTwoOpen game without errors, since only the third error ends it. The ASSERT
  // returns from this helper alone, not from the calling test.
  void Lose() {
    Manager().SelectCell(0, 0);  // a 5
    for (int digit : {1, 2, 4}) Manager().SolveCell(digit);
    ASSERT_FALSE(Manager().IsGameStart());
  }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : Events()) names.push_back(event["name"]);
    return names;
  }
  // Records are compared as the text they are stored in, so a rate is "50.00%" and a time
  // "00:00:02".
  static std::map<std::string, std::string> Stats(const std::string& plays, const std::string& wins,
                                                  const std::string& perfect,
                                                  const std::string& rate, const std::string& best,
                                                  const std::string& avg,
                                                  const std::string& least) {
    return {{Constant::Record_PlayTimes, plays},          {Constant::Record_PlayWinTimes, wins},
            {Constant::Record_PlayPerfectTimes, perfect}, {Constant::Record_PlayWinRate, rate},
            {Constant::Record_PlayContinuousWin, best},   {Constant::Record_AvgCostTime, avg},
            {Constant::Record_LessCostTime, least}};
  }
};

// Runs before any Load, so each call meets a controller with no board. The calls must neither fail
// nor leave a trace: no saved text and no effect.
TEST_F(SudokuManagerTest, WithoutABoardEverythingIsAZeroValue) {
  SudokuManager& manager = Manager();
  EXPECT_EQ(manager.GetPuzzleData(), nullptr);
  EXPECT_EQ(manager.GetCellData(0, 0), nullptr);
  EXPECT_EQ(manager.GetSelectingCell(), nullptr);
  EXPECT_EQ(manager.GetErrorNum(), 0);
  EXPECT_EQ(manager.GetCostTime(), 0.0f);
  EXPECT_EQ(manager.GetGameLevel(), GameLevel::Newbee);
  manager.SelectCell(0, 0);
  manager.SolveCell(5);
  manager.ClearSelectCell();
  manager.RestartGame();
  manager.CheckFinish();
  manager.MarkAll();
  EXPECT_FALSE(manager.IsGameMarkingAll());  // no game: nothing to mark
  EXPECT_FALSE(manager.HintCell());
  manager.ReviveGame();
  EXPECT_FALSE(manager.IsGameStart());
  EXPECT_EQ(Stored(Constant::MainSudoku), "");
  EXPECT_TRUE(effects.empty());
}

TEST_F(SudokuManagerTest, EveryEntryIsSavedRightOrWrong) {
  Load(kTwoOpen);
  // Loading itself asks for effects, "show 1" among them; dropping them leaves only those of the
  // entries below.
  effects.clear();
  const std::string fresh = Stored(Constant::MainSudoku);
  ASSERT_FALSE(fresh.empty());

  Manager().SolveCell(4);  // (0,0) is a 5
  EXPECT_EQ(effects, (Strings{"play error", "vibrate"}));
  EXPECT_EQ(Manager().GetErrorNum(), 1);
  EXPECT_EQ(Stored(Constant::MainSudoku), Board().Serialize());  // a kill keeps the error
  EXPECT_TRUE(Manager().IsGameStart());

  Manager().SelectCell(1, 0);
  Manager().SolveCell(3);
  EXPECT_EQ(Stored(Constant::MainSudoku), Board().Serialize());  // now with the error too
  PuzzleData saved;
  ASSERT_TRUE(saved.Deserialize(Stored(Constant::MainSudoku)));
  EXPECT_EQ(saved.errorNum, 1);
  EXPECT_EQ(saved.GetCell(1, 0)->playerAnswer, 3);
  EXPECT_TRUE(Manager().IsGameStart());  // the wrong 4 still stands in (0,0)

  // A toggled pencil mark is an accepted entry as well, also over a digit.
  Manager().SelectCell(0, 0);
  // In mark mode the 7 is a pencil mark and is not judged, so the error count stays at 1.
  Manager().EnableMark();
  Manager().SolveCell(7);
  EXPECT_TRUE(Board().GetCell(0, 0)->IsPlayerMarkSet(7));
  EXPECT_EQ(Board().errorNum, 1);
  EXPECT_EQ(Stored(Constant::MainSudoku), Board().Serialize());
}

TEST_F(SudokuManagerTest, AWinRecordsTheStatisticsOpensTheFinishDialogAndClearsTheSavedGame) {
  Load(kTwoOpen);
  Frames(150);  // 2.5 seconds of play
  Manager().SolveCell(5);
  Manager().SelectCell(1, 0);
  Manager().SolveCell(3);

  EXPECT_FALSE(Manager().IsGameStart());
  EXPECT_EQ(effects.back(), "show 1");  // the solved board first, for a moment of its own
  Frames(19);
  EXPECT_EQ(effects.back(), "tip 1");
  EXPECT_EQ(Slot(1), Stats("1", "1", "1", "100.00%", "1", "00:00:02", "00:00:02"));
  EXPECT_EQ(Stored(Constant::MainSudoku), "");
  EXPECT_FALSE(Manager().HaveUnFinishSudoku(GameType::Main, ""));
  EXPECT_EQ(EventNames(),
            (Strings{Constant::OnGameStart, Constant::OnGameFinish, Constant::OnRecordChange}));
  EXPECT_EQ(Events()[1]["properties"], R"({"#gamelevel":1,"#gametype":0})");

  Manager().SaveSudoku();
  EXPECT_EQ(Stored(Constant::MainSudoku), "");
  const double time = Manager().GetCostTime();
  Frames(60);
  EXPECT_EQ(Manager().GetCostTime(), time);  // the clock stopped with the game

  Load(kTwoOpen);  // the finished game is not recorded a second time
  EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), "1");
}

TEST_F(SudokuManagerTest, ADailyWinMarksItsDayAndCountsInTheDailySlot) {
  // A daily game counts in DailySlot alone: the Newbee slot, number 0, stays at zero plays
  // although that level is passed in.
  Load(kTwoOpen, GameLevel::Newbee, GameType::Daily, "20240115");
  Manager().SolveCell(5);
  Manager().SelectCell(1, 0);
  Manager().SolveCell(3);
  EXPECT_TRUE(PlayerManager::GetInstance()->IsCalendarFinish(DateTime(2024, 1, 15, 0, 0, 0)));
  EXPECT_FALSE(PlayerManager::GetInstance()->IsCalendarFinish(DateTime(2024, 1, 16, 0, 0, 0)));
  EXPECT_EQ(Record(Constant::Record_PlayWinTimes, PlayerManager::DailySlot), "1");
  EXPECT_EQ(Record(Constant::Record_PlayTimes, 0), "0");
  EXPECT_EQ(Stored(Constant::DailySudoku + "20240115"), "");
  EXPECT_FALSE(Manager().HaveUnFinishSudoku(GameType::Daily, "20240115"));
}

TEST_F(SudokuManagerTest, TheThirdWrongEntryLosesAndTheSecondChancePlaysOnAndSavesAgain) {
  Load(kTwoOpen);
  Manager().SolveCell(1);
  Manager().SolveCell(2);
  EXPECT_TRUE(Manager().IsGameStart());
  Manager().SolveCell(4);

  EXPECT_FALSE(Manager().IsGameStart());
  // The loss is counted at once; the dialog waits a second while the digit flashes.
  EXPECT_EQ(Manager().GetFlashingCell(), 0);
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "tip 2"), 0);
  Frames(55);
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "tip 2"), 0);
  Frames(10);
  EXPECT_EQ(effects.back(), "tip 2");
  EXPECT_EQ(Manager().GetFlashingCell(), -1);
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "play error"), 3);
  EXPECT_EQ(Slot(1), Stats("1", "0", "0", "0.00%", "0", "00:00:00", "00:00:00"));
  // The lost game is kept until the player chooses at its dialog.
  EXPECT_EQ(Stored(Constant::MainSudoku), Board().Serialize());
  EXPECT_EQ(EventNames().at(1), Constant::OnGameFailed);
  Manager().SaveSudoku();  // a save asked for behind the dialog keeps it lost
  EXPECT_EQ(Stored(Constant::MainSudoku), Board().Serialize());
  EXPECT_EQ(Board().errorNum, Constant::MaxErrorNum);

  // The fail dialog's reward: the wrong digit goes, the errors are forgiven, play goes on,
  // and the revived game is in the store again at once.
  PuzzleData& board = Board();
  Manager().ReviveGame();
  EXPECT_TRUE(Manager().IsGameStart());
  EXPECT_EQ(board.errorNum, 0);
  EXPECT_EQ(board.GetCell(0, 0)->playerAnswer, 0);
  EXPECT_EQ(Stored(Constant::MainSudoku), board.Serialize());
  EXPECT_TRUE(Manager().HaveUnFinishSudoku(GameType::Main, ""));

  // Won after the second chance: one game, won, but not without errors.
  Manager().SolveCell(5);
  Manager().SelectCell(1, 0);
  Manager().SolveCell(3);
  Frames(19);  // the solved board's moment
  EXPECT_EQ(effects.back(), "tip 1");
  EXPECT_EQ(Slot(1), Stats("1", "1", "0", "100.00%", "1", "00:00:00", "00:00:00"));
  EXPECT_EQ(Stored(Constant::MainSudoku), "");
}

TEST_F(SudokuManagerTest, TheClockRunsOnlyWhilePlaying) {
  Frames(60);
  Load(kTwoOpen);
  const double start = Manager().GetCostTime();
  EXPECT_LT(start, 0.05f);
  Frames(60);
  EXPECT_NEAR(Manager().GetCostTime() - start, 1.0f, 1e-3f);
  // An idle loop may sleep until the clock shows its next second, and no longer.
  engine::Scene& scene = Manager().GetScene();
  auto untilNextSecond = [&] {
    double t = Manager().GetCostTime();
    return std::floor(t) + 1 - t;
  };
  EXPECT_NEAR(scene.NextFrameIn(), untilNextSecond(), 1e-4);
  Manager().PauseGame();
  Frames(60);
  EXPECT_NEAR(Manager().GetCostTime() - start, 1.0f, 1e-3f);
  EXPECT_GT(scene.NextFrameIn(), 1.0);  // a stopped clock asks for no frame
  Manager().ResumeGame();
  Frames(30);
  EXPECT_NEAR(Manager().GetCostTime() - start, 1.5f, 1e-3f);
  EXPECT_NEAR(scene.NextFrameIn(), untilNextSecond(), 1e-4);
}

// A kill keeps the second the clock showed: each new second is saved before it is drawn, once,
// and a clock that stands writes nothing.
TEST_F(SudokuManagerTest, TheClockIsSavedOnceAtEachNewSecondItShowsAndNeverWhileItStands) {
  auto storedSecond = [&] {
    PuzzleData saved;
    return saved.Deserialize(Stored(Constant::MainSudoku)) ? std::floor(saved.costTime) : -1.0;
  };
  Load(kTwoOpen);
  CommitWatch commits(dataFolder.Path());
  int saves = 0;
  for (int frame = 0; frame < 200; ++frame) {
    const double shownBefore = std::floor(Board().costTime);
    Frames(1);
    const bool newSecond = std::floor(Board().costTime) != shownBefore;
    ASSERT_EQ(commits.Committed(), newSecond) << "frame " << frame;
    ASSERT_EQ(storedSecond(), std::floor(Board().costTime)) << "frame " << frame;
    saves += newSecond;
  }
  EXPECT_EQ(saves, 3);

  const std::vector<std::pair<std::string, std::function<void()>>> stops = {
      {"paused", [&] { Manager().PauseGame(); }},
      {"lost", [&] { Lose(); }},
      {"won",
       [&] {
         Manager().SelectCell(0, 0), Manager().SolveCell(5);
         Manager().SelectCell(1, 0), Manager().SolveCell(3);
       }},
  };
  for (const auto& [name, stop] : stops) {
    Load(kTwoOpen);
    Frames(70);
    stop();
    Frames(1);
    commits.Committed();
    const double stoppedAt = Board().costTime;
    Frames(150);
    EXPECT_FALSE(commits.Committed()) << name;
    EXPECT_EQ(Board().costTime, stoppedAt) << name;
  }
}

TEST_F(SudokuManagerTest, RestartKeepsTheGameKindClearsItsProgressAndRecordsNothing) {
  Load(kPuzzle, GameLevel::Middle, GameType::Daily, "20240201");
  Frames(90);
  Manager().SelectCell(2, 0);
  Manager().SolveCell(4);
  Manager().SolveCell(1);  // wrong over right
  CommandManager::GetInstance()->AddCommand(std::make_unique<SetMarkCommand>(6));
  Manager().MarkAll();
  EXPECT_TRUE(Board().markAll);
  // Read back from the board rather than taken as the Middle passed to Load, since a daily game
  // gets its level from the win rates.
  const GameLevel level = Board().gameLevel;  // the daily level of the win rates

  Manager().RestartGame();
  EXPECT_EQ(Board().gameLevel, level);
  EXPECT_EQ(Board().gameType, GameType::Daily);
  EXPECT_EQ(Board().extraInfo, "20240201");
  EXPECT_EQ(Board().errorNum, 0);
  EXPECT_EQ(Board().costTime, 0.0f);
  EXPECT_FALSE(Board().markAll);
  EXPECT_FALSE(Manager().IsGameMarkingAll());
  EXPECT_EQ(Board().GetCell(2, 0)->playerAnswer, 0);
  EXPECT_EQ(Manager().GetSelectingCell(), Board().GetCell(2, 0));
  EXPECT_EQ(Stored(Constant::DailySudoku + "20240201"), Board().Serialize());
  // The dropped attempt is not counted as a play, unlike a running game that is replaced by
  // loading another.
  EXPECT_EQ(Record(Constant::Record_PlayTimes, PlayerManager::DailySlot), "0");
  EXPECT_EQ(effects.back(), "show 1");
  EXPECT_TRUE(Manager().IsGameStart());

  effects.clear();
  CommandManager::GetInstance()->UndoCommand();  // the old attempt's commands are gone
  EXPECT_EQ(effects, Strings{"vibrate"});
  EXPECT_EQ(Board().GetCell(2, 0)->newMarks, 0);
}

TEST_F(SudokuManagerTest, AGameKilledMidwayContinuesAtTheNextStartWithItsDigitsMarksErrorsAndTime) {
  Load(kPuzzle);
  Frames(120);
  Manager().SelectCell(2, 0);
  Manager().SolveCell(9);  // wrong, counted
  Manager().SelectCell(3, 0);
  CommandManager::GetInstance()->AddCommand(std::make_unique<SetMarkCommand>(2));
  CommandManager::GetInstance()->AddCommand(std::make_unique<SetMarkCommand>(6));
  Manager().SelectCell(5, 0);
  CommandManager::GetInstance()->AddCommand(std::make_unique<SetAnswerCommand>(8));  // saves
  ASSERT_EQ(Stored(Constant::MainSudoku), Board().Serialize());
  const std::string moves = WithoutClock(Board());
  Frames(30);  // played on into the next second, saved with it; the frames after it are lost
  const double shown = Board().costTime;
  ASSERT_NE(Stored(Constant::MainSudoku), Board().Serialize());

  KillAndRestart();
  SudokuManager& manager = Manager();
  EXPECT_EQ(manager.GetPuzzleData(), nullptr);
  ASSERT_TRUE(manager.HaveUnFinishSudoku(GameType::Main, ""));
  manager.ContinueGame(GameType::Main, "");

  PuzzleData& board = Board();
  EXPECT_EQ(board.GetCell(2, 0)->playerAnswer, 9);
  EXPECT_EQ(board.GetCell(5, 0)->playerAnswer, 8);
  EXPECT_EQ(board.GetCell(3, 0)->newMarks, CellData::Bit(2) | CellData::Bit(6));
  EXPECT_EQ(board.errorNum, 1);
  const double time = board.costTime;
  EXPECT_EQ(std::floor(time), std::floor(shown));
  EXPECT_LT(time, shown);
  EXPECT_NEAR(shown, 2.5f, 0.05f);
  EXPECT_EQ(board.origin, kPuzzle);
  EXPECT_EQ(WithoutClock(board), moves);
  EXPECT_EQ(manager.GetSelectingCell(), board.GetCell(5, 0)) << "the selection as it was left";
  EXPECT_TRUE(board.GetCell(5, 0)->isSelect);
  EXPECT_FALSE(board.GetCell(3, 0)->isSelect);
  EXPECT_TRUE(manager.IsGameStart());
  EXPECT_FALSE(manager.IsGameMarkingAll());
  EXPECT_EQ(effects, Strings{"show 1"});
  EXPECT_EQ(EventNames().back(), Constant::OnGameStart);

  Frames(60);
  EXPECT_NEAR(board.costTime, time + 1.0f, 1e-3f);
  // The killed run's history came back with the game: its moves undo newest first and redo.
  CommandManager* history = CommandManager::GetInstance();
  history->UndoCommand();
  EXPECT_EQ(board.GetCell(5, 0)->playerAnswer, 0);
  history->UndoCommand();
  EXPECT_EQ(board.GetCell(3, 0)->newMarks, CellData::Bit(2));
  history->RedoCommand();
  history->RedoCommand();
  EXPECT_EQ(WithoutClock(board), moves);
  EXPECT_EQ(board.errorNum, 1) << "no move counted twice";
  for (int i = 0; i < 3; ++i) history->UndoCommand();
  EXPECT_EQ(board.GetCell(3, 0)->newMarks, 0) << "back to the first command";
  EXPECT_EQ(effects.back(), "show 1");
  history->UndoCommand();
  EXPECT_EQ(effects.back(), "vibrate") << "and no further";
}

TEST_F(SudokuManagerTest, ASavedGameIsContinuedAndSavedAsTheGameOfItsKeyWhateverItsTypeFieldSays) {
  struct Case {
    GameType keyType;
    std::string keyExt, storedType, storedExtra;
  };
  for (const Case& c : {Case{GameType::Main, "", "Daily", "20240101"},
                        Case{GameType::Daily, "20240301", "Main", ""},
                        Case{GameType::Daily, "20240302", "Daily", "20240303"}}) {
    PuzzleData stray;
    ASSERT_TRUE(stray.InitPuzzle(kPuzzle));
    std::string saved = stray.Serialize();
    // Swaps the last two fields, which are the type and the extra text. The inner rfind finds the
    // last '#', the outer one the '#' before it, and the text up to and including that one is
    // kept. A text ending in "#Main#" thus becomes one ending in "#Daily#20240101".
    saved = saved.substr(0, saved.rfind('#', saved.rfind('#') - 1) + 1) + c.storedType + "#" +
            c.storedExtra;
    const std::string key = SudokuManager::SaveKey(c.keyType, c.keyExt);
    StorageManager::GetInstance()->Save(key, saved);

    Manager().ContinueGame(c.keyType, c.keyExt);
    ASSERT_NE(Manager().GetPuzzleData(), nullptr) << key;
    EXPECT_EQ(Board().gameType, c.keyType) << key;
    EXPECT_EQ(Board().extraInfo, c.keyExt) << key;
    Manager().SelectCell(2, 0);
    Manager().SolveCell(4);  // right: saved at once, under the key it came from
    EXPECT_EQ(Stored(key), Board().Serialize()) << key;
    // Where the text named another daily game, nothing may appear under that game's key; the Main
    // text of the second case names none.
    if (!c.storedExtra.empty() && c.storedType == "Daily") {
      EXPECT_EQ(Stored(Constant::DailySudoku + c.storedExtra), "") << key;
    }
  }
}

TEST_F(SudokuManagerTest, EveryWayAGameStartsHasItsPuzzleRatedOffTheFrameThread) {
  auto rater = std::make_shared<FakeRater>();
  Manager().SetRatings(FakeRater::Worker(rater));
  Load(kPuzzle);  // a new game
  ASSERT_TRUE(rater->WaitFor(1));
  for (int i = 0; i < 1000 && !Manager().GetRating(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(Manager().GetRating().has_value());
  EXPECT_EQ(Manager().GetRating()->rating, FakeRater::kValue);

  KillAndRestart();  // a continued game, in a session of its own
  Manager().SetRatings(FakeRater::Worker(rater));
  EXPECT_FALSE(Manager().GetRating().has_value());
  Manager().ContinueGame(GameType::Main, "");
  ASSERT_TRUE(rater->WaitFor(2));

  const std::string own = PuzzleOpenAt({3, 30, 60});  // the player's own puzzle
  ASSERT_TRUE(Manager().StartOwnGame(own.substr(0, 81), own.substr(82), GameLevel::Easy));
  ASSERT_TRUE(rater->WaitFor(3));

  // A restart keeps the puzzle and its rating: nothing is rated again.
  for (int i = 0; i < 1000 && !Manager().GetRating(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Manager().RestartGame();
  EXPECT_TRUE(Manager().GetRating().has_value());
  const std::string next = PuzzleOpenAt({7});
  Load(next);
  ASSERT_TRUE(rater->WaitFor(4));
  EXPECT_EQ(rater->Rated(), (Strings{kPuzzle, kPuzzle, own, next}));
  for (std::thread::id thread : rater->Threads()) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(SudokuManagerTest, SelectionMovesTheSelectFlagAndGivensCanBeSelected) {
  Load(kPuzzle);
  SudokuManager& manager = Manager();
  manager.SelectCell(4, 4);
  manager.SelectCell(0, 0);  // a given
  EXPECT_EQ(manager.GetSelectingCell(), Board().GetCell(0, 0));
  EXPECT_TRUE(Board().GetCell(0, 0)->isSelect);
  EXPECT_FALSE(Board().GetCell(4, 4)->isSelect);
  manager.SelectCell(9, 0);  // off the board: nothing changes
  EXPECT_EQ(manager.GetSelectingCell(), Board().GetCell(0, 0));
  EXPECT_EQ(manager.GetCellData(4, 4), Board().GetCell(4, 4));

  manager.SolveCell(5);  // a given refuses: nothing saved or played
  // "show 1" came from Load, so its still being last proves that the refused digit asked for no
  // sound and no vibration.
  EXPECT_EQ(effects.back(), "show 1");
}

TEST_F(SudokuManagerTest, EraseWithNothingToEraseOnlyVibrates) {
  Load(kPuzzle);
  effects.clear();
  Manager().SelectCell(2, 0);  // empty, no marks
  Manager().ClearSelectCell();
  Manager().SelectCell(0, 0);  // a given
  Manager().ClearSelectCell();
  EXPECT_EQ(effects, (Strings{"vibrate", "vibrate"}));
  // A refused erase must stay out of the history, or a later undo would spend a step on nothing.
  EXPECT_EQ(CommandManager::GetInstance()->Count(), 0u);
}

TEST_F(SudokuManagerTest, MarkAllFlipsTheSwitchEveryNewGameStartsWithItOffAContinuedOneAsLeft) {
  Load(kPuzzle);
  Manager().MarkAll();
  EXPECT_TRUE(Manager().IsGameMarkingAll());
  EXPECT_EQ(Board().GetCell(2, 0)->newMarks, Board().GetCell(2, 0)->newSolverMarks);
  Manager().MarkAll();
  EXPECT_FALSE(Manager().IsGameMarkingAll());
  EXPECT_TRUE(Board().markAll);
  EXPECT_EQ(Board().GetCell(2, 0)->newMarks, 0);

  Manager().MarkAll();
  Manager().SolveCell(4);  // saved with the aid used
  Load(kTwoOpen);
  EXPECT_FALSE(Manager().IsGameMarkingAll());

  Manager().MarkAll();
  Manager().SolveCell(5);
  KillAndRestart();
  Manager().ContinueGame(GameType::Main, "");
  EXPECT_TRUE(Manager().IsGameMarkingAll()) << "the switch as the game was left";
  EXPECT_TRUE(Board().markAll);  // the board remembers the aid was used
  Manager().MarkAll();           // off, and saved
  KillAndRestart();
  Manager().ContinueGame(GameType::Main, "");
  EXPECT_FALSE(Manager().IsGameMarkingAll());
}

TEST_F(SudokuManagerTest, UndoAfterANewGameOnlyVibrates) {
  Load(kPuzzle);
  Manager().SelectCell(2, 0);
  // Puts one command into the history, so the count of 0 after the next Load shows that loading
  // emptied it.
  CommandManager::GetInstance()->AddCommand(std::make_unique<SetAnswerCommand>(4));
  ASSERT_EQ(CommandManager::GetInstance()->Count(), 1u);
  Load(kPuzzle);
  EXPECT_EQ(CommandManager::GetInstance()->Count(), 0u);
  effects.clear();
  const std::string before = Board().Serialize();
  CommandManager::GetInstance()->UndoCommand();
  EXPECT_EQ(effects, Strings{"vibrate"});
  EXPECT_EQ(Board().Serialize(), before);
}

TEST_F(SudokuManagerTest, EveryChangeOfTheBoardIsStoredBeforeTheFrameIsDrawn) {
  Load(kPuzzle);
  CommandManager& history = *CommandManager::GetInstance();
  SudokuManager& manager = Manager();
  // (2, 0) holds a 4 and (3, 0) a 6 in the solution; both are open.
  const std::vector<std::pair<std::string, std::function<void()>>> moves = {
      {"wrong digit", [&] { manager.SelectCell(2, 0), manager.SolveCell(1); }},
      {"pencil mark",
       [&] { manager.SelectCell(3, 0), history.AddCommand(std::make_unique<SetMarkCommand>(2)); }},
      {"erase", [&] { manager.SelectCell(2, 0), manager.ClearSelectCell(); }},
      {"undo of the erase", [&] { history.UndoCommand(); }},
      {"right digit", [&] { history.AddCommand(std::make_unique<SetAnswerCommand>(4)); }},
      {"hint", [&] { manager.SelectCell(3, 0), manager.HintCell(); }},
      {"mark-all on", [&] { manager.MarkAll(); }},
      {"mark-all off", [&] { manager.MarkAll(); }},
      {"undo of mark-all off", [&] { history.UndoCommand(); }},
      {"restart", [&] { manager.RestartGame(); }},
  };
  // The moves run in the listed order and lean on each other: each undo takes back the move just
  // above it, and the right digit goes into (2, 0), selected by the erase. An unchanged board
  // would match the store trivially, so a move must first prove that it changed something.
  for (const auto& [name, move] : moves) {
    const std::string before = WithoutClock(Board());
    move();
    // The frame moves the clock on without a save unless a second begins, hence the comparison
    // without it.
    Frames(1);
    EXPECT_NE(WithoutClock(Board()), before) << name << " changed nothing";
    EXPECT_EQ(SavedWithoutClock(), WithoutClock(Board())) << name;
  }
}

TEST_F(SudokuManagerTest, ABoardThatIsOverTakesNoInputAndIsRecordedOnce) {
  Load(kTwoOpen);
  Lose();
  const std::string board = Board().Serialize();
  const std::size_t events = Events().size();
  effects.clear();

  Manager().SelectCell(1, 0);
  Manager().SolveCell(3);
  Manager().ClearSelectCell();
  Manager().MarkAll();
  EXPECT_FALSE(Manager().CanHint());
  EXPECT_FALSE(Manager().HintCell());
  Frames(5);

  EXPECT_EQ(Board().Serialize(), board);
  EXPECT_EQ(Manager().GetSelectingCell(), Board().GetCell(0, 0));
  EXPECT_FALSE(Manager().IsGameMarkingAll());
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(Events().size(), events);
  EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), "1");
  EXPECT_EQ(Stored(Constant::MainSudoku), board);  // kept for its dialog, unchanged
}

TEST_F(SudokuManagerTest, ASecondChanceKeepsTheLossCountedOnceAcrossKillsLossesAndNewGames) {
  Load(kTwoOpen);
  Lose();
  Manager().ReviveGame();
  EXPECT_EQ(Board().reviveNum, 1);

  // The count of second chances has to come back with the save, since the next loss must not be
  // recorded as a new game.
  KillAndRestart();
  Manager().ContinueGame(GameType::Main, "");
  EXPECT_EQ(Board().reviveNum, 1);
  Lose();  // lost again: still the one game, lost
  EXPECT_EQ(Slot(1), Stats("1", "0", "0", "0.00%", "0", "00:00:00", "00:00:00"));

  Manager().ReviveGame();
  // A running game that gets replaced normally counts as a play; this one was counted when it was
  // first lost.
  Load(kTwoOpen);  // the revived game is replaced: not counted a second time either
  EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), "1");

  // A game without a second chance still counts as usual.
  Manager().SolveCell(5);
  Manager().SelectCell(1, 0);
  Manager().SolveCell(3);
  // One lost game and one won game give 2 plays and 50.00%; the second, played without an error,
  // adds the perfect win.
  EXPECT_EQ(Slot(1), Stats("2", "1", "1", "50.00%", "1", "00:00:00", "00:00:00"));
}

// Quitting at the fail dialog (or before it opened) keeps the lost game: started again it
// shows the dialog with its second chance; the loss stays counted once however it ends.
TEST_F(SudokuManagerTest, AGameLeftAtTheFailDialogComesBackToItAndIsCountedOnce) {
  for (int framesBeforeKill : {70, 10}) {
    SCOPED_TRACE(framesBeforeKill);
    Load(kTwoOpen);
    Lose();
    Frames(framesBeforeKill);
    KillAndRestart();
    ASSERT_TRUE(Manager().HaveUnFinishSudoku(GameType::Main, ""));
    Manager().ContinueGame(GameType::Main, "");
    EXPECT_FALSE(Manager().IsGameStart());
    EXPECT_EQ(Manager().GetFlashingCell(), 0);  // seen again, then the dialog
    Frames(61);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back(), "tip 2");
    EXPECT_EQ(Board().errorNum, Constant::MaxErrorNum);
    Manager().SelectCell(1, 0);  // refused: the game is over
    Manager().SolveCell(3);
    EXPECT_EQ(Board().GetCell(1, 0)->playerAnswer, 0);
    EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), framesBeforeKill == 70 ? "1" : "2");
  }
  // The second chance still works on the game that came back, on the digit that lost it.
  Manager().ReviveGame();
  EXPECT_TRUE(Manager().IsGameStart());
  EXPECT_EQ(Board().GetCell(0, 0)->playerAnswer, 0);
  EXPECT_EQ(Board().errorNum, 0);
  Manager().SolveCell(9);  // a mistake after the second chance
  Manager().SolveCell(5);
  Manager().SelectCell(1, 0);
  Manager().SolveCell(3);
  EXPECT_EQ(Manager().GetMistakesMade(), Constant::MaxErrorNum + 1);
  EXPECT_EQ(Slot(1), Stats("2", "1", "0", "50.00%", "1", "00:00:00", "00:00:00"));
  // A kept lost game replaced by a new one is not counted again.
  Load(kTwoOpen);
  Lose();
  Load(kTwoOpen);
  EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), "3");
}

TEST_F(SudokuManagerTest, TheSecondChanceErasesTheDigitThatLostWhereverTheSelectionIs) {
  Load(kPuzzle);
  Manager().SelectCell(2, 0);  // a 4
  Manager().SolveCell(1);
  Manager().SolveCell(2);
  Manager().SelectCell(3, 0);  // a 6
  Manager().SolveCell(4);      // the third error, here
  Manager().SelectCell(2, 0);  // refused: the game is over
  Manager().ReviveGame();
  // Only the cell of the last error is emptied; the 2 in (2, 0) is still wrong, though the count
  // is back at 0.
  EXPECT_EQ(Board().GetCell(3, 0)->playerAnswer, 0);
  EXPECT_EQ(Board().GetCell(2, 0)->playerAnswer, 2);  // an earlier wrong digit stays
  EXPECT_EQ(Board().errorNum, 0);
}

TEST_F(SudokuManagerTest, AHintCleansThePeersMarksAndTheCandidatesAsATypedDigitDoes) {
  Load(kPuzzle);
  CommandManager& history = *CommandManager::GetInstance();
  // Marks 4 and 2 in open peers of (2, 0): in its row, its block and its column.
  for (auto [x, y] : {std::pair{3, 0}, std::pair{2, 1}, std::pair{2, 4}}) {
    Manager().SelectCell(x, y);
    // 4 is the digit about to be placed in (2, 0) and must vanish from these peers; 2 has no tie
    // to it and must stay.
    history.AddCommand(std::make_unique<SetMarkCommand>(4));
    history.AddCommand(std::make_unique<SetMarkCommand>(2));
  }
  Manager().SelectCell(2, 0);
  // The copy is taken before the hint, with the marks in place and (2, 0) still empty, so both
  // entries start from the same board.
  PuzzleData typed = Board();
  ASSERT_TRUE(Manager().HintCell());
  // The same entry typed on a copy of the board.
  typed.Solve(typed.GetCell(2, 0), 4, false);
  EXPECT_EQ(WithoutClock(Board()), WithoutClock(typed));
  EXPECT_FALSE(Board().GetCell(3, 0)->IsPlayerMarkSet(4));
  EXPECT_TRUE(Board().GetCell(3, 0)->IsPlayerMarkSet(2));

  Manager().MarkAll();  // the candidates know the hinted digit
  for (auto [x, y] : {std::pair{3, 0}, std::pair{2, 1}, std::pair{2, 4}})
    EXPECT_FALSE(Board().GetCell(x, y)->IsPlayerMarkSet(4)) << x << "," << y;
}

TEST_F(SudokuManagerTest, MarkAllOnAndOffAreUndoneWithTheMarksTheyReplaced) {
  Load(kPuzzle);
  CommandManager& history = *CommandManager::GetInstance();
  Manager().SelectCell(3, 0);
  history.AddCommand(std::make_unique<SetMarkCommand>(2));
  const int own = Board().GetCell(3, 0)->newMarks;

  Manager().MarkAll();
  const int all = Board().GetCell(3, 0)->newMarks;
  EXPECT_EQ(all, Board().GetCell(3, 0)->newSolverMarks);
  // Each flip is a command of its own, so the history now holds the mark, on and off, and two
  // undos step back to the player's mark.
  Manager().MarkAll();
  EXPECT_EQ(Board().GetCell(3, 0)->newMarks, 0);

  history.UndoCommand();  // off undone: the aid's marks are back, and the switch is on
  EXPECT_EQ(Board().GetCell(3, 0)->newMarks, all);
  EXPECT_TRUE(Manager().IsGameMarkingAll());
  history.UndoCommand();  // on undone: the player's own marks are back
  EXPECT_EQ(Board().GetCell(3, 0)->newMarks, own);
  EXPECT_FALSE(Manager().IsGameMarkingAll());
  EXPECT_TRUE(Board().markAll);  // still paid for in this game
}

}  // namespace
}  // namespace session_test
