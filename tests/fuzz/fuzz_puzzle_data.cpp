// Feeds arbitrary text to the two readers of outside text on the board: the
// puzzle string reader and the saved-game reader. Neither may crash; a rejected
// saved game must leave the board untouched; whatever a board writes it must
// read back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "model/game/PuzzleData.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool DigitsInRange(const sudoku::PuzzleData& board) {
  for (int i = 0; i < 81; ++i) {
    const sudoku::CellData* cell = board.GetCell(i);
    for (int digit : {cell->question, cell->answer, cell->playerAnswer}) {
      if (digit < 0 || digit > 9) return false;
    }
  }
  return true;
}

void CheckRoundTrip(const sudoku::PuzzleData& board) {
  const std::string saved = board.Serialize();
  sudoku::PuzzleData loaded;
  Check(loaded.Deserialize(saved));
  Check(loaded.Serialize() == saved);
}

// Plays a few moves the way the game and the solver do.
void Exercise(sudoku::PuzzleData& board) {
  board.UpdateSolverMarks();
  for (int i = 0; i < 81; i += 7) {
    sudoku::CellData* cell = board.GetCell(i);
    board.Solve(cell, cell->answer, false);
    board.Solve(cell, i % 9 + 1, true);
    (void)cell->HasOnlyOneSpace();
    (void)cell->GetOnlyOnePos();
  }
  for (const auto& group : board.blockDatas) (void)group.GetOnlyOnePos();
  board.UpdatePlayerMarks();
  board.MarkAll(true);
  (void)board.IsPuzzleFinish();
  board.Clear(board.GetCell(40), 0, false);
}

}  // namespace

// Rejections are logged at error level; dropping the lines keeps the fuzzer fast.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  base::SetLogSink([](base::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  sudoku::PuzzleData fromPuzzle;
  if (fromPuzzle.InitPuzzle(text)) {
    Check(fromPuzzle.origin == text);
    // The saved game cannot carry '#' in the puzzle string, nor digits outside 0..9.
    if (text.find('#') == std::string::npos && DigitsInRange(fromPuzzle)) {
      CheckRoundTrip(fromPuzzle);
    }
    Exercise(fromPuzzle);
  }

  sudoku::PuzzleData fromSave;
  fromSave.InitPuzzle(
      "530070000600195000098000060800060003400803001700020006060000280000419005000080079,"
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
  const std::string before = fromSave.Serialize();
  if (fromSave.Deserialize(text)) {
    CheckRoundTrip(fromSave);
    Exercise(fromSave);
    fromSave.Restart();
  } else {
    Check(fromSave.Serialize() == before);
  }
  return 0;
}
