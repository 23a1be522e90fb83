#pragma once
// Layouts computed from the room a form is given. AdaptiveLayout calls its arrange function
// at every layout pass with the object's rectangle in canvas units, and the function places
// the children from it; a new window size, a rotation or new insets are one more pass, and
// what is on screen (the game, a selection, an open dialog, a running animation) stays.
// Frame thread.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace sudoku {

class AdaptiveLayout : public engine::Component {
 public:
  std::function<void(const engine::Rect& room)> arrange;

 protected:
  void ArrangeChildren() override {
    if (arrange) arrange(Object().LayoutRect());
  }
  bool ArrangesDescendants() const override { return true; }
};

namespace layout {

// Pixels per canvas unit stop growing here: on tablets and large windows text and touch
// targets keep a comfortable size and the spare room becomes margin.
inline constexpr float MaxCanvasScale = 1.25f;
// Keys packed in a grid (board cells, pad keys, calendar days) may be smaller than other touch
// targets, down to 32 dp.
inline constexpr float MinGridTouch = 96;
// The widest column of the phone layouts, centred on wider screens.
inline constexpr float ColumnWidth = 1080;

inline bool Landscape(const engine::Rect& room) {
  return room.w > room.h;
}

// Turns the fixed rectangles under `object` (designed for `size`) into fractions of their
// parents, so the subtree follows whatever size `object` is given later.
void MakeRelative(engine::GameObject& object, engine::Vec2 size);

// Places objects of a column design (rectangles from the design's top-left, sorted by their
// tops) at `origin`: each keeps its size, and the stretches of the design no object covers
// shrink evenly (never grow) when `height` is less than the design's height.
struct Stacked {
  engine::GameObject* object;
  engine::Rect design;
};
void StackVertically(const std::vector<Stacked>& items, engine::Vec2 origin, float height,
                     float designHeight);

// Insets at the top and bottom of the screen, in the canvas units of `object`.
struct Insets {
  float top = 0, bottom = 0;
};
Insets ScreenInsets(const engine::GameObject& object);

}  // namespace layout

}  // namespace sudoku
