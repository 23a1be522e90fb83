#pragma once
// Runs started routines: each frame's Tick resumes every routine whose wait is over.
// Owns the coroutine frames of the routines it runs. Frame thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

using RoutineId = std::uint64_t;  // 0 is never a started routine

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the routine now up to its first wait (or its end), then once a frame from Tick.
  // `owner` tags it so that StopOwnedBy can end it with the object that started it.
  RoutineId Start(Routine routine, const void* owner = nullptr);

  // Destroys the routine's frames; it never resumes again. Safe from inside the routine
  // itself (the frames go when it next suspends) and for ids that already ended.
  void Stop(RoutineId id);
  void StopOwnedBy(const void* owner);
  void StopAll();

  // Marks the start of a frame. A routine that waits during a frame (started, or resumed and
  // waiting again) is resumed no earlier than the next frame's Tick, even when it began
  // waiting before this frame's Tick (in an input handler or an Update, say). Tick calls it
  // itself when nobody did since the last Tick.
  void BeginFrame();
  // The frame's turn of the routines: `dt` seconds of game time have passed since the last.
  void Tick(float dt);

  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;  // routines not yet ended

  // Seconds until some routine needs a Tick: 0 when one waits for a frame or a condition,
  // a large value when none runs. Lets an idle loop sleep.
  double NextWakeIn() const;

 private:
  struct Entry {
    RoutineId id = 0;
    const void* owner = nullptr;
    Routine routine;
    detail::RoutineSlot slot;
    bool stopped = false;
    int executing = 0;           // > 0 while its code is on the call stack
    std::uint64_t parkedIn = 0;  // the frame in which it last began to wait
  };

  void Resume(Entry& entry);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> m_Entries;
  RoutineId m_NextId = 1;
  int m_Running = 0;          // nesting depth of routine code on the call stack
  int m_TickDepth = 0;        // > 0 while Tick walks the entries
  std::uint64_t m_Frame = 0;  // frames begun
  bool m_FrameBegun = false;  // BeginFrame ran since the last Tick
};

}  // namespace engine
