// The frame of a move on the real game screen: the move, the save of the board to a real
// prefs.db (encrypted, one WAL commit) before the frame is drawn, and the frame's update and
// rendering in the headless engine (software). Per-frame medians and 99th percentiles are
// reported as counters (milliseconds). The limit is 2 ms for the update with its save; the
// drawing of a changed picture is measured beside it, and with a change that saves nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/DataFolder.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/scene/GameScene.h"
#include "game/services/DBManager.h"
#include "game/session/SetMarkCommand.h"
#include "game/session/SudokuManager.h"
#include "game/ui/UIManager.h"
#include "model/data/Constant.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"

namespace {

const std::string Puzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079,"
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The whole game scene on a fresh data folder, playing the puzzle above; removed at the end.
class Game {
 public:
  Game() {
    sudoku::PlayerManager::GetInstance();

    engine::AppOptions options;
    options.headless = true;
    app = std::make_unique<engine::App>(options);
    std::string error;
    if (!app->Init(error)) return;
    sudoku::GameSceneSettings settings;
    settings.deployment = m_Data.Deployment();
    settings.analytics = sudoku::DBManager::SettingsFrom(settings.deployment, m_Data.Path(), 7);
    sudoku::BuildGameScene(app->GetScene(), settings);
    app->Frame();
    app->Frame();  // the game screen and its dialogs come with the second frame

    sudoku::PuzzleData board;
    board.InitPuzzle(Puzzle);
    sudoku::StorageManager::GetInstance()->Save(sudoku::Constant::MainSudoku, board.Serialize());
    manager = sudoku::SudokuManager::GetInstance();
    manager->ContinueGame(sudoku::GameType::Main, "");
    manager->SelectCell(2, 0);
    for (int i = 0; i < 30; ++i) app->Frame();
  }
  ~Game() {
    app.reset();
    sudoku::UIManager::ResetInstance();
    sudoku::CommandManager::ResetInstance();
    sudoku::DBManager::ResetInstance();
    sudoku::PlayerManager::ResetInstance();
  }

  std::unique_ptr<engine::App> app;
  sudoku::SudokuManager* manager = nullptr;

 private:
  bench::DataFolder m_Data;
};

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The iterations' median and 99th percentile, in milliseconds, as counters.
void Report(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// Times `step` in each iteration, then runs `untimed` (when given) outside the benchmark's
// timing; reported as above.
template <typename Step>
void TimeEach(benchmark::State& state, Step step, const std::function<void()>& untimed = {}) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    step();
    ms.push_back(Since(t0));
    if (!untimed) continue;
    state.PauseTiming();
    untimed();
    state.ResumeTiming();
  }
  Report(state, ms);
}

void ToggleMark(int& digit) {
  sudoku::CommandManager::GetInstance()->AddCommand(
      std::make_unique<sudoku::SetMarkCommand>(digit++ % 9 + 1));
}

// A move (a pencil mark toggled, which the end of the frame saves) and the frame's update:
// input, components, routines and the save, without drawing.
void BM_GameUpdateWithSave(benchmark::State& state) {
  Game game;
  if (!game.manager) return state.SkipWithError("no game");
  engine::Scene& scene = game.app->GetScene();
  int digit = 0;
  TimeEach(
      state,
      [&] {
        ToggleMark(digit);
        scene.Tick(1.0f / 60.0f, {});
      },
      [&] { scene.Render(); });
}
BENCHMARK(BM_GameUpdateWithSave)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same move with the whole frame: update, save and the changed picture drawn.
void BM_GameFrameWithSave(benchmark::State& state) {
  Game game;
  if (!game.manager) return state.SkipWithError("no game");
  int digit = 0;
  TimeEach(state, [&] {
    ToggleMark(digit);
    game.app->Frame();
  });
}
BENCHMARK(BM_GameFrameWithSave)->Unit(benchmark::kMillisecond)->Iterations(600);

// A change that is drawn but saves nothing (pencil mode switched), for comparison.
void BM_GameFrameRedrawnWithoutSave(benchmark::State& state) {
  Game game;
  if (!game.manager) return state.SkipWithError("no game");
  TimeEach(state, [&] {
    if (game.manager->IsGameMarking())
      game.manager->DisableMark();
    else
      game.manager->EnableMark();
    game.app->Frame();
  });
}
BENCHMARK(BM_GameFrameRedrawnWithoutSave)->Unit(benchmark::kMillisecond)->Iterations(600);

// The clock turns to a new second with no move: the frame's update with the save of the new
// second (the board's text, encrypted, one WAL commit), without drawing; a running game pays
// this once a second. The first argument 0 is the same update inside a second: no save.
void BM_GameUpdateOfANewSecond(benchmark::State& state) {
  Game game;
  if (!game.manager) return state.SkipWithError("no game");
  const bool newSecond = state.range(0) != 0;
  engine::Scene& scene = game.app->GetScene();
  sudoku::PuzzleData& board = *game.manager->GetPuzzleData();
  std::vector<double> ms;
  float second = 10;
  board.costTime = second + 0.5f;
  scene.Tick(1.0f / 60.0f, {});  // the second 10 saved
  for (auto _ : state) {
    state.PauseTiming();
    if (newSecond) {
      board.costTime = second + 1 - 0.5f / 60;  // the tick turns it to the next second
      second += 1;
    } else {
      board.costTime = second + 0.5f;
    }
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    scene.Tick(1.0f / 60.0f, {});
    ms.push_back(Since(t0));
    state.PauseTiming();
    scene.Render();
    state.ResumeTiming();
  }
  Report(state, ms);
}
BENCHMARK(BM_GameUpdateOfANewSecond)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// A whole frame in which the clock turns to a new second with no move (the update, the save of
// the second, layout, and the drawing of the clock's rectangle): what a running game costs once
// a second while the player thinks.
void BM_GameFrameOfANewSecond(benchmark::State& state) {
  Game game;
  if (!game.manager) return state.SkipWithError("no game");
  sudoku::PuzzleData& board = *game.manager->GetPuzzleData();
  std::vector<double> ms;
  float second = 10;
  board.costTime = second + 0.5f;
  game.app->Frame();
  for (auto _ : state) {
    state.PauseTiming();
    board.costTime = second + 1 - 0.5f / 60;  // the frame turns it to the next second
    second += 1;
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    game.app->Frame();
    ms.push_back(Since(t0));
  }
  Report(state, ms);
}
BENCHMARK(BM_GameFrameOfANewSecond)->Unit(benchmark::kMillisecond)->Iterations(600);

// Nothing changes: nothing to save, nothing drawn.
void BM_GameFrameWithoutMove(benchmark::State& state) {
  Game game;
  if (!game.manager) return state.SkipWithError("no game");
  TimeEach(state, [&] { game.app->Frame(); });
}
BENCHMARK(BM_GameFrameWithoutMove)->Unit(benchmark::kMillisecond)->Iterations(600);

// The save alone: the board's text, encrypted, committed.
void BM_SaveSudoku(benchmark::State& state) {
  Game game;
  if (!game.manager) return state.SkipWithError("no game");
  for (auto _ : state) game.manager->SaveSudoku();
}
BENCHMARK(BM_SaveSudoku)->Unit(benchmark::kMicrosecond);

}  // namespace
