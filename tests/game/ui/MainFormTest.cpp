/*
 * Drives the main form of the whole scene by tapping objects by name, then checks the panels,
 * level picker and record rows against three other views of the same run: the state dump, the
 * stored keys and the analytics event file. Each test calls Launch itself, since the fixture's
 * set-up builds no scene. A test that starts a game fills the scripted supply before tapping a
 * level, then runs the loading routine to its end before looking at the board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/UIMainForm.h"
#include "game/ui/UIRecordItem.h"
#include "model/data/Constant.h"
#include "model/data/Global.h"
#include "model/data/TypeNames.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class MainFormTest : public GameSceneTest {
 protected:
  // Dereferences without a check, so it needs a launched scene holding exactly one object of that
  // name; Find gives null for none or several.
  UIMainForm& Form() { return *Component<UIMainForm>("UIMainForm"); }
  LevelPanel& Picker() { return *Form().levelPanel; }
  // The row is found in the scene by its unique name and the text inside that row, because every
  // row has its own "desc".
  std::string Desc(int row) {
    return Find("Record_" + std::to_string(row))
        ->Find("desc")
        ->GetComponent<engine::Text>()
        ->GetText();
  }
  // Reads the event file afresh on each call. The result is a running total that includes what
  // start-up tracked, not the events since the last tap.
  int Count(const std::string& event) {
    auto names = EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), event));
  }
};

TEST_F(MainFormTest, StartUpShowsHomeWithTheCalendarAndRecordRowsBuiltAndOneEventPerTab) {
  Launch();
  EXPECT_TRUE(Form().HomePanel->ActiveSelf());
  EXPECT_FALSE(Form().DailyChallengePanel->ActiveSelf());
  EXPECT_FALSE(Form().RecordPanel->ActiveSelf());
  // 42 cells are six weeks of seven days: a 31-day month starting in the last column needs 6 + 31
  // = 37, more than five weeks hold.
  EXPECT_EQ(Form().calendarItems.size(), 42u);
  EXPECT_EQ(Form().recordItems.size(), 9u);
  EXPECT_EQ(Form().toggles.size(), 7u);  // five levels, the daily challenge, own puzzles
  EXPECT_GE(Count(Constant::Click_Home), 1);
  EXPECT_EQ(Count(Constant::Click_Daily), 1);
  EXPECT_EQ(Count(Constant::Click_Record), 1);

  // A tab change turns one toggle off and another on: one event each.
  const int home = Count(Constant::Click_Home);
  Tap("DailyChallengeToggle");
  EXPECT_FALSE(Form().HomePanel->ActiveSelf());
  EXPECT_TRUE(Form().DailyChallengePanel->ActiveSelf());
  EXPECT_EQ(Count(Constant::Click_Home), home + 1);
  // One from start-up and one for switching on; leaving the tab below adds the third.
  EXPECT_EQ(Count(Constant::Click_Daily), 2);
  Tap("RecordToggle");
  EXPECT_TRUE(Form().RecordPanel->ActiveSelf());
  EXPECT_FALSE(Form().DailyChallengePanel->ActiveSelf());
  EXPECT_EQ(Count(Constant::Click_Daily), 3);
  EXPECT_EQ(Count(Constant::Click_Record), 2);
}

TEST_F(MainFormTest, ThePickerStartsAGameOfTheChosenLevelAndClosesItself) {
  Launch();
  for (GameLevel level : Global::gameLevels) {
    SCOPED_TRACE(std::string(ToName(level)));
    // Assigned rather than appended, so each round starts with exactly one puzzle in either list
    // and nothing carries over from the level before.
    script.onDemand = {session_test::kPuzzle};
    script.presets = {session_test::kPuzzle};
    Tap("NewGameButton", 20);
    EXPECT_EQ(Picker().canvasGroup->alpha, 1);
    Tap("Level_" + std::string(ToName(level)));
    EXPECT_FALSE(Picker().canvasGroup->blocksRaycasts);  // passes touches at once
    FinishLoading();
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(SudokuManager::GetInstance()->IsGameStart());
    EXPECT_EQ(Board()->origin, session_test::kPuzzle);
    EXPECT_EQ(Board()->gameLevel, level);
    EXPECT_EQ(Board()->gameType, GameType::Main);
    EXPECT_EQ(Board()->extraInfo, "");
    Frames(20);
    EXPECT_EQ(Picker().canvasGroup->alpha, 0);  // the slide down has ended
    // The game is left unfinished; the next round needs the home screen back to tap its new game
    // button.
    UIManager::GetInstance()->Show(FormType::UIForm_Main);
    Frames(1);
  }
  // Rows are built once, whatever the number of openings.
  EXPECT_EQ(app->GetScene().FindAllNamed("Level_Hard", true).size(), 1u);
  EXPECT_EQ(Count(Constant::Click_Level), 5);
  EXPECT_EQ(Count(Constant::Click_Start), 5);
}

TEST_F(MainFormTest, TheCloseButtonRunsThePendingCallbackOnce) {
  Launch();
  int calls = 0;
  Picker().callback = [&calls] { ++calls; };
  Tap("NewGameButton", 20);
  Tap("closeBtn", 20);
  EXPECT_EQ(calls, 1);
  // Running the callback also clears it, which is why the second close below leaves the count at
  // 1.
  EXPECT_FALSE(Picker().callback);
  EXPECT_EQ(Picker().canvasGroup->alpha, 0);
  // Opened again with no callback: closing runs nothing. Escape closes it too.
  Tap("NewGameButton", 20);
  Tap("closeBtn", 20);
  EXPECT_EQ(calls, 1);
  Tap("NewGameButton", 20);
  Key("Escape");
  EXPECT_EQ(Picker().canvasGroup->alpha, 0);
  Key("Escape");  // closed: nothing more happens
  EXPECT_EQ(Dump()["form"], "UIForm_Main");
  EXPECT_EQ(app->GetScene().FindAllNamed("Level_Newbee", true).size(), 1u);
  // Opening and closing the picker three times without choosing a level has started no game.
  EXPECT_EQ(SudokuManager::GetInstance()->GetPuzzleData(), nullptr);
}

TEST_F(MainFormTest, TheFailDialogsNewGameOpensThePickerOverTheGameScreen) {
  Launch();
  script.onDemand = {session_test::kTwoOpen};
  Tap("NewGameButton", 20);
  Tap("Level_Easy");
  FinishLoading();
  Frames(20);
  // No cell is tapped first, so the digits go to (0,0); three wrong entries lose the game.
  for (int i = 0; i < 3; ++i) SudokuManager::GetInstance()->SolveCell(9);  // (0,0) is 5
  // The dialog waits for the wrong digit's one-second flash; 80 frames at 60 a second outlast it.
  Frames(80);
  EXPECT_EQ(Dump()["dialogs"], nlohmann::json::array({"UITip_Failed"}));
  Tap("newGameBtn", 20);
  EXPECT_EQ(Dump()["form"], "UIForm_Core");  // the picker is over the game screen
  ASSERT_TRUE(Tappable("Level_Middle"));
  Tap("closeBtn", 20);  // closing the picker closes the dialog too
  EXPECT_TRUE(Dump()["dialogs"].empty());
  EXPECT_FALSE(Tappable("Level_Middle"));
  EXPECT_FALSE(Tappable("newGameBtn"));
}

TEST_F(MainFormTest, ContinueIsOfferedOnceAGameIsSavedAndLoadsIt) {
  Launch();
  EXPECT_FALSE(Form().ContinueGameButton->Object().ActiveSelf());
  script.onDemand.push_back(session_test::kTwoOpen);
  Tap("NewGameButton", 20);
  Tap("Level_Newbee");
  FinishLoading();
  // One of the two open cells stays empty, so the game is not won and there is still something to
  // continue.
  SudokuManager::GetInstance()->SolveCell(5);  // (0,0) is 5: accepted and saved
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
  Frames(1);
  ASSERT_TRUE(Tappable("ContinueGameButton"));
  Tap("ContinueGameButton");
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->GetCell(0, 0)->GetShowNum(), 5);
  EXPECT_EQ(Count(Constant::Click_Continue), 1);
}

TEST_F(MainFormTest, TheRecordsTabShowsTheStoredValuesOfTheChosenSlot) {
  Launch();
  // The digit ending each key is the slot, so these values must appear under toggles 3 and 5 and
  // nowhere else.
  Store("GamePlayTimes3", "9");
  Store("GamePlayWinRate3", "33.33%");
  Store("LessCostTime3", "00:04:10");
  Store("GamePlayTimes5", "2");
  Tap("RecordToggle");
  EXPECT_EQ(Global::SelectRecordIndex, 0);
  EXPECT_EQ(Desc(1), "0");
  EXPECT_EQ(Desc(5), "0.00%");  // stored as "0%" at the first launch, shown as every rate is

  Tap("RecordToggle_3");
  EXPECT_EQ(Global::SelectRecordIndex, 3);
  // Rows 0 and 6 are headings, which puts the games played at row 1, the win rate at row 5 and the
  // shortest time at row 7.
  const std::vector<std::string> names = {"游戏", "游戏局数", "胜利局数", "无错胜场", "连胜场数",
                                          "胜率", "时间",     "最短耗时", "平局耗时"};
  for (int row = 0; row < 9; ++row)
    EXPECT_EQ(Find("Record_" + std::to_string(row))
                  ->Find("title")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              names[row]);
  EXPECT_EQ(Desc(0), "");  // headings carry no value
  EXPECT_EQ(Desc(1), "9");
  EXPECT_EQ(Desc(5), "33.33%");
  EXPECT_EQ(Desc(6), "");
  EXPECT_EQ(Desc(7), "00:04:10");

  Tap("RecordToggle_5");  // the daily challenge's slot
  EXPECT_EQ(Desc(1), "2");

  // The own puzzles' slot, written first by its first game: until then it reads as a new slot.
  Tap("RecordToggle_6");
  EXPECT_EQ(Global::SelectRecordIndex, 6);
  EXPECT_EQ(Desc(1), "0");
  EXPECT_EQ(Desc(5), "0.00%");
  EXPECT_EQ(Desc(7), "00:00:00");
  Store("GamePlayTimes6", "4");
  // Leaving the slot and coming back makes the rows read the store again, so the new count shows.
  Tap("RecordToggle_5");
  Tap("RecordToggle_6");
  EXPECT_EQ(Desc(1), "4");

  // With no slot chosen the keys end in -1, which hold nothing.
  Form().toggleGroup->allowSwitchOff = true;
  // The group has to allow switching off before this, so that it can be left with no toggle on.
  Form().toggleGroup->SetAllTogglesOff();
  Frames(1);
  EXPECT_EQ(Global::SelectRecordIndex, -1);
  // Empty, not "0": the defaults that an unwritten slot 6 showed above do not apply to slot -1.
  for (int row = 0; row < 9; ++row) EXPECT_EQ(Desc(row), "") << row;
}

}  // namespace
}  // namespace scene_test
