// Counting solutions up to two, ours beside tdoku (the fastest published
// solver, built with its authors' flags for this benchmark only), in one
// process on the same puzzles. SUDOKU_BENCH_SETS names folders of sets
// (separated by ':'), one 81-character puzzle a line ('.' or '0' for a blank,
// anything after the 81st character ignored); every set becomes a
// pair of benchmarks whose iterations are the set's puzzles, once each (small
// sets several times over), so both sides count exactly the same ones. Run with repetitions and
// random interleaving so that a busy machine slows both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "model/puzzle/SudokuSearch.h"
#include "tdoku.h"

namespace {

using sudoku::Board;

struct PuzzleSet {
  std::string name;
  std::vector<Board> boards;
  std::vector<std::string> dotted;  // the same puzzles as tdoku reads them
  size_t count = 0;                 // completions up to two, summed, as we count them
  size_t passes = 1;                // times through the set in one repetition
};

// Small sets are counted several times over in each repetition, so that a
// repetition lasts long enough for a busy machine's ups and downs to even out.
constexpr size_t kMinPuzzlesPerRepetition = 20000;

PuzzleSet Load(const std::filesystem::path& path, size_t sample) {
  PuzzleSet set;
  set.name = path.stem().string();
  std::ifstream in(path);
  for (std::string line; std::getline(in, line) && set.boards.size() < sample;) {
    if (line.size() < 81) continue;
    Board board{};
    std::string dotted = line.substr(0, 81);
    for (int i = 0; i < 81; ++i) {
      char c = dotted[i];
      bool digit = c >= '1' && c <= '9';
      board[i / 9][i % 9] = digit ? c - '0' : 0;
      if (!digit) dotted[i] = '.';
    }
    set.boards.push_back(board);
    set.dotted.push_back(std::move(dotted));
  }
  return set;
}

void CountOurs(benchmark::State& state, const PuzzleSet* set) {
  size_t i = 0, total = 0;
  for (auto _ : state) {
    total += static_cast<size_t>(sudoku::search::CountCompletions(set->boards[i], 2));
    if (++i == set->boards.size()) i = 0;
  }
  if (total != set->count * set->passes) state.SkipWithError("counts differ between runs");
  double nodes = 0;
  for (const Board& board : set->boards) nodes += sudoku::search::SearchNodes(board, 2);
  state.counters["branches"] = nodes / static_cast<double>(set->boards.size());
  state.counters["us_per_puzzle"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CountTdoku(benchmark::State& state, const PuzzleSet* set) {
  size_t i = 0, total = 0, guesses = 0;
  char solution[82];
  for (auto _ : state) {
    size_t g = 0;
    total += TdokuSolverDpllTriadSimd(set->dotted[i].c_str(), 2, 0, solution, &g);
    guesses += g;
    if (++i == set->dotted.size()) i = 0;
  }
  if (total != set->count * set->passes) state.SkipWithError("tdoku's counts differ from ours");
  state.counters["branches"] =
      static_cast<double>(guesses) / static_cast<double>(state.iterations());
  state.counters["us_per_puzzle"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* folders = std::getenv("SUDOKU_BENCH_SETS");
  if (!folders) {
    std::fprintf(stderr, "set SUDOKU_BENCH_SETS to folders of puzzle sets (*.txt), ':' between\n");
    return 1;
  }
  const char* sampleText = std::getenv("SUDOKU_BENCH_SAMPLE");  // puzzles per set at most
  size_t sample = sampleText ? std::strtoul(sampleText, nullptr, 10) : 0;
  if (sample == 0) sample = SIZE_MAX;
  std::vector<std::filesystem::path> paths;
  std::string list = folders;
  for (size_t from = 0; from <= list.size();) {
    size_t to = std::min(list.find(':', from), list.size());
    std::string folder = list.substr(from, to - from);
    from = to + 1;
    if (folder.empty()) continue;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    if (error) {
      std::fprintf(stderr, "cannot read %s: %s\n", folder.c_str(), error.message().c_str());
    }
  }
  std::sort(paths.begin(), paths.end(),
            [](const auto& a, const auto& b) { return a.stem() < b.stem(); });
  static std::vector<PuzzleSet> sets;
  sets.reserve(paths.size());
  for (const auto& path : paths) {
    PuzzleSet set = Load(path, sample);
    if (set.boards.empty()) continue;
    for (const Board& board : set.boards) {
      set.count += static_cast<size_t>(sudoku::search::CountCompletions(board, 2));
    }
    set.passes = (kMinPuzzlesPerRepetition + set.boards.size() - 1) / set.boards.size();
    sets.push_back(std::move(set));
  }
  for (const PuzzleSet& set : sets) {
    auto n = static_cast<benchmark::IterationCount>(set.boards.size() * set.passes);
    benchmark::RegisterBenchmark(("Count2/ours/" + set.name).c_str(), CountOurs, &set)
        ->Iterations(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Count2/tdoku/" + set.name).c_str(), CountTdoku, &set)
        ->Iterations(n)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
