// A puzzle brought by the player: the text forms it is printed and pasted in, and the checks
// that keep an unplayable one out, against an independent enumeration of solutions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/puzzle/PuzzleImport.h"
#include "tests/model/game/PuzzleFixture.h"

namespace sudoku::import {
namespace {

using test_puzzle::kAnswer;
using test_puzzle::kQuestion;
using Fault = ParsedText::Fault;
using Verdict = Check::Verdict;

// The question printed as a book prints it: nine lines, blocks apart, dots for blanks.
std::string Printed(const std::string& question) {
  std::string text;
  for (int row = 0; row < 9; ++row) {
    if (row == 3 || row == 6) text += "------+-------+------\n";
    for (int col = 0; col < 9; ++col) {
      if (col == 3 || col == 6) text += "| ";
      text += question[9 * row + col] == '0' ? '.' : question[9 * row + col];
      text += ' ';
    }
    text += "\r\n";
  }
  return text;
}

TEST(PuzzleImport, ReadsEveryWayAPuzzleIsWrittenOrPasted) {
  std::string dots = kQuestion, spaced;
  for (char& c : dots)
    if (c == '0') c = '.';
  for (char c : kQuestion) spaced += std::string(1, c) + ", ";
  for (const std::string& text : {kQuestion, dots, Printed(kQuestion), spaced, "  " + dots + "\n"})
    EXPECT_EQ(ParseText(text).question, kQuestion) << text;
}

TEST(PuzzleImport, SaysWhyTextIsNoPuzzle) {
  struct Case {
    std::string text;
    Fault fault;
    int cells;
    char unknown;
  };
  const std::vector<Case> cases = {
      {kQuestion.substr(0, 80), Fault::TooFewCells, 80, '\0'},
      {kQuestion + "1", Fault::TooManyCells, 82, '\0'},
      {"", Fault::TooFewCells, 0, '\0'},
      {kQuestion.substr(0, 10) + "a" + kQuestion.substr(10), Fault::UnknownCharacter, 10, 'a'},
  };
  for (const Case& c : cases) {
    ParsedText parsed = ParseText(c.text);
    EXPECT_TRUE(parsed.question.empty());
    EXPECT_EQ(parsed.fault, c.fault) << c.text;
    EXPECT_EQ(parsed.cells, c.cells) << c.text;
    EXPECT_EQ(parsed.unknown, c.unknown) << c.text;
  }
}

// Every completion of a question, by plain backtracking (at most `limit`).
void Enumerate(std::string& grid, std::vector<std::string>& out, std::size_t limit) {
  const std::size_t at = grid.find('0');
  if (at == std::string::npos) {
    out.push_back(grid);
    return;
  }
  const int row = static_cast<int>(at) / 9, col = static_cast<int>(at) % 9;
  for (char d = '1'; d <= '9' && out.size() < limit; ++d) {
    bool free = true;
    for (int k = 0; k < 9 && free; ++k) {
      const int br = 3 * (row / 3) + k / 3, bc = 3 * (col / 3) + k % 3;
      free = grid[9 * row + k] != d && grid[9 * k + col] != d && grid[9 * br + bc] != d;
    }
    if (!free) continue;
    grid[at] = d;
    Enumerate(grid, out, limit);
    grid[at] = '0';
  }
}

TEST(PuzzleImport, AUniqueQuestionComesWithItsSolution) {
  Check check = CheckQuestion(kQuestion);
  EXPECT_EQ(check.verdict, Verdict::Unique);
  EXPECT_EQ(check.solution, kAnswer);
  EXPECT_TRUE(check.cells.empty());
}

TEST(PuzzleImport, AQuestionWithManySolutionsShowsEveryCellThatDiffersBetweenThem) {
  // Fewer givens: a handful of solutions, all enumerated here.
  for (int removed : {2, 4, 6}) {
    std::string question = kQuestion;
    int taken = 0;
    for (char& c : question)
      if (c != '0' && taken < removed) {
        c = '0';
        ++taken;
      }
    std::vector<std::string> all;
    std::string grid = question;
    Enumerate(grid, all, 5000);
    ASSERT_GT(all.size(), 1u);
    ASSERT_LT(all.size(), 5000u);
    std::vector<int> differing;
    for (int i = 0; i < 81; ++i) {
      std::set<char> digits;
      for (const std::string& s : all) digits.insert(s[i]);
      if (digits.size() > 1) differing.push_back(i);
    }
    Check check = CheckQuestion(question);
    EXPECT_EQ(check.verdict, Verdict::ManySolutions);
    EXPECT_EQ(check.cells, differing);
    EXPECT_TRUE(check.solution.empty());
  }
}

TEST(PuzzleImport, GivensThatBreakARuleAreNamedAndAnUnsolvableQuestionIsRefused) {
  std::string twice = kQuestion;
  twice[2] = '5';  // the row already has a 5 in its first cell
  Check broken = CheckQuestion(twice);
  EXPECT_EQ(broken.verdict, Verdict::BrokenRule);
  EXPECT_EQ(broken.cells, (std::vector<int>{0, 2}));

  // Legal givens without a completion: the first cell's candidates all taken by other means.
  const std::string stuck =
      "000000000000000000005300070000701530000000000000503017000000000000000000000000000";
  EXPECT_EQ(CheckQuestion(stuck).verdict, Verdict::NoSolution);
}

}  // namespace
}  // namespace sudoku::import
