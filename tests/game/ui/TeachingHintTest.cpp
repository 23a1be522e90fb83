// The teaching hint in the whole scene: the card, what it points at, what each button costs.
#include <fstream>
#include <string>

#include "game/ui/HintCard.h"
#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

// A Middle puzzle whose sixth step is a removal (block 4's 9s lie in column 2).
const std::string kMiddle =
    "000000400900008300103700006005000000000000902008300000040013007071684000300207800,"
    "657132489924568371183749526235491768416875932798326145842913657571684293369257814";

// Plays on known puzzles and reads the open hint card from the JSON dump, where the hint is null
// while no card is open.
class TeachingHintTest : public GameSceneTest {
 protected:
  // The puzzle is 81 digits, a separator and the 81 digits of the solution. The switch is set
  // after the launch and before the game starts; passing false leaves it at its default rather
  // than turning it off.
  void StartWith(const std::string& puzzle, bool teaching = true) {
    Launch();
    if (teaching) PlayerManager::GetInstance()->SetIsOpen("teachHints", true);
    script.onDemand = {puzzle};
    Tap("NewGameButton", 20);
    Tap("Level_Middle");
    FinishLoading();
    Frames(20);
  }
  nlohmann::json Hint() { return Dump()["hint"]; }
  int Tips() { return PlayerManager::GetInstance()->GetTipCount(); }
  // The cell is tapped first because the pad's digit goes to the selected cell. x is the column
  // and y the row.
  void Enter(int x, int y, int digit) {
    Tap("Cell_" + std::to_string(x) + "_" + std::to_string(y));
    Tap("Solver_" + std::to_string(digit));
  }
  // Asks for hints and makes each placement by hand, until the card shows something else.
  nlohmann::json PlayPlacementsByHand() {
    // Each full pass fills one cell, so 81 passes are enough for a whole board.
    for (int i = 0; i < 81; ++i) {
      Tap("tipBtn");
      nlohmann::json hint = Hint();
      // Null is tested first, as the fields can only be read from a card. On this return the card
      // is still open, so the caller can press its buttons.
      if (hint.is_null() || hint["removes"].size() > 0 || hint["target"].is_null()) return hint;
      // The card covers the pad, so it has to go before the digit can be tapped. Closing it costs
      // no hint.
      Tap("hintCloseBtn");
      Enter(hint["target"][0], hint["target"][1], hint["digit"]);
    }
    return nullptr;
  }
};

TEST_F(TeachingHintTest, OffByDefaultTheHintFillsTheSelectedCellAsBefore) {
  StartWith(kMiddle, false);
  Tap("Cell_0_0");
  const int tips = Tips();
  Tap("tipBtn");
  EXPECT_TRUE(Hint().is_null());
  // 6 is the first digit of the solution half of kMiddle.
  EXPECT_EQ(Board()->GetCell(0, 0)->playerAnswer, 6);
  EXPECT_EQ(Tips(), tips - 1);
}

TEST_F(TeachingHintTest, TheCardNamesTheStepKnowingItIsFreeAndTheAnswerCostsOneHint) {
  StartWith(kMiddle);
  Tap("Cell_0_0");
  const int tips = Tips();
  Tap("tipBtn");
  nlohmann::json hint = Hint();
  ASSERT_FALSE(hint.is_null());
  EXPECT_EQ(hint["technique"], "HiddenSingle");
  EXPECT_TRUE(Tappable("hintRevealBtn"));
  EXPECT_FALSE(Tappable("hintApplyBtn"));
  Tap("markBtn");  // lands on the card, which covers the tools and the pad
  EXPECT_FALSE(SudokuManager::GetInstance()->IsGameMarking());
  EXPECT_EQ(Hint(), hint);
  // The target is column, then row. The digit must match the stored answer while the cell still
  // shows 0, as explaining a step fills nothing in.
  const int x = hint["target"][0], y = hint["target"][1], digit = hint["digit"];
  EXPECT_EQ(Board()->GetCell(x, y)->answer, digit);
  EXPECT_EQ(Board()->GetCell(x, y)->GetShowNum(), 0);

  Tap("hintCloseBtn");
  EXPECT_TRUE(Hint().is_null());
  EXPECT_EQ(Tips(), tips);
  EXPECT_EQ(Board()->GetCell(x, y)->GetShowNum(), 0);

  Tap("tipBtn");
  EXPECT_EQ(Hint(), hint) << "nothing changed, so the same step";
  Tap("hintRevealBtn");
  EXPECT_TRUE(Hint().is_null());
  EXPECT_EQ(Board()->GetCell(x, y)->playerAnswer, digit);
  EXPECT_EQ(Tips(), tips - 1);
}

