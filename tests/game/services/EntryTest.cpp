/*
 * Launches the game scene and checks what the player sees and what is stored on a first launch, on
 * a later one and after a game was left unfinished. The tests act through the fixture: Launch, tap
 * controls by name, Close, then Launch again, relying on stored values to survive in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/Text.h"
#include "game/ui/UIMainForm.h"
#include "model/data/Constant.h"
#include "model/data/Global.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class EntryTest : public GameSceneTest {};

TEST_F(EntryTest, AFreshInstallationReachesTheMainScreenWithEveryFirstLaunchValueStored) {
  Launch();
  EXPECT_EQ(Dump()["form"], "UIForm_Main");
  EXPECT_TRUE(Dump()["dialogs"].empty());
  EXPECT_EQ(app->GetScene().TargetFrameRate(), 60);
  EXPECT_EQ(Global::records.size(), 9u);

  // No fixed name is expected, just that one was stored.
  EXPECT_FALSE(Stored(Constant::PlayerName).empty());
  for (const auto& [key, value] : {std::pair{"HardSudokuIndex", "0"},
                                   {"MasterSudokuIndex", "0"},
                                   {"sounds", "true"},
                                   {"vibrate", "true"},
                                   {"TipCount", "4"},
                                   {"MarkAllCount", "2"},
                                   {"ContinuousWinTimes", "0"}})
    EXPECT_EQ(Stored(key), value) << key;
  // The statistics are kept under one key per slot, with the slot number as suffix, as in
  // GamePlayTimes0 to GamePlayTimes5.
  for (int slot = 0; slot <= 5; ++slot) {
    const std::string s = std::to_string(slot);
    EXPECT_EQ(Stored("GamePlayTimes" + s), "0");
    EXPECT_EQ(Stored("GamePlayWinRate" + s), "0%");
    EXPECT_EQ(Stored("GamePlayWinTimes" + s), "0");
    EXPECT_EQ(Stored("GamePlayPerfectTimes" + s), "0");
    EXPECT_EQ(Stored("GamePlayContinuousWin" + s), "0");
    EXPECT_EQ(Stored("AvgCostTime" + s), "00:00:00");
    EXPECT_EQ(Stored("LessCostTime" + s), "00:00:00");
  }
  // Nothing to continue on a fresh installation.
  EXPECT_FALSE(Tappable("ContinueGameButton"));
  EXPECT_TRUE(Tappable("NewGameButton"));
}

TEST_F(EntryTest, ASecondLaunchKeepsTheStoredValuesAndShowsThem) {
  Launch();
  const std::string firstPlayer = Stored(Constant::PlayerName);
  Store("TipCount", "7");
  Store("GamePlayTimes2", "12");
  Store("GamePlayWinRate2", "58.33%");
  // Written with a capital, unlike the first-launch "true", and expected back unchanged: a launch
  // must not rewrite a value that is already there.
  Store("sounds", "False");
  Close();

  Launch(DateTime(2024, 3, 16, 9, 0, 0));
  EXPECT_EQ(Dump()["form"], "UIForm_Main");
  EXPECT_EQ(Stored(Constant::PlayerName), firstPlayer);
  EXPECT_EQ(Stored("TipCount"), "7");
  EXPECT_EQ(Stored("GamePlayTimes2"), "12");
  EXPECT_EQ(Stored("sounds"), "False");
  // A slot this test did not touch keeps its first-launch value.
  EXPECT_EQ(Stored("GamePlayTimes0"), "0");

  Tap("RecordToggle");
  // Selects slot 2, whose statistics were stored above, so the 12 and 58.33% below can only come
  // from those values.
  Tap("RecordToggle_2");
  EXPECT_EQ(Find("Record_1")->Find("desc")->GetComponent<engine::Text>()->GetText(), "12");
  EXPECT_EQ(Find("Record_5")->Find("desc")->GetComponent<engine::Text>()->GetText(), "58.33%");
}

TEST_F(EntryTest, TheGameSavedOnLeavingIsOfferedAgainAtTheNextLaunch) {
  Launch();
  // The puzzle is queued before the taps that start a game, so that it is ready when one is
  // requested.
  script.onDemand.push_back(session_test::kPuzzle);
  Tap("NewGameButton", 20);
  Tap("Level_Easy");
  FinishLoading();
  ASSERT_NE(Board(), nullptr);
  // Copied as a string, because it is compared with the board that exists after the relaunch.
  const std::string origin = Board()->origin;
  Close();

  Launch();  // the game was on screen: it is shown again
  Frames(20);
  ASSERT_NE(Board(), nullptr);
  // A tappable undo button together with an untappable continue button tells the game screen from
  // the main screen.
  EXPECT_TRUE(Tappable("undoBtn"));
  EXPECT_FALSE(Tappable("ContinueGameButton"));
  EXPECT_EQ(Board()->origin, origin);
  EXPECT_EQ(Board()->gameLevel, GameLevel::Easy);
  EXPECT_TRUE(SudokuManager::GetInstance()->IsGameStart());

  // Left by its back button, it is offered on the main screen instead.
  Tap("backBtn", 20);
  Close();
  Launch();
  Frames(20);
  EXPECT_TRUE(Tappable("NewGameButton"));
  // The saved game must survive a second close, even though it was left for the main screen first.
  ASSERT_TRUE(Tappable("ContinueGameButton"));
  Tap("ContinueGameButton");
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->origin, origin);
}

}  // namespace
}  // namespace scene_test
