// The teaching hint's time in the browser: the step finder at every stuck point of the shipped
// Master lists (where singles, locked candidates and subsets end), and at every step of the
// walks on from there, compiled as the game is (scripts/measure-web-hints.mjs builds and runs
// it in Chromium). Prints one line, "hint-times " and a JSON object of milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "../support/StuckPoints.h"  // beside the benchmarks, on the model alone
#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"

namespace {

using namespace sudoku;

using bench::Apply;
using bench::BeyondSubsets;
using bench::StuckPoint;

double Millis(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

std::string Spread(std::vector<double> ms) {
  if (ms.empty()) return "{\"hints\":0}";
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
  };
  char text[160];
  std::snprintf(text, sizeof text, "{\"hints\":%zu,\"p50\":%.2f,\"p99\":%.2f,\"max\":%.2f}",
                ms.size(), at(0.50), at(0.99), ms.back());
  return text;
}

}  // namespace

int main() {
  const std::vector<StuckPoint> points =
      bench::StuckPoints({"/assets/Puzzle/master01.txt", "/assets/Puzzle/master02.txt"});
  std::vector<double> stuck, walks;
  for (StuckPoint p : points) {
    auto start = std::chrono::steady_clock::now();
    steps::Step step = steps::FindNextStep(p.shown, p.solution, p.ruledOut);
    stuck.push_back(Millis(start));
    // On to the end, as a player taking every step meets the grids.
    for (int guard = 0; guard < 810; ++guard) {
      if (step.kind != steps::Kind::Place && step.kind != steps::Kind::Remove) break;
      Apply(step, p);
      start = std::chrono::steady_clock::now();
      step = steps::FindNextStep(p.shown, p.solution, p.ruledOut);
      const double took = Millis(start);
      if (BeyondSubsets(step)) walks.push_back(took);
    }
  }
  std::printf("hint-times {\"stuck\":%s,\"walks\":%s}\n", Spread(stuck).c_str(),
              Spread(walks).c_str());
  return 0;
}
