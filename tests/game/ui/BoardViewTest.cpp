// The board view and the number pad, driven through the real widgets: cells are selected and
// pad keys pressed by name, and what the view draws is read back from its objects.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Style.h"
#include "engine/Text.h"
#include "game/session/SudokuManager.h"
#include "game/theme/Theme.h"
#include "game/ui/Borad.h"
#include "game/ui/Cell.h"
#include "game/ui/Solver.h"
#include "model/game/CellData.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "tests/game/ui/CoreScreenFixture.h"

namespace test {
namespace {

using sudoku::Cell;
using sudoku::Solver;

std::string CellName(int x, int y) {
  return "Cell_" + std::to_string(x) + "_" + std::to_string(y);
}

class BoardViewTest : public CoreScreenFixture {
 protected:
  Cell& ViewCell(int x, int y) { return *Named(CellName(x, y)).GetComponent<Cell>(); }
  Solver& Key(int n) { return *Named("Solver_" + std::to_string(n)).GetComponent<Solver>(); }
  bool Selected(int x, int y) { return ViewCell(x, y).selected->ActiveSelf(); }
  bool Related(int x, int y) { return ViewCell(x, y).related->ActiveSelf(); }
  bool Flashing(int x, int y) {
    engine::Animator* a = ViewCell(x, y).animator;
    return a->CurrentState() == "show" && a->IsPlaying();
  }
  void Press(int n) { Tap("Solver_" + std::to_string(n)); }
  bool KeyHidden(int n) {
    auto* group = Key(n).canvasGroup;
    return group->alpha == 0 && !group->blocksRaycasts;
  }
};

// The centre block, row y = 4 and column x = 4 are open except the given 5 at (4, 0), so the
// only digits refused at (4, 4) are that 5 and nothing else.
std::string OpenCentre() {
  std::vector<std::pair<int, int>> open;
  for (int i = 0; i < 9; ++i) {
    open.push_back({3 + i % 3, 3 + i / 3});
    open.push_back({i, 4});
    if (i != 0) open.push_back({4, i});
  }
  return PuzzleWith(QuestionWithout(open));
}

// Player digits and marks of all 81 cells.
std::string Entries(sudoku::PuzzleData& board) {
  std::string s;
  for (int i = 0; i < 81; ++i)
    s += std::to_string(board.GetCell(i)->playerAnswer) + ":" +
         std::to_string(board.GetCell(i)->newMarks) + " ";
  return s;
}

TEST_F(BoardViewTest, EveryViewCellShowsTheModelCellOfItsName) {
  ContinuePuzzle(OpenCentre());
  for (int i = 0; i < 9; ++i) {
    auto* block = Named("Block_" + std::to_string(i)).GetComponent<sudoku::Block>();
    for (int a = 0; a < 9; ++a) {
      Cell* cell = block->cells[a];
      EXPECT_EQ(cell->x, 3 * (i % 3) + a % 3) << i << " " << a;
      EXPECT_EQ(cell->y, 3 * (i / 3) + a / 3) << i << " " << a;
      EXPECT_EQ(cell->Object().Name(), CellName(cell->x, cell->y));
    }
  }
  // The drawn digits are the model's, cell by cell.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const auto& model = CellAt(x, y);
      std::string shown = ViewCell(x, y).number->GetText();
      EXPECT_EQ(shown, model.question ? std::to_string(model.question) : "") << x << "," << y;
    }
}

TEST_F(BoardViewTest, SelectingAnEmptyCellHighlightsItsRowColumnAndBlock) {
  ContinuePuzzle(OpenCentre());
  Select(4, 4);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      bool self = x == 4 && y == 4;
      bool peer = !self && (x == 4 || y == 4 || (x / 3 == 1 && y / 3 == 1));
      EXPECT_EQ(Selected(x, y), self) << x << "," << y;
      EXPECT_EQ(Related(x, y), peer) << x << "," << y;
    }
  EXPECT_TRUE(ViewCell(4, 4).outline->ActiveSelf());
}

