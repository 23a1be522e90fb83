#pragma once
// Where the session's loading routine gets its puzzle strings: one on-demand
// attempt of the session's PuzzleManager, and the background supply (the Middle
// queue filled by a generation thread, the Hard and Master preset lists).
// SessionPuzzleSupply is the game's; tests give the session a scripted one.
// Main thread only; the generation thread stays inside the background supply.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "model/data/Types.h"

namespace sudoku {

class BackgroundPuzzleManager;
class PuzzleManager;

class PuzzleSupply {
 public:
  virtual ~PuzzleSupply() = default;

  // One attempt of the on-demand maker; "" when it made no puzzle of that level.
  virtual std::string LoadPuzzle(GameLevel level, GameType gameType) = 0;

  virtual void StartGenerate() = 0;  // starts the background generation
  virtual void Stop() = 0;           // ends it; safe to call more than once
  virtual bool LoadFinish() = 0;     // the background Middle queue may be drawn on
  // Makes sure the preset list holding the level's next puzzle is in memory; `read` hears
  // the share of the list read so far (0 to 1) after each part, when one had to be read.
  using ReadProgress = std::function<void(float)>;
  virtual engine::Routine TryGetPuzzle(GameLevel level, ReadProgress read) = 0;
  virtual std::string GetPuzzle(GameLevel level) = 0;  // "" when there is none
};

// The game's supply: the session's own PuzzleManager for on-demand attempts and
// the BackgroundPuzzleManager with its generation thread, each created on first use.
class SessionPuzzleSupply : public PuzzleSupply {
 public:
  // seed: reproducible generation thread (--seed); none for an unpredictable one.
  explicit SessionPuzzleSupply(std::optional<std::uint64_t> seed = std::nullopt);
  ~SessionPuzzleSupply() override;

  sudoku::PuzzleManager& PuzzleManager();
  sudoku::BackgroundPuzzleManager& BackgroundPuzzleManager();

  std::string LoadPuzzle(GameLevel level, GameType gameType) override;
  void StartGenerate() override;
  void Stop() override;
  bool LoadFinish() override;
  engine::Routine TryGetPuzzle(GameLevel level, ReadProgress read) override;
  std::string GetPuzzle(GameLevel level) override;

 private:
  std::optional<std::uint64_t> seed;
  std::unique_ptr<sudoku::PuzzleManager> puzzleManager;
  std::unique_ptr<sudoku::BackgroundPuzzleManager> backgroundPuzzleManager;
};

}  // namespace sudoku
