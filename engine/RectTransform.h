#pragma once
// Where an object sits inside its parent's rectangle. Layout space has y growing downwards:
// anchor (0,0) is the parent's top-left corner, (1,1) its bottom-right.
// offsetMin moves the top-left corner and offsetMax the bottom-right corner away from their
// anchors, so a panel inset by d at top and bottom has offsetMin (0, d), offsetMax (0, -d).
// localScale scales the object and everything under it about its pivot.

#include "engine/Math.h"

namespace engine {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offsetMin{-50, -50};
  Vec2 offsetMax{50, 50};
  Vec2 pivot{0.5f, 0.5f};
  Vec3 localScale{1, 1, 1};

  // Fills the parent, with no offsets.
  RectTransform& Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = offsetMax = {0, 0};
    return *this;
  }
  // Anchored at one point of the parent (anchor), with the given size, the pivot at that point
  // shifted by `position`.
  RectTransform& Place(Vec2 anchor, Vec2 size, Vec2 position = {0, 0}) {
    anchorMin = anchorMax = anchor;
    offsetMin = {position.x - size.x * pivot.x, position.y - size.y * pivot.y};
    offsetMax = {offsetMin.x + size.x, offsetMin.y + size.y};
    return *this;
  }
  // Sets the rectangle's top-left corner and size for anchors at the parent's top-left.
  RectTransform& SetTopLeft(Vec2 topLeft, Vec2 size) {
    anchorMin = anchorMax = {0, 0};
    offsetMin = topLeft;
    offsetMax = {topLeft.x + size.x, topLeft.y + size.y};
    return *this;
  }

  // The size in excess of the anchors' span (the size itself when both anchors coincide).
  Vec2 SizeDelta() const { return offsetMax - offsetMin; }
  void SetSizeDelta(Vec2 size) {
    Vec2 c{offsetMin.x + (offsetMax.x - offsetMin.x) * pivot.x,
           offsetMin.y + (offsetMax.y - offsetMin.y) * pivot.y};
    offsetMin = {c.x - size.x * pivot.x, c.y - size.y * pivot.y};
    offsetMax = {offsetMin.x + size.x, offsetMin.y + size.y};
  }
  // The pivot's offset from the anchor point (anchors coinciding).
  Vec2 AnchoredPosition() const {
    return {offsetMin.x + (offsetMax.x - offsetMin.x) * pivot.x,
            offsetMin.y + (offsetMax.y - offsetMin.y) * pivot.y};
  }
  void SetAnchoredPosition(Vec2 p) {
    Vec2 d = p - AnchoredPosition();
    offsetMin = offsetMin + d;
    offsetMax = offsetMax + d;
  }

  // The rectangle inside `parent`, both in the same layout space.
  Rect Resolve(const Rect& parent) const {
    float x0 = parent.x + parent.w * anchorMin.x + offsetMin.x;
    float y0 = parent.y + parent.h * anchorMin.y + offsetMin.y;
    float x1 = parent.x + parent.w * anchorMax.x + offsetMax.x;
    float y1 = parent.y + parent.h * anchorMax.y + offsetMax.y;
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace engine
