// The board operations the grader repeats thousands of times per puzzle list.

#include <benchmark/benchmark.h>

#include <string>

#include "model/game/PuzzleData.h"

namespace {

// Adjacent literals join into one string of two fields split by a comma: 81 clues read row by row
// with 0 for an empty cell, then the 81 digits of the solution.
const std::string kPuzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079,"
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

void BM_InitPuzzle(benchmark::State& state) {
  sudoku::PuzzleData board;
  for (auto _ : state) {
    board.InitPuzzle(kPuzzle);
    benchmark::DoNotOptimize(board.totalScore);
  }
}
BENCHMARK(BM_InitPuzzle);

void BM_UpdateSolverMarks(benchmark::State& state) {
  sudoku::PuzzleData board;
  board.InitPuzzle(kPuzzle);
  for (auto _ : state) {
    board.UpdateSolverMarks();
    // The puzzle starts 530, so index 2 is its first empty cell, one that still needs candidates.
    benchmark::DoNotOptimize(board.GetCell(2)->newSolverMarks);
  }
}
BENCHMARK(BM_UpdateSolverMarks);

// A whole game of right entries: each one recomputes candidates and player marks.
void BM_SolveEveryCell(benchmark::State& state) {
  sudoku::PuzzleData board;
  for (auto _ : state) {
    // Solve changes the board, so every iteration has to start again from the unsolved puzzle; the
    // cost of InitPuzzle is therefore part of the time measured.
    board.InitPuzzle(kPuzzle);
    for (int i = 0; i < 81; ++i) {
      sudoku::CellData* cell = board.GetCell(i);
      board.Solve(cell, cell->answer, false);
    }
    benchmark::DoNotOptimize(board.IsPuzzleFinish());
  }
}
BENCHMARK(BM_SolveEveryCell);

void BM_SerializeDeserialize(benchmark::State& state) {
  sudoku::PuzzleData board;
  board.InitPuzzle(kPuzzle);
  // Kept across iterations, so from the second one on Deserialize loads into a board that is
  // already filled.
  sudoku::PuzzleData loaded;
  for (auto _ : state) {
    const std::string saved = board.Serialize();
    benchmark::DoNotOptimize(loaded.Deserialize(saved));
  }
}
BENCHMARK(BM_SerializeDeserialize);

void BM_CopyBoard(benchmark::State& state) {
  sudoku::PuzzleData board;
  board.InitPuzzle(kPuzzle);
  for (auto _ : state) {
    sudoku::PuzzleData copy = board;
    benchmark::DoNotOptimize(copy.GetCell(0));
  }
}
BENCHMARK(BM_CopyBoard);

}  // namespace
