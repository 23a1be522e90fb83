/*
 * Turns pasted text into an 81-character question, then decides whether that question can be
 * played. ParseText gives up at the first unknown character and fills in the question only when
 * exactly 81 cells were read. CheckQuestion indexes 81 characters without testing the length, so
 * it needs a question from a parse without fault. Clashing givens end the check before the search
 * runs.
 */
#include "model/puzzle/PuzzleImport.h"

#include <algorithm>

#include "model/puzzle/SudokuSearch.h"

namespace sudoku::import {

namespace {

bool IsBlank(char c) {
  return c == '0' || c == '.' || c == '_' || c == '*' || c == 'x' || c == 'X';
}

bool IsSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '|' || c == '-' ||
         c == '+' || c == '=';
}

Board ToBoard(const std::string& question) {
  Board board{};
  for (int i = 0; i < 81; ++i) board[i / 9][i % 9] = question[i] - '0';
  return board;
}

bool SameGroup(int a, int b) {
  const int ra = a / 9, ca = a % 9, rb = b / 9, cb = b % 9;
  return ra == rb || ca == cb || (ra / 3 == rb / 3 && ca / 3 == cb / 3);
}

}  // namespace

ParsedText ParseText(std::string_view text) {
  ParsedText parsed;
  std::string cells;
  for (char c : text) {
    if (IsSkipped(c)) continue;
    if (c >= '1' && c <= '9') {
      cells += c;
    } else if (IsBlank(c)) {
      cells += '0';
    } else {
      parsed.fault = ParsedText::Fault::UnknownCharacter;
      parsed.unknown = c;
      parsed.cells = static_cast<int>(cells.size());
      return parsed;
    }
  }
  parsed.cells = static_cast<int>(cells.size());
  if (cells.size() < 81)
    parsed.fault = ParsedText::Fault::TooFewCells;
  else if (cells.size() > 81)
    parsed.fault = ParsedText::Fault::TooManyCells;
  else
    parsed.question = std::move(cells);
  return parsed;
}

Check CheckQuestion(const std::string& question) {
  Check check;
  for (int a = 0; a < 81; ++a)
    for (int b = a + 1; b < 81; ++b)
      if (question[a] != '0' && question[a] == question[b] && SameGroup(a, b)) {
        check.cells.push_back(a);
        check.cells.push_back(b);
      }
  // The search never compares filled cells with each other, so clashes must be caught before it.
  if (!check.cells.empty()) {
    // A given in two clashes was pushed twice; unique drops only adjacent repeats, hence the sort.
    std::sort(check.cells.begin(), check.cells.end());
    check.cells.erase(std::unique(check.cells.begin(), check.cells.end()), check.cells.end());
    check.verdict = Check::Verdict::BrokenRule;
    return check;
  }
  const Board board = ToBoard(question);
  // A limit of 2 is enough to tell none, one and several apart.
  const int count = search::CountCompletions(board, 2);
  if (count == 0) {
    check.verdict = Check::Verdict::NoSolution;
    return check;
  }
  Board first = board;
  search::FirstCompletion(first);
  if (count == 1) {
    for (const auto& row : first)
      for (int digit : row) check.solution += static_cast<char>('0' + digit);
    return check;
  }
  check.verdict = Check::Verdict::ManySolutions;
  // A blank is listed when some solution differs there from the first one, so no full enumeration
  // is needed.
  for (int i = 0; i < 81; ++i)
    if (question[i] == '0' &&
        search::HasCompletionWithout(board, i / 9, i % 9, first[i / 9][i % 9]))
      check.cells.push_back(i);
  return check;
}

}  // namespace sudoku::import