// On the untouched board the first hint is a HiddenSingle, so this shows that a wrong digit takes
// precedence over a step.
TEST_F(TeachingHintTest, AWrongDigitIsPointedOutBeforeAnyStep) {
  StartWith(kMiddle);
  Enter(8, 8, 1);  // the answer there is 4
  Tap("tipBtn");
  nlohmann::json hint = Hint();
  EXPECT_EQ(hint["technique"], "WrongDigit");
  EXPECT_EQ(hint["target"], nlohmann::json::array({8, 8}));
  EXPECT_EQ(hint["text"], "这一格填错了");
}

TEST_F(TeachingHintTest, ARemovalIsAppliedAsOneUndoableCommandAndTheNextHintMovesOn) {
  StartWith(kMiddle);
  // Fills in the candidate marks, so that the removal has a mark to clear and its effect can be
  // seen.
  Tap("markAllBtn");
  nlohmann::json hint = PlayPlacementsByHand();
  ASSERT_FALSE(hint.is_null());
  ASSERT_EQ(hint["technique"], "LockedCandidates");
  EXPECT_TRUE(Tappable("hintApplyBtn"));
  EXPECT_FALSE(Tappable("hintRevealBtn"));
  // Each removal is a column, a row and a digit.
  const int x = hint["removes"][0][0], y = hint["removes"][0][1], d = hint["removes"][0][2];
  ASSERT_TRUE(Board()->GetCell(x, y)->IsPlayerMarkSet(d));
  const int tips = Tips();

  Tap("hintApplyBtn");
  EXPECT_FALSE(Board()->GetCell(x, y)->IsPlayerMarkSet(d));
  // Applying a removal is free, unlike revealing a digit.
  EXPECT_EQ(Tips(), tips);
  Tap("tipBtn");
  EXPECT_NE(Hint(), hint);
  Tap("hintCloseBtn");

  // One undo must bring the mark back: the hint looked at in between is no command of its own.
  Tap("undoBtn");
  EXPECT_TRUE(Board()->GetCell(x, y)->IsPlayerMarkSet(d));
}

TEST_F(TeachingHintTest, TheCardClosesWhenTheBoardChangesUnderIt) {
  StartWith(kMiddle);
  Tap("Cell_0_0");
  Tap("tipBtn");
  ASSERT_FALSE(Hint().is_null());
  Key("6", 2);  // the keyboard still reaches the board
  EXPECT_TRUE(Hint().is_null());
  // The card's object stays in the scene and is only deactivated.
  EXPECT_FALSE(Find("HintCard")->ActiveSelf());

  Tap("tipBtn");
  ASSERT_FALSE(Hint().is_null());
  // The pause button can be tapped with the card open, unlike the tools and the pad.
  Tap("pauseBtn");
  EXPECT_TRUE(Hint().is_null()) << "the paused board shows nothing, the card neither";
}

TEST_F(TeachingHintTest, WhenTheTechniquesAreStuckTheCardOffersThePlainHint) {
  std::ifstream list(std::string(SUDOKU_SOURCE_DIR) + "/assets/Puzzle/master01.txt");
  std::string question;
  std::getline(list, question);
  // Only the first 81 characters of the line are the question. The result has the same form as
  // kMiddle, so the solution starts at index 82.
  std::string puzzle = SolverManager().SolveSudoku(question.substr(0, 81));
  StartWith(puzzle);
  // Bring the board to where the techniques stop, as a player taking every step would.
  steps::Digits shown{}, solution{};
  for (int i = 0; i < 81; ++i) {
    shown[i] = puzzle[i] - '0';
    solution[i] = puzzle[82 + i] - '0';
  }
  for (const steps::Step& step : steps::Explain(shown, solution)) {
    // Placements are written straight to the cells: index 40 is column 40 % 9 = 4 and row 40 / 9 =
    // 4. Removals are left for the card to explain in the loop below.
    if (step.kind == steps::Kind::Place)
      Board()->GetCell(step.target % 9, step.target / 9)->SetPlayerAnswer(step.digit);
  }
  nlohmann::json hint;
  // The cap of 100 makes a hint that never gets stuck fail the check below instead of looping
  // forever.
  for (int i = 0; i < 100; ++i) {
    Tap("tipBtn");
    hint = Hint();
    // Leaves the loop with the card open, since its reveal button is needed next.
    if (hint["technique"] == "Stuck") break;
    Tap("hintCloseBtn");  // a removal explained counts as known
  }
  ASSERT_EQ(hint["technique"], "Stuck");
  EXPECT_TRUE(hint["target"].is_null());
  CellData* selected = SudokuManager::GetInstance()->GetSelectingCell();
  ASSERT_NE(selected, nullptr);
  // The card names no target, so the reveal fills the selected cell, which therefore has to be
  // empty beforehand.
  ASSERT_EQ(selected->GetShowNum(), 0);
  const int tips = Tips();
  Tap("hintRevealBtn");
  EXPECT_EQ(selected->playerAnswer, selected->answer);
  EXPECT_EQ(Tips(), tips - 1);
}

}  // namespace
}  // namespace scene_test