TEST_F(BoardViewTest, SelectingADigitHighlightsEveryCellAndMarkShowingIt) {
  sudoku::PuzzleData board;
  ASSERT_TRUE(board.InitPuzzle(PuzzleWith(QuestionWithout({{7, 7}, {8, 8}, {0, 8}}))));
  ASSERT_NE(SolutionAt(8, 8), 5);
  board.GetCell(8, 8)->playerAnswer = 5;                // wrong
  board.GetCell(7, 7)->newMarks = (1 << 4) | (1 << 6);  // marks 5 and 7
  Continue(board);

  Select(4, 0);  // a given 5
  ASSERT_EQ(CellAt(4, 0).question, 5);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      bool five = CellAt(x, y).GetShowNum() == 5;
      EXPECT_EQ(Selected(x, y), five) << x << "," << y;
      // A 5 anywhere, in the selected cell's row too, is drawn as a same digit, not as related.
      if (five) {
        EXPECT_FALSE(Related(x, y)) << x << "," << y;
      }
    }
  EXPECT_TRUE(Selected(8, 8));  // the wrong player 5 too
  EXPECT_FALSE(ViewCell(8, 8).outline->ActiveSelf());
  EXPECT_TRUE(ViewCell(4, 0).outline->ActiveSelf());
  Cell& marked = ViewCell(7, 7);
  EXPECT_TRUE(marked.marks[4]->selected->ActiveSelf());   // mark 5
  EXPECT_FALSE(marked.marks[6]->selected->ActiveSelf());  // mark 7
  Select(0, 8);                                           // empty: no same-digit highlight anywhere
  EXPECT_FALSE(Selected(8, 8));
  EXPECT_FALSE(marked.marks[4]->selected->ActiveSelf());
}

TEST_F(BoardViewTest, APadDigitShownInTheGroupsFlashesThatCellAndChangesNothing) {
  ContinuePuzzle(OpenCentre());
  Select(4, 4);
  // The cells of equal x show the given 5 at (4, 0).
  std::string before = Entries(*manager->GetPuzzleData());
  Press(5);
  EXPECT_TRUE(Flashing(4, 0));
  EXPECT_FALSE(CellAt(4, 0).warning);  // the flag is consumed by the frame that draws it
  EXPECT_EQ(Entries(*manager->GetPuzzleData()), before);
  EXPECT_EQ(manager->GetErrorNum(), 0);
  EXPECT_EQ(sudoku::CommandManager::GetInstance()->Count(), 0u);
}

TEST_F(BoardViewTest, ThePadRefusesTheDigitTheCellHoldsAndAConflictingPencilMark) {
  ContinuePuzzle(OpenCentre());
  Select(3, 4);
  int right = SolutionAt(3, 4);  // 8, still missing at (4, 1), so its key stays
  Press(right);
  ASSERT_EQ(CellAt(3, 4).playerAnswer, right);
  std::size_t history = sudoku::CommandManager::GetInstance()->Count();
  Press(right);  // the digit it already holds
  EXPECT_TRUE(Flashing(3, 4));
  EXPECT_EQ(CellAt(3, 4).playerAnswer, right);
  EXPECT_EQ(sudoku::CommandManager::GetInstance()->Count(), history);

  app->Frames(30);  // the flash is over
  EXPECT_FALSE(Flashing(3, 4));
  Select(5, 5);
  Tap("markBtn");
  Press(right);  // shown at (3, 4), in the same block
  EXPECT_TRUE(Flashing(3, 4));
  EXPECT_EQ(CellAt(5, 5).newMarks, 0);
  int free = SolutionAt(5, 5);
  Press(free);
  EXPECT_EQ(CellAt(5, 5).newMarks, 1 << (free - 1));
  EXPECT_EQ(sudoku::CommandManager::GetInstance()->Count(), history + 1);
}

TEST_F(BoardViewTest, WrongPlayerDigitsAreRedAndTheRightOneBlue) {
  ContinuePuzzle(OpenCentre());
  Select(4, 4);
  int right = SolutionAt(4, 4);
  int wrong = right % 9 + 1 == 5 ? right % 9 + 2 : right % 9 + 1;
  Press(wrong);
  engine::Text* digit = ViewCell(4, 4).playerAnswer;
  EXPECT_EQ(digit->GetText(), std::to_string(wrong));
  EXPECT_EQ(engine::Style::GetInstance().Resolve(digit->color),
            engine::Color::FromBytes(255, 0, 0, 255));
  EXPECT_EQ(manager->GetErrorNum(), 1);
  Tap("clearBtn");
  Press(right);
  EXPECT_EQ(digit->GetText(), std::to_string(right));
  EXPECT_EQ(engine::Style::GetInstance().Resolve(digit->color),
            engine::Color::FromBytes(14, 99, 199, 255));
}

