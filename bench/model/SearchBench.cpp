// Solution counting and first completion on minimal puzzles from the generator.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/puzzle/PuzzleCreate2.h"

namespace {

using sudoku::Board;
using sudoku::PuzzleCreate2;

const std::vector<Board>& MinimalPuzzles() {
  static const std::vector<Board> puzzles = [] {
    PuzzleCreate2::Seed(1);
    std::vector<Board> list;
    for (int i = 0; i < 1000; ++i) {
      std::string p = PuzzleCreate2::Create(17);
      Board b{};
      for (int k = 0; k < 81; ++k) b[k / 9][k % 9] = p[k] - '0';
      list.push_back(b);
    }
    return list;
  }();
  return puzzles;
}

// Counts the solutions of the puzzles in turn, one puzzle an iteration.
void CountInTurn(benchmark::State& state, const std::vector<Board>& puzzles) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PuzzleCreate2::CountSolutions(puzzles[i], 0));
    if (++i == puzzles.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CountSolutionsMinimal(benchmark::State& state) {
  const auto& puzzles = MinimalPuzzles();
  CountInTurn(state, puzzles);
}
BENCHMARK(BM_CountSolutionsMinimal);

// The puzzles of the file named by SUDOKU_BENCH_PUZZLES (81 digits a line), so
// that a comparison can count on exactly the puzzles another solver gets.
void BM_CountSolutionsFile(benchmark::State& state) {
  const char* path = std::getenv("SUDOKU_BENCH_PUZZLES");
  std::vector<Board> puzzles;
  if (path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      if (line.size() < 81) continue;
      Board b{};
      for (int k = 0; k < 81; ++k) b[k / 9][k % 9] = line[k] - '0';
      puzzles.push_back(b);
    }
  }
  if (puzzles.empty()) {
    state.SkipWithError("set SUDOKU_BENCH_PUZZLES to a file of puzzles");
    return;
  }
  CountInTurn(state, puzzles);
}
BENCHMARK(BM_CountSolutionsFile);

void BM_SolveSudokuMinimal(benchmark::State& state) {
  const auto& puzzles = MinimalPuzzles();
  size_t i = 0;
  for (auto _ : state) {
    Board b = puzzles[i];
    benchmark::DoNotOptimize(PuzzleCreate2::SolveSudoku(b));
    if (++i == puzzles.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveSudokuMinimal);

void BM_Create(benchmark::State& state) {
  PuzzleCreate2::Seed(2);
  for (auto _ : state)
    benchmark::DoNotOptimize(PuzzleCreate2::Create(static_cast<int>(state.range(0))));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Create)->Arg(17)->Arg(25)->Arg(40)->Arg(60);

}  // namespace
