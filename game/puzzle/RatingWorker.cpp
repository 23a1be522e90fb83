/*
 * Turns rating requests into stored results through one waiting slot and a short list. Request
 * fills the slot; Run on the worker thread, or Slice between frames, empties it, rates with m_Lock
 * released and hands the result to Keep, where Find reads it. The thread or the frame task is
 * created by the first Request that needs it.
 */
#include "game/puzzle/RatingWorker.h"

#include <algorithm>

namespace sudoku {

RatingWorker::RatingWorker(Rate rate) : m_Rate(std::move(rate)) {}

RatingWorker::~RatingWorker() {
  // The task's callback captures this, so it must be gone before the members are.
  if (m_Task != 0) engine::FrameTasks::Remove(m_Task);
  if (m_Thread.joinable()) {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
  }
}

void RatingWorker::Request(const std::string& puzzle) {
  if (puzzle.empty()) return;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    // A puzzle being rated right now is in neither place, so asking for it again queues it a
    // second time.
    if (Kept(puzzle) || m_Asked == puzzle) return;
    m_Asked = puzzle;
  }
  if (m_UseSlices) {
    if (m_Task == 0)
      m_Task = engine::FrameTasks::Add([this](double budget) { return Slice(budget); });
    return;
  }
  if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
  m_Wake.notify_one();
}

std::optional<steps::Rating> RatingWorker::Find(const std::string& puzzle) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  for (const auto& [rated, rating] : m_Rated) {
    if (rated == puzzle) return rating;
  }
  return std::nullopt;
}

void RatingWorker::Run() {
  std::unique_lock<std::mutex> lock(m_Lock);
  for (;;) {
    m_Wake.wait(lock, [this] { return m_Stopping || !m_Asked.empty(); });
    if (m_Stopping) return;
    std::string puzzle = std::move(m_Asked);
    // A moved-from string may hold anything, and the wait above takes a non-empty m_Asked for a
    // new request.
    m_Asked.clear();
    lock.unlock();
    const steps::Rating rating = m_Rate(puzzle);
    lock.lock();
    Keep(std::move(puzzle), rating);
  }
}

double RatingWorker::Slice(double /*budget*/) {
  // One rating is one unit of work: it may overrun the budget, in a frame of its own.
  std::string puzzle;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    puzzle = std::move(m_Asked);
    m_Asked.clear();
  }
  if (puzzle.empty()) return engine::FrameTasks::kNoWork;
  const steps::Rating rating = m_Rate(puzzle);
  std::lock_guard<std::mutex> lock(m_Lock);
  Keep(std::move(puzzle), rating);
  return m_Asked.empty() ? engine::FrameTasks::kNoWork : 0.0;
}

bool RatingWorker::Kept(const std::string& puzzle) const {
  return std::any_of(m_Rated.begin(), m_Rated.end(),
                     [&](const auto& entry) { return entry.first == puzzle; });
}

void RatingWorker::Keep(std::string puzzle, const steps::Rating& rating) {
  // Drops the second result of a puzzle requested again during its own rating, so each puzzle has
  // one entry.
  if (Kept(puzzle)) return;
  m_Rated.emplace_front(std::move(puzzle), rating);
  if (m_Rated.size() > kKept) m_Rated.pop_back();
}

}  // namespace sudoku
