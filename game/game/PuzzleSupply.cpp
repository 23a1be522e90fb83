/*
 * Supplies the session with puzzles made on request by a PuzzleManager. Nothing is prepared ahead,
 * so starting and stopping do nothing and LoadFinish stays false.
 */
#include "game/game/PuzzleSupply.h"

#include "base/Log.h"
#include "model/puzzle/PuzzleManager.h"

namespace sudoku {

SessionPuzzleSupply::SessionPuzzleSupply() = default;
SessionPuzzleSupply::~SessionPuzzleSupply() = default;

PuzzleManager& SessionPuzzleSupply::PuzzleManager() {
  // Built on the first request and kept for later ones. The type needs its namespace here because
  // the method of the same name hides it.
  if (!puzzleManager) puzzleManager = std::make_unique<sudoku::PuzzleManager>();
  return *puzzleManager;
}

std::string SessionPuzzleSupply::LoadPuzzle(GameLevel level, GameType gameType) {
  return PuzzleManager().LoadPuzzle(level, gameType);
}

void SessionPuzzleSupply::StartGenerate() {}

void SessionPuzzleSupply::Stop() {}

bool SessionPuzzleSupply::LoadFinish() {
  return false;
}

engine::Routine SessionPuzzleSupply::TryGetPuzzle(GameLevel /*level*/) {
  co_await engine::NextFrame();
}

std::string SessionPuzzleSupply::GetPuzzle(GameLevel level) {
  base::LogError("No preset puzzle list for level " + std::to_string(static_cast<int>(level)));
  return "";
}

}  // namespace sudoku
