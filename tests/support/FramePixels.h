#pragma once
// The pixels of an App's current frame, for tests that check what the player sees.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "engine/Math.h"
#include "engine/Style.h"

namespace test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
// As drawn now: a colour naming a style slot is what the slot holds.
inline Rgb ToRgb(engine::Color c) {
  c = engine::Style::GetInstance().Resolve(c);
  return {c.R8(), c.G8(), c.B8()};
}
// Sum of the channel differences.
inline int Distance(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class FramePixels {
 public:
  explicit FramePixels(engine::App& app) : m_Surface(app.CapturePixels()) {}
  ~FramePixels() { SDL_FreeSurface(m_Surface); }
  FramePixels(const FramePixels&) = delete;
  FramePixels& operator=(const FramePixels&) = delete;

  bool Valid() const { return m_Surface != nullptr; }
  int Width() const { return m_Surface->w; }
  int Height() const { return m_Surface->h; }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(m_Surface->pixels) + y * m_Surface->pitch;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];  // ARGB8888
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>(p & 255)};
  }

 private:
  SDL_Surface* m_Surface;
};

// The runs [begin, end) of consecutive i in [from, to) for which `take(i)` holds.
inline std::vector<std::pair<int, int>> Runs(int from, int to,
                                             const std::function<bool(int)>& take) {
  std::vector<std::pair<int, int>> runs;
  for (int i = from; i < to; ++i) {
    if (!take(i)) continue;
    if (!runs.empty() && runs.back().second == i)
      runs.back().second = i + 1;
    else
      runs.push_back({i, i + 1});
  }
  return runs;
}

// The bounds of the pixels inside `area` that differ from `background` by more than
// `threshold`; w = 0 when there are none.
inline SDL_Rect InkBounds(const FramePixels& frame, SDL_Rect area, Rgb background,
                          int threshold = 150) {
  int x0 = area.x + area.w, y0 = area.y + area.h, x1 = -1, y1 = -1;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x)
      if (Distance(frame.At(x, y), background) > threshold) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {area.x, area.y, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace test
