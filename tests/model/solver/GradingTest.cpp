#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/game/CommandManager.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/services/LogHelper.h"
#include "model/solver/Grading.h"
#include "model/solver/SolverManager.h"
#include "tests/model/game/PuzzleFixture.h"

namespace sudoku {
namespace {

struct Outcome {
  GameLevel grade;
  int open = -1;
  TechniqueUses uses{};
  bool operator==(const Outcome&) const = default;
};

Outcome OnMasks(const std::string& puzzle) {
  Outcome o{};
  o.grade = GradeOnMasks(std::string_view(puzzle).substr(0, 81),
                         std::string_view(puzzle).substr(82, 81), o.open, &o.uses);
  return o;
}

Outcome WithSolver(const std::string& puzzle) {
  PuzzleData board;
  board.InitPuzzle(puzzle);
  SolverManager solver;
  Outcome o{};
  o.grade = GradeWithSolver(board, solver, o.open, &o.uses);
  return o;
}

std::string Describe(const Outcome& o) {
  std::string text = "grade " + std::to_string(static_cast<int>(o.grade)) + ", open " +
                     std::to_string(o.open) + ", uses";
  for (int n : o.uses) text += " " + std::to_string(n);
  return text;
}

class GradingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogHelper::Reset();
    CommandManager::ResetInstance();
  }
  void TearDown() override {
    LogHelper::Reset();
    CommandManager::ResetInstance();
  }
  // Both ways must take the same steps: the same grade, open cells and tally.
  void ExpectSame(const std::string& puzzle) {
    Outcome masks = OnMasks(puzzle), solver = WithSolver(puzzle);
    EXPECT_EQ(masks, solver) << puzzle << "\n  on masks:    " << Describe(masks)
                             << "\n  with solver: " << Describe(solver);
    for (int t = 0; t < kTechniqueCount; ++t) m_Seen[t] += solver.uses[t];
  }
  TechniqueUses m_Seen{};
};

std::pair<std::string, std::string> Split(const std::string& puzzle) {
  return {puzzle.substr(0, 81), puzzle.substr(82, 81)};
}

TEST_F(GradingTest, MasksTakeTheSolversStepsOnGeneratedPuzzles) {
  // Every number of givens the levels ask for and a few beyond, so that each
  // technique of the chain does steps of its own.
  PuzzleCreate2::Seed(31);
  for (int i = 0; i < 1500; ++i) ExpectSame(PuzzleCreate2::Create(17 + i % 40));
  // Hidden subsets come last in the chain and are rare: puzzles that need them.
  const char* rare[] = {
      "000000000005100040900358000006000789000004000801000005508000001000872000400090003,"
      "613427958785169342924358617346215789257984136891736425578643291139872564462591873",
      "000023098000000003001800076156000020390250000080000000000005060003712000800060007,"
      "675123498948576213231849576156437829397258641482691735714985362563712984829364157",
  };
  for (const char* puzzle : rare) ExpectSame(puzzle);
  for (int t = 0; t < kTechniqueCount; ++t) {
    EXPECT_GT(m_Seen[t], 0) << TechniqueName(static_cast<Technique>(t)) << " never ran";
  }
}

TEST_F(GradingTest, MasksTakeTheSolversStepsOnBoardsThatAreNoPuzzles) {
  PuzzleCreate2::Seed(32);
  for (int i = 0; i < 60; ++i) {
    auto [question, answer] = Split(PuzzleCreate2::Create(17 + i % 20));
    // Several solutions: random givens of a full grid.
    std::string loose(81, '0');
    for (int k = 0; k < 81; ++k) {
      if (PuzzleCreate2::RandomInt(0, 2) == 0) loose[k] = answer[k];
    }
    ExpectSame(loose + "," + answer);
    // A wrong solution part: two digits of a unit swapped, so some step is refused
    // again and again until the step limit ends the grading.
    std::string wrong = answer;
    int cell = PuzzleCreate2::RandomInt(0, 80);
    std::swap(wrong[cell], wrong[cell / 9 * 9 + (cell % 9 + 1) % 9]);
    ExpectSame(question + "," + wrong);
    // Givens that break a rule.
    std::string broken = question;
    int given = static_cast<int>(broken.find_first_not_of('0'));
    broken[given / 9 * 9 + (given % 9 + 4) % 9] = broken[given];
    ExpectSame(broken + "," + answer);
  }
  ExpectSame(test_puzzle::kAnswer + "," + test_puzzle::kAnswer);  // nothing to do
  ExpectSame(std::string(81, '0') + "," + test_puzzle::kAnswer);  // no givens at all
}

}  // namespace
}  // namespace sudoku
