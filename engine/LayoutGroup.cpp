/*
 * Lays out a group's children by writing their anchors and offsets. Both groups walk the children
 * in order and count just the active, undestroyed ones, so a hidden child leaves no gap. The grid
 * derives each place from the running index alone, while the vertical group counts first, since
 * the column length depends on the total.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

void GridLayoutGroup::ArrangeChildren() {
  GameObject& o = Object();
  int cols = columns < 1 ? 1 : columns;
  float left = padding.left;
  if (centerHorizontally) {
    // Seven 100-wide cells with spacing 10 make 760; in a group 1000 wide, left becomes 120.
    // Centring replaces padding.left.
    float width = cols * cellSize.x + (cols - 1) * spacing.x;
    left = (o.LayoutRect().w - width) * 0.5f;
  }
  int index = 0;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    GameObject& child = o.Child(i);
    if (!child.ActiveSelf() || child.Destroyed()) continue;
    int col = index % cols, row = index / cols;
    child.Transform().SetTopLeft(
        {left + col * (cellSize.x + spacing.x), padding.top + row * (cellSize.y + spacing.y)},
        cellSize);
    ++index;
  }
}

void VerticalLayoutGroup::ArrangeChildren() {
  GameObject& o = Object();
  int shown = 0;
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i).ActiveSelf() && !o.Child(i).Destroyed()) ++shown;
  const int cols = std::max(1, columns);
  // Rounds up: five shown in two columns gives (5 + 1) / 2 = 3, so three and then two.
  const int perColumn = std::max(1, (shown + cols - 1) / cols);
  float y = padding.top;
  int k = 0;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    GameObject& child = o.Child(i);
    if (!child.ActiveSelf() || child.Destroyed()) continue;
    const int col = k / perColumn;
    if (k++ % perColumn == 0) y = padding.top;
    RectTransform& t = child.Transform();
    float height = t.SizeDelta().y;
    // Both vertical anchors become 0 below, so the next pass reads SizeDelta instead.
    if (t.anchorMin.y != t.anchorMax.y) height = t.offsetMax.y - t.offsetMin.y;  // keep size
    t.anchorMin = {static_cast<float>(col) / cols, 0};
    t.anchorMax = {static_cast<float>(col + 1) / cols, 0};
    t.offsetMin = {padding.left, y};
    t.offsetMax = {-padding.right, y + height};
    y += height + spacing;
  }
}

}  // namespace engine
