#include <gtest/gtest.h>

#include <algorithm>

#include "model/data/Constant.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/LogCapture.h"

namespace session_test {
namespace {

class GameLoadingTest : public SessionTest {
 protected:
  // Runs frames until the loading is over (and one more, when the routine ends),
  // returning the bar's value after each frame.
  std::vector<float> RunLoading(int limit = 200) {
    std::vector<float> values;
    while (static_cast<int>(values.size()) < limit) {
      Frames(1);
      values.push_back(Manager().GetGameHandler().progress);
      if (Manager().GetGameHandler().finish) break;
    }
    return values;
  }
  static void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
      EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "after frame " << i + 1;
  }
  // A bar that tells the truth: it never goes back nor past full, ends full, and never stands
  // still for a while only to leap (a wait that pretends to be work).
  static void ExpectHonest(const std::vector<float>& values) {
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1.0f);
    std::size_t still = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
      EXPECT_GE(values[i], values[i - 1]) << "after frame " << i + 1;
      EXPECT_LE(values[i], 1.0f);
      if (values[i] == values[i - 1]) {
        ++still;
        continue;
      }
      EXPECT_FALSE(still >= 3 && values[i] - values[i - 1] > 0.25f)
          << "stood for " << still + 1 << " frames at " << values[i - 1] << ", then " << values[i];
      still = 0;
    }
  }
  void SetRates(std::initializer_list<std::pair<int, int>> winsAndPlays) {
    int slot = 0;
    for (auto [wins, plays] : winsAndPlays) {
      StorageManager::GetInstance()->Save(Constant::Record_PlayWinTimes + std::to_string(slot),
                                          std::to_string(wins));
      StorageManager::GetInstance()->Save(Constant::Record_PlayTimes + std::to_string(slot),
                                          std::to_string(plays));
      ++slot;
    }
  }
};

TEST_F(GameLoadingTest, TheGameStartsInTheFrameItsPuzzleIsMadeWithoutWaitingForTheBar) {
  EXPECT_EQ(script.started, 1);
  script.onDemand = {"", "", kTwoOpen};
  const std::uint64_t start = world->scene.FrameCount();
  Manager().StartGame(GameLevel::Easy, GameType::Main, "");
  EXPECT_EQ(effects, (std::vector<std::string>{"tip 3"}));
  EXPECT_EQ(Manager().GetGameHandler().progress, 0.0f);
  EXPECT_FALSE(Manager().GetGameHandler().finish);

  // A frame for the dialog to be out, then the attempts within one frame's budget: three
  // quick attempts need no more frames, and nothing waits once the puzzle is there.
  std::vector<float> values = RunLoading();
  ExpectValues(values, {0.0f, 1.0f});
  ExpectHonest(values);
  EXPECT_EQ(script.loadPuzzleFrames, std::vector<std::uint64_t>(3, start + 2));
  EXPECT_EQ(script.loadPuzzleLevels, std::vector<GameLevel>(3, GameLevel::Easy));
  EXPECT_TRUE(Manager().IsGameStart());
  EXPECT_EQ(effects, (std::vector<std::string>{"tip 3", "show 1"}));
  EXPECT_EQ(Board().origin, kTwoOpen);
  EXPECT_EQ(Manager().GetSelectingCell(), Board().GetCell(0, 0));
  EXPECT_EQ(Stored(Constant::MainSudoku), Board().Serialize());
  Frames(1);
  EXPECT_EQ(world->scene.Routines().Count(), 0u);

  const auto events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["name"], Constant::OnGameStart);
  EXPECT_EQ(events.back()["properties"], R"({"#gamelevel":1,"#gametype":0})");
}

