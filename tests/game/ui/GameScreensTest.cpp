// The game screen and its dialogs inside the whole scene as start-up builds it: the fail
// dialog's difficulty picker must show over the game, which stays on screen behind it.
#include <algorithm>

#include "engine/Text.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFailForm.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class GameScreensTest : public GameSceneTest {
 protected:
  // A Newbee game of session_test::kPuzzle, lost by entering the wrong 2 at (2, 0) three times.
  void StartAndLose() {
    Launch();
    script.onDemand = {session_test::kPuzzle};
    Tap("NewGameButton", 20);
    Tap("Level_Newbee");
    FinishLoading();
    Frames(20);
    Tap("Cell_2_0");
    for (int i = 0; i < 3; ++i) {
      Tap("Solver_2");
      if (i < 2) Tap("clearBtn");
    }
    Frames(20);
    ASSERT_TRUE(Fail().showing);
  }
  UIFailForm& Fail() { return *Component<UIFailForm>("UIFailForm"); }
  LevelPanel& FailPicker() { return *Component<LevelPanel>("FailLevelPanel"); }
  bool CoreShown() { return Component<UICoreForm>("UICoreForm")->canvasGroup->alpha == 1; }
};

TEST_F(GameScreensTest, ClosingTheFailDialogsPickerLeavesTheLostGameOnScreen) {
  StartAndLose();
  Tap("newGameBtn", 20);
  EXPECT_EQ(FailPicker().canvasGroup->alpha, 1);
  ASSERT_TRUE(Tappable("closeBtn"));  // the fail dialog's picker, over the game
  Tap("closeBtn", 20);
  EXPECT_FALSE(Fail().showing);
  EXPECT_EQ(Fail().canvasGroup->alpha, 0);
  EXPECT_EQ(FailPicker().canvasGroup->alpha, 0);
  EXPECT_TRUE(CoreShown());
  EXPECT_EQ(Board()->GetCell(2, 0)->playerAnswer, 2);
}

TEST_F(GameScreensTest, ADifficultyChosenAfterALostGameStartsANewOne) {
  StartAndLose();
  Tap("newGameBtn", 20);
  script.onDemand = {session_test::kPuzzle};
  Tap("Level_Easy");
  FinishLoading();
  Frames(20);
  EXPECT_FALSE(Fail().showing);
  EXPECT_TRUE(CoreShown());
  EXPECT_TRUE(SudokuManager::GetInstance()->IsGameStart());
  EXPECT_EQ(Board()->gameLevel, GameLevel::Easy);
  EXPECT_EQ(Board()->errorNum, 0);
}

TEST_F(GameScreensTest, APausedBoardShowsNoDigitsOrMarksUntilTheGameGoesOn) {
  Launch();
  script.onDemand = {session_test::kPuzzle};
  Tap("NewGameButton", 20);
  Tap("Level_Newbee");
  FinishLoading();
  Frames(20);
  Tap("Cell_2_0");
  Tap("Solver_4");
  Tap("Cell_3_0");
  Tap("Solver_2");  // wrong: tinted and underlined
  Board()->GetCell(8, 0)->SetPlayerNewMark(1);
  Frames(2);
  engine::GameObject& board = *Find("Borad");
  auto shownTexts = [&] {
    auto texts = board.GetComponentsInChildren<engine::Text>();
    return std::count_if(texts.begin(), texts.end(),
                         [](engine::Text* t) { return t->IsVisible(); });
  };
  auto wrongShown = [&] {
    return Find("Cell_3_0")->Find("wrongTint")->ActiveInHierarchy() ||
           Find("Cell_3_0")->Find("wrongMark")->ActiveInHierarchy();
  };
  int givens =
      static_cast<int>(std::count_if(session_test::kQuestion.begin(), session_test::kQuestion.end(),
                                     [](char c) { return c != '0'; }));
  EXPECT_EQ(shownTexts(), givens + 2 + 1);  // two entries, one mark
  EXPECT_TRUE(wrongShown());

  Tap("pauseBtn", 20);
  EXPECT_EQ(shownTexts(), 0);
  EXPECT_FALSE(wrongShown());
  EXPECT_FALSE(Find("Cell_3_0")->Find("outline")->ActiveInHierarchy())
      << "the selection gives it away";

  Tap("ResumeBtn", 1);
  EXPECT_EQ(shownTexts(), givens + 2 + 1);
  EXPECT_TRUE(wrongShown());
  EXPECT_TRUE(Find("Cell_3_0")->Find("outline")->ActiveInHierarchy());
}

}  // namespace
}  // namespace scene_test
