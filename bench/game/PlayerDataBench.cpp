// The end-of-game statistics update against a real prefs.db (WAL, one commit per
// write), and the store operations it is made of.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/PreferenceStore.h"
#include "game/data/EncryptionHelper.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/DeploymentConfig.h"
#include "model/game/PuzzleData.h"

namespace {

const std::string Puzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079,"
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// A data folder with a first-launch store, removed when the benchmark ends.
class PlayerData {
 public:
  PlayerData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    auto config = sudoku::LoadDeploymentConfig(std::filesystem::path(SUDOKU_SOURCE_DIR) /
                                               "assets/config/deployment.json");
    sudoku::EncryptionHelper::Configure(*config.config);
    sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(folder_));
    sudoku::PlayerManager::GetInstance();
  }
  ~PlayerData() {
    sudoku::PlayerManager::ResetInstance();
    sudoku::StorageManager::ResetInstance();
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
};

sudoku::PuzzleData WonGame() {
  sudoku::PuzzleData board;
  board.InitPuzzle(Puzzle);
  for (int index = 0; index < 81; ++index) {
    sudoku::CellData* cell = board.GetCell(index);
    if (cell->question == 0) cell->SetPlayerAnswer(cell->answer);
  }
  board.gameLevel = sudoku::GameLevel::Hard;
  board.costTime = 421.5f;
  return board;
}

void BM_SaveSudokuRecord(benchmark::State& state) {
  PlayerData data;
  sudoku::PuzzleData board = WonGame();
  for (auto _ : state) sudoku::PlayerManager::GetInstance()->SaveSudokuRecord(board);
}
BENCHMARK(BM_SaveSudokuRecord)->Unit(benchmark::kMillisecond);

void BM_StorageGet(benchmark::State& state) {
  PlayerData data;
  for (auto _ : state)
    benchmark::DoNotOptimize(sudoku::StorageManager::GetInstance()->Get("GamePlayWinRate3"));
}
BENCHMARK(BM_StorageGet)->Unit(benchmark::kMicrosecond);

void BM_StorageSave(benchmark::State& state) {
  PlayerData data;
  for (auto _ : state) sudoku::StorageManager::GetInstance()->Save("GamePlayWinRate3", "66.67%");
}
BENCHMARK(BM_StorageSave)->Unit(benchmark::kMicrosecond);

void BM_Encrypt(benchmark::State& state) {
  PlayerData data;
  for (auto _ : state)
    benchmark::DoNotOptimize(sudoku::EncryptionHelper::Encrypt("GamePlayContinuousWin5"));
}
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMicrosecond);

}  // namespace
