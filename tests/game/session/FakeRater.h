#pragma once
// A rating function for RatingWorker that notes what it rated and on which thread,
// and can be held shut so that a test sees the game before its rating exists. It
// answers 9.9 (a forcing net), which no real rating of the tests' puzzles gives,
// so a rating seen on screen is known to come from the worker.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/puzzle/RatingWorker.h"

namespace session_test {

class FakeRater {
 public:
  static constexpr double kValue = 9.9;
  static constexpr sudoku::Technique kHardest = sudoku::Technique::ForcingNet;

  // A worker that rates with this rater.
  static std::unique_ptr<sudoku::RatingWorker> Worker(const std::shared_ptr<FakeRater>& rater) {
    return std::make_unique<sudoku::RatingWorker>(
        [rater](const std::string& puzzle) { return rater->Rate(puzzle); });
  }

  void Hold() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Open = false;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_Open = true;
    }
    m_Changed.notify_all();
  }
  // Waits (at most ten seconds) until `count` puzzles were handed to the rater.
  bool WaitFor(std::size_t count) {
    std::unique_lock<std::mutex> lock(m_Lock);
    return m_Changed.wait_for(lock, std::chrono::seconds(10),
                              [&] { return m_Rated.size() >= count; });
  }
  std::vector<std::string> Rated() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Rated;
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Threads;
  }

 private:
  sudoku::steps::Rating Rate(const std::string& puzzle) {
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Rated.push_back(puzzle);
    m_Threads.push_back(std::this_thread::get_id());
    m_Changed.notify_all();
    m_Changed.wait(lock, [&] { return m_Open; });
    return {kValue, kHardest, true};
  }

  std::mutex m_Lock;
  std::condition_variable m_Changed;
  bool m_Open = true;
  std::vector<std::string> m_Rated;
  std::vector<std::thread::id> m_Threads;
};

}  // namespace session_test
