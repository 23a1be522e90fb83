#pragma once
// The puzzle sources that do not generate on demand:
//  - a generation thread that keeps a queue of up to 20 Middle puzzles, with a
//    PuzzleManager (solver, grading boards, random source) of its own; at Stop
//    the oldest five go to the player's store, and the next run starts with them
//    queued instead of making its first Middle game on demand;
//  - the preset lists of Hard and Master puzzles, read into memory in slices
//    over frames and walked by the player's per-level counter.
//
// Threads: the generation thread touches only its own PuzzleManager and, under
// lockObject, middleList and LoadFinish. Everything else (TryGetPuzzle,
// GetPuzzle, the preset arrays, StartGenerate, Stop) is main-thread only.
// Where the build has no threads, the same queue is filled on the main thread in
// slices between frames (engine::FrameTasks), one attempt per pause as the thread
// makes them, with a random source of their own taking turns with the main thread's.
// A TryGetPuzzle routine refers to its manager and must not outlive it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/FrameTasks.h"
#include "engine/Platform.h"
#include "engine/Routine.h"
#include "model/data/Types.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"

namespace sudoku {

class BackgroundPuzzleManager {
 public:
  static constexpr int perFileLineNum = 1000;  // puzzles per preset list file
  static constexpr int kMaxWaiting = 20;       // Middle puzzles kept ready
  static constexpr int kStoredReady = 5;       // of those, kept in the store across runs

  BackgroundPuzzleManager();
  ~BackgroundPuzzleManager();  // stops and joins the thread
  BackgroundPuzzleManager(const BackgroundPuzzleManager&) = delete;
  BackgroundPuzzleManager& operator=(const BackgroundPuzzleManager&) = delete;

  // Queues the Middle puzzles the store keeps (and takes them out of it), then starts
  // the generation thread (once). With a seed its random source is reproducible;
  // without, unpredictable.
  void StartGenerate(std::optional<uint64_t> seed = std::nullopt);
  // Ends the thread between two puzzles and waits for it (or ends the slices), and stores
  // the oldest queued puzzles for the next run.
  void Stop();
  // Fills the queue on the main thread between frames instead of on a thread of its own
  // (always so where the build has no threads). Before StartGenerate.
  void UseSlices(bool slices) { useSlices = slices; }
  // One slice: generation attempts, each at least a pause after the last, while the queue
  // has room and `budgetSeconds` of wall time last. Frame thread.
  // Returns the seconds until the next attempt is due (engine::FrameTasks).
  double GenerateSlice(double budgetSeconds);

  // Makes sure the list file holding the level's next preset puzzle is in
  // memory, reading it in slices of 101 lines a frame; `read`, when given, hears the share
  // of the file's lines read after each slice.
  engine::Routine TryGetPuzzle(GameLevel gameLevel, std::function<void(float)> read = {});
  // Hard/Master: the next preset puzzle, completed by search; Middle: the oldest
  // queued puzzle. "" when there is none (empty queue, missing file, bad line).
  std::string GetPuzzle(GameLevel gameLevel);

  // True exactly while the Middle queue holds a puzzle.
  std::atomic<bool> LoadFinish{false};

  std::size_t WaitingCount() const;  // Middle puzzles queued
  // Times the generation thread has woken to work, for tests: a full queue adds none.
  long Rounds() const { return rounds.load(); }
  // The pause between two generation attempts (100 ms), and before the first; an empty
  // queue takes none after the first. Tests change it.
  void SetPause(std::chrono::milliseconds pause) { this->pause = pause; }

 private:
  void BackgroudGenerateSudoku(std::optional<uint64_t> seed);
  void LoadReady();                 // the stored Middle puzzles to the front of the queue
  void StoreReady();                // the oldest queued ones to the store
  int FileCount(const char* word);  // list files shipped for a level word, counted once
  std::chrono::milliseconds PauseBefore(bool queueEmpty) const;  // the next attempt's wait

  std::thread generationThread;
  bool useSlices = !engine::kThreadsAvailable;
  engine::FrameTasks::TaskId sliceTask = 0;
  PuzzleCreate2::RandomSource sliceRandom;  // the slices' source, swapped in for each attempt
  std::chrono::steady_clock::time_point lastAttempt{};
  PuzzleManager puzzleManager;  // generation thread only
  mutable std::mutex lockObject;
  std::condition_variable wake;        // Stop, or a puzzle taken from a full queue
  bool stopping = false;               // guarded by lockObject
  std::deque<std::string> middleList;  // guarded by lockObject; oldest first
  std::chrono::milliseconds pause{100};
  bool attempted = false;  // since StartGenerate; the generating thread's (or the slices')
  std::atomic<long> rounds{0};

  std::vector<std::string> hardList;
  int hardIndex = -1;
  std::vector<std::string> masterList;
  int masterIndex = -1;
  int hardFiles = -1;  // -1 until counted
  int masterFiles = -1;
};

}  // namespace sudoku
