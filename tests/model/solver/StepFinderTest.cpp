/*
 * Drives the step finder over generated, shipped and hand-made grids and judges each step against
 * rules worked out again here. A walk keeps two pieces of state, the shown digits and a mask of
 * candidates ruled out so far, and asks the finder for one step at a time. Each step is checked on
 * the grid as it stood and only then applied, so the next step is judged on the result. Simpler
 * techniques are checked in this code, the others go to the separate checker. The remaining tests
 * pin the handling of wrong digits and player's marks, the sentences, and the tally made while
 * grading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/services/LogHelper.h"
#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"
#include "tests/model/solver/StepCheck.h"

namespace sudoku::steps {
namespace {

// Reads the first 81 characters only, so a longer string may be passed, but a shorter one must not
// be. '0' becomes 0, which stands for an empty cell.
Digits ToDigits(std::string_view text) {
  Digits digits{};
  for (int i = 0; i < 81; ++i) digits[i] = text[i] - '0';
  return digits;
}

// The peers and groups, worked out here without the finder's own tables.
bool Within(int cell, House house, int index) {
  int row = cell / 9, col = cell % 9;
  switch (house) {
    case House::Row:
      return row == index;
    case House::Column:
      return col == index;
    case House::Block:
      // Blocks count from 0, left to right and then down: cell 40 is row 4, column 4, giving 3 + 1
      // = block 4, the centre.
      return (row / 3) * 3 + col / 3 == index;
    case House::None:
      break;
  }
  return false;
}

std::vector<int> HouseCells(House house, int index) {
  std::vector<int> cells;
  for (int c = 0; c < 81; ++c) {
    if (Within(c, house, index)) cells.push_back(c);
  }
  return cells;
}

// A digit is a candidate when the cell is empty, no earlier step ruled it out, and no peer shows
// it. The scan also meets the cell itself, which is harmless because an empty cell holds 0 and
// digits start at 1.
bool Allowed(const Digits& shown, const Masks& ruledOut, int cell, int digit) {
  if (shown[cell] != 0 || (ruledOut[cell] >> (digit - 1) & 1)) return false;
  int row = cell / 9, col = cell % 9;
  for (int c = 0; c < 81; ++c) {
    int r = c / 9, k = c % 9;
    bool peer = r == row || k == col || (r / 3 == row / 3 && k / 3 == col / 3);
    if (peer && shown[c] == digit) return false;
  }
  return true;
}

// Checks one step against the grid as it stood, then applies it.
void CheckAndApply(const Step& step, Digits& shown, Masks& ruledOut, const Digits& solution) {
  SCOPED_TRACE(Describe(step));
  // Techniques numbered from kTechniqueCount upwards are left to the separate checker. It works on
  // a copy of the state, so the applied result has to be copied back for the walk to advance.
  if (static_cast<int>(step.technique) >= kTechniqueCount) {
    check::Grid grid{shown, ruledOut, solution};
    ASSERT_EQ(check::Check(step, grid), "") << TechniqueId(step.technique);
    check::Apply(step, grid);
    shown = grid.shown;
    ruledOut = grid.ruledOut;
    return;
  }
  if (step.kind == Kind::Place) {
    ASSERT_EQ(shown[step.target], 0);
    ASSERT_EQ(step.digit, solution[step.target]);
    for (int c : step.cells) EXPECT_NE(shown[c], 0) << "a placement rests on shown digits";
    std::vector<int> house = HouseCells(step.house, step.houseIndex);
    switch (step.technique) {
      case Technique::FullHouse:
        for (int c : house) EXPECT_TRUE(c == step.target || shown[c] != 0);
        break;
      case Technique::HiddenSingle:
        ASSERT_TRUE(Within(step.target, step.house, step.houseIndex));
        // The target is the only cell of the house that may still take the digit; one other cell
        // allowing it would break the pattern.
        for (int c : house) {
          if (c != step.target) {
            EXPECT_FALSE(Allowed(shown, ruledOut, c, step.digit)) << c;
          }
        }
        break;
      case Technique::NakedSingle:
        // The comparison works both ways: the step's digit must still be allowed and the other
        // eight must not be.
        for (int d = 1; d <= 9; ++d) {
          EXPECT_EQ(Allowed(shown, ruledOut, step.target, d), d == step.digit) << d;
        }
        break;
      default:
        ADD_FAILURE() << "a placement by a removal technique";
    }
    shown[step.target] = step.digit;
    return;
  }
  ASSERT_EQ(step.kind, Kind::Remove);
  ASSERT_FALSE(step.removes.empty());
  // A removal must take away a candidate that is still present and is not the solution's, so each
  // one makes progress and keeps the puzzle solvable.
  for (const Removal& r : step.removes) {
    EXPECT_NE(r.digit, solution[r.cell]) << "removes the solution of " << r.cell;
    EXPECT_TRUE(Allowed(shown, ruledOut, r.cell, r.digit)) << "removes what is not there";
  }
  auto listed = [&](int c) {
    return std::find(step.cells.begin(), step.cells.end(), c) != step.cells.end();
  };
  std::vector<int> house = HouseCells(step.house, step.houseIndex);
  if (step.technique == Technique::LockedCandidates) {
    // Cells of the first house that still allow the digit must all lie in the second house too.
    // The digit therefore falls in the overlap, which is why it can go from the rest of the second
    // house and from nowhere else.
    for (int c : house) {
      if (Allowed(shown, ruledOut, c, step.digit)) {
        EXPECT_TRUE(Within(c, step.other, step.otherIndex)) << "the digit is not locked";
      }
    }
    for (const Removal& r : step.removes) {
      EXPECT_TRUE(Within(r.cell, step.other, step.otherIndex));
      EXPECT_FALSE(Within(r.cell, step.house, step.houseIndex));
      EXPECT_EQ(r.digit, step.digit);
    }
  } else {
    bool naked = step.technique == Technique::NakedPair ||
                 step.technique == Technique::NakedTriple ||
                 step.technique == Technique::NakedQuadruple;
    // A subset needs as many cells as digits: two digits for two cells, three for three. Without
    // that equality neither argument below would hold.
    ASSERT_EQ(step.cells.size(), step.digits.size());
    auto inSubset = [&](int d) {
      return std::find(step.digits.begin(), step.digits.end(), d) != step.digits.end();
    };
    for (int c : step.cells) ASSERT_TRUE(Within(c, step.house, step.houseIndex));
    // A naked subset's cells allow nothing but its digits, so those digits leave other cells. A
    // hidden subset is the reverse: its digits fit only in the listed cells, so other digits leave
    // those cells.
    if (naked) {
      for (int c : step.cells) {
        for (int d = 1; d <= 9; ++d) {
          if (Allowed(shown, ruledOut, c, d)) {
            EXPECT_TRUE(inSubset(d));
          }
        }
      }
      for (const Removal& r : step.removes) EXPECT_TRUE(!listed(r.cell) && inSubset(r.digit));
    } else {
      for (int c : house) {
        for (int d : step.digits) {
          if (Allowed(shown, ruledOut, c, d)) {
            EXPECT_TRUE(listed(c)) << "digit " << d;
          }
        }
      }
      for (const Removal& r : step.removes) EXPECT_TRUE(listed(r.cell) && !inSubset(r.digit));
    }
  }
  // Marked only after the checks, which must see the grid before the step. Digit 4 sets bit 3,
  // value 8.
  for (const Removal& r : step.removes) ruledOut[r.cell] |= 1 << (r.digit - 1);
}

// Walks a puzzle step by step the way the hint would, checking every step.
Kind WalkAndCheck(const std::string& puzzle) {
  // The string holds 81 givens, one separator and then the solution, which therefore starts at
  // index 82.
  Digits shown = ToDigits(puzzle), solution = ToDigits(puzzle.substr(82));
  Masks ruledOut{};
  // At most 81 placements and 81 × 9 = 729 candidate removals are possible, so a walk that
  // progresses at each step ends within this bound.
  for (int guard = 0; guard < 81 + 729; ++guard) {
    Step step = FindNextStep(shown, solution, ruledOut);
    if (step.kind != Kind::Place && step.kind != Kind::Remove) return step.kind;
    CheckAndApply(step, shown, ruledOut, solution);
    // A fatal assertion returns only from CheckAndApply, so the walk has to stop itself here or it
    // would go on from a step that was not applied.
    if (testing::Test::HasFatalFailure()) return Kind::Wrong;
  }
  ADD_FAILURE() << "the walk did not end";
  return Kind::Wrong;
}

TEST(StepFinderTest, EveryStepOfGeneratedPuzzlesHoldsOnTheGridAsItStood) {
  LogHelper::IsShowSolverLog = false;
  PuzzleCreate2::Seed(77);
  PuzzleManager manager;
  for (GameLevel level : {GameLevel::Easy, GameLevel::Middle, GameLevel::Hard}) {
    // An empty result is retried and not counted, so each level contributes twelve walked puzzles.
    for (int made = 0; made < 12;) {
      std::string puzzle = manager.LoadPuzzle(level, GameType::Main);
      if (puzzle.empty()) continue;
      ++made;
      SCOPED_TRACE(puzzle);
      EXPECT_EQ(WalkAndCheck(puzzle), Kind::Solved);
      if (HasFailure()) return;
    }
  }
}

TEST(StepFinderTest, ShippedMasterLinesEndSolvedWithoutAFalseStep) {
  std::ifstream list(std::string(SUDOKU_SOURCE_DIR) + "/assets/Puzzle/master01.txt");
  SolverManager solver;
  std::string line;
  for (int i = 0; i < 20 && std::getline(list, line); ++i) {
    std::string puzzle = solver.SolveSudoku(line.substr(0, 81));
    ASSERT_FALSE(puzzle.empty());
    SCOPED_TRACE(puzzle);
    EXPECT_EQ(WalkAndCheck(puzzle), Kind::Solved);
  }
}

const std::string kPuzzle =
    "050000629072000080000000000007400050060380000000010200608900371300000400000002000";

std::string Solved(const std::string& question) {
  return SolverManager().SolveSudoku(question).substr(82);
}

TEST(StepFinderTest, AWrongDigitIsToldBeforeAnythingElse) {
  Digits solution = ToDigits(Solved(kPuzzle));
  Digits shown = ToDigits(kPuzzle);
  int empty = static_cast<int>(kPuzzle.rfind('0'));
  // Gives a different digit that stays within 1 to 9: 4 becomes 5 and 9 becomes 1.
  shown[empty] = solution[empty] % 9 + 1;
  Step step = FindNextStep(shown, solution, Masks{});
  EXPECT_EQ(step.kind, Kind::Wrong);
  EXPECT_EQ(step.target, empty);
  EXPECT_EQ(Describe(step), "这一格填错了");
}

TEST(StepFinderTest, ThePlayersMarksAreTheCandidates) {
  Digits solution = ToDigits(Solved(kPuzzle));
  Digits shown = ToDigits(kPuzzle);
  Masks plain = CandidatesOf(shown);
  // A marked cell that lacks its solution digit is told before any step.
  int empty = static_cast<int>(kPuzzle.find('0'));
  Masks marks{};
  // Cell 0 could take 1, 4 or 8, so striking its solution leaves two marks. The mask must not
  // become zero, since that means a cell without marks.
  marks[empty] = static_cast<std::uint16_t>(plain[empty] & ~(1 << (solution[empty] - 1)));
  Step struck = FindNextStep(shown, solution, Masks{}, marks);
  EXPECT_EQ(struck.kind, Kind::Struck);
  EXPECT_EQ(struck.target, empty);
  EXPECT_EQ(struck.digit, solution[empty]);
  // A removal the player already made is not taught again, and the next one says it
  // rests on what the marks took away when it does.
  Masks ruledOut{};
  bool removal = false;
  // Placements are replayed until the first removal, so the marks below are built on the grid
  // where that removal applies.
  for (const Step& step : Explain(shown, solution)) {
    if (step.kind == Kind::Place) shown[step.target] = step.digit;
    if (step.kind != Kind::Remove) continue;
    Masks theirs{};
    for (const Removal& r : step.removes) {
      Masks now = CandidatesOf(shown);
      // The first removal in a cell starts from its full candidates and later ones from the mask
      // already cut. With 2, 4 and 7 losing 4 and then 7, the mask goes to 2 and 7, then to 2
      // alone.
      theirs[r.cell] = static_cast<std::uint16_t>((theirs[r.cell] ? theirs[r.cell] : now[r.cell]) &
                                                  ~(1 << (r.digit - 1)));
    }
    Step next = FindNextStep(shown, solution, ruledOut, theirs);
    ASSERT_TRUE(next.kind == Kind::Place || next.kind == Kind::Remove) << Describe(next);
    for (const Removal& r : next.removes) {
      EXPECT_FALSE(std::find(step.removes.begin(), step.removes.end(), r) != step.removes.end())
          << "taught again: " << r.cell << " " << r.digit;
    }
    for (const Removal& r : next.restsOn) EXPECT_FALSE(theirs[r.cell] >> (r.digit - 1) & 1);
    removal = true;
    break;
  }
  // Fails if no removal was reached, because the checks inside the loop would then never have run.
  EXPECT_TRUE(removal) << "the puzzle needs no removal";
}

TEST(StepFinderTest, AFilledGridIsSolved) {
  Digits solution = ToDigits(Solved(kPuzzle));
  EXPECT_EQ(FindNextStep(solution, solution, Masks{}).kind, Kind::Solved);
}

TEST(StepFinderTest, SentencesNameTheGroupAndTheDigit) {
  Step naked;
  naked.kind = Kind::Place;
  naked.technique = Technique::NakedSingle;
  naked.digit = 7;
  Step hidden = naked;
  hidden.technique = Technique::HiddenSingle;
  hidden.house = House::Block;
  // House indices count from 0 while the sentences count from 1, so block 4 here is read out as
  // the fifth.
  hidden.houseIndex = 4;
  hidden.digit = 3;
  Step pointing;
  pointing.kind = Kind::Remove;
  pointing.technique = Technique::LockedCandidates;
  pointing.house = House::Block;
  pointing.houseIndex = 1;
  pointing.other = House::Row;
  pointing.otherIndex = 2;
  pointing.digit = 4;
  Step pair;
  pair.kind = Kind::Remove;
  pair.technique = Technique::HiddenPair;
  pair.house = House::Column;
  pair.houseIndex = 0;
  pair.digits = {2, 6};
  pair.cells = {0, 9};
  const std::pair<Step, std::string> cases[] = {
      {naked, "唯一余数：这一格只剩 7 可以填"},
      {hidden, "排除法：第 5 宫里只有这一格能填 3"},
      {pointing, "区块排除：第 2 宫的 4 都在第 3 行，第 3 行其他格不能填 4"},
      {pair, "隐性数对：第 1 列的 2、6 只能填在这两格，这两格不能填其他数"},
  };
  for (const auto& [step, text] : cases) EXPECT_EQ(Describe(step), text);
}

TEST(GraderTallyTest, TalliesTheStepsWithoutChangingTheGrade) {
  LogHelper::IsShowSolverLog = false;
  PuzzleCreate2::Seed(5);
  PuzzleManager manager;
  for (int i = 0; i < 40; ++i) {
    // Cycles through the easy number and 8 and 16 below it, so the two gradings are compared on
    // more than one setting.
    std::string puzzle = PuzzleCreate2::Create(manager.GetNum(GameLevel::Easy) - (i % 3) * 8);
    int open = 0, openTallied = 0;
    TechniqueUses uses{};
    GameLevel plain = manager.GetPuzzleLevel(puzzle, open);
    EXPECT_EQ(manager.GetPuzzleLevel(puzzle, openTallied, &uses), plain);
    EXPECT_EQ(openTallied, open);
    if (plain == GameLevel::Easy) {
      // Singles place one digit each, and an easy puzzle needs nothing else.
      int empty = static_cast<int>(std::count(puzzle.begin(), puzzle.begin() + 81, '0'));
      EXPECT_EQ(uses[0] + uses[1] + uses[2], empty);
    }
  }
  // Techniques with a count of zero are left out of the line, so three entries give three parts.
  TechniqueUses uses{};
  uses[static_cast<int>(Technique::NakedSingle)] = 21;
  uses[static_cast<int>(Technique::HiddenSingle)] = 17;
  uses[static_cast<int>(Technique::LockedCandidates)] = 2;
  EXPECT_EQ(DescribeUses(uses), "唯一余数 ×21 · 排除法 ×17 · 区块排除 ×2");
}

}  // namespace
}  // namespace sudoku::steps
