#pragma once
// A puzzle the player brings from a newspaper or a book: read from typed or pasted text and
// checked before it is played. Stateless; safe to call from any thread.

#include <string>
#include <string_view>
#include <vector>

namespace sudoku::import {

// The text as a question of 81 characters ('0' for a blank), or the reason it is none.
// Digits 1-9 are givens; '0', '.', '_', '*', 'x' and 'X' are blanks; spaces, line breaks,
// tabs, commas and the grid lines of a printed puzzle ('|', '-', '+', '=') are skipped, so
// "4.....8.5", "4 0 0 | 0 0 0 | 8 0 5" and a nine-line grid all read alike.
struct ParsedText {
  std::string question;  // empty when the text is no puzzle
  enum class Fault { None, UnknownCharacter, TooFewCells, TooManyCells } fault = Fault::None;
  int cells = 0;        // the cells read before the fault (all of them for a count fault)
  char unknown = '\0';  // the character that is neither a cell nor skipped
};
ParsedText ParseText(std::string_view text);

// Whether a question can be played: its givens break no rule and it has exactly one
// solution. For a question that cannot, the cells that show why: two givens that share a
// row, column or box; or every blank whose digit differs between solutions.
struct Check {
  enum class Verdict { Unique, BrokenRule, NoSolution, ManySolutions } verdict = Verdict::Unique;
  std::string solution;    // 81 digits, for a unique question
  std::vector<int> cells;  // indexes 9 * row + column, ascending
};
Check CheckQuestion(const std::string& question);

}  // namespace sudoku::import
