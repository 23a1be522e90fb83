// The game screen's buttons, labels, badges and counters, pressed by name in the headless
// engine over a real player store; analytics read back from the tracker's file.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/ZindleAdsManager.h"
#include "game/services/ads/RewardVideoOverlay.h"
#include "game/session/SudokuManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFinishForm.h"
#include "model/data/Constant.h"
#include "model/game/CellData.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "tests/game/ui/CoreScreenFixture.h"

namespace test {
namespace {

using sudoku::PlayerManager;

// Drives the game screen through presses and checks that what it draws, the session state, the
// stored counters and the logged events agree. A test usually opens a prepared board with
// ContinuePuzzle, selects a cell, taps controls, and then reads labels and visibility from the
// screen and everything else from the manager, the store or the event log. The board, the store
// and the log carry on through a test, so later expectations build on earlier presses. Counters
// set by hand go through SetStored, which also makes the buttons follow.
class CoreFormTest : public CoreScreenFixture {
 protected:
  int Tips() { return PlayerManager::GetInstance()->GetTipCount(); }
  int FreeMarkAll() {
    // std::stoi throws on text that does not start with a number, so the record has to hold one
    // before this is called.
    return std::stoi(PlayerManager::GetInstance()->GetRecord(sudoku::Constant::Core_MarkAllCount));
  }
  void SetStored(const std::string& key, int value) {
    // Writes the counter as text straight into storage, past the player manager, so the screen
    // hears nothing of the change until RefreshButtons runs.
    sudoku::StorageManager::GetInstance()->Save(key, std::to_string(value));
    core->RefreshButtons();
  }
  // A total over the events logged so far, matched by exact name. To check a single press, compare
  // with the count before it.
  int Count(const std::string& event) {
    auto names = EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), event));
  }
  std::string LastEventLine() {
    auto lines = EventLines();
    // With no events this gives an empty line, so a search in it fails the expectation instead of
    // calling back() on an empty vector.
    return lines.empty() ? "" : lines.back();
  }
  // Hiding leaves the form running, so being shown is judged by full opacity together with taking
  // touches.
  bool FormShown() { return core->canvasGroup->alpha == 1 && core->canvasGroup->blocksRaycasts; }
  // (0, 0), (1, 0), (2, 0), (0, 3) and (3, 3) open, everything else given: the 2 of (1, 0)
  // can be entered wrongly at (0, 0), since the 2 of its column, at (0, 3), is open too.
  std::string ThreeOpen() {
    // Pairs are column first, then row: the first three cells share the top row, and (0, 3) lies
    // below (0, 0) in its column.
    return PuzzleWith(QuestionWithout({{0, 0}, {1, 0}, {2, 0}, {0, 3}, {3, 3}}));
  }
  // Holds only together with the openings of ThreeOpen and the solution behind PuzzleWith;
  // changing either can turn this into a digit that clashes with a given.
  static constexpr int kWrongAt00 = 2;
};

TEST_F(CoreFormTest, AtTheStartTheLabelsShowTheGameAndTheStoredCounters) {
  ContinuePuzzle(ThreeOpen(), sudoku::GameLevel::Middle);
  EXPECT_EQ(TextOf("TopBar/title"), "经典数独");
  EXPECT_EQ(TextOf("scoreNum"), "错误 0/3");
  EXPECT_EQ(TextOf("tipNum"), "4");
  EXPECT_EQ(TextOf("levelTxt"),
            "难度 中级\n分数:" + std::to_string(manager->GetPuzzleData()->totalScore));
  EXPECT_EQ(TextOf("costTime"), "00:00");
  EXPECT_FALSE(Visible("tipAds"));
  EXPECT_FALSE(Visible("markAllAds"));
  EXPECT_TRUE(Visible("unMarkGo"));
  EXPECT_FALSE(Visible("markGo"));
  EXPECT_TRUE(Visible("unMarkAllGo"));
  EXPECT_TRUE(FormShown());

  ContinuePuzzle(ThreeOpen(), sudoku::GameLevel::Hard, sudoku::GameType::Daily);
  EXPECT_EQ(TextOf("TopBar/title"), "每日挑战");
}

