// The pause, finish, fail and loading dialogs over a real game screen in the headless engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/ZindleAdsManager.h"
#include "game/session/SudokuManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIFinishForm.h"
#include "game/ui/UILoadingPanel.h"
#include "model/data/Constant.h"
#include "model/game/CellData.h"
#include "model/game/PuzzleData.h"
#include "tests/game/ui/CoreScreenFixture.h"

namespace test {
namespace {

class DialogsTest : public CoreScreenFixture {
 protected:
  // (0, 0), (1, 0) and (0, 3) open: 2 is a wrong digit the pad accepts at (0, 0).
  void StartLosable() {
    ContinuePuzzle(PuzzleWith(QuestionWithout({{0, 0}, {1, 0}, {0, 3}})),
                   sudoku::GameLevel::Middle);
  }
  void Lose() {
    Select(0, 0);
    for (int i = 0; i < 3; ++i) {
      Tap("Solver_2");
      if (i < 2) Tap("clearBtn");
    }
    app->Frames(70);  // the wrong digit flashes for a second first
  }
  int Count(const std::string& event) {
    auto names = EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), event));
  }
};

TEST_F(DialogsTest, TheThirdErrorOpensTheFailDialogAndASecondChanceResumesTheGame) {
  StartLosable();
  app->Frames(60);
  Lose();
  ASSERT_TRUE(fail->showing);
  EXPECT_FALSE(manager->gameStart);
  double lostAt = manager->GetCostTime();
  app->Frames(30);
  EXPECT_EQ(manager->GetCostTime(), lostAt);  // no clock while the dialog is open

  Tap("continueBtn");
  EXPECT_TRUE(ads->HasPendingAd());
  EXPECT_EQ(Count(sudoku::Constant::OnAdShow), 1);
  EXPECT_NE(EventLines().back().find("failedcontinue"), std::string::npos);
  Tap("continueBtn");  // again while pending: the event again, the request ignored
  EXPECT_EQ(Count(sudoku::Constant::OnAdShow), 2);

  WatchVideo();
  app->Frames(1);
  EXPECT_FALSE(fail->showing);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
  EXPECT_EQ(manager->GetErrorNum(), 0);
  EXPECT_EQ(TextOf("scoreNum"), "错误 0/3");
  app->Frames(30);
  EXPECT_GT(manager->GetCostTime(), lostAt);
  Tap("Solver_" + std::to_string(SolutionAt(0, 0)));
  EXPECT_EQ(CellAt(0, 0).playerAnswer, SolutionAt(0, 0));
  EXPECT_EQ(ads->HasPendingAd(), false);
  EXPECT_EQ(Count(sudoku::Constant::OnGameStart), 1);  // no new start event
}

// The second chance's video belongs to the fail dialog: closed before the video came, the
// dialog takes the request with it, and no later game is revived by it.
TEST_F(DialogsTest, ASecondChanceVideoEndsWithTheFailDialog) {
  StartLosable();
  Lose();
  ASSERT_TRUE(fail->showing);
  Tap("continueBtn");
  ASSERT_TRUE(ads->HasPendingAd());
  Tap("newGameBtn");
  levelPanelCallback();
  EXPECT_FALSE(fail->showing);
  EXPECT_FALSE(ads->HasPendingAd());
  WatchVideo();
  EXPECT_EQ(manager->GetErrorNum(), sudoku::Constant::MaxErrorNum);  // not revived
  EXPECT_FALSE(manager->gameStart);
}

TEST_F(DialogsTest, NewGameOpensThePickerWhichClosesTheFailDialogWhenItCloses) {
  StartLosable();
  Lose();
  ASSERT_TRUE(fail->showing);
  Tap("newGameBtn");
  EXPECT_EQ(levelPanelOpened, 1);
  EXPECT_TRUE(fail->showing);
  levelPanelCallback();  // the picker closed without a choice
  // A third of a second, for the dialog to fade out fully.
  app->Frames(20);
  EXPECT_FALSE(fail->showing);
  EXPECT_EQ(fail->canvasGroup->alpha, 0);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 2);  // the lost game stays on screen
}

TEST_F(DialogsTest, TheFinishDialogShowsTheGameAndGoesHome) {
  ContinuePuzzle(PuzzleWith(QuestionWithout({{0, 0}, {1, 0}, {0, 3}})), sudoku::GameLevel::Hard);
  Select(0, 0);
  Tap("Solver_2");  // one error on the way
  Tap("clearBtn");
  Tap("Solver_1");
  Select(1, 0);
  Tap("Solver_2");
  Select(0, 3);
  Tap("Solver_2");
  app->Frames(20);  // the solved board's moment
  ASSERT_TRUE(finish->showing);
  EXPECT_EQ(TextOf("UIFinishForm/Card/summary/Level"), "难度\n困难");
  EXPECT_EQ(TextOf("UIFinishForm/Card/summary/Error"), "错误\n1/3");
  EXPECT_EQ(TextOf("UIFinishForm/Card/summary/TimeColumn/Time"),
            sudoku::Constant::ConvertTime(manager->GetCostTime()));
  Tap("homeBtn");
  EXPECT_FALSE(finish->showing);
  EXPECT_EQ(core->canvasGroup->alpha, 0);  // the main screen is shown instead
}

