/*
 * Checks how PuzzleManager grades puzzles, picks given counts and stores what it generates.
 * CreatePuzzleNew returns a puzzle whose grade suits the requested level; otherwise it returns an
 * empty string and files the puzzle in dic under the grade it got, from where LoadPuzzle can later
 * hand it out. The fixture resets the shared log and command singletons and reseeds the generator
 * around each test, so results do not depend on test order.
 */
#include <gtest/gtest.h>

#include "model/game/CommandManager.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/services/LogHelper.h"
#include "tests/model/game/PuzzleFixture.h"

namespace sudoku {
namespace {

const GameLevel kOutside = static_cast<GameLevel>(9);

// Reads only the first 81 characters, so a full "question,solution" string can be passed as it is.
int Givens(const std::string& p) {
  int n = 0;
  for (int i = 0; i < 81; ++i) n += p[i] != '0';
  return n;
}

bool Unique(const std::string& p) {
  Board b{};
  for (int i = 0; i < 81; ++i) b[i / 9][i % 9] = p[i] - '0';
  return PuzzleCreate2::CountSolutions(b, 0) == 1;
}

class PuzzleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogHelper::Reset();
    CommandManager::ResetInstance();
    PuzzleCreate2::Seed(11);
  }
  // The count must be read before the reset, which would otherwise wipe the evidence that grading
  // had recorded commands.
  void TearDown() override {
    EXPECT_EQ(CommandManager::GetInstance()->Count(), 0u) << "grading reached the undo history";
    CommandManager::ResetInstance();
    LogHelper::Reset();
  }
  // Solves the question by search to make a full puzzle string.
  static std::string Puzzle(const std::string& question) {
    return SolverManager().SolveSudoku(question);
  }
  PuzzleManager manager;
};

TEST_F(PuzzleManagerTest, GradesKnownPuzzles) {
  // Singles alone.
  EXPECT_EQ(manager.GetPuzzleLevel(test_puzzle::kPuzzle), GameLevel::Easy);
  // Already complete: Easy without a single step.
  EXPECT_EQ(manager.GetPuzzleLevel(test_puzzle::kAnswer + "," + test_puzzle::kAnswer),
            GameLevel::Easy);
  // Beyond subsets.
  int open = 0;
  EXPECT_EQ(
      manager.GetPuzzleLevel(
          Puzzle(
              "800000000003600000070090200050007000000045700000100030001000068008500010090000400"),
          open),
      GameLevel::Hard);
  // It started at 0, so this passes only if grading wrote to it; the question has 21 givens and
  // thus 60 empty cells.
  EXPECT_GT(open, 40);
}