TEST_F(CoreFormTest, EveryIconOfTheScreenIsShippedAndRasterisesAtItsSize) {
  int icons = 0;
  for (engine::Image* image : core->Object().GetComponentsInChildren<engine::Image>(true)) {
    if (image->sprite.empty()) continue;
    ++icons;
    EXPECT_NE(app->Renderer().LoadPicture(image->sprite, 72, 72), nullptr) << image->sprite;
  }
  EXPECT_EQ(icons, 8);  // back, pause and the six tools
}

TEST_F(CoreFormTest, WithoutABoardTheLabelsDrawTheirDefaults) {
  app->Frames(1);
  EXPECT_EQ(TextOf("levelTxt"), "难度 新手\n分数:0");
  EXPECT_EQ(TextOf("scoreNum"), "错误 0/3");
  EXPECT_EQ(TextOf("costTime"), "00:00");
  EXPECT_EQ(TextOf("TopBar/title"), "经典数独");
  EXPECT_FALSE(Visible("markAllAds"));  // no board: never the badge
}

TEST_F(CoreFormTest, AHintNeedsAnUnfinishedSelectedCell) {
  ContinuePuzzle(ThreeOpen());
  EXPECT_FALSE(Visible("toolNote"));
  Select(5, 5);  // a given
  Tap("tipBtn");
  EXPECT_EQ(Tips(), 4);
  // Nothing is spent, and the player is told what to do, for a few seconds.
  EXPECT_TRUE(Visible("toolNote"));
  EXPECT_EQ(TextOf("toolNoteText"), "先选一个空格，再点提示");
  app->Frames(160);
  EXPECT_FALSE(Visible("toolNote"));
  Select(0, 0);
  Tap("Solver_" + std::to_string(SolutionAt(0, 0)));
  Tap("tipBtn");  // already right
  EXPECT_EQ(Tips(), 4);
  EXPECT_TRUE(Visible("toolNote"));
  EXPECT_FALSE(Visible("Cell_0_0/hintMark"));  // typed, not given
  EXPECT_EQ(Count(sudoku::Constant::Click_Tip), 0);
}

// A digit a hint gave carries a dot; the player's own digits do not.
TEST_F(CoreFormTest, AHintedDigitIsMarkedAsGiven) {
  ContinuePuzzle(ThreeOpen());
  Select(0, 0);
  Tap("tipBtn");
  app->Frames(1);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, SolutionAt(0, 0));
  EXPECT_TRUE(Visible("Cell_0_0/hintMark"));
  EXPECT_FALSE(Visible("Cell_5_5/hintMark"));
  EXPECT_FALSE(Visible("toolNote"));
  manager->RestartGame();  // a restarted board has no hints in it
  app->Frames(1);
  EXPECT_FALSE(Visible("Cell_0_0/hintMark"));
}

// The mark-all badge counts the free uses left, as the hint's does; the last one spent says
// that a video comes next, before the badge turns to the video's.
TEST_F(CoreFormTest, TheMarkAllBadgeCountsItsUsesAndWarnsBeforeAVideo) {
  ContinuePuzzle(ThreeOpen());
  SetStored(sudoku::Constant::Core_MarkAllCount, 2);
  app->Frames(1);
  manager->GetPuzzleData()->markAll = false;
  Tap("pauseBtn");
  Tap("ResumeBtn");
  app->Frames(1);
  EXPECT_EQ(TextOf("unMarkAllGo/text"), "2");
  SetStored(sudoku::Constant::Core_MarkAllCount, 1);
  Tap("markAllBtn");  // the last free use
  EXPECT_EQ(FreeMarkAll(), 0);
  EXPECT_TRUE(Visible("toolNote"));
  EXPECT_EQ(TextOf("toolNoteText"), "免费的一键标记用完了，下次要看视频");
  EXPECT_FALSE(Visible("markAllAds"));  // this game's is paid for
  Tap("markAllBtn");
  EXPECT_TRUE(Visible("unMarkAllGo"));
  EXPECT_EQ(TextOf("unMarkAllGo/text"), "关");  // free again in this game
}

