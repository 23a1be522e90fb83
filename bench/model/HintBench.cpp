// The teaching hint where singles, locked candidates and subsets end: one
// FindNextStep on every stuck point of the shipped Hard and Master lists, with
// the spread of single hints (p50, p99, max) as counters, since a player waits
// for one hint, not for the mean.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "../support/StuckPoints.h"  // beside the benchmarks, on the model alone
#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"

namespace {

using namespace sudoku;

using bench::Apply;
using bench::BeyondSubsets;
using bench::StuckPoint;

// The stuck points of the shipped lists named `word` (hard, master).
std::vector<StuckPoint> StuckPoints(const char* word) {
  const std::string folder = std::string(SUDOKU_SOURCE_DIR) + "/assets/Puzzle/" + word;
  return bench::StuckPoints({folder + "01.txt", folder + "02.txt"});
}

void HintAtStuckPoints(benchmark::State& state, const char* word) {
  const std::vector<StuckPoint> points = StuckPoints(word);
  std::vector<double> ms;
  for (auto _ : state) {
    for (const StuckPoint& p : points) {
      auto start = std::chrono::steady_clock::now();
      steps::Step step = steps::FindNextStep(p.shown, p.solution, p.ruledOut);
      auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(step.kind);
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
  };
  state.counters["hints"] = static_cast<double>(points.size());
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
  state.SetItemsProcessed(static_cast<int64_t>(ms.size()));
}

// Every hint of the ladder along the walks of the Master lines, from the stuck point to
// the end: the grids a player who takes every step meets.
void HintAlongMasterWalks(benchmark::State& state) {
  const std::vector<StuckPoint> points = StuckPoints("master");
  std::vector<double> ms;
  for (auto _ : state) {
    for (StuckPoint p : points) {
      for (int guard = 0; guard < 810; ++guard) {
        auto start = std::chrono::steady_clock::now();
        steps::Step step = steps::FindNextStep(p.shown, p.solution, p.ruledOut);
        auto end = std::chrono::steady_clock::now();
        if (BeyondSubsets(step))
          ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        Apply(step, p);
        if (step.kind != steps::Kind::Place && step.kind != steps::Kind::Remove) break;
      }
    }
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
  };
  state.counters["hints"] = static_cast<double>(ms.size());
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
}
BENCHMARK(HintAlongMasterWalks)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(HintAtStuckPoints, master, "master")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HintAtStuckPoints, hard, "hard")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
