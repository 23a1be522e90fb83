#include "engine/FrameTasks.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Entry {
  FrameTasks::TaskId id;
  FrameTasks::Task task;
};

std::vector<Entry> g_tasks;
FrameTasks::TaskId g_nextId = 1;

std::vector<Entry>& Tasks() {
  return g_tasks;
}

}  // namespace

FrameTasks::TaskId FrameTasks::Add(Task task) {
  TaskId id = g_nextId++;
  Tasks().push_back({id, std::move(task)});
  return id;
}

void FrameTasks::Remove(TaskId id) {
  // Emptied, not erased: RunSlices may be walking the list.
  for (Entry& e : Tasks())
    if (e.id == id) e.task = nullptr;
}

void FrameTasks::Reset() {
  g_tasks.clear();
}

std::size_t FrameTasks::Count() {
  return static_cast<std::size_t>(
      std::count_if(Tasks().begin(), Tasks().end(), [](const Entry& e) { return bool(e.task); }));
}

double FrameTasks::RunSlices(double budgetSeconds) {
  std::vector<Entry>& tasks = Tasks();
  std::size_t n = Count();
  double next = kNoWork;
  std::size_t end = tasks.size();
  if (n > 0) {
    double share = budgetSeconds / static_cast<double>(n);
    for (std::size_t i = 0; i < end; ++i) {
      if (!tasks[i].task) continue;
      Task task = tasks[i].task;  // a copy: the task may remove itself or add others
      next = std::min(next, std::max(0.0, task(share)));
    }
  }
  // Added during the slices: their first slice is due.
  for (std::size_t i = end; i < tasks.size(); ++i)
    if (tasks[i].task) next = 0;
  std::erase_if(tasks, [](const Entry& e) { return !e.task; });
  return next;
}

}  // namespace engine