TEST_F(CoreFormTest, AHintReplacesAWrongDigitWithoutAnErrorOrAnUndoEntry) {
  ContinuePuzzle(ThreeOpen());
  Select(0, 0);
  Tap("Solver_" + std::to_string(kWrongAt00));
  ASSERT_EQ(manager->GetErrorNum(), 1);
  // Taken after the wrong entry, so a difference later could only come from the hint.
  std::size_t history = sudoku::CommandManager::GetInstance()->Count();
  Tap("tipBtn");
  EXPECT_EQ(CellAt(0, 0).playerAnswer, SolutionAt(0, 0));
  EXPECT_EQ(Tips(), 3);
  EXPECT_EQ(TextOf("tipNum"), "3");
  // The mistake stays counted although its digit is gone: 1 before the hint and 1 after it.
  EXPECT_EQ(manager->GetErrorNum(), 1);
  EXPECT_EQ(sudoku::CommandManager::GetInstance()->Count(), history);
  EXPECT_EQ(Count(sudoku::Constant::Click_Tip), 1);
  // The paid-for digit is in the saved game straight away.
  sudoku::PuzzleData stored;
  // Reads the stored copy rather than the live board, with no save or leaving of the screen in
  // between.
  ASSERT_TRUE(stored.Deserialize(manager->GetCacheSudoku(sudoku::GameType::Main, "")));
  EXPECT_EQ(stored.GetCell(0, 0)->playerAnswer, SolutionAt(0, 0));
}

TEST_F(CoreFormTest, AHintOnTheLastEmptyCellWinsTheGame) {
  ContinuePuzzle(PuzzleWith(QuestionWithout({{6, 6}})));
  Select(6, 6);
  Tap("tipBtn");
  EXPECT_FALSE(manager->gameStart);
  app->Frames(20);  // the solved board's moment
  EXPECT_TRUE(finish->showing);
  EXPECT_EQ(Count(sudoku::Constant::OnGameFinish), 1);
}

TEST_F(CoreFormTest, WithNoHintsTheButtonAsksForAVideoThatGivesTwo) {
  ContinuePuzzle(ThreeOpen());
  SetStored(sudoku::Constant::Core_TipCount, 0);
  app->Frames(1);
  EXPECT_TRUE(Visible("tipAds"));
  Select(0, 0);
  Tap("tipBtn");
  EXPECT_TRUE(ads->HasPendingAd());
  EXPECT_EQ(Count(sudoku::Constant::OnAdShow), 1);
  EXPECT_EQ(Count(sudoku::Constant::OnAdClick), 0);  // not on this path
  // The show event names what the video is for, which tells a hint request from a mark-all
  // request.
  EXPECT_NE(LastEventLine().find("tip"), std::string::npos);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
  WatchVideo();  // 0 + 2, then one spent on the selected cell
  EXPECT_EQ(Tips(), 1);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, SolutionAt(0, 0));
  EXPECT_FALSE(Visible("tipAds"));
  EXPECT_EQ(TextOf("tipNum"), "1");

  // With a finished cell selected the reward is kept whole.
  SetStored(sudoku::Constant::Core_TipCount, 0);
  // Cell (0, 0) is still selected and already right from the first reward, so nothing is spent and
  // 0 + 2 stays 2.
  Tap("tipBtn");
  WatchVideo();
  EXPECT_EQ(Tips(), 2);
}

