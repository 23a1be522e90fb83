/*
 * Passes each request of the session on to one of two puzzle managers, building either one when it
 * is first needed.
 */
#include "game/session/PuzzleSupply.h"

#include "game/puzzle/BackgroundPuzzleManager.h"
#include "model/puzzle/PuzzleManager.h"

namespace sudoku {

SessionPuzzleSupply::SessionPuzzleSupply(std::optional<std::uint64_t> seed) : seed(seed) {}

// Defined here, where both managers are complete types: unique_ptr cannot delete the types the
// header only declares.
SessionPuzzleSupply::~SessionPuzzleSupply() = default;

PuzzleManager& SessionPuzzleSupply::PuzzleManager() {
  // The sudoku:: prefix is needed because the method of the same name hides the class in this
  // scope.
  if (!puzzleManager) puzzleManager = std::make_unique<sudoku::PuzzleManager>();
  return *puzzleManager;
}

BackgroundPuzzleManager& SessionPuzzleSupply::BackgroundPuzzleManager() {
  if (!backgroundPuzzleManager)
    backgroundPuzzleManager = std::make_unique<sudoku::BackgroundPuzzleManager>();
  return *backgroundPuzzleManager;
}

std::string SessionPuzzleSupply::LoadPuzzle(GameLevel level, GameType gameType) {
  return PuzzleManager().LoadPuzzle(level, gameType);
}

void SessionPuzzleSupply::StartGenerate() {
  BackgroundPuzzleManager().StartGenerate(seed);
}

void SessionPuzzleSupply::Stop() {
  // Tests the pointer instead of calling the accessor, which would create a manager only to stop
  // it.
  if (backgroundPuzzleManager) backgroundPuzzleManager->Stop();
}

bool SessionPuzzleSupply::LoadFinish() {
  return BackgroundPuzzleManager().LoadFinish;
}

engine::Routine SessionPuzzleSupply::TryGetPuzzle(GameLevel level, ReadProgress read) {
  return BackgroundPuzzleManager().TryGetPuzzle(level, std::move(read));
}

std::string SessionPuzzleSupply::GetPuzzle(GameLevel level) {
  return BackgroundPuzzleManager().GetPuzzle(level);
}

}  // namespace sudoku
