// The grader alone, as the generator runs it on every attempt: the chain on
// masks over raw generator puzzles of every size the levels ask for, and the
// solver's own chain (the one that writes the log) over the same boards.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/game/PuzzleData.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/solver/Grading.h"
#include "model/solver/SolverManager.h"

namespace {

const std::vector<std::string>& Puzzles() {
  static const std::vector<std::string> puzzles = [] {
    sudoku::PuzzleCreate2::Seed(2718);
    std::vector<std::string> list;
    for (int i = 0; i < 2000; ++i) list.push_back(sudoku::PuzzleCreate2::Create(17 + i % 33));
    return list;
  }();
  return puzzles;
}

void BM_GradeOnMasks(benchmark::State& state) {
  const auto& puzzles = Puzzles();
  for (auto _ : state) {
    for (const std::string& p : puzzles) {
      int open = 0;
      sudoku::TechniqueUses uses{};
      std::string_view text(p);
      benchmark::DoNotOptimize(
          sudoku::GradeOnMasks(text.substr(0, 81), text.substr(82, 81), open, &uses));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
}
BENCHMARK(BM_GradeOnMasks)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_GradeWithSolver(benchmark::State& state) {
  const auto& puzzles = Puzzles();
  sudoku::SolverManager solver;
  for (auto _ : state) {
    for (const std::string& p : puzzles) {
      sudoku::PuzzleData board;
      board.InitPuzzle(p);
      int open = 0;
      benchmark::DoNotOptimize(sudoku::GradeWithSolver(board, solver, open, nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
}
BENCHMARK(BM_GradeWithSolver)->Unit(benchmark::kMillisecond);

}  // namespace