TEST_F(CoreFormTest, TheFirstMarkAllOfAGameSpendsOneUseAndLaterOnesAreFree) {
  ContinuePuzzle(ThreeOpen());
  SetStored(sudoku::Constant::Core_MarkAllCount, 1);
  Tap("markAllBtn");
  EXPECT_EQ(FreeMarkAll(), 0);
  EXPECT_TRUE(Visible("markAllGo"));
  // Switching on fills the cell's marks with the solver's candidates; the check that they are not
  // 0 rules out two empty sets being equal.
  EXPECT_EQ(CellAt(0, 0).newMarks, CellAt(0, 0).newSolverMarks);
  EXPECT_NE(CellAt(0, 0).newMarks, 0);
  EXPECT_FALSE(Visible("markAllAds"));  // used in this game: no badge
  Tap("markAllBtn");
  EXPECT_TRUE(Visible("unMarkAllGo"));
  EXPECT_EQ(CellAt(0, 0).newMarks, 0);
  Tap("markAllBtn");
  EXPECT_TRUE(Visible("markAllGo"));
  // The third press switches mark-all on again at a count of 0: it neither goes below zero nor
  // asks for a video.
  EXPECT_EQ(FreeMarkAll(), 0);
  EXPECT_FALSE(ads->HasPendingAd());
  // Each press is logged, the one that switches off included.
  EXPECT_EQ(Count(sudoku::Constant::Click_MarkAll), 3);
}

TEST_F(CoreFormTest, WithNoFreeMarkAllThePressAsksForAVideoAndTheRewardUsesIt) {
  ContinuePuzzle(ThreeOpen());
  SetStored(sudoku::Constant::Core_MarkAllCount, 0);
  app->Frames(1);
  EXPECT_TRUE(Visible("markAllAds"));
  Tap("markAllBtn");
  EXPECT_TRUE(ads->HasPendingAd());
  auto names = EventNames();
  // Guards the index below, since size() - 2 would wrap around on a shorter list.
  ASSERT_GE(names.size(), 2u);
  // The click is logged before the show, unlike on the hint's path, which logs no ad click.
  EXPECT_EQ(names[names.size() - 2], sudoku::Constant::OnAdClick);
  EXPECT_EQ(names.back(), sudoku::Constant::OnAdShow);
  EXPECT_NE(LastEventLine().find("markAll"), std::string::npos);
  EXPECT_TRUE(Visible("unMarkAllGo"));
  WatchVideo();
  app->Frames(1);
  // The rewarded use is spent at once by the mark-all it was asked for, so the count ends at 0
  // again.
  EXPECT_EQ(FreeMarkAll(), 0);
  EXPECT_TRUE(Visible("markAllGo"));
  EXPECT_NE(CellAt(0, 0).newMarks, 0);
  EXPECT_FALSE(Visible("markAllAds"));
}

// A video belongs to the screen and the game it was asked for: leaving the screen, or a new
// game taking its place, cancels it; no video opens later and no reward lands anywhere.
TEST_F(CoreFormTest, AVideoAskedForOnAScreenThatIsGoneIsCancelledAndGrantsNothing) {
  for (const char* button : {"markAllBtn", "tipBtn"}) {
    for (bool back : {true, false}) {
      SCOPED_TRACE(std::string(button) + (back ? " then back" : " then a new game"));
      ContinuePuzzle(ThreeOpen());
      SetStored(sudoku::Constant::Core_MarkAllCount, 0);
      SetStored(sudoku::Constant::Core_TipCount, 0);
      Select(0, 0);
      Tap(button);
      ASSERT_TRUE(ads->HasPendingAd());
      if (back) {
        Tap("backBtn");
        EXPECT_FALSE(ads->HasPendingAd());
      }
      ContinuePuzzle(ThreeOpen());
      EXPECT_FALSE(ads->HasPendingAd());
      bool videoShown = false;
      for (int frame = 0; frame < 15 * 60; ++frame) {
        app->Frames(1);
        videoShown =
            videoShown ||
            !app->Scene().FindAllNamed(sudoku::ads::RewardVideoOverlay::kObjectName).empty();
      }
      EXPECT_FALSE(videoShown);
      EXPECT_EQ(CellAt(0, 0).newMarks, 0);
      EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
      EXPECT_EQ(FreeMarkAll(), 0);
      EXPECT_EQ(Tips(), 0);
    }
  }
  // The next request on the screen works as ever.
  Select(0, 0);
  Tap("tipBtn");
  WatchVideo();
  EXPECT_EQ(CellAt(0, 0).playerAnswer, SolutionAt(0, 0));
}