TEST_F(PuzzleManagerTest, GradesAreTheTechniquesAPuzzleNeeds) {
  // Middle puzzles need more than singles: the singles alone stall on them.
  SolverManager solver;
  int seen[4] = {};
  for (int i = 0; i < 150; ++i) {
    std::string p = PuzzleCreate2::Create(manager.GetNum(GameLevel::Middle));
    GameLevel grade = manager.GetPuzzleLevel(p);
    ASSERT_TRUE(grade == GameLevel::Easy || grade == GameLevel::Middle || grade == GameLevel::Hard);
    // The assertion above limits the grade to three levels, which keeps this index inside the
    // array.
    ++seen[static_cast<int>(grade)];
    PuzzleData board;
    board.InitPuzzle(p);
    // Each round flushes, then applies the first technique that finds something; the loop ends
    // when all three find nothing, leaving the board either finished or stalled.
    for (;;) {
      board.Flush();
      if (!(solver.FullHouse(&board) || solver.HiddenSingle(&board) ||
            solver.NakedSingle(&board))) {
        break;
      }
    }
    EXPECT_EQ(board.IsPuzzleFinish(), grade == GameLevel::Easy) << p;
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
}

TEST_F(PuzzleManagerTest, GetNumRanges) {
  struct Case {
    GameLevel level;
    int low, high;
  } cases[] = {{GameLevel::Newbee, 50, 69}, {GameLevel::Easy, 30, 49},
               {GameLevel::Middle, 25, 29}, {GameLevel::Hard, 19, 24},
               {GameLevel::Master, 17, 17}, {kOutside, 17, 17}};
  // Exact equality requires both ends of a range to be drawn: with 20 even values, 400 draws miss
  // a given end about once in a billion runs.
  for (const Case& c : cases) {
    int low = 100, high = 0;
    for (int i = 0; i < 400; ++i) {
      int n = manager.GetNum(c.level);
      low = std::min(low, n);
      high = std::max(high, n);
    }
    EXPECT_EQ(low, c.low) << static_cast<int>(c.level);
    EXPECT_EQ(high, c.high) << static_cast<int>(c.level);
  }
}

TEST_F(PuzzleManagerTest, AcceptedPuzzlesHaveTheirGradeAndOneSolution) {
  const std::pair<GameLevel, GameLevel> wanted[] = {{GameLevel::Newbee, GameLevel::Easy},
                                                    {GameLevel::Easy, GameLevel::Easy},
                                                    {GameLevel::Middle, GameLevel::Middle},
                                                    {GameLevel::Hard, GameLevel::Hard},
                                                    {GameLevel::Master, GameLevel::Hard}};
  // Turned on once, so the first creation has something to switch off; later rounds see that it
  // stays off.
  LogHelper::IsShowSolverLog = true;
  for (auto [level, grade] : wanted) {
    std::string p;
    while (p.empty()) p = manager.CreatePuzzleNew(level);
    EXPECT_FALSE(LogHelper::IsShowSolverLog);  // creating turns the solver log off
    EXPECT_EQ(manager.GetPuzzleLevel(p), grade);
    EXPECT_TRUE(Unique(p));
    if (level == GameLevel::Newbee) {
      EXPECT_GE(Givens(p), 50);
    }
  }
  // Kept puzzles are filed by grade, and grading yields neither Newbee nor Master, so these lists
  // stay empty.
  EXPECT_TRUE(manager.dic[GameLevel::Newbee].empty());
  EXPECT_TRUE(manager.dic[GameLevel::Master].empty());
}

TEST_F(PuzzleManagerTest, OffGradePuzzlesAreKeptForTheirGrade) {
  // A Middle request that grades Easy is kept and is the next Easy puzzle.
  std::string kept;
  while (kept.empty()) {
    manager.CreatePuzzleNew(GameLevel::Middle);
    if (!manager.dic[GameLevel::Easy].empty()) kept = manager.dic[GameLevel::Easy].back();
  }
  while (manager.dic[GameLevel::Easy].size() > 1) manager.dic[GameLevel::Easy].pop_front();
  EXPECT_LE(Givens(kept), 29 + 10);  // made for Middle: 25..29 asked, a few more possible
  EXPECT_EQ(manager.LoadPuzzle(GameLevel::Easy, GameType::Daily), kept);
  EXPECT_TRUE(manager.dic[GameLevel::Easy].empty());
}

TEST_F(PuzzleManagerTest, AFullListDropsFurtherPuzzles) {
  for (int i = 0; i < 20; ++i) manager.dic[GameLevel::Hard].push_back("kept " + std::to_string(i));
  // The Hard list is already at its limit of 20; unchanged front and back entries show that
  // newcomers are dropped rather than replacing older ones.
  for (int i = 0; i < 60; ++i) manager.CreatePuzzleNew(GameLevel::Middle);  // a third grade Hard
  ASSERT_EQ(manager.dic[GameLevel::Hard].size(), 20u);
  EXPECT_EQ(manager.dic[GameLevel::Hard].front(), "kept 0");
  EXPECT_EQ(manager.dic[GameLevel::Hard].back(), "kept 19");
  EXPECT_LE(manager.dic[GameLevel::Easy].size(), 20u);
}

TEST_F(PuzzleManagerTest, ALevelOutsideTheEnumerationNeverAccepts) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(manager.CreatePuzzleNew(kOutside), "");
  size_t kept = 0;
  // Ten puzzles cannot fill a list of 20, so none is dropped and the sum equals the number of
  // calls.
  for (auto& [level, list] : manager.dic) kept += list.size();
  EXPECT_EQ(kept, 10u);
  EXPECT_EQ(manager.LoadPuzzle(kOutside, GameType::Main), "");
}

TEST_F(PuzzleManagerTest, NewbeeAlwaysGenerates) {
  // Newbee requests accept Easy grades, yet a waiting Easy puzzle must be neither returned nor
  // removed.
  manager.dic[GameLevel::Easy].push_back("an easy one");
  std::string p = manager.LoadPuzzle(GameLevel::Newbee, GameType::Main);
  EXPECT_NE(p, "an easy one");
  EXPECT_EQ(manager.dic[GameLevel::Easy].front(), "an easy one");
}

TEST_F(PuzzleManagerTest, AWrongSolutionPartEndsTheGradingInsteadOfLoopingForEver) {
  std::string wrong = test_puzzle::kAnswer;
  // Row 0 goes from 534678912 to 536478912: both cells are empty in the question, so the givens
  // still match, but the first box now holds 6 twice.
  std::swap(wrong[2], wrong[3]);  // no longer a solution of the question
  EXPECT_EQ(manager.GetPuzzleLevel(test_puzzle::kQuestion + "," + wrong), GameLevel::Hard);
}

}  // namespace
}  // namespace sudoku
