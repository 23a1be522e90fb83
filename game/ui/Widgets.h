#pragma once
// Small builders for the screen layouts: objects placed in their parent, labels, filled and
// rounded rectangles, and buttons with the look's press feedback. They only set up objects;
// every colour and size comes from the caller (which takes them from Theme.h).
// Frame thread only.

#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace sudoku::widgets {

// A child of `parent` whose rectangle is `rect` measured from the parent's top-left corner.
engine::GameObject& AddAt(engine::GameObject& parent, const std::string& name, engine::Rect rect);
// A child of `parent` filling it.
engine::GameObject& AddFill(engine::GameObject& parent, const std::string& name);
// A child anchored at `anchor` of the parent (pivot there too), of `size`, moved by `offset`.
engine::GameObject& AddAnchored(engine::GameObject& parent, const std::string& name,
                                engine::Vec2 anchor, engine::Vec2 size,
                                engine::Vec2 offset = {0, 0});

// A filled (rounded) rectangle on `object`; it catches the pointer only when asked.
engine::Image& Paint(engine::GameObject& object, engine::Color color, float radius = 0,
                     bool raycast = false);

struct LabelStyle {
  float size = 44;
  engine::Color color;
  bool bold = false;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
};
// A label filling `object`.
engine::Text& Label(engine::GameObject& object, const std::string& text, const LabelStyle& style);
// A child of `parent` at `rect` that is only a label.
engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                       const std::string& text, const LabelStyle& style);

// About how wide `text` is, in ems of the font: a CJK character one em, Latin letters and
// digits about half of one (the font's bold Latin measured). For rows that share their room
// by their captions; the label itself never draws wider than its rectangle.
float EmWidth(std::string_view text);
// The EmWidth of the widest piece of `text` between any of `breaks` (its lines; with a space,
// its words).
float LongestEmWidth(std::string_view text, const char* breaks = "\n");

// A button on `object`: a (rounded) background in `color` that catches the pointer, and the
// press scale of the look.
engine::Button& MakeButton(engine::GameObject& object, engine::Color color, float radius);

}  // namespace sudoku::widgets