TEST_F(GameLoadingTest, AMakerThatNeverSucceedsFailsTheLoadingWithABarThatMovesWithEveryAttempt) {
  test::LogCapture log;
  Manager().StartGame(GameLevel::Newbee, GameType::Main, "");
  std::vector<float> values = RunLoading(5000);

  const auto& frames = script.loadPuzzleFrames;
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(SudokuManager::kMaxOnDemandAttempts));
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
  EXPECT_TRUE(log.HasError("Generate Failed!"));
  EXPECT_TRUE(Manager().GetGameHandler().finish);
  ExpectHonest(values);
  // Every attempt moves the bar, but failing attempts never take it past the puzzle's share.
  ASSERT_GE(values.size(), 3u);
  EXPECT_GT(values[values.size() - 2], SudokuManager::kLoadBoardShare);
  EXPECT_LT(values[values.size() - 2], SudokuManager::kLoadPuzzleEnd);
  EXPECT_EQ(values.back(), 1.0f);

  EXPECT_FALSE(Manager().IsGameStart());
  EXPECT_EQ(effects, (std::vector<std::string>{"tip 3"}));  // no game screen
  EXPECT_EQ(Stored(Constant::MainSudoku), "");
  ASSERT_NE(Manager().GetPuzzleData(), nullptr);  // the new, empty board
  EXPECT_EQ(Board().origin, "");
  EXPECT_EQ(Manager().GetSelectingCell(), nullptr);
  Frames(1);
  EXPECT_EQ(world->scene.Routines().Count(), 0u);
}

TEST_F(GameLoadingTest, AttemptsGoOnPastTheFiftyFirstUntilTheMakerSucceeds) {
  // Eighty failures put the success on attempt 81, past the stretch with one attempt a frame. The
  // exact count below shows that nothing is asked for after the success.
  script.onDemand = std::deque<std::string>(80, "");
  script.onDemand.push_back(kTwoOpen);
  Manager().StartGame(GameLevel::Easy, GameType::Main, "");
  RunLoading(5000);
  EXPECT_EQ(script.loadPuzzleFrames.size(), 81u);
  EXPECT_TRUE(Manager().IsGameStart());
  EXPECT_EQ(Board().origin, kTwoOpen);
}

TEST_F(GameLoadingTest, AMiddleGameOnDemandTakesAQueuedPuzzleTheMomentOneIsReady) {
  // The maker keeps failing; the background queues a puzzle during the fifth attempt.
  script.readyAfterAttempts = 5;
  // onDemand stays empty, so this preset is the one puzzle the game can get. ScriptedSupply turns
  // loadFinish on once five LoadPuzzle calls are counted.
  script.presets = {kTwoOpen};
  Manager().StartGame(GameLevel::Middle, GameType::Main, "");
  RunLoading();
  EXPECT_EQ(script.getPuzzleLevels, std::vector<GameLevel>{GameLevel::Middle});
  EXPECT_EQ(script.loadPuzzleFrames.size(), 5u);  // no attempt once one was queued
  EXPECT_TRUE(Manager().IsGameStart());
  EXPECT_EQ(Board().origin, kTwoOpen);
}

TEST_F(GameLoadingTest, MiddleGamesComeFromTheBackgroundQueueOnlyOnceItReportsLoadFinish) {
  // loadFinish is still false here, so the Middle game is made on demand through LoadPuzzle.
  Load(kTwoOpen, GameLevel::Middle);
  EXPECT_EQ(script.loadPuzzleLevels, std::vector<GameLevel>{GameLevel::Middle});
  EXPECT_TRUE(script.getPuzzleLevels.empty());
  EXPECT_EQ(Board().gameLevel, GameLevel::Middle);

  script.loadFinish = true;
  script.loadPuzzleLevels.clear();
  // One preset serves one start; the second start below finds the queue empty.
  script.presets = {kTwoOpen};
  Manager().StartGame(GameLevel::Middle, GameType::Main, "");
  RunLoading();
  EXPECT_TRUE(script.loadPuzzleLevels.empty());
  EXPECT_EQ(script.getPuzzleLevels, std::vector<GameLevel>{GameLevel::Middle});
  EXPECT_TRUE(Manager().IsGameStart());

  // An empty queue is a failed generation, not a crash.
  test::LogCapture log;
  Manager().StartGame(GameLevel::Middle, GameType::Main, "");
  RunLoading();
  EXPECT_TRUE(log.HasError("Generate Failed!"));
  // Once loadFinish is set, an empty queue does not send the game back to LoadPuzzle.
  EXPECT_TRUE(script.loadPuzzleLevels.empty());
}

