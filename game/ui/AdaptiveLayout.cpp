/*
 * Fits layouts designed at fixed sizes to the room a screen really has. MakeRelative converts a
 * subtree so that it scales with its parent, while StackVertically moves a column's items closer
 * without resizing them. ScreenInsets turns the screen's edges outside the safe area from pixels
 * into canvas units.
 */
#include "game/ui/AdaptiveLayout.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Scene.h"

namespace sudoku::layout {

void MakeRelative(engine::GameObject& object, engine::Vec2 size) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    engine::GameObject& child = object.Child(i);
    engine::RectTransform& t = child.Transform();
    // Resolved before the anchors change, so the recursion measures against the design size. In a
    // 200x100 parent, a child at (50, 20) sized 100x40 gets anchors (0.25, 0.2) and (0.75, 0.6).
    engine::Rect r = t.Resolve({0, 0, size.x, size.y});
    if (t.anchorMin == t.anchorMax && size.x > 0 && size.y > 0) {
      t.anchorMin = {r.x / size.x, r.y / size.y};
      t.anchorMax = {r.Right() / size.x, r.Bottom() / size.y};
      t.offsetMin = t.offsetMax = {0, 0};
    }
    MakeRelative(child, {r.w, r.h});
  }
}

void StackVertically(const std::vector<Stacked>& items, engine::Vec2 origin, float height,
                     float designHeight) {
  // The gaps are the stretches of the design's height that no item covers.
  float gaps = 0, reached = 0;
  for (const Stacked& s : items) {
    gaps += std::max(0.0f, s.design.y - reached);
    reached = std::max(reached, s.design.Bottom());
  }
  gaps += std::max(0.0f, designHeight - reached);
  float excess = std::max(0.0f, designHeight - height);
  // Items at y 100 and 500, 300 and 400 high, leave gaps of 300 in a design of 1000. At height
  // 850, k is 0.5 and they move to 50 and 400. Once k is 0, a still shorter room overflows.
  float k = gaps > 0 ? std::clamp(1 - excess / gaps, 0.0f, 1.0f) : 1.0f;
  float removed = 0;
  reached = 0;
  for (const Stacked& s : items) {
    removed += (1 - k) * std::max(0.0f, s.design.y - reached);
    reached = std::max(reached, s.design.Bottom());
    s.object->Transform().SetTopLeft({origin.x + s.design.x, origin.y + s.design.y - removed},
                                     {s.design.w, s.design.h});
  }
}

Insets ScreenInsets(const engine::GameObject& object) {
  const engine::ScreenMetrics& screen = object.GetScene().Screen();
  engine::Rect safe = screen.SafeArea();
  const auto* canvas = object.GetComponentInParent<engine::Canvas>();
  float scale = canvas ? canvas->ScaleFactor() : 1;
  // Written this way round so that NaN falls back to 1 as well as zero.
  if (!(scale > 0)) scale = 1;
  return {safe.y / scale, (static_cast<float>(screen.Height()) - safe.Bottom()) / scale};
}

}  // namespace sudoku::layout
