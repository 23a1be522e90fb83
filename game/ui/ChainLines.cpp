/*
 * Draws chain links as filled rectangles on whole screen pixels. Render derives widths and dashes
 * from the board's scale, collects the areas to leave out, then picks and trims the ends of each
 * link. StrokePixels walks the resulting segment and asks a predicate at each step whether to
 * draw. Nothing is kept between calls, so the lines follow the candidates' current rectangles.
 */
#include "game/ui/ChainLines.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Style.h"

namespace sudoku {

namespace {

struct Segment {
  engine::Vec2 a, b;
};

// A thick line from a to b in screen pixels as runs of whole-pixel rectangles along its
// longer axis; `on(distance, point)` says which parts of it are drawn (the dashes, and not over
// the highlighted candidates it passes).
template <typename On>
void StrokePixels(engine::Renderer& renderer, Segment s, int width, engine::Color color, On on) {
  const float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const float length = std::hypot(dx, dy);
  // Besides skipping specks, this keeps the longer axis from being zero, which the slope divides
  // by.
  if (length < 1) return;
  // Stepping along the longer axis keeps the slope within -1 to 1, so a steep line gets no holes.
  const bool across = std::fabs(dx) >= std::fabs(dy);
  const float major = across ? dx : dy;
  const int steps = static_cast<int>(std::lround(std::fabs(major)));
  const float sign = major < 0 ? -1.0f : 1.0f;
  const float start = across ? s.a.x : s.a.y, side = across ? s.a.y : s.a.x;
  const float slope = (across ? dy : dx) / major;
  // A run: consecutive pixels along the major axis at the same offset.
  int runFrom = 0, runTo = 0, runAt = 0;
  bool inRun = false;
  auto flush = [&] {
    if (!inRun) return;
    // A run may go backwards, so its ends are sorted first. Both end pixels count: 12 to 15 is 4
    // long.
    int lo = std::min(runFrom, runTo), hi = std::max(runFrom, runTo);
    engine::Rect r = across
                         ? engine::Rect{float(lo), float(runAt), float(hi - lo + 1), float(width)}
                         : engine::Rect{float(runAt), float(lo), float(width), float(hi - lo + 1)};
    renderer.FillRect(r, color);
    inRun = false;
  };
  for (int i = 0; i <= steps; ++i) {
    const float along = static_cast<float>(i) * length / std::max(1, steps);
    const int p = static_cast<int>(std::lround(start + sign * static_cast<float>(i)));
    const int at = static_cast<int>(
        std::lround(side + slope * sign * static_cast<float>(i) - static_cast<float>(width) / 2));
    const engine::Vec2 point{s.a.x + dx * along / length, s.a.y + dy * along / length};
    if (!on(along, point)) {
      flush();
      continue;
    }
    // From (0, 0) to (6, 2) at width 2, the offsets are -1, -1, 0, 0, 0, 1, 1, so seven steps
    // become three rectangles.
    if (inRun && at == runAt && std::abs(p - runTo) == 1) {
      runTo = p;
      continue;
    }
    flush();
    runFrom = runTo = p;
    runAt = at;
    inRun = true;
  }
  // The last run is still open when the loop ends.
  flush();
}

engine::Vec2 Centre(const engine::Rect& r) {
  return {r.x + r.w / 2, r.y + r.h / 2};
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

void ChainLines::Render(engine::Renderer& renderer, float alpha) {
  if (links.empty()) return;
  const engine::Transform2D& toScreen = Object().ToScreen();
  const float scale = std::min(toScreen.scale.x, toScreen.scale.y);
  // The minimums keep a small board readable: at scale 0.2, a thickness of 6 gives 2 pixels, a
  // dash of 18 gives 4 and a gap of 12 gives 3.
  const int width = std::max(2, static_cast<int>(std::lround(thickness * scale)));
  const float dashPx = std::max(4.0f, dash * scale), gapPx = std::max(3.0f, gap * scale);
  engine::Color c = engine::Style::GetInstance().Resolve(color);
  c.a *= alpha;
  std::vector<engine::Rect> keepClear;
  for (const engine::GameObject* o : clearOf) {
    if (o == nullptr || !o->ActiveInHierarchy()) continue;
    engine::Rect r = o->ScreenRect();
    // The test looks at the middle of the stroke, so the areas grow by its width to keep its edges
    // out too.
    const float pad = static_cast<float>(width);
    keepClear.push_back({r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad});
  }
  auto clear = [&](engine::Vec2 p) {
    for (const engine::Rect& r : keepClear) {
      if (p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h) return false;
    }
    return true;
  };
  // Drawn in screen pixels: the identity transform, and back to the board's for what follows.
  renderer.SetTransform({});
  for (const ChainLink& link : links) {
    // Digits count from 1 and slots from 0, so a link needs digits 1 to 9 and cells 0 to 80 by the
    // time it is drawn.
    engine::GameObject* from = candidates[link.fromCell][link.fromDigit - 1];
    engine::GameObject* to = candidates[link.toCell][link.toDigit - 1];
    if (from == nullptr || to == nullptr) continue;
    // Of a group, the member nearest the other end.
    auto nearest = [&](engine::GameObject* first, const std::vector<int>& group, int digit,
                       engine::Vec2 towards) {
      engine::GameObject* best = first;
      float bestDistance = Distance(Centre(first->ScreenRect()), towards);
      for (int cell : group) {
        engine::GameObject* o = candidates[cell][digit - 1];
        if (o == nullptr) continue;
        const float d = Distance(Centre(o->ScreenRect()), towards);
        // On a tie the earlier candidate stays, beginning with the link's own cell.
        if (d < bestDistance) {
          best = o;
          bestDistance = d;
        }
      }
      return best;
    };
    // Both centres are taken before either end is replaced, so the choice at one end does not sway
    // the other.
    const engine::Vec2 fromAt = Centre(from->ScreenRect()), toAt = Centre(to->ScreenRect());
    from = nearest(from, link.fromCells, link.fromDigit, toAt);
    to = nearest(to, link.toCells, link.toDigit, fromAt);
    const engine::Rect ra = from->ScreenRect(), rb = to->ScreenRect();
    engine::Vec2 a = Centre(ra), b = Centre(rb);
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // From ring to ring: the candidates themselves stay readable.
    const float trimA = std::min(ra.w, ra.h) / 2, trimB = std::min(rb.w, rb.h) / 2;
    // Too little would be left between the rings: two 20-pixel marks trim 10 each, so centres up
    // to 22 pixels apart get no line. This also keeps the division below away from a zero length.
    if (length <= trimA + trimB + 2) continue;
    const engine::Vec2 u{(b.x - a.x) / length, (b.y - a.y) / length};
    Segment s{{a.x + u.x * trimA, a.y + u.y * trimA}, {b.x - u.x * trimB, b.y - u.y * trimB}};
    if (link.strong) {
      StrokePixels(renderer, s, width, c, [&](float, engine::Vec2 p) { return clear(p); });
    } else {
      const float period = dashPx + gapPx;
      StrokePixels(renderer, s, width, c, [&](float along, engine::Vec2 p) {
        // With a dash of 18 and a gap of 12, distances 0 to 18 are drawn and 18 to 30 left blank,
        // and 35 falls at 5 in the next dash. Counting starts at the trimmed end, so the line
        // opens with a dash.
        return std::fmod(along, period) < dashPx && clear(p);
      });
    }
  }
  renderer.SetTransform(toScreen);
}

}  // namespace sudoku
