// The teaching hint in the whole scene: the card, what it points at, what each button costs.
#include <algorithm>
#include <bit>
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

class TeachingHintTest : public GameSceneTest {
 protected:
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
  void Enter(int x, int y, int digit) {
    Tap("Cell_" + std::to_string(x) + "_" + std::to_string(y));
    Tap("Solver_" + std::to_string(digit));
  }
  // Toggles a pencil mark as the player does: marking mode, the cell, the digit.
  void Mark(int x, int y, int digit) {
    Tap("markBtn");
    Tap("Cell_" + std::to_string(x) + "_" + std::to_string(y));
    Tap("Solver_" + std::to_string(digit));
    Tap("markBtn");
  }
  // Opens the card and goes on to its second level, where the pattern shows.
  nlohmann::json Pattern() {
    Tap("tipBtn");
    if (Tappable("hintMoreBtn")) Tap("hintMoreBtn");
    return Hint();
  }
  // Asks for hints and makes each placement by hand, until the card shows something else (at
  // its first level, so nothing of it is taught yet).
  nlohmann::json PlayPlacementsByHand() {
    for (int i = 0; i < 81; ++i) {
      Tap("tipBtn");
      nlohmann::json hint = Hint();
      if (hint.is_null() || hint["removes"].size() > 0 || hint["target"].is_null()) return hint;
      Tap("hintCloseBtn");
      Enter(hint["target"][0], hint["target"][1], hint["digit"]);
    }
    return nullptr;
  }
  // How many of the visible objects carry that name (the board's highlights).
  int Visible(const std::string& name) {
    int n = 0;
    const nlohmann::json dump = app->Dump();
    for (const auto& o : dump["objects"]) n += o["name"] == name;
    return n;
  }
  engine::Color TintAt(int x, int y) {
    engine::GameObject* tint = HintCard::GetInstance()->tints[9 * y + x];
    return tint->ActiveInHierarchy() ? tint->GetComponent<engine::Image>()->color
                                     : engine::Color::FromBytes(0, 0, 0, 0);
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

TEST_F(TeachingHintTest, ThreeLevelsNameTheStepThenShowItThenPlaceItForOneHint) {
  StartWith(kMiddle);
  Tap("Cell_0_0");
  const int tips = Tips();
  Tap("tipBtn");
  nlohmann::json hint = Hint();
  ASSERT_FALSE(hint.is_null());
  ASSERT_EQ(hint["technique"], "HiddenSingle");
  const int x = hint["target"][0], y = hint["target"][1], digit = hint["digit"];
  // The first level names the technique and the region, and no more.
  EXPECT_EQ(hint["level"], 1);
  const std::string text = hint["text"];
  EXPECT_NE(text.find("有一个排除法"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("第 ", 0), 0u) << text;
  EXPECT_EQ(text.find("填"), std::string::npos) << "no digit, no cell: " << text;
  EXPECT_EQ(Visible("hintTint"), 9) << "the region alone";
  EXPECT_EQ(Visible("hintPattern") + Visible("hintRemove"), 0);
  EXPECT_TRUE(Tappable("hintMoreBtn"));
  EXPECT_FALSE(Tappable("hintRevealBtn"));
  EXPECT_FALSE(Tappable("hintApplyBtn"));
  EXPECT_FALSE(Tappable("markBtn")) << "the card in the place of the tools and the pad";
  EXPECT_FALSE(SudokuManager::GetInstance()->IsGameMarking());
  EXPECT_EQ(Hint(), hint);

  // The second level shows what rules the other cells out; the target stays for the player.
  Tap("hintMoreBtn");
  nlohmann::json shown = Hint();
  EXPECT_EQ(shown["level"], 2);
  EXPECT_EQ(shown["target"], hint["target"]);
  EXPECT_GT(Visible("hintTint"), 9) << "the cells showing the digit too";
  EXPECT_LT(TintAt(x, y).a, 0.2f) << "the target only as part of its group";
  EXPECT_TRUE(Tappable("hintRevealBtn"));
  EXPECT_FALSE(Tappable("hintMoreBtn"));
  EXPECT_EQ(Tips(), tips);
  EXPECT_EQ(Board()->GetCell(x, y)->answer, digit);
  EXPECT_EQ(Board()->GetCell(x, y)->GetShowNum(), 0);

  // 知道了 is free and leaves the highlights until the player moves.
  Tap("hintCloseBtn");
  EXPECT_TRUE(Hint().is_null());
  EXPECT_GT(Visible("hintTint"), 9);
  Tap("Cell_0_0");
  EXPECT_GT(Visible("hintTint"), 9) << "choosing a cell is no move";
  EXPECT_EQ(Tips(), tips);

  Tap("tipBtn");
  EXPECT_EQ(Hint(), shown) << "nothing changed: the same step, at the level reached";
  Tap("hintRevealBtn");
  EXPECT_TRUE(Hint().is_null());
  EXPECT_EQ(Board()->GetCell(x, y)->playerAnswer, digit);
  EXPECT_EQ(Tips(), tips - 1);
  EXPECT_EQ(Visible("hintTint"), 0);
}

TEST_F(TeachingHintTest, AMoveClearsTheHighlightsTheCardLeft) {
  StartWith(kMiddle);
  nlohmann::json hint = Pattern();
  ASSERT_EQ(hint["technique"], "HiddenSingle");
  Tap("hintCloseBtn");
  ASSERT_GT(Visible("hintTint"), 0);
  Enter(hint["target"][0], hint["target"][1], hint["digit"]);
  EXPECT_EQ(Visible("hintTint"), 0);
  EXPECT_FALSE(HintCard::GetInstance()->BoardLit());

  // Or the player puts them away: the same hint asked for and closed again.
  Pattern();
  Tap("hintCloseBtn");
  ASSERT_GT(Visible("hintTint"), 0);
  Tap("tipBtn");
  EXPECT_EQ(Hint()["level"], 2);
  Tap("hintCloseBtn");
  EXPECT_EQ(Visible("hintTint"), 0);
  EXPECT_FALSE(HintCard::GetInstance()->BoardLit());
}

TEST_F(TeachingHintTest, AWrongDigitIsPointedOutBeforeAnyStep) {
  StartWith(kMiddle);
  Enter(8, 8, 1);  // the answer there is 4
  Tap("tipBtn");
  nlohmann::json hint = Hint();
  EXPECT_EQ(hint["technique"], "WrongDigit");
  EXPECT_EQ(hint["level"], 2) << "a mistake is shown at once";
  EXPECT_EQ(hint["target"], nlohmann::json::array({8, 8}));
  EXPECT_EQ(hint["text"], "这一格填错了");
}

TEST_F(TeachingHintTest, ARemovalIsAppliedAsOneUndoableCommandAndTheNextHintMovesOn) {
  StartWith(kMiddle);
  Tap("markAllBtn");
  nlohmann::json hint = PlayPlacementsByHand();
  ASSERT_FALSE(hint.is_null());
  ASSERT_EQ(hint["technique"], "LockedCandidates");
  Tap("hintMoreBtn");
  hint = Hint();
  EXPECT_EQ(Visible("hintRemove"), static_cast<int>(hint["removes"].size()));
  EXPECT_EQ(Visible("hintPattern"), static_cast<int>(hint["cells"].size()))
      << "the locked digit ringed in each cell of the pattern";
  EXPECT_TRUE(Tappable("hintApplyBtn"));
  EXPECT_FALSE(Tappable("hintRevealBtn"));
  const int x = hint["removes"][0][0], y = hint["removes"][0][1], d = hint["removes"][0][2];
  ASSERT_TRUE(Board()->GetCell(x, y)->IsPlayerMarkSet(d));
  const int tips = Tips();

  Tap("hintApplyBtn");
  EXPECT_FALSE(Board()->GetCell(x, y)->IsPlayerMarkSet(d));
  EXPECT_EQ(Tips(), tips);
  Tap("tipBtn");
  EXPECT_NE(Hint(), hint);
  Tap("hintCloseBtn");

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

TEST_F(TeachingHintTest, WhereSubsetsEndOnAMasterLineTheCardTeachesTheNextRung) {
  std::ifstream list(std::string(SUDOKU_SOURCE_DIR) + "/assets/Puzzle/master01.txt");
  std::string question;
  std::getline(list, question);
  std::string puzzle = SolverManager().SolveSudoku(question.substr(0, 81));
  StartWith(puzzle);
  // Bring the board to where singles, locked candidates and subsets stop, as a player
  // taking every step would.
  steps::Digits shown{}, solution{};
  for (int i = 0; i < 81; ++i) {
    shown[i] = puzzle[i] - '0';
    solution[i] = puzzle[82 + i] - '0';
  }
  for (const steps::Step& step : steps::Explain(shown, solution)) {
    if (static_cast<int>(step.technique) >= kTechniqueCount) break;
    if (step.kind == steps::Kind::Place)
      Board()->GetCell(step.target % 9, step.target / 9)->SetPlayerAnswer(step.digit);
  }
  bool beyond = false;
  for (int i = 0; i < 60 && !beyond; ++i) {
    nlohmann::json hint = Pattern();
    ASSERT_FALSE(hint.is_null());
    ASSERT_NE(hint["technique"], "Stuck");
    const std::string id = hint["technique"];
    for (int t = kTechniqueCount; t < kLadderSize; ++t)
      beyond |= id == TechniqueId(static_cast<Technique>(t));
    Tap("hintCloseBtn");  // a removal shown counts as known
  }
  EXPECT_TRUE(beyond) << "no step beyond subsets was taught";
}

steps::Digits ShownDigits(PuzzleData& board) {
  steps::Digits shown{};
  for (int i = 0; i < 81; ++i) shown[i] = board.GetCell(i)->GetShowNum();
  return shown;
}

steps::Digits Solution(PuzzleData& board) {
  steps::Digits solution{};
  for (int i = 0; i < 81; ++i) solution[i] = board.GetCell(i)->answer;
  return solution;
}

TEST_F(TeachingHintTest, AStruckSolutionMarkIsToldAfterWrongDigitsAndCanBePutBack) {
  StartWith(kMiddle);
  Tap("markAllBtn");
  ASSERT_TRUE(Board()->GetCell(0, 0)->IsPlayerMarkSet(6));
  Mark(0, 0, 6);   // the answer there
  Enter(8, 8, 1);  // a wrong digit (the answer is 4)
  Tap("tipBtn");
  EXPECT_EQ(Hint()["technique"], "WrongDigit");
  Tap("hintCloseBtn");
  Tap("undoBtn");

  const int tips = Tips();
  Tap("tipBtn");
  nlohmann::json hint = Hint();
  EXPECT_EQ(hint["technique"], "StruckDigit");
  EXPECT_EQ(hint["target"], nlohmann::json::array({0, 0}));
  EXPECT_EQ(hint["level"], 2);
  const std::string text = hint["text"];
  EXPECT_EQ(text.find('6'), std::string::npos) << "the card does not give the answer: " << text;
  EXPECT_TRUE(Tappable("hintApplyBtn"));
  Tap("hintApplyBtn");
  EXPECT_TRUE(Board()->GetCell(0, 0)->IsPlayerMarkSet(6));
  EXPECT_EQ(Tips(), tips);
  Tap("tipBtn");
  EXPECT_NE(Hint()["technique"], "StruckDigit");
}

TEST_F(TeachingHintTest, RemovalsThePlayerMadeAreNotTaughtAgainAndTheirSinglesAreFound) {
  StartWith(kMiddle);
  Tap("markAllBtn");
  nlohmann::json hint = PlayPlacementsByHand();
  ASSERT_EQ(hint["technique"], "LockedCandidates");
  ASSERT_EQ(hint["level"], 1);
  Tap("hintCloseBtn");  // only named: nothing taught
  ASSERT_EQ(steps::FindNextStep(ShownDigits(*Board()), Solution(*Board()), {}).kind,
            steps::Kind::Remove)
      << "the digits alone place nothing here";
  // The player strikes the marks themselves.
  for (const auto& r : hint["removes"]) Mark(r[0], r[1], r[2]);
  for (int i = 0; i < 20; ++i) {
    nlohmann::json next = Pattern();
    ASSERT_FALSE(next.is_null());
    EXPECT_NE(next["removes"], hint["removes"]);
    for (const auto& r : next["removes"])
      EXPECT_TRUE(Board()->GetCell(r[0], r[1])->IsPlayerMarkSet(r[2])) << r << " is struck already";
    EXPECT_TRUE(next["earlier"].empty()) << "the board shows every removal the step needs";
    Tap("hintCloseBtn");
    if (next["target"].is_null()) {
      for (const auto& r : next["removes"]) Mark(r[0], r[1], r[2]);
      continue;
    }
    EXPECT_NE(next["technique"], "WrongDigit");
    break;
  }
}

TEST_F(TeachingHintTest, MarksShowingASingleGiveThatPlacement) {
  StartWith(kMiddle);
  Tap("markAllBtn");
  ASSERT_EQ(PlayPlacementsByHand()["technique"], "LockedCandidates");
  Tap("hintCloseBtn");
  // A cell left to its answer by the player's own marks, in a grid the digits alone place nothing
  // in.
  int x = -1, y = -1;
  for (int i = 0; i < 81 && x < 0; ++i) {
    CellData* cell = Board()->GetCell(i);
    if (cell->GetShowNum() == 0 && std::popcount(static_cast<unsigned>(cell->newMarks)) >= 3) {
      x = i % 9;
      y = i / 9;
    }
  }
  ASSERT_GE(x, 0);
  CellData* cell = Board()->GetCell(x, y);
  for (int d = 1; d <= 9; ++d) {
    if (d != cell->answer && cell->IsPlayerMarkSet(d)) Mark(x, y, d);
  }
  ASSERT_EQ(cell->newMarks, 1 << (cell->answer - 1));
  ASSERT_NE(steps::FindNextStep(ShownDigits(*Board()), Solution(*Board()), {}).kind,
            steps::Kind::Place)
      << "the digits alone place nothing here";
  nlohmann::json hint = Pattern();
  ASSERT_FALSE(hint["target"].is_null()) << hint;
  const int tx = hint["target"][0], ty = hint["target"][1];
  if (hint["technique"] == "NakedSingle") {
    EXPECT_EQ(hint["target"], nlohmann::json::array({x, y}));
  } else {
    // Another digit struck from the cell leaves a single in one of its groups.
    EXPECT_EQ(hint["technique"], "HiddenSingle");
    EXPECT_TRUE(tx == x || ty == y || (tx / 3 == x / 3 && ty / 3 == y / 3)) << hint;
  }
  EXPECT_EQ(hint["digit"], Board()->GetCell(tx, ty)->answer);
}

TEST_F(TeachingHintTest, AStepOnAnEarlierRemovalSaysSoAndShowsIt) {
  StartWith(kMiddle);  // no marks: the player reads the digits only
  std::vector<nlohmann::json> taught;
  bool said = false;
  for (int i = 0; i < 120 && !said; ++i) {
    nlohmann::json hint = Pattern();
    ASSERT_FALSE(hint.is_null());
    ASSERT_NE(hint["technique"], "Stuck");
    if (hint["target"].is_null()) {
      for (const auto& r : hint["removes"]) taught.push_back(r);
      Tap("hintCloseBtn");  // shown, so known from now on
      continue;
    }
    if (!hint["earlier"].empty()) {
      said = true;
      const std::string text = hint["text"];
      EXPECT_NE(text.find("前面删去"), std::string::npos) << text;
      EXPECT_EQ(Visible("hintEarlier"), static_cast<int>(hint["earlier"].size()));
      for (const auto& r : hint["earlier"])
        EXPECT_NE(std::find(taught.begin(), taught.end(), r), taught.end()) << r;
    }
    Tap("hintCloseBtn");
    Enter(hint["target"][0], hint["target"][1], hint["digit"]);
  }
  EXPECT_TRUE(said) << "a placement that needs a taught removal";
}

}  // namespace
}  // namespace scene_test
