/*
 * Checks the whole board: how cells and groups are wired, how a puzzle string fills them, and what
 * entries, clearing, marks, restart and copying change. A cell is one object reached from the grid
 * and from its block, row and column groups; a row group shares x and a column group shares y.
 * Right entries and Clear recalculate candidates from the shown digits, wrong entries do not, so
 * the tests expect outdated candidates in between. PuzzleDataTest loads a verified puzzle before
 * each of its tests, while the layout tests use bare boards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/game/PuzzleData.h"
#include "model/services/LogHelper.h"
#include "tests/model/game/PuzzleFixture.h"
#include "tests/support/LogCapture.h"

namespace sudoku {
namespace {

using test_puzzle::kAnswer;
using test_puzzle::kPuzzle;
using test_puzzle::kQuestion;

using Coords = std::vector<std::pair<int, int>>;

// Keeps the group's own order, so comparing the result checks the order as well as the membership.
Coords CoordsOf(const DataBase& group) {
  Coords coords;
  for (const CellData* cell : group.cellDatas) coords.emplace_back(cell->x, cell->y);
  return coords;
}

// Digits shown in the cell's three groups, worked out from the grid alone.
int DigitsSeenBy(const PuzzleData& board, int x, int y) {
  int seen = 0;
  for (int i = 0; i < 9; ++i) {
    // Step i visits the i-th cell of the row group, the column group and the block. For (4, 7) the
    // block starts at (3, 6), and i = 5 reaches (5, 7). The cell itself is visited too, so its own
    // digit counts.
    for (const CellData* c : {board.GetCell(x, i), board.GetCell(i, y),
                              board.GetCell(3 * (x / 3) + i % 3, 3 * (y / 3) + i / 3)}) {
      if (c->GetShowNum() != 0) seen |= 1 << (c->GetShowNum() - 1);
    }
  }
  return seen;
}

// The first empty cell in puzzle-string order.
CellData* FirstEmpty(PuzzleData& board) {
  for (int i = 0; i < 81; ++i) {
    if (board.GetCell(i)->IsEmpty()) return board.GetCell(i);
  }
  // Callers use the result without a null check, so they need a board that still has an empty
  // cell.
  return nullptr;
}

struct PuzzleDataTest : ::testing::Test {
  void SetUp() override {
    // The tests take kAnswer as the truth, so a faulty fixture has to fail here and not in some
    // later check.
    ASSERT_TRUE(test_puzzle::IsValidSolution(kAnswer));
    ASSERT_TRUE(board.InitPuzzle(kPuzzle));
  }
  // The log switch is static; without the reset, a test that turns it on would affect the next
  // one.
  void TearDown() override { LogHelper::Reset(); }
  PuzzleData board;
};

TEST(PuzzleDataLayoutTest, GroupsListTheirCellsInTheFixedOrder) {
  const PuzzleData board;
  Coords row3, col3;
  for (int i = 0; i < 9; ++i) {
    // Row group 3 fixes x = 3 and runs through y; column group 3 fixes y = 3 and runs through x.
    row3.emplace_back(3, i);
    col3.emplace_back(i, 3);
  }
  EXPECT_EQ(CoordsOf(board.rowDatas[3]), row3);
  EXPECT_EQ(CoordsOf(board.colDatas[3]), col3);
  // Block 5 starts at (6, 3), and x advances before y.
  EXPECT_EQ(CoordsOf(board.blockDatas[5]),
            (Coords{{6, 3}, {7, 3}, {8, 3}, {6, 4}, {7, 4}, {8, 4}, {6, 5}, {7, 5}, {8, 5}}));
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(board.blockDatas[i].index, i);
    EXPECT_EQ(board.rowDatas[i].index, i);
    EXPECT_EQ(board.colDatas[i].index, i);
    EXPECT_EQ(board.blockDatas[i].dataType, DataType::Block);
    EXPECT_EQ(board.rowDatas[i].dataType, DataType::Row);
    EXPECT_EQ(board.colDatas[i].dataType, DataType::Col);
  }
}

TEST(PuzzleDataLayoutTest, EveryCellIsOneObjectSharedByGridAndItsThreeGroups) {
  const PuzzleData board;
  std::set<const CellData*> distinct;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const CellData* cell = board.cellDatas[x][y];
      distinct.insert(cell);
      EXPECT_EQ(std::make_pair(cell->x, cell->y), std::make_pair(x, y));
      EXPECT_EQ(board.GetCell(9 * y + x), cell);
      EXPECT_EQ(board.rowDatas[x].cellDatas[y], cell);
      EXPECT_EQ(board.colDatas[y].cellDatas[x], cell);
      // The position inside a block is 3 * (y % 3) + x % 3. For (7, 5) that is 6 + 1 = 7 in block
      // 5.
      EXPECT_EQ(board.blockDatas[cell->b].cellDatas[3 * (y % 3) + x % 3], cell);
    }
  }
  // 81 different addresses rule out a cell object that is used for two places.
  EXPECT_EQ(distinct.size(), 81u);
}

TEST(PuzzleDataLayoutTest, GetCellMapsIndexesAndRefusesOutsideTheBoard) {
  PuzzleData board;
  EXPECT_EQ(std::make_pair(board.GetCell(9)->x, board.GetCell(9)->y), std::make_pair(0, 1));
  EXPECT_EQ(std::make_pair(board.GetCell(80)->x, board.GetCell(80)->y), std::make_pair(8, 8));
  // 9 * 2 + 5 = 23.
  EXPECT_EQ(board.GetCell(5, 2), board.GetCell(23));
  for (int index : {-1, 81, 1000, -2147483647 - 1}) EXPECT_EQ(board.GetCell(index), nullptr);
  // Column and row are checked separately. Without that, (9, 0) would give index 9, which is the
  // real cell (0, 1).
  for (auto [col, row] : Coords{{-1, 0}, {9, 0}, {0, -1}, {0, 9}}) {
    EXPECT_EQ(board.GetCell(col, row), nullptr);
  }
}

TEST(PuzzleDataLayoutTest, ANewBoardIsEmpty) {
  const PuzzleData board;
  EXPECT_EQ(board.serChar, '#');
  EXPECT_EQ(board.errorNum, 0);
  EXPECT_EQ(board.costTime, 0.0f);
  EXPECT_FALSE(board.markAll);
  EXPECT_EQ(board.totalScore, 0);
  EXPECT_EQ(board.gameLevel, GameLevel::Newbee);
  EXPECT_EQ(board.gameType, GameType::Main);
  EXPECT_TRUE(board.origin.empty());
  EXPECT_TRUE(board.extraInfo.empty());
  for (int i = 0; i < 81; ++i) EXPECT_TRUE(board.GetCell(i)->IsEmpty());
}

TEST_F(PuzzleDataTest, InitPuzzleFillsDigitsCandidatesAndScore) {
  // The score is ten points for each candidate of the empty cells, so a cell with three candidates
  // adds 30.
  int candidates = 0;
  for (int i = 0; i < 81; ++i) {
    const CellData* cell = board.GetCell(i);
    EXPECT_EQ(cell->question, kQuestion[i] - '0');
    EXPECT_EQ(cell->answer, kAnswer[i] - '0');
    EXPECT_EQ(cell->playerAnswer, 0);
    if (cell->question != 0) {
      EXPECT_EQ(cell->newSolverMarks, 0) << cell->ToString();
    } else {
      EXPECT_EQ(cell->newSolverMarks, 511 & ~DigitsSeenBy(board, cell->x, cell->y))
          << cell->ToString();
      candidates += cell->GetNewSolverMarksNum();
    }
  }
  EXPECT_EQ(board.totalScore, 10 * candidates);
  EXPECT_EQ(board.origin, kPuzzle);
}

TEST_F(PuzzleDataTest, InitPuzzleReadsOnlyTheFirst81CharactersOfTheFirstTwoParts) {
  const std::string before = board.Serialize();
  // Extra parts, and extra characters after the 81st of a part, are not examined, so even letters
  // there do no harm.
  for (const std::string& variant :
       {kPuzzle + ",999", kQuestion + "12345," + kAnswer + "67",
        kQuestion + "ab:," + kAnswer + "0?", kQuestion + "," + kAnswer + ",x,y"}) {
    PuzzleData other;
    ASSERT_TRUE(other.InitPuzzle(variant)) << variant;
    EXPECT_EQ(other.origin, variant);
    // origin keeps the complete input and is written into the save, so it is set back before the
    // rest is compared.
    other.origin = kPuzzle;
    EXPECT_EQ(other.Serialize(), before);
  }
}

TEST_F(PuzzleDataTest, InitPuzzleLeavesTheGameFieldsAlone) {
  board.errorNum = 2;
  board.costTime = 12.5f;
  board.markAll = true;
  board.gameLevel = GameLevel::Hard;
  board.gameType = GameType::Daily;
  board.extraInfo = "2024-5-6";
  board.GetCell(0)->warning = true;
  // Loading a puzzle replaces its digits and candidates only; resetting the clock, errors and mark
  // flag is left to InitParams and Restart.
  board.InitPuzzle(kPuzzle);
  EXPECT_EQ(board.errorNum, 2);
  EXPECT_EQ(board.costTime, 12.5f);
  EXPECT_TRUE(board.markAll);
  EXPECT_EQ(board.gameLevel, GameLevel::Hard);
  EXPECT_EQ(board.gameType, GameType::Daily);
  EXPECT_EQ(board.extraInfo, "2024-5-6");
  EXPECT_TRUE(board.GetCell(0)->warning);
}

TEST_F(PuzzleDataTest, RejectedPuzzleStringsAreLoggedAndLeaveTheCells) {
  // Without the switch the messages would not be logged and the capture would stay empty.
  LogHelper::IsShowLog = true;
  const std::string question80 = kQuestion.substr(0, 80);
  // Error 1 means that a second part is missing, error 2 that one of the first two parts is
  // shorter than 81 characters, and error 3 that a character is not allowed. ':' directly follows
  // '9' in ASCII, so it tests the upper edge of the digit check.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"123", "Puzzle String Error 1 123"},
      {"", "Puzzle String Error 1 "},
      {question80 + "," + kAnswer, "Puzzle String Error 2 " + question80 + "," + kAnswer},
      {kQuestion + "," + kAnswer.substr(0, 80) + "," + kAnswer,
       "Puzzle String Error 2 " + kQuestion + "," + kAnswer.substr(0, 80) + "," + kAnswer},
      {kQuestion + ",", "Puzzle String Error 2 " + kQuestion + ","},
      // Only digits, and no 0 in the answer.
      {std::string(81, ':') + "," + kAnswer,
       "Puzzle String Error 3 " + std::string(81, ':') + "," + kAnswer},
      {kQuestion.substr(0, 80) + "a," + kAnswer,
       "Puzzle String Error 3 " + kQuestion.substr(0, 80) + "a," + kAnswer},
      {kQuestion + "," + kAnswer.substr(0, 40) + "0" + kAnswer.substr(41),
       "Puzzle String Error 3 " + kQuestion + "," + kAnswer.substr(0, 40) + "0" +
           kAnswer.substr(41)},
      {kQuestion + "," + " " + kAnswer.substr(1),
       "Puzzle String Error 3 " + kQuestion + ", " + kAnswer.substr(1)},
  };
  // The mark makes this board differ from a freshly loaded one, so a reload during a rejected call
  // would be noticed.
  board.Solve(FirstEmpty(board), 9, true);
  const std::string cellsBefore = board.Serialize();
  for (const auto& [data, message] : cases) {
    test::LogCapture capture;
    EXPECT_FALSE(board.InitPuzzle(data));
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{message});
    // Even a rejected string is stored in origin. It is set back below so that the save can be
    // compared as a whole.
    EXPECT_EQ(board.origin, data);
    board.origin = kPuzzle;
    EXPECT_EQ(board.Serialize(), cellsBefore);
  }
}

TEST_F(PuzzleDataTest, RejectionsAreSilentWithTheLogSwitchOff) {
  // The switch is not set here; the test relies on it being off by default and on TearDown
  // resetting it.
  test::LogCapture capture;
  EXPECT_FALSE(board.InitPuzzle("123"));
  EXPECT_TRUE(capture.Errors().empty());
}

TEST(PuzzleDataInitTest, CandidatesExcludeTheDigitsOfAllThreeGroups) {
  // Cell (4, 4): its row group (x = 4) shows 1 and 2, its column group (y = 4)
  // shows 3 and its block shows 4.
  std::string question(81, '0');
  // The index is 9 * y + x, so these four are (4, 0), (4, 8), (0, 4) and (3, 3).
  question[9 * 0 + 4] = '1';
  question[9 * 8 + 4] = '2';
  question[9 * 4 + 0] = '3';
  question[9 * 3 + 3] = '4';
  PuzzleData board;
  // Eighty-one fives are no solution, yet the string is accepted: loading checks length and
  // characters, not the rules of the game.
  ASSERT_TRUE(board.InitPuzzle(question + "," + std::string(81, '5')));
  // 511 - (1 + 2 + 4 + 8) = 496, which leaves digits 5 to 9.
  EXPECT_EQ(board.GetCell(4, 4)->newSolverMarks, 496);
  EXPECT_EQ(board.rowDatas[4].mark, 3);
  EXPECT_EQ(board.colDatas[4].mark, 4);
  EXPECT_EQ(board.blockDatas[4].mark, 8);
}

TEST_F(PuzzleDataTest, SolveRefusesAMissingCellAndAGiven) {
  const std::string before = board.Serialize();
  CellData* given = board.GetCell(0);
  ASSERT_NE(given->question, 0);
  // Solve returns 0 when the move was carried out, 1 when it was refused and 2 when the digit was
  // wrong but placed.
  EXPECT_EQ(board.Solve(given, 1, false), 1);
  EXPECT_EQ(board.Solve(given, 1, true), 1);
  EXPECT_EQ(board.Solve(nullptr, 1, false), 1);
  EXPECT_EQ(board.Clear(given, 0, false), 1);
  EXPECT_EQ(board.Clear(nullptr, 0, false), 1);
  EXPECT_EQ(board.Serialize(), before);
}

TEST_F(PuzzleDataTest, AWrongDigitCountsStaysAndRecomputesNothing) {
  CellData* cell = FirstEmpty(board);
  // Gives a different digit that is still in range: 4 becomes 5 and 9 becomes 1.
  const int wrong = cell->answer % 9 + 1;
  const std::string before = board.Serialize();
  const int rowMark = board.rowDatas[cell->x].mark;
  EXPECT_EQ(board.Solve(cell, wrong, false), 2);
  // Entering the same wrong digit again counts as another error.
  EXPECT_EQ(board.Solve(cell, wrong, false), 2);
  EXPECT_EQ(board.errorNum, 2);
  EXPECT_EQ(cell->playerAnswer, wrong);
  EXPECT_EQ(board.rowDatas[cell->x].mark, rowMark);
  EXPECT_EQ(board.Solve(cell, cell->answer, false), 0);
  // Correcting the cell does not take the earlier errors back.
  EXPECT_EQ(board.errorNum, 2);
  EXPECT_TRUE(cell->IsFinish());
  EXPECT_NE(board.Serialize(), before);
}

TEST_F(PuzzleDataTest, TheErrorCountStopsAtTheIntMaximum) {
  board.errorNum = std::numeric_limits<int>::max();  // as a damaged save may hold
  CellData* cell = FirstEmpty(board);
  EXPECT_EQ(board.Solve(cell, cell->answer % 9 + 1, false), 2);
  // One more step would overflow a signed int, which is undefined, so the count holds while the
  // move is still reported as wrong.
  EXPECT_EQ(board.errorNum, std::numeric_limits<int>::max());
}

TEST_F(PuzzleDataTest, MarkingTogglesOnePlayerMarkOnly) {
  CellData* cell = FirstEmpty(board);
  const int solverMarks = cell->newSolverMarks;
  EXPECT_EQ(board.Solve(cell, 6, true), 0);
  // Digit 6 uses bit 5, which is 32; the second call switches the same bit off.
  EXPECT_EQ(cell->newMarks, 32);
  EXPECT_EQ(board.Solve(cell, 6, true), 0);
  EXPECT_EQ(cell->newMarks, 0);
  EXPECT_EQ(board.errorNum, 0);
  EXPECT_EQ(cell->playerAnswer, 0);
  EXPECT_EQ(cell->newSolverMarks, solverMarks);
}

TEST_F(PuzzleDataTest, ARightDigitUpdatesCandidatesAndCleansPlayerMarks) {
  // Cell (2, 0) has solution 4. Give every empty cell player marks 4 and 5; 5
  // is shown in row 0, so mark 5 is stale there.
  CellData* cell = board.GetCell(2, 0);
  ASSERT_EQ(cell->answer, 4);
  for (int i = 0; i < 81; ++i) {
    // 8 is the bit of digit 4 and 16 that of digit 5.
    if (board.GetCell(i)->IsEmpty()) board.GetCell(i)->newMarks = 8 | 16;
  }
  const int score = board.totalScore;
  EXPECT_EQ(board.Solve(cell, 4, false), 0);
  for (int i = 0; i < 81; ++i) {
    CellData* other = board.GetCell(i);
    if (!other->IsEmpty()) continue;
    const bool seesCell = other->x == 2 || other->y == 0 || other->b == 0;
    // Taken after the entry, so the new 4 is already among the digits seen.
    const int seen = DigitsSeenBy(board, other->x, other->y);
    EXPECT_EQ(other->IsPlayerMarkSet(4), !seesCell && (seen & 8) == 0) << other->ToString();
    // The cleaning covers the whole board and all shown digits: a 5 mark goes wherever a group
    // shows 5, not only near the cell just filled.
    EXPECT_EQ(other->IsPlayerMarkSet(5), (seen & 16) == 0) << other->ToString();
    EXPECT_EQ(other->newSolverMarks, 511 & ~seen) << other->ToString();
  }
  EXPECT_EQ(cell->newMarks, 8 | 16);  // a cell holding a digit keeps its marks
  // The score is set when the puzzle loads and does not shrink as candidates disappear.
  EXPECT_EQ(board.totalScore, score);
}

// Cell (2, 0) has solution 4; 2 is a candidate of it and of (3, 0), which
// shares its column group y = 0. Cell (6, 8) shares no group with either.
TEST_F(PuzzleDataTest, AWrongDigitCountsAsShownAtTheNextRightEntry) {
  CellData* wrongCell = board.GetCell(2, 0);
  CellData* neighbour = board.GetCell(3, 0);
  CellData* far = board.GetCell(6, 8);
  ASSERT_TRUE(neighbour->IsEmpty() && far->IsEmpty() && neighbour->IsSolverMarkSet(2));
  neighbour->newMarks = CellData::Bit(2);
  // The wrong 2 is placed but triggers no update, so the neighbour keeps both its mark and its
  // candidate for now.
  ASSERT_EQ(board.Solve(wrongCell, 2, false), 2);
  EXPECT_EQ(neighbour->newMarks, CellData::Bit(2));
  EXPECT_TRUE(neighbour->IsSolverMarkSet(2));

  // The right digit lies far from both cells, yet it refreshes the whole board, and now the wrong
  // 2 counts as a shown digit.
  ASSERT_EQ(board.Solve(far, far->answer, false), 0);
  EXPECT_FALSE(neighbour->IsPlayerMarkSet(2));
  EXPECT_FALSE(neighbour->IsSolverMarkSet(2));
  EXPECT_NE(board.colDatas[0].mark & CellData::Bit(2), 0);
}

TEST_F(PuzzleDataTest, ClearEmptiesAWrongDigitAndRecomputesButKeepsErrors) {
  CellData* cell = board.GetCell(2, 0);
  CellData* neighbour = board.GetCell(3, 0);
  const int candidates = cell->newSolverMarks;
  cell->newMarks = 5;
  board.Solve(cell, 2, false);
  ASSERT_EQ(board.errorNum, 1);
  board.UpdateSolverMarks();  // the wrong 2 now removes candidates around it
  ASSERT_FALSE(neighbour->IsSolverMarkSet(2));
  // Clear refreshes the candidates itself, so the neighbour gets digit 2 back without another
  // call.
  EXPECT_EQ(board.Clear(cell, 0, true), 0);
  EXPECT_EQ(cell->playerAnswer, 0);
  EXPECT_EQ(cell->newSolverMarks, candidates);
  // 5 is the mask of digits 1 and 3. Column group 0 already shows 3, but Clear leaves the player's
  // marks as they are.
  EXPECT_EQ(cell->newMarks, 5);
  EXPECT_EQ(board.errorNum, 1);
  EXPECT_TRUE(neighbour->IsSolverMarkSet(2));
}

TEST_F(PuzzleDataTest, FinishedOnlyWhenEveryOpenCellHoldsItsSolution) {
  std::vector<CellData*> open;
  for (int i = 0; i < 81; ++i) {
    if (board.GetCell(i)->question == 0) open.push_back(board.GetCell(i));
  }
  EXPECT_FALSE(board.IsPuzzleFinish());
  // Fills all open cells but the last one.
  for (std::size_t k = 0; k + 1 < open.size(); ++k) board.Solve(open[k], open[k]->answer, false);
  EXPECT_FALSE(board.IsPuzzleFinish());
  CellData* last = open.back();
  // A full board with one wrong digit is not finished.
  board.Solve(last, last->answer % 9 + 1, false);
  EXPECT_FALSE(board.IsPuzzleFinish());
  // A right digit may replace a wrong one directly, with no Clear in between.
  board.Solve(last, last->answer, false);
  EXPECT_TRUE(board.IsPuzzleFinish());
}

TEST_F(PuzzleDataTest, MarkAllCopiesCandidatesOrClearsAndAlwaysSetsTheFlag) {
  CellData* filled = board.GetCell(2, 0);
  board.Solve(filled, 4, false);
  filled->newMarks = 64;
  CellData* cell = board.GetCell(3, 0);
  // 3 is set by hand to show that MarkAll copies the stored mask without recalculating it, and
  // that the old mark 256 is replaced, not merged.
  cell->newSolverMarks = 3;
  cell->newMarks = 256;
  board.MarkAll(true);
  EXPECT_TRUE(board.markAll);
  EXPECT_EQ(cell->newMarks, 3);
  EXPECT_EQ(filled->newMarks, 64);
  // The flag is lowered by hand so that the next call has to raise it again, although it removes
  // the marks.
  board.markAll = false;
  board.MarkAll(false);
  EXPECT_TRUE(board.markAll);
  EXPECT_EQ(cell->newMarks, 0);
  // A cell that holds a digit is skipped in both directions.
  EXPECT_EQ(filled->newMarks, 64);
  EXPECT_EQ(board.GetCell(0)->newMarks, 0);  // a given
}

TEST_F(PuzzleDataTest, RestartRebuildsThePuzzleAndResetsTheGameButNotItsKind) {
  // Taken before any move, this is the state that Restart has to reach again.
  const std::string fresh = board.Serialize();
  board.gameLevel = GameLevel::Master;
  board.gameType = GameType::Daily;
  board.extraInfo = "2024-1-1";
  board.Solve(board.GetCell(2, 0), 4, false);
  board.Solve(FirstEmpty(board), 1, true);
  board.Solve(FirstEmpty(board), 9, false);
  board.MarkAll(true);
  board.UpdateTime(30.5f);
  board.Restart();
  EXPECT_EQ(board.errorNum, 0);
  EXPECT_EQ(board.costTime, 0.0f);
  EXPECT_FALSE(board.markAll);
  EXPECT_EQ(board.gameLevel, GameLevel::Master);
  EXPECT_EQ(board.gameType, GameType::Daily);
  EXPECT_EQ(board.extraInfo, "2024-1-1");
  // Restart keeps these three, and they are part of the save, so they go back to their starting
  // values before the comparison.
  board.gameLevel = GameLevel::Newbee;
  board.gameType = GameType::Main;
  board.extraInfo.clear();
  EXPECT_EQ(board.Serialize(), fresh);
}

TEST_F(PuzzleDataTest, InitParamsAndUpdateTime) {
  board.UpdateTime(0.25f);
  board.UpdateTime(0.5f);
  EXPECT_FLOAT_EQ(board.costTime, 0.75f);
  board.errorNum = 2;
  board.markAll = true;
  board.InitParams();
  EXPECT_EQ(std::make_tuple(board.errorNum, board.costTime, board.markAll),
            std::make_tuple(0, 0.0f, false));
}

TEST_F(PuzzleDataTest, FlushRebuildsGroupMasksFromShownDigits) {
  for (auto& group : board.blockDatas) group.mark = 0;
  // Writing the entry directly bypasses Solve, so the masks know nothing of the 9 until Flush
  // runs.
  board.GetCell(2, 0)->playerAnswer = 9;  // wrong, shown all the same
  board.Flush();
  // Digits 3, 5, 7 and 9 use bits 2, 4, 6 and 8, together 340.
  EXPECT_EQ(board.colDatas[0].mark, 1 << 2 | 1 << 4 | 1 << 6 | 1 << 8);  // 5, 3, 7, 9
  EXPECT_EQ(board.rowDatas[2].mark, CellData::Bit(9) | CellData::Bit(8));
  EXPECT_NE(board.blockDatas[0].mark & CellData::Bit(9), 0);
}

TEST_F(PuzzleDataTest, ACopyIsDeepAndPointsAtItsOwnCells) {
  board.Solve(board.GetCell(2, 0), 4, false);
  board.extraInfo = "2024-2-3";
  PuzzleData copy = board;
  EXPECT_EQ(copy.Serialize(), board.Serialize());
  EXPECT_EQ(copy.blockDatas[0].mark, board.blockDatas[0].mark);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      // The board reaches its cells through pointers; copying those alone would leave two boards
      // editing the same cells.
      EXPECT_NE(copy.cellDatas[x][y], board.cellDatas[x][y]);
      // The groups must be wired to the new cells as well, or recalculations in the copy would
      // read the original.
      EXPECT_EQ(copy.rowDatas[x].cellDatas[y], copy.cellDatas[x][y]);
    }
  }
  copy.Solve(copy.GetCell(3, 0), copy.GetCell(3, 0)->answer, false);
  EXPECT_EQ(board.GetCell(3, 0)->playerAnswer, 0);

  PuzzleData assigned;
  assigned = copy;
  EXPECT_EQ(assigned.Serialize(), copy.Serialize());
  // Index 40 is 9 * 4 + 4, the centre cell.
  EXPECT_EQ(assigned.GetCell(40), assigned.cellDatas[4][4]);
  // Self-assignment must keep the contents, so the old cells may not be lost before they are read.
  assigned = assigned;
  EXPECT_EQ(assigned.Serialize(), copy.Serialize());
}

}  // namespace
}  // namespace sudoku
