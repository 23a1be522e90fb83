/*
 * Measures frames: each BeginFrame first adds the previous duration to game time, then works out
 * the new one, fixed or from the clock.
 */
#include "engine/FrameClock.h"

#include <algorithm>

namespace engine {

float FrameClock::BeginFrame() {
  time_ += delta_;
  if (mode_ == Mode::Fixed) {
    delta_ = kFixedStep;
  } else {
    auto now = Clock::now();
    if (frames_ == 0) {
      delta_ = kFixedStep;
    } else {
      double seconds = std::chrono::duration<double>(now - last_).count();
      // After AllowPause(2), a gap of 2.1 s counts in full and one of 3 s is cut to 2.25 s.
      delta_ = static_cast<float>(std::clamp(seconds, 0.0, kMaxStep + pause_));
    }
    last_ = now;
    pause_ = 0;
  }
  ++frames_;
  return delta_;
}

void FrameClock::SetMode(Mode mode) {
  if (mode == Mode::RealTime && mode_ != mode) last_ = Clock::now();
  mode_ = mode;
}

double FrameClock::SecondsUntilNextFrame() const {
  if (mode_ == Mode::Fixed || frames_ == 0) return 0;
  double elapsed = std::chrono::duration<double>(Clock::now() - last_).count();
  return std::max(0.0, TargetFrameSeconds() - elapsed);
}

}  // namespace engine
