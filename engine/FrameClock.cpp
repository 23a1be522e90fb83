/*
 * Adds the previous frame's duration to game time, then picks the new frame's: one fixed step, or
 * the clamped wall time since m_Last. SecondsUntilNextFrame counts from that same m_Last.
 */
#include "engine/FrameClock.h"

#include <algorithm>

namespace engine {

float FrameClock::BeginFrame() {
  m_Time += m_Delta;
  if (m_Mode == Mode::Fixed) {
    m_Delta = kFixedStep;
  } else {
    auto now = Now();
    if (m_Frames == 0) {
      m_Delta = kFixedStep;
    } else {
      double seconds = std::chrono::duration<double>(now - m_Last).count();
      // After AllowPause(2) this frame may last up to 2.25 s, otherwise 0.25 s.
      m_Delta = static_cast<float>(std::clamp(seconds, 0.0, kMaxStep + m_Pause));
    }
    m_Last = now;
    m_Pause = 0;
  }
  ++m_Frames;
  return m_Delta;
}

void FrameClock::SetMode(Mode mode) {
  if (mode == m_Mode) return;
  if (mode == Mode::Fixed)
    m_FramesAtFixed = m_Frames;
  else if (m_Frames != m_FramesAtFixed)
    m_Last = Now();
  m_Mode = mode;
}

double FrameClock::SecondsUntilNextFrame() const {
  if (m_Mode == Mode::Fixed || m_Frames == 0) return 0;
  double elapsed = std::chrono::duration<double>(Now() - m_Last).count();
  return std::max(0.0, TargetFrameSeconds() - elapsed);
}

}  // namespace engine
