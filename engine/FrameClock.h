#pragma once
// The frame clock: how long each frame lasts in game time, and when the next one is due.
// Fixed mode (headless runs, tests) steps exactly 1/60 s a frame and never waits; real-time
// mode measures the wall clock between frames. Frame thread only.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class FrameClock {
 public:
  enum class Mode { Fixed, RealTime };
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr float kMaxStep = 0.25f;  // a stalled window must not leap game time ahead

  explicit FrameClock(Mode mode = Mode::Fixed) : m_Mode(mode) {}

  // Starts a frame and returns its duration in seconds (the first frame lasts one step).
  float BeginFrame();

  Mode GetMode() const { return m_Mode; }
  // Switches mode between frames. Back in real time after fixed frames, the next frame is
  // measured from now (the fixed frames stood for the time between); with no frame between,
  // from the last real frame, so that a look at the scene in fixed mode loses no game time.
  void SetMode(Mode mode);
  float DeltaTime() const { return m_Delta; }            // duration of the current frame
  double Time() const { return m_Time; }                 // game time at the start of this frame
  std::uint64_t FrameCount() const { return m_Frames; }  // frames begun so far

  // Frames per second the loop aims at; <= 0 means "as fast as possible" (60 in fixed mode).
  void SetTargetFrameRate(int fps) { m_TargetFps = fps; }
  int TargetFrameRate() const { return m_TargetFps; }
  double TargetFrameSeconds() const { return m_TargetFps > 0 ? 1.0 / m_TargetFps : 0.0; }

  // Real time: seconds until the next frame is due by the target rate (0 when already due).
  double SecondsUntilNextFrame() const;
  // The loop is about to sleep up to `seconds` on purpose: the next frame may last that much
  // longer than kMaxStep (only a stall beyond it is cut short).
  void AllowPause(double seconds) { m_Pause = seconds > 0 ? seconds : 0; }

  using Clock = std::chrono::steady_clock;
  // What real time reads (a test's own clock); empty: the steady clock.
  void SetTimeSource(std::function<Clock::time_point()> now) { m_Now = std::move(now); }

 private:
  Clock::time_point Now() const { return m_Now ? m_Now() : Clock::now(); }

  Mode m_Mode;
  int m_TargetFps = 60;
  float m_Delta = 0;
  double m_Time = 0;
  std::uint64_t m_Frames = 0;
  Clock::time_point m_Last{};
  double m_Pause = 0;
  std::uint64_t m_FramesAtFixed = 0;  // frames begun when fixed mode last began
  std::function<Clock::time_point()> m_Now;
};

}  // namespace engine
