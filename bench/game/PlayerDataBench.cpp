// The end-of-game statistics update against a real prefs.db (WAL, one commit per
// write), and the store operations it is made of.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/DataFolder.h"
#include "game/data/EncryptionHelper.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "model/game/PuzzleData.h"

namespace {

// The 81 cells of the question, row by row with 0 for a blank, then a comma and the 81 digits of
// its solution.
const std::string Puzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079,"
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// A data folder with a first-launch store, removed when the benchmark ends.
class PlayerData {
 public:
  // Members are built before this body runs, so the folder is there before the player manager is
  // first asked for.
  PlayerData() { sudoku::PlayerManager::GetInstance(); }
  // The manager is reset while the folder still exists, since folder_ is destroyed only after this
  // body; the next benchmark then starts with a new one.
  ~PlayerData() { sudoku::PlayerManager::ResetInstance(); }

 private:
  bench::DataFolder m_Folder;
};

sudoku::PuzzleData WonGame() {
  sudoku::PuzzleData board;
  board.InitPuzzle(Puzzle);
  // Plays the solution into the 51 blanks and leaves the 30 givens alone; InitPuzzle must come
  // first, because the loop reads each cell's question and answer.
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
  // The data folder and the won board are made before the loop, so only the recording is timed.
  for (auto _ : state) sudoku::PlayerManager::GetInstance()->SaveSudokuRecord(board);
}
BENCHMARK(BM_SaveSudokuRecord)->Unit(benchmark::kMillisecond);

// The daily streaks of a store from before the list of won days: the look back over every
// day of the calendar (three years here, a third of them finished), as the records tab does
// until the first daily game writes the list; then with the list.
void BM_DailyStreaksLookedBack(benchmark::State& state) {
  PlayerData data;
  sudoku::DateTime::SetNowProvider([] { return sudoku::DateTime(2026, 12, 31, 12, 0, 0); });
  sudoku::StorageManager* storage = sudoku::StorageManager::GetInstance();
  for (sudoku::DateTime day(2024, 1, 1); day.Year() < 2027; day = day.AddDays(3))
    storage->Save("DailyRecord" + sudoku::PlayerManager::GetDailyTag(day), "true");
  if (state.range(0) == 1)
    storage->Save("DailyWonDays", sudoku::history::WriteDays(
                                      sudoku::PlayerManager::GetInstance()->GetWonDailyDays()));
  for (auto _ : state)
    benchmark::DoNotOptimize(sudoku::PlayerManager::GetInstance()->GetDailyStreaks());
  sudoku::DateTime::ResetNowProvider();
}
BENCHMARK(BM_DailyStreaksLookedBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StorageGet(benchmark::State& state) {
  PlayerData data;
  // DoNotOptimize keeps the compiler from dropping a read whose result is otherwise unused.
  for (auto _ : state)
    benchmark::DoNotOptimize(sudoku::StorageManager::GetInstance()->Get("GamePlayWinRate3"));
}
BENCHMARK(BM_StorageGet)->Unit(benchmark::kMicrosecond);

void BM_StorageSave(benchmark::State& state) {
  PlayerData data;
  // Each pass writes the same key and value, so the iterations add no further keys.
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
