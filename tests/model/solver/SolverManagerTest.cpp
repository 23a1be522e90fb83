/*
 * Drives the solver one technique at a time on a board whose solution is known. A test shapes the
 * candidate masks by hand, calls one technique and then checks three things: its return value, the
 * cells it changed and the line it logged, which also pins the order in which groups, cells and
 * digits are scanned. The masks must agree with the known solution wherever a digit gets placed,
 * because a placement that contradicts it is refused. The last test needs no board: it checks
 * completion by search on plain strings, with a small recursive search as the reference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/game/CommandManager.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/services/LogHelper.h"
#include "model/solver/SolverManager.h"
#include "tests/model/game/PuzzleFixture.h"
#include "tests/support/LogCapture.h"

namespace sudoku {
namespace {

using test_puzzle::kAnswer;

// The plain search, one cell after the other in reading order, digits ascending.
bool PlainSearch(std::string& grid, int from) {
  // The search fills cells from left to right, so everything before from is already filled. When
  // no '0' is left, npos turns into -1 in the cast and the grid is complete.
  int i = static_cast<int>(grid.find('0', from));
  if (i < 0) return true;
  for (char d = '1'; d <= '9'; ++d) {
    bool ok = true;
    for (int k = 0; k < 9 && ok; ++k) {
      int r = i / 9, c = i % 9;
      // One k walks the row, the column and the box together. For i = 40 (r = 4, c = 4) and k = 5
      // the box term is 9 * (3 + 1) + 3 + 2 = 41, the cell to the right.
      ok = grid[9 * r + k] != d && grid[9 * k + c] != d &&
           grid[9 * (3 * (r / 3) + k / 3) + 3 * (c / 3) + k % 3] != d;
    }
    if (!ok) continue;
    grid[i] = d;
    if (PlainSearch(grid, i + 1)) return true;
    // The grid is shared by all levels of the recursion, so a failed digit has to be taken back;
    // otherwise the callers would test their next digits against a leftover.
    grid[i] = '0';
  }
  return false;
}

// Works on its own copy of the grid and returns an empty string when there is no completion.
std::string PlainFirstCompletion(std::string grid) {
  return PlainSearch(grid, 0) ? grid : "";
}

// The string is read line by line, with x the position in the line and y the line, so (4,0) is
// index 4 and (0,4) is index 36. On the board, colDatas is indexed by y and rowDatas by x.
int Answer(int x, int y) {
  return kAnswer[9 * y + x] - '0';
}
// Digit 1 is bit 0, so a full mask of nine candidates is 511, and digits 3 and 7 together give 4 +
// 64 = 68.
int Bit(int digit) {
  return 1 << (digit - 1);
}

// A board with no givens: every cell is empty with all nine candidates, and
// the answers of the known solution. Candidates are then shaped by hand.
class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogHelper::Reset();
    // The switch has to come after Reset. Without it no solver line would be written and the
    // checks on Lines() would have nothing to compare.
    LogHelper::IsShowSolverLog = true;
    CommandManager::ResetInstance();
    board = std::make_unique<PuzzleData>();
    board->InitPuzzle(std::string(81, '0') + "," + kAnswer);
  }
  void TearDown() override {
    LogHelper::Reset();
    // The count is read before ResetInstance, while the instance still is the one the test ran
    // with.
    EXPECT_EQ(CommandManager::GetInstance()->Count(), 0u) << "solver steps reached the history";
    CommandManager::ResetInstance();
  }

  CellData* Cell(int x, int y) { return board->GetCell(x, y); }
  // Removes digit from every cell of group except those `keep` accepts.
  void Remove(const DataBase& group, int digit, const std::function<bool(const CellData*)>& keep) {
    for (CellData* cell : group.cellDatas) {
      if (!keep(cell)) cell->ClearSolverNewMark(digit);
    }
  }
  // Solver lines are logged at error level, so this is where they arrive.
  std::vector<std::string> Lines() const { return log.Errors(); }

  test::LogCapture log;
  std::unique_ptr<PuzzleData> board;
  SolverManager solver;
};

TEST_F(SolverTest, EveryTechniqueRefusesANullBoardSilently) {
  EXPECT_FALSE(solver.FullHouse(nullptr));
  EXPECT_FALSE(solver.HiddenSingle(nullptr));
  EXPECT_FALSE(solver.NakedSingle(nullptr));
  EXPECT_FALSE(solver.LockedCandidates(nullptr));
  EXPECT_FALSE(solver.NakedPair(nullptr));
  EXPECT_FALSE(solver.HiddenQuadruple(nullptr));
  EXPECT_FALSE(solver.NakedSubsets(nullptr, 3, "Col"));
  EXPECT_FALSE(solver.HiddenSubsets(nullptr, 2, "Row"));
  solver.SetCellAnswer(nullptr, Cell(0, 0), 5);
  // The singles log a failure when they find nothing on a real board; a null board must not even
  // do that.
  EXPECT_TRUE(Lines().empty());
}

TEST_F(SolverTest, SinglesLogTheirFailureAndChangeNothing) {
  EXPECT_FALSE(solver.FullHouse(board.get()));
  EXPECT_FALSE(solver.HiddenSingle(board.get()));
  EXPECT_FALSE(solver.NakedSingle(board.get()));
  EXPECT_FALSE(solver.LockedCandidates(board.get()));
  EXPECT_FALSE(solver.HiddenPair(board.get()));
  // With nine candidates in every cell nothing is single, locked or hidden. Only the three single
  // techniques log their failure; the other two just return false.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"FullHouse Solve Failed!", "HiddenSingle Solve Failed!",
                                      "NakedSingle Solve Failed!"}));
}

TEST_F(SolverTest, HiddenSingleScansEveryBlockBeforeAnyColumn) {
  // Block 8: digit 3 only at (7,7). Column group 0 (y = 0): digit 7 only at (4,0).
  Remove(board->blockDatas[8], 3, [](const CellData* c) { return c->x == 7 && c->y == 7; });
  Remove(board->colDatas[0], 7, [](const CellData* c) { return c->x == 4; });
  // The shaped singles have to match the solution, or the solver would refuse to place them.
  ASSERT_EQ(Answer(7, 7), 3);
  ASSERT_EQ(Answer(4, 0), 7);
  EXPECT_TRUE(solver.HiddenSingle(board.get()));
  EXPECT_EQ(Cell(7, 7)->playerAnswer, 3);
  EXPECT_EQ(Cell(4, 0)->playerAnswer, 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"HiddenSingle Block 8 Cell 7 7 Value => 3"});
  log.Errors();
  // The column's single is found next, in the column scan.
  board->Flush();
  // The placement rebuilt all candidates and so undid the first elimination, which has to be made
  // again.
  Remove(board->colDatas[0], 7, [](const CellData* c) { return c->x == 4; });
  EXPECT_TRUE(solver.HiddenSingle(board.get()));
  EXPECT_EQ(Cell(4, 0)->playerAnswer, 7);
  EXPECT_EQ(Lines().back(), "HiddenSingle Col 0 Cell 4 0 Value => 7");
}

TEST_F(SolverTest, HiddenSingleTakesTheLowerDigitOfOneGroup) {
  // Block 0: digit 4 only at (2,0) and digit 7 only at (1,1).
  Remove(board->blockDatas[0], 4, [](const CellData* c) { return c->x == 2 && c->y == 0; });
  Remove(board->blockDatas[0], 7, [](const CellData* c) { return c->x == 1 && c->y == 1; });
  ASSERT_EQ(Answer(2, 0), 4);
  ASSERT_EQ(Answer(1, 1), 7);
  EXPECT_TRUE(solver.HiddenSingle(board.get()));
  EXPECT_EQ(Cell(2, 0)->playerAnswer, 4);
  // One call makes one placement, so the 7 is left for a later call although it was a hidden
  // single as well.
  EXPECT_EQ(Cell(1, 1)->playerAnswer, 0);
}

TEST_F(SolverTest, APlacementRecomputesEveryCandidateAndDropsEarlierEliminations) {
  CellDigits eliminate = {{Cell(8, 0), {9}}, {Cell(5, 5), {1, 2}}};
  solver.ClearCellsMark(eliminate);
  EXPECT_FALSE(Cell(8, 0)->IsSolverMarkSet(9));
  solver.SetCellAnswer(board.get(), Cell(4, 4), Answer(4, 4));
  EXPECT_EQ(Cell(4, 4)->playerAnswer, Answer(4, 4));
  board->Flush();
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const CellData* c = Cell(x, y);
      if (!c->IsEmpty()) continue;
      // The three group masks together hold every digit the cell's peers show, and the rest of the
      // nine bits are its candidates. With only the 5 at (4,4) placed, (5,5) gets its 1 and 2 back
      // and loses the 5, which leaves 511 - 16 = 495, while (8,0) shares no group with (4,4) and
      // is back at 511.
      int shown = board->blockDatas[c->b].mark | board->colDatas[y].mark | board->rowDatas[x].mark;
      EXPECT_EQ(c->newSolverMarks, 511 & ~shown) << c->ToString();
    }
  }
}

TEST_F(SolverTest, AWrongPlacementIsLoggedAndNotMade) {
  solver.SetCellAnswer(board.get(), Cell(0, 0), 1);
  EXPECT_EQ(Cell(0, 0)->playerAnswer, 0);
  // A refused solver step must not count as an error on the board.
  EXPECT_EQ(board->errorNum, 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Solve Error! ans 1 answer 5"});
}

TEST_F(SolverTest, FullHouseFillsTheGroupWithOneDigitMissing) {
  PuzzleData full;
  std::string question = kAnswer;
  // Index 40 is the centre cell. Its block, row and column each lack one digit, and the log line
  // below names the block because blocks are looked at first.
  question[9 * 4 + 4] = '0';
  full.InitPuzzle(question + "," + kAnswer);
  EXPECT_TRUE(solver.FullHouse(&full));
  EXPECT_EQ(full.GetCell(4, 4)->playerAnswer, 5);
  EXPECT_EQ(Lines(), std::vector<std::string>{"FullHouse Block 4 Cell 4 4 Value => 5"});
  EXPECT_TRUE(full.IsPuzzleFinish());
}

TEST_F(SolverTest, NakedSingleTakesTheFirstCellInColumnMajorOrder) {
  // x is the outer loop of the scan: (3,2) comes before (5,1), although reading the board line by
  // line would meet (5,1) first.
  Cell(5, 1)->newSolverMarks = Bit(Answer(5, 1));
  Cell(3, 2)->newSolverMarks = Bit(Answer(3, 2));
  EXPECT_TRUE(solver.NakedSingle(board.get()));
  EXPECT_EQ(Cell(3, 2)->playerAnswer, Answer(3, 2));
  EXPECT_EQ(Cell(5, 1)->playerAnswer, 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"NakedSingle Cell 3 2 Value => 3"});
}

TEST_F(SolverTest, PointingRemovesTheDigitFromTheRestOfTheLine) {
  // Block 0: digit 5 only in (0,0) and (0,1), both in row group x = 0.
  Remove(board->blockDatas[0], 5, [](const CellData* c) { return c->x == 0 && c->y < 2; });
  EXPECT_TRUE(solver.LockedCandidatesPointing(board.get()));
  // The setup already took the 5 from (0,2), which lies in block 0; the step itself clears y = 3
  // to 8.
  for (int y = 0; y < 9; ++y) EXPECT_EQ(Cell(0, y)->IsSolverMarkSet(5), y < 2) << y;
  EXPECT_TRUE(Cell(1, 5)->IsSolverMarkSet(5));
  EXPECT_EQ(Lines(),
            std::vector<std::string>{"LockedCandidatesPointing Block 0 x => 0 not Allowed 5"});
}

TEST_F(SolverTest, PointingWithNothingToRemoveGoesOnToTheNextBlock) {
  // Block 0: digit 5 only in (0,0), (0,1), and the line x = 0 has no other 5.
  Remove(board->rowDatas[0], 5, [](const CellData* c) { return c->y < 2; });
  Remove(board->blockDatas[0], 5, [](const CellData* c) { return c->x == 0 && c->y < 2; });
  // Block 4: digit 2 only in (3,4), (4,4), (5,4), on line y = 4.
  Remove(board->blockDatas[4], 2, [](const CellData* c) { return c->y == 4; });
  // Block 0 has a locked digit but nothing to clear. Returning true there would report success on
  // an unchanged board, so the scan has to go on.
  EXPECT_TRUE(solver.LockedCandidatesPointing(board.get()));
  EXPECT_EQ(Lines(),
            std::vector<std::string>{"LockedCandidatesPointing Block 4 y => 4 not Allowed 2"});
  EXPECT_FALSE(Cell(0, 4)->IsSolverMarkSet(2));
  EXPECT_TRUE(Cell(0, 1)->IsSolverMarkSet(5));
}

TEST_F(SolverTest, ASingleCandidateInABlockIsNoPointingStep) {
  // A digit with one cell left lies on a single line too, but pointing asks for at least two
  // cells; this case is a hidden single.
  Remove(board->blockDatas[0], 5, [](const CellData* c) { return c->x == 0 && c->y == 0; });
  EXPECT_FALSE(solver.LockedCandidatesPointing(board.get()));
}

TEST_F(SolverTest, ClaimingRemovesTheDigitFromTheRestOfTheBlock) {
  // Column group 0 (y = 0): digit 3 only in its three block-0 cells.
  Remove(board->colDatas[0], 3, [](const CellData* c) { return c->x < 3; });
  EXPECT_TRUE(solver.LockedCandidates(board.get()));
  for (const CellData* c : board->blockDatas[0].cellDatas)
    EXPECT_EQ(c->IsSolverMarkSet(3), c->y == 0);
  // Claiming logs the same name as pointing; only the group named after it tells the two apart.
  EXPECT_EQ(Lines(), std::vector<std::string>{
                         "LockedCandidatesPointing ColData 0 block => 0 not Allowed 3"});
}

TEST_F(SolverTest, PointingIsTakenBeforeClaiming) {
  Remove(board->colDatas[0], 3, [](const CellData* c) { return c->x < 3; });  // a claiming step
  // Block 8 is the last block, so pointing goes through all blocks before claiming looks at its
  // first line.
  Remove(board->blockDatas[8], 9, [](const CellData* c) { return c->x == 8 && c->y > 6; });
  EXPECT_TRUE(solver.LockedCandidates(board.get()));
  EXPECT_EQ(Lines(),
            std::vector<std::string>{"LockedCandidatesPointing Block 8 x => 8 not Allowed 9"});
}

TEST_F(SolverTest, LockedTrySolveOnlyTouchesCellsOutsideTheCheckGroup) {
  // The digit argument counts from zero, so 0 clears digit 1. The cells with y = 3 to 5 lie in
  // block 4, the check group, and keep it.
  EXPECT_TRUE(solver.TrySolve(board->rowDatas[4], 0, board->blockDatas[4]));
  for (int y = 0; y < 9; ++y) EXPECT_EQ(Cell(4, y)->IsSolverMarkSet(1), y >= 3 && y <= 5) << y;
  DataBase none;  // a bare group: no cell counts as inside it
  // With nothing excluded, this call clears the three cells the first one spared. The repeat finds
  // no candidate left to remove and returns false.
  EXPECT_TRUE(solver.TrySolve(board->rowDatas[4], 0, none));
  EXPECT_FALSE(solver.TrySolve(board->rowDatas[4], 0, none));
}

TEST_F(SolverTest, NakedPairMayContainASingle) {
  // What counts is the union of the candidates: {3} and {3,7} make two digits for two cells, so no
  // other cell of the group can hold a 3 or a 7.
  Cell(0, 0)->newSolverMarks = Bit(3);
  Cell(1, 0)->newSolverMarks = Bit(3) | Bit(7);
  EXPECT_TRUE(solver.NakedPair(board.get()));
  for (const CellData* c : board->blockDatas[0].cellDatas) {
    if (c == Cell(0, 0) || c == Cell(1, 0)) continue;
    EXPECT_EQ(c->newSolverMarks, 511 & ~(Bit(3) | Bit(7))) << c->ToString();
  }
  // The number after the group type is the subset size, not the index of the group: this pair lies
  // in block 0.
  EXPECT_EQ(Lines(), std::vector<std::string>{"NakedSubsets Block 2 Cell 0 0 Cell 1 0"});
}

TEST_F(SolverTest, NakedTripleNeedNotHaveACellWithAllThree) {
  Cell(0, 0)->newSolverMarks = Bit(1) | Bit(2);
  Cell(2, 1)->newSolverMarks = Bit(2) | Bit(3);
  Cell(1, 2)->newSolverMarks = Bit(1) | Bit(3);
  // Any two of these cells have three digits between them, so no pair exists; all three cells
  // together still have only 1, 2 and 3.
  EXPECT_FALSE(solver.NakedPair(board.get()));
  EXPECT_TRUE(solver.NakedTriple(board.get()));
  EXPECT_EQ(Cell(1, 1)->newSolverMarks, 511 & ~7);
  EXPECT_EQ(Lines(), std::vector<std::string>{"NakedSubsets Block 3 Cell 0 0 Cell 2 1 Cell 1 2"});
}

TEST_F(SolverTest, NakedPairInARowGroupIsFoundByTheRowScan) {
  // x = 0, y = 0 and y = 5: one row group, two blocks, two column groups.
  Cell(0, 0)->newSolverMarks = Bit(4) | Bit(8);
  Cell(0, 5)->newSolverMarks = Bit(4) | Bit(8);
  EXPECT_FALSE(solver.NakedSubsets(board.get(), 2, "Block"));
  EXPECT_FALSE(solver.NakedSubsets(board.get(), 2, "Col"));
  EXPECT_TRUE(solver.NakedPair(board.get()));
  EXPECT_EQ(Lines(), std::vector<std::string>{"NakedSubsets Row 2 Cell 0 0 Cell 0 5"});
  // The step reaches along x = 0 only, so the neighbouring line keeps its 4.
  EXPECT_FALSE(Cell(0, 8)->IsSolverMarkSet(4));
  EXPECT_TRUE(Cell(1, 8)->IsSolverMarkSet(4));
}

TEST_F(SolverTest, ANakedPairWithNothingToRemoveIsNoStep) {
  Cell(0, 0)->newSolverMarks = Bit(4) | Bit(8);
  Cell(1, 0)->newSolverMarks = Bit(4) | Bit(8);
  for (const CellData* c : board->blockDatas[0].cellDatas) {
    if (c != Cell(0, 0) && c != Cell(1, 0))
      const_cast<CellData*>(c)->newSolverMarks &= ~(Bit(4) | Bit(8));
  }
  // The pair is there, but the rest of the block holds neither digit. The column scan still
  // succeeds because the cells with x = 3 to 8 in y = 0 were not stripped.
  EXPECT_FALSE(solver.NakedSubsets(board.get(), 2, "Block"));
  EXPECT_TRUE(solver.NakedSubsets(board.get(), 2, "Col"));  // the same pair in y = 0
}

TEST_F(SolverTest, HiddenPairMayHaveADigitWithOneCell) {
  // Block 0: digit 1 in (0,0) and (1,0) only, digit 2 in (0,0) only.
  Remove(board->blockDatas[0], 1, [](const CellData* c) { return c->y == 0 && c->x < 2; });
  Remove(board->blockDatas[0], 2, [](const CellData* c) { return c->y == 0 && c->x == 0; });
  EXPECT_TRUE(solver.HiddenPair(board.get()));
  // Digits 1 and 2 need two cells between them, so both cells lose all other candidates. The step
  // only removes: (1,0) had no 2 before and ends with the 1 alone.
  EXPECT_EQ(Cell(0, 0)->newSolverMarks, Bit(1) | Bit(2));
  EXPECT_EQ(Cell(1, 0)->newSolverMarks, Bit(1));
  EXPECT_EQ(Lines(), std::vector<std::string>{"HiddenSubsets Block 2  Cell 0 0 Cell 1 0"});
}

TEST_F(SolverTest, HiddenSubsetsNeedMoreEmptyCellsThanTheirSize) {
  PuzzleData nearlyFull;
  std::string question = kAnswer;
  question[0] = question[1] = '0';  // block 0 has exactly two empty cells
  nearlyFull.InitPuzzle(question + "," + kAnswer);
  // Two empty cells in a block miss exactly two digits, so a pair would cover the whole group and
  // have nothing to remove.
  EXPECT_FALSE(solver.HiddenSubsets(&nearlyFull, 2, "Block"));
  EXPECT_FALSE(solver.HiddenPair(&nearlyFull));
}

TEST_F(SolverTest, AHiddenSubsetWithoutOtherCandidatesIsNoStep) {
  Remove(board->blockDatas[0], 1, [](const CellData* c) { return c->y == 0 && c->x < 2; });
  Remove(board->blockDatas[0], 2, [](const CellData* c) { return c->y == 0 && c->x < 2; });
  Cell(0, 0)->newSolverMarks = Bit(1) | Bit(2);
  Cell(1, 0)->newSolverMarks = Bit(1) | Bit(2);
  // Both cells hold only the pair's own digits, so the subset is found without any candidate to
  // remove and must not be reported as a step.
  EXPECT_FALSE(solver.HiddenSubsets(board.get(), 2, "Block"));
}

TEST_F(SolverTest, SubsetHelpers) {
  EXPECT_EQ(solver.GetNum(Cell(0, 0), Cell(1, 0), nullptr, nullptr), 9);
  Cell(0, 0)->newSolverMarks = Bit(1) | Bit(2);
  Cell(1, 0)->newSolverMarks = Bit(2) | Bit(9);
  // Counts the distinct candidates of the cells and skips null ones: {1,2} and {2,9} give 3, not
  // 4.
  EXPECT_EQ(solver.GetNum(Cell(0, 0), Cell(1, 0), nullptr, nullptr), 3);
  std::vector<CellData*> a = {Cell(0, 0), Cell(1, 0)}, b = {Cell(1, 0), Cell(2, 0)},
                         c = {Cell(0, 0)};
  // Joins the lists in order of first appearance, drops repeated cells and passes over the null
  // list.
  EXPECT_EQ(solver.GetCellList(&a, &b, nullptr, &c),
            (std::vector<CellData*>{Cell(0, 0), Cell(1, 0), Cell(2, 0)}));
  // Here the digits are the ones to keep, counted from zero, with -1 for an unused place: 0 and 1
  // keep digits 1 and 2. (1,0) goes from {2,9} to {2}, and the second call has nothing left to
  // remove.
  EXPECT_TRUE(solver.TrySolve(a, 0, 1, -1, -1));
  EXPECT_EQ(Cell(1, 0)->newSolverMarks, Bit(2));
  EXPECT_FALSE(solver.TrySolve(a, 0, 1, -1, -1));
}

TEST_F(SolverTest, StepsChangeThePlayerMarksToo) {
  Cell(3, 3)->newMarks = Bit(6) | Bit(2);
  // An empty digit list is allowed and leaves its cell as it was.
  solver.ClearCellsMark({{Cell(3, 3), {6}}, {Cell(0, 0), {}}});
  EXPECT_EQ(Cell(3, 3)->newMarks, Bit(2));
  EXPECT_FALSE(Cell(3, 3)->IsSolverMarkSet(6));
  EXPECT_EQ(Cell(0, 0)->newSolverMarks, 511);
}

TEST(SolverSolveSudokuTest, CompletionBySearch) {
  SolverManager solver;
  EXPECT_EQ(solver.SolveSudoku(""), "");
  EXPECT_EQ(solver.SolveSudoku(kAnswer), kAnswer + "," + kAnswer);
  EXPECT_EQ(solver.SolveSudoku(test_puzzle::kQuestion), test_puzzle::kPuzzle);
  // Many solutions: the first of the ascending search.
  std::string empty(81, '0');
  EXPECT_EQ(
      solver.SolveSudoku(empty),
      empty + ",123456789456789123789123456214365897365897214897214365531642978642978531978531642");
  // Two solutions: the first of the plain ascending search.
  PuzzleCreate2::Seed(5);
  std::string two;
  while (two.empty()) {
    std::string q = kAnswer;
    // The same cell can be drawn more than once, so at most 60 cells are emptied, and the loop
    // tries again until a grid fits.
    for (int i = 0; i < 60; ++i) q[PuzzleCreate2::RandomInt(0, 80)] = '0';
    Board b{};
    for (int i = 0; i < 81; ++i) b[i / 9][i % 9] = q[i] - '0';
    if (PuzzleCreate2::CountSolutions(b, 0) == 2) two = q;
  }
  // With more than one completion the search order decides the result, so the plain search serves
  // as the reference.
  EXPECT_EQ(solver.SolveSudoku(two), two + "," + PlainFirstCompletion(two));
  // No completion, givens that break a rule, or not 81 digits: no puzzle.
  std::string none = std::string("12345678") + std::string(73, '0');
  none[9 * 1 + 8] = '9';  // (8,0) can only be 9, which its column already has
  // No digit repeats among these givens, so only the search can find that there is no completion.
  EXPECT_EQ(solver.SolveSudoku(none), "");
  EXPECT_EQ(solver.SolveSudoku("11" + std::string(79, '0')), "");
  EXPECT_EQ(solver.SolveSudoku(std::string(80, '0')), "");
  EXPECT_EQ(solver.SolveSudoku(std::string(80, '0') + "x"), "");
  Board board{};
  board[0][5] = 7;
  // Board is indexed by row and then column, the reverse of Cell(x, y). The three refusals share
  // the row, the column and the box of the 7 at row 0, column 5; row 3, column 0 shares none of
  // them.
  EXPECT_FALSE(solver.IsValid(board, 0, 0, 7));
  EXPECT_FALSE(solver.IsValid(board, 1, 5, 7));
  EXPECT_FALSE(solver.IsValid(board, 2, 3, 7));
  EXPECT_TRUE(solver.IsValid(board, 3, 0, 7));
  EXPECT_TRUE(solver.Solve(board));
  EXPECT_EQ(board[0][5], 7);
}

}  // namespace
}  // namespace sudoku
