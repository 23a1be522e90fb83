// One CreatePuzzleNew attempt per level: attempts and accepted puzzles per
// second, the share of attempts accepted, and the slowest attempts (a loading
// frame runs one attempt, so the tail is what a player could see stall).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"

namespace {

using sudoku::GameLevel;

void BM_CreatePuzzleNew(benchmark::State& state) {
  auto level = static_cast<GameLevel>(state.range(0));
  sudoku::PuzzleCreate2::Seed(1000 + state.range(0));
  sudoku::PuzzleManager manager;
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  int64_t accepted = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool ok = !manager.CreatePuzzleNew(level).empty();
    auto end = std::chrono::steady_clock::now();
    accepted += ok;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    for (auto& [grade, kept] : manager.dic) kept.clear();  // keep every attempt a fresh one
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, size_t(q * micros.size()))];
  };
  state.counters["accept_rate"] = double(accepted) / double(state.iterations());
  state.counters["accepted_per_s"] =
      benchmark::Counter(double(accepted), benchmark::Counter::kIsRate);
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p999_us"] = at(0.999);
  state.counters["max_us"] = micros.back();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreatePuzzleNew)
    ->ArgName("level")
    ->DenseRange(0, 4)
    ->Iterations(4000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