TEST_F(GameLoadingTest, HardGamesWaitForThePresetListThenTakeItsPuzzle) {
  script.presets = {kTwoOpen};
  script.tryGetFrames = 4;
  Manager().StartGame(GameLevel::Hard, GameType::Main, "");
  std::vector<float> values = RunLoading();
  // The dialog's frame, the board, then the bar follows the list as it is read, a quarter a
  // frame across the puzzle's share (0.05 to 0.9), and the game starts with the last part.
  ExpectValues(values, {0.0f, 0.05f, 0.2625f, 0.475f, 0.6875f, 1.0f});
  ExpectHonest(values);
  EXPECT_EQ(script.getPuzzleLevels, std::vector<GameLevel>{GameLevel::Hard});
  EXPECT_TRUE(script.loadPuzzleLevels.empty());
  EXPECT_TRUE(Manager().IsGameStart());
  EXPECT_EQ(Board().gameLevel, GameLevel::Hard);

  test::LogCapture log;
  effects.clear();
  Manager().StartGame(GameLevel::Master, GameType::Main, "");  // the list has run dry
  RunLoading();
  EXPECT_TRUE(log.HasError("Generate Failed!"));
  EXPECT_EQ(effects, (std::vector<std::string>{"tip 3"}));
  EXPECT_EQ(Board().origin, "");
}

TEST_F(GameLoadingTest, TheDailyLevelIsTheFirstLevelWonLessThanHalfTheTime) {
  struct Case {
    std::initializer_list<std::pair<int, int>> rates;  // wins, plays from Newbee on
    GameLevel level;
  };
  // Levels are tried in slot order. A level without plays counts as below one half, so {} gives
  // Newbee, and {1, 2} passes Newbee at 0.5 and stops at the unplayed Easy. When all five pass,
  // the answer is Master.
  const Case cases[] = {
      {{}, GameLevel::Newbee},
      {{{1, 3}}, GameLevel::Newbee},
      {{{1, 2}}, GameLevel::Easy},  // exactly one half is not below it
      {{{3, 4}, {1, 1}, {0, 0}}, GameLevel::Middle},
      {{{3, 4}, {1, 1}, {2, 3}, {1, 3}}, GameLevel::Hard},
      {{{2, 2}, {2, 2}, {2, 2}, {2, 2}, {1, 3}}, GameLevel::Master},
      {{{2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}}, GameLevel::Master},
  };
  for (const Case& c : cases) {
    // Resets all five slots, because a shorter list would otherwise leave counts from the case
    // before.
    SetRates({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    SetRates(c.rates);
    EXPECT_EQ(Manager().GetDailyGameLevel(), c.level) << "case " << (&c - cases);
  }
}

TEST_F(GameLoadingTest, ADailyChallengeTakesTheLevelOfTheWinRatesNotItsArgument) {
  SetRates({{1, 1}, {1, 1}, {0, 2}});  // Middle is the first level below one half
  Load(kTwoOpen, GameLevel::Newbee, GameType::Daily, "20240115");
  EXPECT_EQ(script.loadPuzzleLevels, std::vector<GameLevel>{GameLevel::Middle});
  EXPECT_EQ(Board().gameLevel, GameLevel::Middle);
  EXPECT_EQ(Board().gameType, GameType::Daily);
  EXPECT_EQ(Board().extraInfo, "20240115");
  EXPECT_EQ(Stored(Constant::DailySudoku + "20240115"), Board().Serialize());
  EXPECT_EQ(Stored(Constant::MainSudoku), "");
  // No challenge was saved for that day, so nothing was recorded.
  EXPECT_EQ(Record(Constant::Record_PlayTimes, PlayerManager::DailySlot), "0");

  SetRates({{1, 1}, {1, 1}, {1, 1}, {0, 1}});  // Hard: the preset list
  script.presets = {kTwoOpen};
  // Load puts its empty string into onDemand, but a Hard game reads the presets, so that entry
  // stays unused.
  Load("", GameLevel::Newbee, GameType::Daily, "20240116");
  EXPECT_EQ(script.getPuzzleLevels, std::vector<GameLevel>{GameLevel::Hard});
  EXPECT_EQ(Board().gameLevel, GameLevel::Hard);
}

TEST_F(GameLoadingTest, TheSavedGameBeingReplacedIsRecordedOnceTheNewGameExists) {
  Load(kTwoOpen);
  Manager().SolveCell(5);  // one right entry, saved; the game goes on
  ASSERT_EQ(Record(Constant::Record_PlayTimes, 1), "0");

  script.onDemand = {"", kTwoOpen};
  Manager().StartGame(GameLevel::Easy, GameType::Main, "");
  Frames(1);
  ASSERT_EQ(Record(Constant::Record_PlayTimes, 1), "0");  // no new game yet
  RunLoading();
  EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), "1");
  EXPECT_EQ(Record(Constant::Record_PlayWinTimes, 1), "0");
  EXPECT_EQ(Board().GetCell(0, 0)->playerAnswer, 0);  // a fresh game
  EXPECT_EQ(Stored(Constant::MainSudoku), Board().Serialize());
}