TEST_F(CoreFormTest, ANewGameDrawsMarkAllOffAndTheFirstPressTurnsItOn) {
  ContinuePuzzle(ThreeOpen());
  Tap("markAllBtn");
  ASSERT_TRUE(manager->IsGameMarkingAll());
  ContinuePuzzle(ThreeOpen());  // the controller keeps its flag
  EXPECT_TRUE(Visible("unMarkAllGo"));
  // The flag is still true from the previous game, so a plain toggle would switch it off here. The
  // press has to follow what is drawn, and turns it on.
  Tap("markAllBtn");
  EXPECT_TRUE(Visible("markAllGo"));
  EXPECT_TRUE(manager->IsGameMarkingAll());
  EXPECT_NE(CellAt(0, 0).newMarks, 0);
}

TEST_F(CoreFormTest, TheMarkButtonSwitchesPencilMode) {
  ContinuePuzzle(ThreeOpen());
  Tap("markBtn");
  EXPECT_TRUE(manager->IsGameMarking());
  EXPECT_TRUE(Visible("markGo"));
  EXPECT_FALSE(Visible("unMarkGo"));
  Tap("markBtn");
  EXPECT_FALSE(manager->IsGameMarking());
  EXPECT_TRUE(Visible("unMarkGo"));
}

TEST_F(CoreFormTest, UndoAndEraseGoThroughTheHistory) {
  ContinuePuzzle(ThreeOpen());
  Select(0, 0);
  Tap("Solver_" + std::to_string(SolutionAt(0, 0)));
  Tap("undoBtn");
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
  Tap("Solver_" + std::to_string(SolutionAt(0, 0)));
  Tap("clearBtn");
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
  // Erasing is a history step of its own: this undo takes back the erase and returns the digit,
  // not the entry before it.
  Tap("undoBtn");
  EXPECT_EQ(CellAt(0, 0).playerAnswer, SolutionAt(0, 0));
}

TEST_F(CoreFormTest, BackStoresTheGameAndTheHiddenScreenKeepsRedrawing) {
  ContinuePuzzle(ThreeOpen());
  Select(0, 0);
  Tap("Solver_" + std::to_string(kWrongAt00));  // not saved by the entry itself
  Tap("backBtn");
  EXPECT_FALSE(FormShown());
  EXPECT_TRUE(manager->gamePausing);
  sudoku::PuzzleData stored;
  ASSERT_TRUE(stored.Deserialize(manager->GetCacheSudoku(sudoku::GameType::Main, "")));
  EXPECT_EQ(stored.errorNum, 1);
  EXPECT_EQ(Count(sudoku::Constant::Click_CoreBack), 1);
  // Changed directly in the data while the form is hidden, so the label can only follow by being
  // redrawn each frame.
  manager->GetPuzzleData()->errorNum = 2;
  app->Frames(1);
  EXPECT_EQ(TextOf("scoreNum"), "错误 2/3");
}

TEST_F(CoreFormTest, PauseShowsTheGameAndStopsTheClockUntilResume) {
  ContinuePuzzle(ThreeOpen(), sudoku::GameLevel::Master);
  manager->GetPuzzleData()->errorNum = 2;
  app->Frames(125);  // a little over two seconds
  Tap("pauseBtn");
  EXPECT_TRUE(pause->showing);
  EXPECT_TRUE(pause->Object().ActiveSelf());
  EXPECT_EQ(TextOf("PausePanel/Card/summary/Error"), "错误\n2/3");
  EXPECT_EQ(TextOf("PausePanel/Card/summary/Level"), "难度\n大师");
  EXPECT_EQ(TextOf("PausePanel/Card/summary/TimeColumn/Time"), "00:02");
  double paused = manager->GetCostTime();
  app->Frames(120);
  EXPECT_EQ(manager->GetCostTime(), paused);
  Tap("ResumeBtn");
  EXPECT_FALSE(pause->showing);
  app->Frames(60);
  EXPECT_GT(manager->GetCostTime(), paused + 0.9f);
}

