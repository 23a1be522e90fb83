#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/FrameClock.h"
#include "engine/Scheduler.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::Scheduler;
using engine::WaitFrames;
using engine::WaitSeconds;
using engine::WaitUntil;

// Steps frames of 1/60 s and records "frame:event" lines.
struct Frames {
  Scheduler scheduler;
  int frame = 0;
  std::vector<std::string> log;
  void Mark(const std::string& what) { log.push_back(std::to_string(frame) + ":" + what); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The number rises before the tick, so events in a tick carry its number, and 0 marks what
      // ran during Start.
      ++frame;
      scheduler.Tick(engine::FrameClock::kFixedStep);
    }
  }
};

Routine Child(Frames& f) {
  f.Mark("child begins");
  co_await NextFrame();
  f.Mark("child after frame");
  co_await WaitFrames{2};
  f.Mark("child ends");
}

Routine Parent(Frames& f) {
  f.Mark("begins");
  co_await NextFrame();
  f.Mark("after frame");
  co_await WaitSeconds{0.5f};
  f.Mark("after half a second");
  co_await Child(f);
  f.Mark("after child");
  co_await NextFrame();
  f.Mark("ends");
}

TEST(Routine, WaitsCountExactFramesAndNestedRoutinesRunToTheirEnd) {
  Frames f;
  auto id = f.scheduler.Start(Parent(f));
  EXPECT_TRUE(f.scheduler.IsRunning(id));
  // The last event falls in frame 35. The spare ticks show that nothing runs after the end.
  f.Step(40);
  // Starting runs to the first wait in the same frame; 0.5 s at 60 fps is 30 frames; an awaited
  // routine starts at once and its caller continues in the frame in which it ends.
  std::vector<std::string> expected{"0:begins",
                                    "1:after frame",
                                    "31:after half a second",
                                    "31:child begins",
                                    "32:child after frame",
                                    "34:child ends",
                                    "34:after child",
                                    "35:ends"};
  EXPECT_EQ(f.log, expected);
  EXPECT_FALSE(f.scheduler.IsRunning(id));
  EXPECT_EQ(f.scheduler.Count(), 0u);
}

Routine Counter(Frames& f, int n, std::string name) {
  for (int i = 0; i < n; ++i) {
    f.Mark(name);
    co_await NextFrame();
  }
}

TEST(Routine, ZeroOrNegativeWaitsResumeNextFrameAndConditionsAreCheckedEachFrame) {
  Frames f;
  bool open = false;
  // The lambda captures nothing and takes its data as parameters. A coroutine's parameters are
  // kept in its own frame, while captures stay in the lambda object, a temporary that is gone
  // before the first tick.
  f.scheduler.Start([](Frames& f, bool& open) -> Routine {
    co_await WaitSeconds{0};
    f.Mark("zero");
    co_await WaitSeconds{-1};
    f.Mark("negative");
    co_await WaitFrames{0};
    f.Mark("frames0");
    co_await WaitUntil{[&open] { return open; }};
    f.Mark("opened");
  }(f, open));
  // The condition is tested in frames 4 and 5 and is false in both, so the log stops at frame 3.
  f.Step(5);
  EXPECT_EQ(f.log, (std::vector<std::string>{"1:zero", "2:negative", "3:frames0"}));
  open = true;
  f.Step();
  EXPECT_EQ(f.log.back(), "6:opened");
}

TEST(Routine, RoutinesStartedDuringAFrameWaitForTheNext) {
  Frames f;
  f.scheduler.Start([](Frames& f) -> Routine {
    co_await NextFrame();
    // Start runs the counter to its first wait at once, so "inner" is logged before "outer". Its
    // second mark comes in frame 2, because this tick doesn't resume it again.
    f.scheduler.Start(Counter(f, 2, "inner"));
    f.Mark("outer");
  }(f));
  f.Step(3);
  EXPECT_EQ(f.log, (std::vector<std::string>{"1:inner", "1:outer", "2:inner"}));
}

// A local whose destructor records that the frame was destroyed.
struct Witness {
  int* destroyed;
  // Runs once for each coroutine frame that holds a Witness, whether the routine ends by itself or
  // is stopped while suspended.
  ~Witness() { ++*destroyed; }
};