// Loading that ends without a game (no puzzle to be had, a preset list without a good line)
// tells the player why, and has neither counted nor discarded the game in progress.
TEST_F(GameLoadingTest, AFailedLoadingTellsThePlayerAndLeavesTheSavedGameToBeContinued) {
  Load(kTwoOpen);
  Manager().SolveCell(5);
  const std::string saved = Stored(Constant::MainSudoku);
  for (GameLevel level : {GameLevel::Easy, GameLevel::Hard}) {
    Manager().StartGame(level, GameType::Main, "");  // the script supplies no puzzle
    RunLoading(5000);
    EXPECT_EQ(Manager().GetGameHandler().failure, "数独加载失败，请换一个难度再试");
    EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), "0");
    EXPECT_EQ(Stored(Constant::MainSudoku), saved);
    EXPECT_TRUE(Manager().HaveUnFinishSudoku(GameType::Main, ""));
  }
  Manager().ContinueGame(GameType::Main, "");
  EXPECT_TRUE(Manager().IsGameStart());
  EXPECT_EQ(Board().Serialize(), saved);
  EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), "0");
}

TEST_F(GameLoadingTest, AnUnreadableSavedGameIsNoSavedGameAndIsLeftInTheStore) {
  const std::string damaged = "1,5,0,False,0,0,0#only a few fields";
  // Written straight into the store, without going through a board.
  StorageManager::GetInstance()->Save(Constant::MainSudoku, damaged);
  test::LogCapture log;

  EXPECT_FALSE(Manager().HaveUnFinishSudoku(GameType::Main, ""));
  EXPECT_FALSE(log.Errors().empty());
  // Continuing without a readable save does nothing: no board, no effect, and the stored text
  // stays as it was.
  Manager().ContinueGame(GameType::Main, "");
  EXPECT_EQ(Manager().GetPuzzleData(), nullptr);
  EXPECT_FALSE(Manager().IsGameStart());
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(Stored(Constant::MainSudoku), damaged);

  Load(kTwoOpen);  // a new game replaces it without recording it
  EXPECT_TRUE(Manager().IsGameStart());
  EXPECT_EQ(Record(Constant::Record_PlayTimes, 1), "0");
  EXPECT_EQ(Stored(Constant::MainSudoku), Board().Serialize());
}

TEST_F(GameLoadingTest, TheControllerStopsTheBackgroundSupplyWhenItGoes) {
  EXPECT_EQ(SudokuManager::GetInstance(), world->manager);
  EXPECT_EQ(script.stopped, 0);
  world->manager->Object().Destroy();
  Frames(1);
  EXPECT_EQ(script.stopped, 1);
  EXPECT_EQ(SudokuManager::GetInstance(), nullptr);
  // Dropping the world after the controller has gone must not stop the supply a second time. The
  // script belongs to the fixture, so its counter can still be read.
  world.reset();
  EXPECT_EQ(script.stopped, 1);
}

}  // namespace
}  // namespace session_test
