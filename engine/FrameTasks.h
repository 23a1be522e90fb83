#pragma once
// Background work done in slices between frames, for builds without threads: each frame,
// after it is drawn, every registered task gets a slice with a time budget and should return
// once the budget is spent (a task checks the clock between units of its work, so one unit
// may overrun it). A slice returns how soon it wants the next one, so that an idle loop
// sleeps until then (frames that run anyway give it slices too). Frame thread only.
//
//   TaskId id = FrameTasks::Add([this](double budget) { return FillQueue(budget); });
//   ...
//   FrameTasks::Remove(id);   // before what the task refers to goes away

#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

class FrameTasks {
 public:
  using TaskId = std::uint64_t;  // 0 is never a task
  // Returns the seconds until the task wants its next slice: 0 at the next frame, kNoWork
  // when it has nothing to do.
  using Task = std::function<double(double budgetSeconds)>;
  static constexpr double kNoWork = std::numeric_limits<double>::infinity();

  // Each frame's share of the budget, split between the tasks: a 60 Hz frame keeps most of
  // its 16.7 ms for input, update and drawing.
  static constexpr double kBudgetSeconds = 0.004;

  static TaskId Add(Task task);
  static void Remove(TaskId id);  // safe for an id that is gone, and from inside a task
  static std::size_t Count();
  static void Reset();  // forgets every task: a fresh world for a test (never inside RunSlices)
  // Gives every task a slice of `budgetSeconds` split evenly; tasks added meanwhile wait
  // for the next call (and want it at once). Returns the soonest of the tasks' next wants.
  static double RunSlices(double budgetSeconds = kBudgetSeconds);
};

}  // namespace engine
