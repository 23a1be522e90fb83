// Feeds arbitrary text to the solver's completion by search and to the grader,
// as sudoku-cli and the preset lists do. Neither may crash or hang; a
// completion must fill the question's empty cells and break no rule; the
// count must agree with it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/solver/SolverManager.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  base::SetLogSink([](base::LogLevel, std::string_view) {});
  std::string text(reinterpret_cast<const char*>(data), size);
  sudoku::SolverManager solver;
  std::string solved = solver.SolveSudoku(text);
  if (!solved.empty()) {
    Check(solved.size() == text.size() + 82 && solved.compare(0, text.size(), text) == 0);
    sudoku::Board grid{};
    for (int i = 0; i < 81; ++i) {
      char c = solved[text.size() + 1 + i];
      Check(c >= '1' && c <= '9');
      Check(text[i] == '0' || text[i] == c);
      grid[i / 9][i % 9] = c - '0';
    }
    for (int i = 0; i < 81; ++i) {
      int v = grid[i / 9][i % 9];
      grid[i / 9][i % 9] = 0;
      Check(sudoku::PuzzleCreate2::IsValid(grid, i / 9, i % 9, v));
      grid[i / 9][i % 9] = v;
    }
    sudoku::Board question{};
    for (int i = 0; i < 81; ++i) question[i / 9][i % 9] = text[i] - '0';
    Check(sudoku::PuzzleCreate2::CountSolutions(question, 0) >= 1);
    sudoku::PuzzleManager grader;
    sudoku::GameLevel grade = grader.GetPuzzleLevel(solved);
    Check(grade == sudoku::GameLevel::Easy || grade == sudoku::GameLevel::Middle ||
          grade == sudoku::GameLevel::Hard);
  }
  sudoku::PuzzleManager grader;
  sudoku::GameLevel grade = grader.GetPuzzleLevel(text);  // any text: never loops for ever
  Check(grade == sudoku::GameLevel::Easy || grade == sudoku::GameLevel::Middle ||
        grade == sudoku::GameLevel::Hard);
  return 0;
}