Routine Holding(int& destroyed, int& resumed) {
  Witness w{&destroyed};
  // The loop has no end, so only stopping the routine or destroying the scheduler can release its
  // frame.
  while (true) {
    co_await NextFrame();
    ++resumed;
  }
}

Routine HoldingParent(int& destroyed, int& resumed) {
  Witness w{&destroyed};
  co_await Holding(destroyed, resumed);
}

TEST(Routine, StoppingByOwnerDestroysTheWholeChainAndNeverResumes) {
  Frames f;
  int destroyed = 0, resumed = 0;
  // Only the addresses are used, as owner identities. The values don't matter.
  int ownerA = 0, ownerB = 0;
  f.scheduler.Start(HoldingParent(destroyed, resumed), &ownerA);
  auto other = f.scheduler.Start(Holding(destroyed, resumed), &ownerB);
  f.Step(2);
  // Two routines were resumed in two ticks each. The parent adds nothing, since it is waiting for
  // its child.
  EXPECT_EQ(resumed, 4);
  f.scheduler.StopOwnedBy(&ownerA);
  EXPECT_EQ(destroyed, 2);  // parent and awaited child frames
  f.Step(2);
  EXPECT_EQ(resumed, 6);  // only the other routine
  EXPECT_TRUE(f.scheduler.IsRunning(other));
  f.scheduler.Stop(other);
  f.scheduler.Stop(other);  // twice is harmless
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(f.scheduler.Count(), 0u);
}

TEST(Routine, ARoutineThatStopsItselfOrItsOwnerEndsAtItsNextWait) {
  Frames f;
  int owner = 0, destroyed = 0;
  f.scheduler.Start(
      [](Frames& f, int& owner, int& destroyed) -> Routine {
        Witness w{&destroyed};
        co_await NextFrame();
        // The frame can't be destroyed while its code is running, so the stop takes effect at the
        // next co_await. The line after this call still runs.
        f.scheduler.StopOwnedBy(&owner);  // e.g. the routine's code destroys its own object
        f.Mark("still running to the wait");
        co_await NextFrame();
        f.Mark("must not happen");
      }(f, owner, destroyed),
      &owner);
  f.Step(3);
  EXPECT_EQ(f.log, (std::vector<std::string>{"1:still running to the wait"}));
  EXPECT_EQ(destroyed, 1);
}

TEST(Routine, ARoutineStoppingAnotherDuringTheSameFrameSkipsIt) {
  Frames f;
  int victim = 0;
  f.scheduler.Start([](Frames& f, int& victim) -> Routine {
    co_await NextFrame();
    f.scheduler.StopOwnedBy(&victim);
  }(f, victim));
  // This routine was started second, so the first one resumes before it and stops it. Its only
  // mark comes from Start, in frame 0.
  f.scheduler.Start(Counter(f, 5, "victim"), &victim);
  f.Step(3);
  EXPECT_EQ(f.log, (std::vector<std::string>{"0:victim"}));
}

TEST(Routine, DestroyingTheSchedulerDestroysSuspendedFrames) {
  int destroyed = 0, resumed = 0;
  {
    Scheduler scheduler;
    scheduler.Start(HoldingParent(destroyed, resumed));
    scheduler.Tick(0.1f);
  }
  // The parent and the child it awaits were both suspended, and each held a Witness.
  EXPECT_EQ(destroyed, 2);
}

TEST(Routine, AnExceptionEndsTheRoutineWithALogLineAndReachesAnAwaitingParent) {
  test::LogCapture capture;
  Frames f;
  f.scheduler.Start([](Frames& f) -> Routine {
    auto failing = []() -> Routine {
      co_await NextFrame();
      throw std::runtime_error("broken");
    };
    try {
      // The exception is thrown in frame 1 inside the child and comes out of this co_await, where
      // the parent can catch it like one from an ordinary call.
      co_await failing();
    } catch (const std::runtime_error&) {
      f.Mark("caught");
    }
    // Nothing catches this second one. It ends the parent in frame 2 and becomes the log line.
    co_await failing();
    f.Mark("must not happen");
  }(f));
  f.Step(4);
  EXPECT_EQ(f.log, (std::vector<std::string>{"1:caught"}));
  EXPECT_TRUE(capture.HasError("routine ended by an exception: broken"));
  EXPECT_EQ(f.scheduler.Count(), 0u);
}

