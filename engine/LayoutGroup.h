#pragma once
// Layout groups place their active children at each layout pass, overriding the children's
// anchors and offsets. Inactive children take no place.
//   GridLayoutGroup: fixed cell size, row by row from the top-left, `columns` per row
//   (a calendar: seven columns, six rows).
//   VerticalLayoutGroup: children stacked from the top, each as tall as its own rect says,
//   as wide as the group (less padding).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 7;
  Padding padding;
  bool centerHorizontally = false;  // the rows as a block centred in the group's width

 protected:
  void ArrangeChildren() override;
  std::unique_ptr<Component> Clone() const override { return CloneAs<GridLayoutGroup>(); }
};

class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0;
  int columns = 1;  // children fill the first column top to bottom, then the next
  Padding padding;

 protected:
  void ArrangeChildren() override;
  std::unique_ptr<Component> Clone() const override { return CloneAs<VerticalLayoutGroup>(); }
};

}  // namespace engine
