#include "game/ui/AdaptiveLayout.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Scene.h"

namespace sudoku::layout {

void MakeRelative(engine::GameObject& object, engine::Vec2 size) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    engine::GameObject& child = object.Child(i);
    engine::RectTransform& t = child.Transform();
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
  float fixed = 0;
  for (const Stacked& s : items) fixed += s.design.h;
  float designGaps = designHeight - fixed;
  float k = designGaps > 0 ? std::clamp((height - fixed) / designGaps, 0.0f, 1.0f) : 1.0f;
  float above = 0;  // heights of the items above
  for (const Stacked& s : items) {
    float y = origin.y + above + k * std::max(0.0f, s.design.y - above);
    s.object->Transform().SetTopLeft({origin.x + s.design.x, y}, {s.design.w, s.design.h});
    above += s.design.h;
  }
}

Insets ScreenInsets(const engine::GameObject& object) {
  const engine::ScreenMetrics& screen = object.GetScene().Screen();
  engine::Rect safe = screen.SafeArea();
  const auto* canvas = object.GetComponentInParent<engine::Canvas>();
  float scale = canvas ? canvas->ScaleFactor() : 1;
  if (!(scale > 0)) scale = 1;
  return {safe.y / scale, (static_cast<float>(screen.Height()) - safe.Bottom()) / scale};
}

}  // namespace sudoku::layout
