// What the finish dialog waits for: one RatePuzzle (the explanation walked to its end) on
// every line of the shipped lists of a level, with the spread (p50, p99, max) as counters,
// since the dialog waits for one puzzle, not for the mean.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"

namespace {

using namespace sudoku;

void RatingOfShippedLines(benchmark::State& state, const char* word) {
  std::vector<std::string> puzzles;
  SolverManager solver;
  for (int file = 1; file <= 2; ++file) {
    std::ifstream list(std::string(SUDOKU_SOURCE_DIR) + "/assets/Puzzle/" + word + "0" +
                       std::to_string(file) + ".txt");
    for (std::string line; std::getline(list, line);) {
      std::string puzzle = solver.SolveSudoku(line.substr(0, 81));
      if (puzzle.size() >= 163) puzzles.push_back(puzzle);
    }
  }
  std::vector<double> ms;
  int solved = 0;
  for (auto _ : state) {
    for (const std::string& puzzle : puzzles) {
      auto start = std::chrono::steady_clock::now();
      steps::Rating rating = steps::RatePuzzle(puzzle);
      auto end = std::chrono::steady_clock::now();
      solved += rating.solved;
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
  };
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
  state.counters["solved"] = solved;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
}

BENCHMARK_CAPTURE(RatingOfShippedLines, master, "master")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RatingOfShippedLines, hard, "hard")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