TEST_F(CoreFormTest, RestartFromPauseGivesTheSamePuzzleAfresh) {
  ContinuePuzzle(ThreeOpen());
  Select(0, 0);
  Tap("Solver_" + std::to_string(kWrongAt00));
  app->Frames(90);
  Tap("pauseBtn");
  // One tap only asks; cancelling leaves the game as it was.
  Tap("RestartBtn");
  EXPECT_TRUE(Visible("RestartConfirmBtn"));
  EXPECT_FALSE(Visible("ResumeBtn"));
  EXPECT_EQ(CellAt(0, 0).playerAnswer, kWrongAt00);
  Tap("RestartCancelBtn");
  EXPECT_TRUE(pause->showing);
  EXPECT_TRUE(Visible("ResumeBtn"));
  EXPECT_FALSE(Visible("RestartConfirmBtn"));
  EXPECT_EQ(manager->GetErrorNum(), 1);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, kWrongAt00);
  Tap("RestartBtn");
  Tap("RestartConfirmBtn");
  EXPECT_FALSE(pause->Object().ActiveSelf());
  EXPECT_EQ(manager->GetErrorNum(), 0);
  EXPECT_LT(manager->GetCostTime(), 0.1f);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
  EXPECT_EQ(TextOf("scoreNum"), "错误 0/3");
  EXPECT_TRUE(manager->gameStart);
  EXPECT_FALSE(manager->gamePausing);
  Tap("pauseBtn");
  Tap("RestartBtn");
  Tap("ResumeBtn");  // hidden behind the question: not pressed
  EXPECT_TRUE(pause->showing);
  pause->Hide();
  Tap("pauseBtn");
  EXPECT_TRUE(Visible("ResumeBtn")) << "the dialog opens again without the question";
}

// No clock runs while a video plays, the hint's video as well as the second chance's.
TEST_F(CoreFormTest, TheClockStandsStillWhileAHintVideoPlays) {
  ContinuePuzzle(ThreeOpen());
  SetStored(sudoku::Constant::Core_TipCount, 0);
  Select(0, 0);
  Tap("tipBtn");
  ASSERT_TRUE(ads->HasPendingAd());
  const double before = manager->GetCostTime();
  app->Frames(120);
  EXPECT_EQ(manager->GetCostTime(), before);
  WatchVideo();
  ASSERT_FALSE(ads->HasPendingAd());
  EXPECT_EQ(manager->GetCostTime(), before);
  app->Frames(60);
  EXPECT_NEAR(manager->GetCostTime(), before + 1.0f, 0.05f);
}

// Switching mark-all off takes every mark away; 撤销 brings them back and the switch with them.
TEST_F(CoreFormTest, MarkAllSwitchedOffIsUndoneWithItsMarks) {
  ContinuePuzzle(ThreeOpen());
  Tap("markAllBtn");
  // Kept so that the undo can be checked to bring back exactly these marks, not just some.
  const int marks = CellAt(0, 0).newMarks;
  ASSERT_NE(marks, 0);
  Tap("markAllBtn");
  ASSERT_EQ(CellAt(0, 0).newMarks, 0);
  // One press restores both the marks and the switch, so they belong to a single history step.
  Tap("undoBtn");
  EXPECT_EQ(CellAt(0, 0).newMarks, marks);
  EXPECT_TRUE(manager->IsGameMarkingAll());
  EXPECT_TRUE(Visible("markAllGo"));
  EXPECT_FALSE(Visible("markAllAds"));
}

// The pad's counts follow every entry, the one that wins the game too (seen under the dialog).
TEST_F(CoreFormTest, ThePadCountsTheWinningEntry) {
  ContinuePuzzle(PuzzleWith(QuestionWithout({{6, 6}, {7, 7}})));
  const std::string last = std::to_string(SolutionAt(7, 7));
  Select(6, 6);
  Tap("Solver_" + std::to_string(SolutionAt(6, 6)));
  Select(7, 7);
  EXPECT_EQ(TextOf("Solver_" + last + "/leftNumber"), "1");
  Tap("Solver_" + last);
  app->Frames(20);  // the solved board's moment
  ASSERT_TRUE(finish->showing);
  app->Frames(2);
  EXPECT_EQ(TextOf("Solver_" + last + "/leftNumber"), "0");
}

}  // namespace
}  // namespace test
