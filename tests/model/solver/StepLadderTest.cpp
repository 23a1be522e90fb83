#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/services/LogHelper.h"
#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"
#include "model/text/Texts.h"
#include "tests/model/solver/LadderFixtures.h"
#include "tests/model/solver/StepCheck.h"

namespace sudoku::steps {
namespace {

Digits ToDigits(std::string_view text) {
  Digits digits{};
  for (int i = 0; i < 81; ++i) digits[i] = text[i] >= '1' && text[i] <= '9' ? text[i] - '0' : 0;
  return digits;
}

// Walks a puzzle the way the hint does, checking every step on the grid as it stood.
struct Walk {
  std::array<int, kLadderSize> uses{};
  int walks = 0, solved = 0;

  void Run(const std::string& puzzle) {
    SCOPED_TRACE(puzzle);
    check::Grid grid{ToDigits(puzzle), {}, ToDigits(puzzle.substr(82))};
    ++walks;
    for (int guard = 0; guard < 81 + 729; ++guard) {
      Step step = FindNextStep(grid.shown, grid.solution, grid.ruledOut);
      if (step.kind == Kind::Solved) {
        ++solved;
        return;
      }
      ASSERT_TRUE(step.kind == Kind::Place || step.kind == Kind::Remove) << Describe(step);
      ASSERT_EQ(check::Check(step, grid), "")
          << TechniqueId(step.technique) << ": " << Describe(step);
      // What it rests on was taken away earlier, not by the digits.
      for (const Removal& r : step.restsOn) {
        check::Grid plain = grid;
        plain.ruledOut = {};
        ASSERT_TRUE(plain.Allowed(r.cell, r.digit) && !grid.Allowed(r.cell, r.digit))
            << TechniqueId(step.technique) << " rests on " << r.cell << " " << r.digit;
      }
      ++uses[static_cast<int>(step.technique)];
      check::Apply(step, grid);
    }
    ADD_FAILURE() << "the walk did not end";
  }
};

std::vector<std::string> ShippedLines(const char* name, int every) {
  std::ifstream list(std::string(SUDOKU_SOURCE_DIR) + "/assets/Puzzle/" + name);
  SolverManager solver;
  std::vector<std::string> puzzles;
  std::string line;
  for (int i = 0; std::getline(list, line); ++i) {
    if (i % every == 0) puzzles.push_back(solver.SolveSudoku(line.substr(0, 81)));
  }
  return puzzles;
}

TEST(StepLadderTest, ShippedHardAndMasterLinesAreExplainedToTheEndByTrueSteps) {
  Walk walk;
  for (const char* name : {"hard01.txt", "hard02.txt", "master01.txt", "master02.txt"}) {
    for (const std::string& puzzle : ShippedLines(name, 20)) {
      walk.Run(puzzle);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_EQ(walk.solved, walk.walks);
  // The walk reaches the ladder's common rungs; a rung that never ran is a dead one.
  for (Technique t :
       {Technique::XWing, Technique::Skyscraper, Technique::TwoStringKite, Technique::TurbotFish,
        Technique::EmptyRectangle, Technique::WWing, Technique::XYWing, Technique::XYZWing,
        Technique::MultiColouring, Technique::UniqueRectangle, Technique::HiddenRectangle,
        Technique::XYChain, Technique::Aic, Technique::GroupedAic, Technique::AlsXz,
        Technique::AlsXyWing, Technique::ForcingChain, Technique::ForcingNet}) {
    EXPECT_GT(walk.uses[static_cast<int>(t)], 0) << TechniqueId(t);
  }
}

TEST(StepLadderTest, GeneratedPuzzlesOfEveryLevelAreExplainedToTheEnd) {
  LogHelper::IsShowSolverLog = false;
  PuzzleCreate2::Seed(2201);
  PuzzleManager manager;
  Walk walk;
  for (GameLevel level : {GameLevel::Newbee, GameLevel::Easy, GameLevel::Middle, GameLevel::Hard}) {
    for (int made = 0; made < 15;) {
      std::string puzzle = manager.LoadPuzzle(level, GameType::Main);
      if (puzzle.empty()) continue;
      ++made;
      walk.Run(puzzle);
      if (HasFatalFailure()) return;
    }
  }
  // Puzzles straight from the generator with few givens, as hard as it makes them.
  for (int i = 0; i < 30; ++i) {
    walk.Run(PuzzleCreate2::Create(manager.GetNum(GameLevel::Master)));
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(walk.solved, walk.walks);
}

// The checker itself: each simpler technique's first step on a few generated puzzles holds,
// and the same step spoilt (a removal left out, a cell too many, another house, another
// digit) is refused.
TEST(StepLadderTest, TheCheckerRefusesSpoiltStepsOfTheSimplerTechniques) {
  LogHelper::IsShowSolverLog = false;
  PuzzleCreate2::Seed(2203);
  std::array<bool, kTechniqueCount> seen{};
  for (int n = 0; n < 400 && std::count(seen.begin(), seen.end(), true) < 8; ++n) {
    const std::string puzzle = PuzzleCreate2::Create(17 + n % 8);
    check::Grid grid{ToDigits(puzzle), {}, ToDigits(puzzle.substr(82))};
    for (int guard = 0; guard < 810; ++guard) {
      const Step step = FindNextStep(grid.shown, grid.solution, grid.ruledOut);
      const int t = static_cast<int>(step.technique);
      if (t >= kTechniqueCount || (step.kind != Kind::Place && step.kind != Kind::Remove)) break;
      if (!seen[t]) {
        seen[t] = true;
        SCOPED_TRACE(TechniqueId(step.technique));
        ASSERT_EQ(check::Check(step, grid), "");
        std::vector<Step> spoilt;
        Step other = step;
        other.digit = step.digit % 9 + 1;
        if (step.kind == Kind::Place) {
          spoilt.push_back(other);
        } else if (step.technique == Technique::LockedCandidates) {
          spoilt.push_back(other);  // another digit is not locked there
        }
        if (step.house != House::None) {
          other = step;
          other.houseIndex = (step.houseIndex + 1) % 9;
          spoilt.push_back(other);
        }
        if (step.kind == Kind::Remove) {
          other = step;
          other.removes.pop_back();
          spoilt.push_back(other);
          other = step;
          other.cells.push_back(step.cells.front() == 0 ? 80 : 0);
          std::sort(other.cells.begin(), other.cells.end());
          spoilt.push_back(other);
        }
        for (const Step& s : spoilt) EXPECT_NE(check::Check(s, grid), "") << Describe(s);
      }
      check::Apply(step, grid);
    }
  }
  for (int t : {0, 1, 2, 3, 4}) EXPECT_TRUE(seen[t]) << TechniqueId(static_cast<Technique>(t));
}

// A fixture's grid with the player's marks as its candidates.
struct Marked {
  check::Grid grid;
  Masks marks{};
};

Marked FromFixture(const fixtures::Fixture& f) {
  Marked m;
  m.grid.shown = ToDigits(f.shown);
  m.grid.solution = ToDigits(SolverManager().SolveSudoku(f.shown).substr(82));
  Masks plain = CandidatesOf(m.grid.shown);
  std::string_view words(f.candidates);
  for (int c = 0; c < 81; ++c) {
    if (m.grid.shown[c] != 0) continue;
    size_t end = std::min(words.find(' '), words.size());
    for (char d : words.substr(0, end)) m.marks[c] |= 1 << (d - '1');
    words.remove_prefix(std::min(end + 1, words.size()));
    m.grid.ruledOut[c] = static_cast<std::uint16_t>(plain[c] & ~m.marks[c]);
  }
  return m;
}

TEST(StepLadderTest, EachTechniqueFindsItsPatternAndNotItsNearMiss) {
  std::array<int, kLadderSize> seen{};
  for (const fixtures::Fixture& f : fixtures::kFixtures) {
    SCOPED_TRACE(std::string(TechniqueId(f.technique)) + " " + f.shown);
    Marked m = FromFixture(f);
    Step step = FindNextStep(m.grid.shown, m.grid.solution, Masks{}, m.marks);
    ASSERT_EQ(step.kind == Kind::Place ? Kind::Place : Kind::Remove, step.kind);
    EXPECT_EQ(TechniqueId(step.technique), std::string(TechniqueId(f.technique)));
    EXPECT_EQ(check::Check(step, m.grid), "");
    EXPECT_FALSE(Describe(step).empty());
    EXPECT_GT(RateStep(step), 2.0);
    ++seen[static_cast<int>(f.technique)];
    // The near miss: one candidate more or less, and the pattern is gone.
    Marked near = m;
    const int bit = 1 << (std::abs(f.nearDigit) - 1);
    near.marks[f.nearCell] = static_cast<std::uint16_t>(near.marks[f.nearCell] ^ bit);
    near.grid.ruledOut[f.nearCell] =
        static_cast<std::uint16_t>(near.grid.ruledOut[f.nearCell] ^ bit);
    ASSERT_NE(check::Check(step, near.grid), "") << "the near miss still holds the pattern";
    Step other = FindNextStep(near.grid.shown, near.grid.solution, Masks{}, near.marks);
    EXPECT_FALSE(other.technique == step.technique && other.removes == step.removes &&
                 other.target == step.target);
    EXPECT_EQ(check::Check(other, near.grid), "") << TechniqueId(other.technique);
  }
  // Every rung has its grids but two that the shipped walks never reach first (a
  // sashimi X-wing is a skyscraper or kite before it, a remote pair a W-wing or chain).
  for (int t = kTechniqueCount; t < kLadderSize; ++t) {
    if (static_cast<Technique>(t) == Technique::SueDeCoq ||
        static_cast<Technique>(t) == Technique::FinnedXWing ||
        static_cast<Technique>(t) == Technique::RemotePair)
      continue;
    EXPECT_GT(seen[t], 0) << TechniqueId(static_cast<Technique>(t));
  }
}

TEST(StepLadderTest, StepsOnThePlayersOwnMarksHoldOnThoseMarks) {
  // Shipped grids at their stuck points with marks a player might keep: some wrong
  // candidates struck at random, the solution's digits kept, some cells left unmarked.
  PuzzleCreate2::Seed(2202);
  int steps = 0, ladder = 0;
  for (const std::string& puzzle : ShippedLines("master02.txt", 50)) {
    SCOPED_TRACE(puzzle);
    check::Grid grid{ToDigits(puzzle), {}, ToDigits(puzzle.substr(82))};
    for (int guard = 0; guard < 810; ++guard) {
      Step step = FindNextStep(grid.shown, grid.solution, grid.ruledOut);
      if (static_cast<int>(step.technique) >= kTechniqueCount || step.kind == Kind::Solved) break;
      check::Apply(step, grid);
    }
    Masks plain = CandidatesOf(grid.shown), marks{};
    check::Grid seen = grid;
    for (int c = 0; c < 81; ++c) {
      seen.ruledOut[c] = 0;
      if (grid.shown[c] != 0 || PuzzleCreate2::RandomInt(0, 3) == 0) continue;  // unmarked
      marks[c] = static_cast<std::uint16_t>(plain[c] & ~grid.ruledOut[c]);
      for (int d = 1; d <= 9; ++d) {
        if (d != grid.solution[c] && PuzzleCreate2::RandomInt(0, 12) == 0)
          marks[c] = static_cast<std::uint16_t>(marks[c] & ~(1 << (d - 1)));
      }
      seen.ruledOut[c] = static_cast<std::uint16_t>(plain[c] & ~marks[c]);
    }
    // Walk on: each step is checked on the candidates the player sees, and applied to them
    // (to the marks where there are some, else remembered as taught).
    for (int guard = 0; guard < 810; ++guard) {
      Step step = FindNextStep(seen.shown, seen.solution, seen.ruledOut, marks);
      if (step.kind == Kind::Solved) break;
      ASSERT_TRUE(step.kind == Kind::Place || step.kind == Kind::Remove) << Describe(step);
      ASSERT_EQ(check::Check(step, seen), "") << TechniqueId(step.technique);
      for (const Removal& r : step.removes) {
        ASSERT_TRUE(marks[r.cell] == 0 || (marks[r.cell] >> (r.digit - 1) & 1))
            << "a removal the marks already made";
      }
      check::Apply(step, seen);
      ladder += static_cast<int>(step.technique) >= kTechniqueCount;
      for (int c = 0; c < 81; ++c) {
        if (seen.shown[c] != 0) marks[c] = 0;
        if (marks[c] != 0)
          marks[c] = static_cast<std::uint16_t>(marks[c] & ~seen.ruledOut[c] & seen.Mask(c));
      }
      ++steps;
    }
    EXPECT_TRUE(std::none_of(seen.shown.begin(), seen.shown.end(), [](int d) { return d == 0; }));
    // A struck solution digit is told before any step.
    int open =
        static_cast<int>(std::find(grid.shown.begin(), grid.shown.end(), 0) - grid.shown.begin());
    if (open < 81) {
      Masks struck{};
      struck[open] = static_cast<std::uint16_t>(plain[open] & ~(1 << (grid.solution[open] - 1)));
      if (struck[open] == 0) continue;
      Step told = FindNextStep(grid.shown, grid.solution, grid.ruledOut, struck);
      EXPECT_EQ(told.kind, Kind::Struck);
      EXPECT_EQ(told.target, open);
      EXPECT_EQ(told.digit, grid.solution[open]);
    }
  }
  EXPECT_GT(steps, 100);
  EXPECT_GT(ladder, 20) << "the marks left nothing for the ladder";
}

TEST(StepLadderTest, TheSentencesComeFromTheCatalogueInEveryLanguage) {
  for (const char* language : {"zh", "en"}) {
    ASSERT_TRUE(TextCatalog::GetInstance().SetLanguage(language));
    for (const fixtures::Fixture& f : fixtures::kFixtures) {
      Marked m = FromFixture(f);
      Step step = FindNextStep(m.grid.shown, m.grid.solution, Masks{}, m.marks);
      const std::string text = Describe(step);
      SCOPED_TRACE(text);
      EXPECT_EQ(text.rfind(TechniqueName(step.technique), 0), 0u)
          << "the sentence names its technique";
      EXPECT_EQ(text.find('{'), std::string::npos) << "a placeholder left unfilled";
      const bool chinese = std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
      EXPECT_EQ(chinese, std::string(language) == "zh");
    }
  }
  TextCatalog::Reset();
}

TEST(StepLadderTest, UniquenessIsNotUsedWhereTheGridHasTwoCompletions) {
  // A solved grid with a deadly rectangle opened: r1c1, r1c2, r2c1, r2c2 can swap
  // 1 and 2 ... here the four cells of two digits in two rows, columns and blocks.
  const std::string solved =
      "123456789456789123789123456214365897365897214897214365531642978642978531978531642";
  // Open the 1/2 rectangle r1c1 r1c2 r4c1 r4c2 (two blocks) and one more cell.
  Digits shown = ToDigits(solved), solution = shown;
  for (int c : {0, 1, 27, 28}) shown[c] = 0;
  Step step = FindNextStep(shown, solution, Masks{});
  EXPECT_NE(step.technique, Technique::UniqueRectangle);
  EXPECT_NE(step.technique, Technique::HiddenRectangle);
}

TEST(StepLadderTest, RatingsFollowTheHardestStep) {
  // The easy end: a puzzle of singles rates below the first removal's rating.
  LogHelper::IsShowSolverLog = false;
  PuzzleCreate2::Seed(7);
  PuzzleManager manager;
  std::string easy;
  while (easy.empty()) easy = manager.LoadPuzzle(GameLevel::Newbee, GameType::Main);
  Rating low = RatePuzzle(easy);
  EXPECT_TRUE(low.solved);
  EXPECT_GE(low.rating, 1.0);
  EXPECT_LT(low.rating, 2.6);
  for (const std::string& puzzle : ShippedLines("master01.txt", 100)) {
    Rating r = RatePuzzle(puzzle);
    EXPECT_TRUE(r.solved);
    EXPECT_GT(r.rating, 3.0) << puzzle;  // a Master line needs more than subsets
    EXPECT_LE(r.rating, 11.0);
    EXPECT_GE(static_cast<int>(r.hardest), kTechniqueCount);
  }
  EXPECT_FALSE(RatePuzzle("not a puzzle").solved);
}

}  // namespace
}  // namespace sudoku::steps
