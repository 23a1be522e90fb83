// Desktop keys on the game screen press the same buttons as touches.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "game/data/PlayerManager.h"
#include "game/session/SudokuManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UICoreForm.h"
#include "model/game/CellData.h"
#include "tests/game/ui/CoreScreenFixture.h"

namespace test {
namespace {

class CoreKeyboardTest : public CoreScreenFixture {
 protected:
  void SetUp() override {
    CoreScreenFixture::SetUp();
    // Leaves (0, 0), (1, 0), (0, 3) and (8, 8) open, whose solutions are 1, 2, 2 and 8. The rest
    // of row 0 stays filled, so 1 and 2 are the only digits missing from it.
    ContinuePuzzle(PuzzleWith(QuestionWithout({{0, 0}, {1, 0}, {0, 3}, {8, 8}})));
  }
  std::pair<int, int> Selection() {
    // Dereferenced unchecked, so a game with a selected cell must be loaded.
    auto* cell = manager->GetSelectingCell();
    return {cell->x, cell->y};
  }
};

TEST_F(CoreKeyboardTest, ArrowsMoveTheSelectionAndStopAtTheEdges) {
  ASSERT_EQ(Selection(), (std::pair{0, 0}));
  Key("Right");
  Key("Right");
  Key("Down");
  EXPECT_EQ(Selection(), (std::pair{2, 1}));
  // From (2, 1) there is one row above and two columns to the left, so the second Up and the third
  // Left have nowhere to go.
  Key("Up");
  Key("Up");
  Key("Left");
  Key("Left");
  Key("Left");
  EXPECT_EQ(Selection(), (std::pair{0, 0}));
}

TEST_F(CoreKeyboardTest, DigitsEraseUndoAndPencilModeGoThroughTheButtons) {
  Key("1");
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 1);
  Key("Backspace");
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
  Key("Z", KMOD_LCTRL);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 1);
  Key("Z");  // without Ctrl: nothing
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 1);
  Key("Y", KMOD_LCTRL);  // redo: erased again
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
  Key("Z", KMOD_LCTRL);
  Key("Z", KMOD_LCTRL | KMOD_LSHIFT);  // redo too, not undo
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
  // The 0 above would also follow from a second undo, which takes back the placed digit. Getting 1
  // back here shows that the erase had been redone.
  Key("Z", KMOD_LCTRL);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 1);
  // Empties (0, 0) again, so that the pencil mark goes into a cell without an answer.
  Key("Delete");
  Key("N");
  EXPECT_TRUE(manager->IsGameMarking());
  EXPECT_TRUE(Visible("markGo"));
  Key("Keypad 1");
  EXPECT_TRUE(CellAt(0, 0).IsPlayerMarkSet(1));
  Key("4");  // shown in the row: refused like a tap
  EXPECT_FALSE(CellAt(0, 0).IsPlayerMarkSet(4));
}

TEST_F(CoreKeyboardTest, HHintsSpacePausesAndResumesEscapeGoesBack) {
  Key("Right");
  Key("H");
  EXPECT_EQ(CellAt(1, 0).playerAnswer, SolutionAt(1, 0));
  EXPECT_EQ(sudoku::PlayerManager::GetInstance()->GetTipCount(), 3);
  Key("Space");
  EXPECT_TRUE(pause->showing);
  EXPECT_TRUE(manager->gamePausing);
  Key("1");  // the board does not take keys under the dialog
  EXPECT_EQ(CellAt(1, 0).playerAnswer, SolutionAt(1, 0));
  Key("Space");
  EXPECT_FALSE(pause->showing);
  EXPECT_FALSE(manager->gamePausing);
  app->Frames(12);
  Key("Escape");
  EXPECT_EQ(core->canvasGroup->alpha, 0);
  Key("Left");  // a hidden screen takes no keys
  // The selection has room on its left, so a Left that got through would show up as (0, 0).
  EXPECT_EQ(Selection(), (std::pair{1, 0}));
}

TEST_F(CoreKeyboardTest, TheRestartQuestionTakesReturnAndEscape) {
  // Gives the restart something to wipe: the 1 must survive the cancelled question and be gone
  // after the confirmed one.
  Key("1");
  Key("Space");
  Tap("RestartBtn");
  ASSERT_TRUE(pause->IsConfirming());
  Key("Space");  // neither resumes nor restarts while the question stands
  EXPECT_TRUE(pause->IsConfirming());
  Key("Escape");
  EXPECT_FALSE(pause->IsConfirming());
  EXPECT_TRUE(pause->showing);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 1);
  Tap("RestartBtn");
  Key("Return");
  EXPECT_FALSE(pause->showing);
  EXPECT_FALSE(manager->gamePausing);
  EXPECT_EQ(CellAt(0, 0).playerAnswer, 0);
}

}  // namespace
}  // namespace test
