#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "base/Log.h"

namespace engine {

namespace {
// Game time is summed in float steps; without this slack 30 steps of 1/60 s could fall short
// of 0.5 s and cost a frame.
constexpr double kSecondsSlack = 1e-5;
}  // namespace

Scheduler::~Scheduler() {
  // Destroying a frame runs its locals' destructors, which may call back in: empty the list
  // first so those calls see a consistent scheduler.
  auto entries = std::move(entries_);
  entries_.clear();
  entries.clear();
}

RoutineId Scheduler::Start(Routine routine, const void* owner) {
  if (!routine.Valid() || routine.Done()) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->routine = std::move(routine);
  entry->routine.GetHandle().promise().slot = &entry->slot;
  entry->slot.leaf = entry->routine.GetHandle();
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  RoutineId id = ref.id;
  Resume(ref);
  if (tickDepth_ == 0 && running_ == 0) Sweep();
  return id;
}

void Scheduler::Resume(Entry& entry) {
  ++running_;
  ++entry.executing;
  entry.slot.wait = detail::RoutineSlot::Wait::None;
  entry.slot.until = nullptr;
  entry.slot.leaf.resume();
  --entry.executing;
  --running_;
  entry.parkedIn = frame_;
  auto handle = entry.routine.GetHandle();
  if (handle.done()) {
    if (handle.promise().error) {
      try {
        std::rethrow_exception(handle.promise().error);
      } catch (const std::exception& e) {
        base::LogError(std::string("routine ended by an exception: ") + e.what());
      } catch (...) {
        base::LogError("routine ended by an unknown exception");
      }
    }
    entry.stopped = true;
  }
}

void Scheduler::Stop(RoutineId id) {
  for (auto& entry : entries_)
    if (entry->id == id) entry->stopped = true;
  if (tickDepth_ == 0 && running_ == 0) Sweep();
}

void Scheduler::StopOwnedBy(const void* owner) {
  if (owner == nullptr) return;
  for (auto& entry : entries_)
    if (entry->owner == owner) entry->stopped = true;
  if (tickDepth_ == 0 && running_ == 0) Sweep();
}

void Scheduler::StopAll() {
  for (auto& entry : entries_) entry->stopped = true;
  if (tickDepth_ == 0 && running_ == 0) Sweep();
}

void Scheduler::Sweep() {
  // Frames of stopped routines are destroyed outside the loop; their destructors may stop or
  // start other routines, so repeat until nothing is left to remove.
  while (true) {
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& entry : entries_)
      if (entry->stopped && entry->executing == 0) dead.push_back(std::move(entry));
    if (dead.empty()) return;
    std::erase(entries_, nullptr);
    dead.clear();
  }
}

void Scheduler::BeginFrame() {
  ++frame_;
  frameBegun_ = true;
}

void Scheduler::Tick(float dt) {
  if (!frameBegun_) BeginFrame();
  frameBegun_ = false;
  ++tickDepth_;
  const std::size_t count = entries_.size();  // started during this Tick: next frame
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped || entry.parkedIn >= frame_) continue;  // began waiting this frame
    auto& slot = entry.slot;
    bool due = false;
    switch (slot.wait) {
      case detail::RoutineSlot::Wait::None:
        due = true;
        break;
      case detail::RoutineSlot::Wait::Frames:
        due = --slot.framesLeft <= 0;
        break;
      case detail::RoutineSlot::Wait::Seconds:
        slot.secondsLeft -= dt;
        due = slot.secondsLeft <= kSecondsSlack;
        break;
      case detail::RoutineSlot::Wait::Until:
        due = !slot.until || slot.until();
        break;
    }
    if (due && !entry.stopped) Resume(entry);
  }
  --tickDepth_;
  if (tickDepth_ == 0 && running_ == 0) Sweep();
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t Scheduler::Count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
}

double Scheduler::NextWakeIn() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& entry : entries_) {
    if (entry->stopped) continue;
    if (entry->slot.wait == detail::RoutineSlot::Wait::Seconds)
      soonest = std::min(soonest, std::max(0.0, entry->slot.secondsLeft));
    else
      return 0;
  }
  return soonest;
}

}  // namespace engine
