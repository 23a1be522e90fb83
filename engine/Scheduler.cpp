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
  auto entries = std::move(m_Entries);
  m_Entries.clear();
  entries.clear();
}

RoutineId Scheduler::Start(Routine routine, const void* owner) {
  if (!routine.Valid() || routine.Done()) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = m_NextId++;
  entry->owner = owner;
  entry->routine = std::move(routine);
  entry->routine.GetHandle().promise().slot = &entry->slot;
  entry->slot.leaf = entry->routine.GetHandle();
  Entry& ref = *entry;
  m_Entries.push_back(std::move(entry));
  RoutineId id = ref.id;
  Resume(ref);
  if (m_TickDepth == 0 && m_Running == 0) Sweep();
  return id;
}

void Scheduler::Resume(Entry& entry) {
  ++m_Running;
  ++entry.executing;
  entry.slot.wait = detail::RoutineSlot::Wait::None;
  entry.slot.until = nullptr;
  entry.slot.leaf.resume();
  --entry.executing;
  --m_Running;
  entry.parkedIn = m_Frame;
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
  for (auto& entry : m_Entries)
    if (entry->id == id) entry->stopped = true;
  if (m_TickDepth == 0 && m_Running == 0) Sweep();
}

void Scheduler::StopOwnedBy(const void* owner) {
  if (owner == nullptr) return;
  for (auto& entry : m_Entries)
    if (entry->owner == owner) entry->stopped = true;
  if (m_TickDepth == 0 && m_Running == 0) Sweep();
}

void Scheduler::StopAll() {
  for (auto& entry : m_Entries) entry->stopped = true;
  if (m_TickDepth == 0 && m_Running == 0) Sweep();
}

void Scheduler::Sweep() {
  // Frames of stopped routines are destroyed outside the loop; their destructors may stop or
  // start other routines, so repeat until nothing is left to remove.
  while (true) {
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& entry : m_Entries)
      if (entry->stopped && entry->executing == 0) dead.push_back(std::move(entry));
    if (dead.empty()) return;
    std::erase(m_Entries, nullptr);
    dead.clear();
  }
}

void Scheduler::BeginFrame() {
  ++m_Frame;
  m_FrameBegun = true;
}

void Scheduler::Tick(float dt) {
  if (!m_FrameBegun) BeginFrame();
  m_FrameBegun = false;
  ++m_TickDepth;
  const std::size_t count = m_Entries.size();  // started during this Tick: next frame
  for (std::size_t i = 0; i < count && i < m_Entries.size(); ++i) {
    Entry& entry = *m_Entries[i];
    if (entry.stopped || entry.parkedIn >= m_Frame) continue;  // began waiting this frame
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
  --m_TickDepth;
  if (m_TickDepth == 0 && m_Running == 0) Sweep();
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(m_Entries.begin(), m_Entries.end(),
                     [id](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t Scheduler::Count() const {
  return std::count_if(m_Entries.begin(), m_Entries.end(),
                       [](const auto& e) { return !e->stopped; });
}

double Scheduler::NextWakeIn() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& entry : m_Entries) {
    if (entry->stopped) continue;
    if (entry->slot.wait == detail::RoutineSlot::Wait::Seconds)
      soonest = std::min(soonest, std::max(0.0, entry->slot.secondsLeft));
    else
      return 0;
  }
  return soonest;
}

}  // namespace engine
