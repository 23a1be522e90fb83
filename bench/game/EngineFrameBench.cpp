// Frame cost of a board-sized screen in the headless engine (software rendering), and the time
// from nothing to the first rendered frame. Per-frame medians and 99th percentiles are reported
// as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Canvas.h"
#include "engine/Text.h"
#include "game/scene/WidgetGallery.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace {

using engine::Color;
namespace w = sudoku::widgets;

constexpr Color kInk = Color::FromBytes(50, 50, 50);

// The game screen's load: 81 cells with a digit label and nine mark labels each, and nine pad
// buttons with a digit and a count, redrawn from a model every frame as the screens do.
struct Board : engine::Component {
  std::vector<engine::Text*> digits, marks, padCounts;
  int generation = 0;
  bool changeDigits = false;
  void Update(float) override {
    if (changeDigits) ++generation;
    for (std::size_t i = 0; i < digits.size(); ++i)
      digits[i]->text = std::to_string((i + generation) % 9 + 1);
    for (std::size_t i = 0; i < marks.size(); ++i) marks[i]->text = std::to_string(i % 9 + 1);
    for (std::size_t i = 0; i < padCounts.size(); ++i) padCounts[i]->text = std::to_string(9 - i);
  }
};

Board& BuildBoard(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::CanvasScaler>();
  canvas.AddComponent<engine::Image>(Color::FromBytes(247, 248, 250));
  auto& board = canvas.AddComponent<Board>();
  engine::GameObject& grid = w::AddAt(canvas, "Borad", {30, 400, 1020, 1020});
  w::Paint(grid, kInk, 0, true);
  const float cell = 1020 / 9.0f;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      engine::GameObject& c = w::AddAt(grid, "Cell_" + std::to_string(x) + "_" + std::to_string(y),
                                       {x * cell + 1, y * cell + 1, cell - 2, cell - 2});
      w::Paint(c, Color::White(), 0, true);
      c.AddComponent<engine::Button>();
      board.digits.push_back(&w::AddLabel(c, "number", {0, 0, cell - 2, cell - 2}, "", {76, kInk}));
      engine::GameObject& markTrans = w::AddFill(c, "markTrans");
      for (int m = 0; m < 9; ++m)
        board.marks.push_back(
            &w::AddLabel(markTrans, "Mark_" + std::to_string(m),
                         {(m % 3) * cell / 3, (m / 3) * cell / 3, cell / 3, cell / 3}, "",
                         {30, Color::FromBytes(100, 106, 118)}));
    }
  for (int d = 0; d < 9; ++d) {
    engine::GameObject& key =
        w::AddAt(canvas, "Solver_" + std::to_string(d + 1), {30 + d * 114.f, 1500, 110, 170});
    w::MakeButton(key, Color::White(), 28);
    w::Label(w::AddFill(key, "Text"), std::to_string(d + 1),
             {84, Color::FromBytes(14, 99, 199), true});
    board.padCounts.push_back(&w::AddLabel(key, "leftNumber", {0, 120, 110, 50}, "9", {32, kInk}));
  }
  return board;
}

std::unique_ptr<engine::App> MakeApp() {
  engine::AppOptions options;
  options.headless = true;
  auto app = std::make_unique<engine::App>(options);
  std::string error;
  if (!app->Init(error)) return nullptr;
  return app;
}

void ReportFrames(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

template <typename F>
void MeasureFrames(benchmark::State& state, engine::App& app, F&& beforeFrame) {
  std::vector<double> ms;
  for (auto _ : state) {
    beforeFrame();
    auto t0 = std::chrono::steady_clock::now();
    app.Frame();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  ReportFrames(state, ms);
}

// Nothing changes between frames: update polls every label; the unchanged picture is not drawn.
void BM_BoardFrameUnchanged(benchmark::State& state) {
  auto app = MakeApp();
  BuildBoard(app->GetScene());
  app->Frame();
  MeasureFrames(state, *app, [] {});
}
BENCHMARK(BM_BoardFrameUnchanged)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same, with the picture drawn again every frame (as after the window is exposed).
void BM_BoardFrameUnchangedRedrawn(benchmark::State& state) {
  auto app = MakeApp();
  BuildBoard(app->GetScene());
  app->Frame();
  MeasureFrames(state, *app, [&] { app->GetRenderer().Invalidate(); });
}
BENCHMARK(BM_BoardFrameUnchangedRedrawn)->Unit(benchmark::kMillisecond)->Iterations(600);

// A clock tick on that screen: one label above the board shows the next second while the board
// is polled and left unchanged; only the label's rectangle is drawn again.
void BM_BoardFrameClockTick(benchmark::State& state) {
  auto app = MakeApp();
  BuildBoard(app->GetScene());
  engine::Text& clock = w::AddLabel(*app->GetScene().Find("Canvas"), "costTime",
                                    {700, 250, 300, 80}, "00:00", {40, kInk});
  app->Frame();
  int seconds = 0;
  MeasureFrames(state, *app, [&] {
    ++seconds;
    clock.text = std::to_string(seconds / 60 % 60 / 10) + std::to_string(seconds / 60 % 10) + ":" +
                 std::to_string(seconds % 60 / 10) + std::to_string(seconds % 10);
  });
}
BENCHMARK(BM_BoardFrameClockTick)->Unit(benchmark::kMillisecond)->Iterations(600);

// Every cell's digit changes every frame: 81 labels rasterised again and the frame redrawn.
void BM_BoardFrameAllDigitsChange(benchmark::State& state) {
  auto app = MakeApp();
  BuildBoard(app->GetScene()).changeDigits = true;
  app->Frame();
  MeasureFrames(state, *app, [] {});
}
BENCHMARK(BM_BoardFrameAllDigitsChange)->Unit(benchmark::kMillisecond)->Iterations(300);

// From no SDL at all to the gallery's first rendered frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    {
      auto app = MakeApp();
      sudoku::BuildWidgetGallery(app->GetScene());
      app->Frame();
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    sudoku::UIManager::ResetInstance();
  }
  ReportFrames(state, ms);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