// The third wrong digit is seen before the dialog covers it: it blinks (shown, hidden, shown,
// hidden, each a quarter second) for a second of game time, then the fail dialog opens.
TEST_F(DialogsTest, TheDigitThatLosesFlashesForASecondBeforeTheFailDialog) {
  StartLosable();
  Select(0, 0);
  for (int i = 0; i < 3; ++i) {
    Tap("Solver_2");
    if (i < 2) Tap("clearBtn");
  }
  EXPECT_FALSE(manager->gameStart);
  std::string seen;
  for (int frame = 0; frame < 60; ++frame) {
    app->Frames(1);
    if (frame % 15 == 7) seen += Visible("Cell_0_0/playerAnswer") ? '1' : '0';
    if (frame < 58) EXPECT_FALSE(fail->showing) << frame;
  }
  EXPECT_EQ(seen, "1010");
  app->Frames(3);
  EXPECT_TRUE(fail->showing);
  EXPECT_TRUE(Visible("Cell_0_0/playerAnswer"));  // steady under the dialog
  EXPECT_EQ(TextOf("Cell_0_0/playerAnswer"), "2");
}

// After a second chance the finish dialog counts every mistake and says a chance was used.
TEST_F(DialogsTest, AWinAfterASecondChanceSaysHowManyMistakesWereMade) {
  StartLosable();
  Lose();
  ASSERT_TRUE(fail->showing);
  Tap("continueBtn");
  WatchVideo();
  app->Frames(1);
  Select(0, 0);
  Tap("Solver_2");  // one more
  Tap("clearBtn");
  Tap("Solver_" + std::to_string(SolutionAt(0, 0)));
  Select(1, 0);
  Tap("Solver_" + std::to_string(SolutionAt(1, 0)));
  Select(0, 3);
  Tap("Solver_" + std::to_string(SolutionAt(0, 3)));
  app->Frames(20);  // the solved board's moment
  ASSERT_TRUE(finish->showing);
  EXPECT_EQ(TextOf("UIFinishForm/Card/summary/Error"), "错误\n4 · 复活1次");
}

TEST_F(DialogsTest, TheLoadingTextGainsAPeriodEveryHalfSecondAndTheDialogClosesWhenDone) {
  // The test plays the loader itself: it creates the handler's state, then sets progress and
  // finish by hand, and the panel picks them up in the next frame.
  sudoku::GameHandler& handler = manager->GetGameHandler();
  handler.Create();
  loading->Show();
  std::vector<std::string> seen;
  for (int frame = 0; frame < 150; ++frame) {  // 2.5 s in steps of 1/60 s
    app->Frames(1);
    // Samples after 16, 46, 76, 106 and 136 frames, near the middle of each half second, so that
    // small rounding in the summed frame times cannot move a sample across a change of text.
    if (frame % 30 == 15) seen.push_back(TextOf("UILoadingPanel/Card/desc"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"数独加载中.", "数独加载中.", "数独加载中..",
                                            "数独加载中...", "数独加载中"}));
  handler.progress = 0.6f;
  app->Frames(1);
  EXPECT_FLOAT_EQ(loading->slider->Value(), 0.6f);
  EXPECT_TRUE(loading->showing);
  handler.finish = true;
  app->Frames(1);
  EXPECT_FALSE(loading->showing);
}

TEST_F(DialogsTest, PausingWithoutABoardShowsTheDefaults) {
  app->Frames(1);
  // No game was continued in this test, so the panel has no puzzle to take its summary from.
  core->OnPauseBtnClick();
  app->Frames(1);
  EXPECT_EQ(TextOf("PausePanel/Card/summary/Level"), "难度\n新手");
  EXPECT_EQ(TextOf("PausePanel/Card/summary/Error"), "错误\n0/3");
  EXPECT_EQ(TextOf("PausePanel/Card/summary/TimeColumn/Time"), "00:00");
}

TEST_F(DialogsTest, AClosingDialogLetsTouchesThroughAtOnceAndFadesOut) {
  StartLosable();
  Tap("pauseBtn");
  // A quarter of a second, enough for the dialog to be fully opaque before it is closed.
  app->Frames(15);
  EXPECT_EQ(pause->canvasGroup->alpha, 1);
  Tap("ResumeBtn");
  // Checked right after the tap, before the fade has had its frames; if the dialog still blocked,
  // the next tap would not reach the cell.
  EXPECT_FALSE(pause->canvasGroup->blocksRaycasts);
  Select(1, 0);  // reaches the board under the closing dialog
  // Compares addresses: the selected cell must be the board's own object.
  EXPECT_EQ(manager->GetSelectingCell(), &CellAt(1, 0));
  app->Frames(15);
  EXPECT_EQ(pause->canvasGroup->alpha, 0);
}

}  // namespace
}  // namespace test
