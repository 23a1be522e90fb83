// A Middle game asked for while the background queue is empty, from the request to
// the puzzle string: cold, as on a first run (the session's maker attempts until one
// is accepted), and from the puzzles the store keeps ready for every later run.
// Counters: p50, p99, p99.9 and the slowest, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/support/DataFolder.h"
#include "game/data/StorageManager.h"
#include "game/puzzle/BackgroundPuzzleManager.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using sudoku::GameLevel;

void ReportTail(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
  };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p999_us"] = at(0.999);
  state.counters["max_us"] = micros.back();
}

void BM_MiddleOnDemandCold(benchmark::State& state) {
  sudoku::PuzzleCreate2::Seed(2024);
  sudoku::PuzzleManager manager;
  std::vector<double> micros;
  int64_t attempts = 0;
  for (auto _ : state) {
    for (auto& [grade, kept] : manager.dic) kept.clear();  // nothing kept from earlier
    auto start = Clock::now();
    std::string p;
    while (p.empty()) {
      p = manager.LoadPuzzle(GameLevel::Middle, sudoku::GameType::Main);
      ++attempts;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    benchmark::DoNotOptimize(p);
  }
  state.counters["attempts"] = double(attempts) / double(state.iterations());
  ReportTail(state, micros);
}
BENCHMARK(BM_MiddleOnDemandCold)->Iterations(3000)->Unit(benchmark::kMillisecond);

void BM_MiddleOnDemandFromStore(benchmark::State& state) {
  bench::DataFolder store;
  sudoku::PuzzleCreate2::Seed(2025);
  sudoku::PuzzleManager maker;
  std::string ready;
  for (int made = 0; made < sudoku::BackgroundPuzzleManager::kStoredReady;) {
    std::string p = maker.CreatePuzzleNew(GameLevel::Middle);
    if (p.empty()) continue;
    ready += (made++ ? ";" : "") + p;
  }
  std::vector<double> micros;
  for (auto _ : state) {
    sudoku::StorageManager::GetInstance()->Save("MiddleReady", ready);
    sudoku::BackgroundPuzzleManager supply;  // a new run: its queue starts from the store
    supply.SetPause(std::chrono::hours(1));
    supply.StartGenerate(1);
    auto start = Clock::now();
    std::string p = supply.LoadFinish ? supply.GetPuzzle(GameLevel::Middle) : "";
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (p.empty()) state.SkipWithError("no Middle puzzle was ready");
  }
  ReportTail(state, micros);
}
BENCHMARK(BM_MiddleOnDemandFromStore)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