TEST_F(BoardViewTest, AUsedUpDigitHidesItsKeyUntilOneIsErased) {
  // Two open cells with different digits a and b; every other digit is shown nine times.
  ContinuePuzzle(PuzzleWith(QuestionWithout({{0, 0}, {4, 4}})));
  int a = SolutionAt(0, 0), b = SolutionAt(4, 4);
  ASSERT_NE(a, b);
  int other = 1;
  while (other == a || other == b) ++other;
  EXPECT_EQ(Key(a).leftNumber->GetText(), "1");
  EXPECT_FALSE(KeyHidden(a));
  EXPECT_EQ(Key(other).leftNumber->GetText(), "0");
  EXPECT_TRUE(KeyHidden(other));

  Select(0, 0);
  Press(a);
  EXPECT_FALSE(Key(a).canvasGroup->blocksRaycasts);  // at once, while it fades
  app->Frames(16);
  EXPECT_TRUE(KeyHidden(a));
  // A hidden key cannot be pressed: the tap goes through it.
  Select(4, 4);
  std::size_t history = sudoku::CommandManager::GetInstance()->Count();
  Press(a);
  EXPECT_EQ(sudoku::CommandManager::GetInstance()->Count(), history);
  // A wrong digit counts as placed: b entered wrongly would make ten, so the count drops below 0
  // only in theory; erasing the a brings its key back with the count 1.
  Select(0, 0);
  Tap("clearBtn");
  EXPECT_FALSE(KeyHidden(a));
  EXPECT_EQ(Key(a).leftNumber->GetText(), "1");
}

TEST_F(BoardViewTest, WrongDigitsCountAsPlacedAndACountBelowZeroStillHides) {
  sudoku::PuzzleData board;
  ASSERT_TRUE(board.InitPuzzle(PuzzleWith(QuestionWithout({{0, 0}, {4, 4}}))));
  int shown = SolutionAt(8, 8);               // a digit already on the board nine times
  board.GetCell(0, 0)->playerAnswer = shown;  // wrong: ten of them now
  Continue(board);
  EXPECT_EQ(Key(shown).leftNumber->GetText(), "-1");
  EXPECT_TRUE(KeyHidden(shown));
  EXPECT_EQ(Key(SolutionAt(0, 0)).leftNumber->GetText(), "1");
}

TEST_F(BoardViewTest, WithNoGameRunningThePadDoesNothing) {
  ContinuePuzzle(OpenCentre());
  Select(4, 4);
  manager->gameStart = false;
  Press(SolutionAt(4, 4));
  EXPECT_EQ(CellAt(4, 4).playerAnswer, 0);
  EXPECT_EQ(sudoku::CommandManager::GetInstance()->Count(), 0u);
}

TEST_F(BoardViewTest, InMarkingModeTheKeysShowTheSelectedCellsMarks) {
  ContinuePuzzle(OpenCentre());
  Select(4, 4);
  const auto& t = Key(1);
  EXPECT_EQ(t.bg->color, t.color_white);  // marking off: white keys, blue digits
  EXPECT_EQ(t.number->color, t.color_blue);
  Tap("markBtn");
  int n = SolutionAt(4, 4);
  Press(n);
  ASSERT_EQ(CellAt(4, 4).newMarks, 1 << (n - 1));
  for (int k = 1; k <= 9; ++k) {
    const Solver& key = Key(k);
    bool marked = k == n;
    EXPECT_EQ(key.bg->color, marked ? key.color_black : key.color_light_gray) << k;
    EXPECT_EQ(key.number->color, marked ? key.color_white : key.color_black) << k;
    EXPECT_EQ(key.leftNumber->color, marked ? key.color_white : key.color_black) << k;
  }
}

TEST_F(BoardViewTest, MarksShowInAnEmptyCellAndHideUnderADigit) {
  ContinuePuzzle(OpenCentre());
  Select(4, 4);
  Tap("markBtn");
  int n = SolutionAt(4, 4);
  Press(n);
  Cell& cell = ViewCell(4, 4);
  EXPECT_TRUE(cell.markTrans->ActiveSelf());
  EXPECT_FALSE(cell.number->Object().ActiveSelf());
  EXPECT_FALSE(cell.playerAnswer->Object().ActiveSelf());
  EXPECT_EQ(cell.marks[n - 1]->num->GetText(), std::to_string(n));
  EXPECT_EQ(cell.marks[n % 9]->num->GetText(), "");
  Tap("markBtn");
  Press(n);
  EXPECT_FALSE(cell.markTrans->ActiveSelf());
  EXPECT_TRUE(cell.playerAnswer->Object().ActiveSelf());
}

}  // namespace
}  // namespace test