TEST(Routine, NextWakeInTellsAnIdleLoopHowLongItMaySleep) {
  Frames f;
  // Without routines there is nothing to wake for, so the answer is infinity and not zero.
  EXPECT_TRUE(std::isinf(f.scheduler.NextWakeIn()));
  f.scheduler.Start([]() -> Routine { co_await WaitSeconds{2}; }());
  EXPECT_DOUBLE_EQ(f.scheduler.NextWakeIn(), 2.0);
  f.scheduler.Start(Counter(f, 3, "c"));
  // The earliest wake counts: a routine waiting for the next frame overrides the one that still
  // has two seconds to go.
  EXPECT_EQ(f.scheduler.NextWakeIn(), 0.0);
}

// A frame after a sleep the loop chose lasts as long as the sleep; a stall is cut short.
TEST(FrameClock, AChosenPauseCountsInFullAndAStallIsCutToTheLongestStep) {
  engine::FrameClock clock(engine::FrameClock::Mode::RealTime);
  // Sets the moment from which the next frame's length is measured.
  clock.BeginFrame();
  clock.AllowPause(1.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // Only a lower bound can be checked, because a sleep may last longer than asked.
  EXPECT_GE(clock.BeginFrame(), 0.4f);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FLOAT_EQ(clock.BeginFrame(), engine::FrameClock::kMaxStep);  // the allowance was used
}

// A page reads the scene between real frames in fixed mode: with no frame run there, the next
// real frame still lasts from the last one, or game time (the game's clock) would lose the gap.
TEST(FrameClock, BackInRealTimeAFrameIsMeasuredFromTheLastFrameUnlessFixedFramesRan) {
  for (int fixedFrames : {0, 2}) {
    SCOPED_TRACE(fixedFrames);
    auto now = engine::FrameClock::Clock::time_point{};
    engine::FrameClock clock(engine::FrameClock::Mode::RealTime);
    clock.SetTimeSource([&] { return now; });
    clock.BeginFrame();
    now += std::chrono::milliseconds(150);
    clock.SetMode(engine::FrameClock::Mode::Fixed);
    for (int i = 0; i < fixedFrames; ++i) clock.BeginFrame();
    clock.SetMode(engine::FrameClock::Mode::RealTime);
    now += std::chrono::milliseconds(50);
    EXPECT_NEAR(clock.BeginFrame(), fixedFrames == 0 ? 0.2 : 0.05, 1e-6);
  }
}

TEST(FrameClock, FixedModeStepsOneSixtiethAndCountsFrames) {
  engine::FrameClock clock(engine::FrameClock::Mode::Fixed);
  for (int i = 0; i < 60; ++i) EXPECT_FLOAT_EQ(clock.BeginFrame(), 1.0f / 60.0f);
  EXPECT_EQ(clock.FrameCount(), 60u);
  // The first frame is at time 0, so 60 frames have advanced the time by 59 steps, although each
  // call returned a full step.
  EXPECT_NEAR(clock.Time(), 59.0 / 60.0, 1e-5);
  EXPECT_EQ(clock.SecondsUntilNextFrame(), 0.0);
}

}  // namespace

// A condition that captures more than std::function keeps inline lives on the heap;
// the awaiter must hand it to the scheduler exactly once (ASan catches a double free).
TEST(Routine, WaitUntilWithALargeCaptureResumesOnceTheConditionHolds) {
  struct Owner {
    bool open = false;
    Routine Run(int& hits, int step) {
      co_await WaitUntil{[this, &hits, step] { return open && hits >= 0 && step > 0; }};
      hits += step;
    }
  };
  Frames f;
  Owner owner;
  int hits = 0;
  f.scheduler.Start(owner.Run(hits, 3));
  f.Step(3);
  EXPECT_EQ(hits, 0);
  owner.open = true;
  // The second tick would add another 3 if the routine were resumed twice.
  f.Step(2);
  EXPECT_EQ(hits, 3);
}
