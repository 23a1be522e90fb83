#pragma once
// Rates puzzles off the frame thread. steps::RatePuzzle walks the whole puzzle with
// the step finder, which on the hardest lists takes up to a fifth of a second: the
// game asks for a puzzle's rating when the puzzle is loaded (Request), a worker
// thread rates it, and the finish dialog only reads the result (Find).
//
// Threads: the worker thread touches only the rating function and, under m_Lock,
// the puzzle asked for and the results; that is the one place the two threads meet.
// Everything public is frame-thread only. Where the build has no threads, the
// rating is made on the frame thread in a slice after a frame is drawn
// (engine::FrameTasks), so at least never in the frame that opens the dialog.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/FrameTasks.h"
#include "engine/Platform.h"
#include "model/solver/StepFinder.h"

namespace sudoku {

class RatingWorker {
 public:
  // The ratings kept, newest first: the games a player moves between.
  static constexpr std::size_t kKept = 8;
  // What rates a "question,solution" string; tests give one that shows where it ran.
  using Rate = std::function<steps::Rating(const std::string& puzzle)>;

  explicit RatingWorker(Rate rate = DefaultRate);
  ~RatingWorker();  // a rating under way is finished, then the worker joined
  RatingWorker(const RatingWorker&) = delete;
  RatingWorker& operator=(const RatingWorker&) = delete;

  // Rates on the frame thread in slices instead of on a thread (always so where the build
  // has no threads). Before the first Request.
  void UseSlices(bool slices) { m_UseSlices = slices; }
  // Asks for the rating of puzzle ("question,solution"); nothing when it is kept or already
  // asked for. A puzzle asked for earlier and not yet begun is dropped for this one.
  void Request(const std::string& puzzle);
  // The rating of puzzle once it is made; none before.
  std::optional<steps::Rating> Find(const std::string& puzzle) const;

  static steps::Rating DefaultRate(const std::string& puzzle) { return steps::RatePuzzle(puzzle); }

 private:
  void Run();                                  // the worker thread
  double Slice(double);                        // a frame task where there are no threads
  bool Kept(const std::string& puzzle) const;  // under m_Lock
  void Keep(std::string puzzle, const steps::Rating& rating);  // under m_Lock

  Rate m_Rate;
  bool m_UseSlices = !engine::kThreadsAvailable;
  std::thread m_Thread;
  engine::FrameTasks::TaskId m_Task = 0;
  mutable std::mutex m_Lock;
  std::condition_variable m_Wake;  // a request, or the end
  bool m_Stopping = false;         // guarded by m_Lock
  std::string m_Asked;             // guarded by m_Lock; "" when nothing waits
  std::deque<std::pair<std::string, steps::Rating>> m_Rated;  // guarded by m_Lock
};

}  // namespace sudoku
