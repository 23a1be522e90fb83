/*
 * Creates child objects and fits them with images, labels and buttons for the layout code, and
 * estimates text widths without asking the font. The helpers build on one another: AddLabel is
 * AddAt plus Label, and MakeButton starts from Paint. The width functions read the text as UTF-8
 * and work on bytes, adding a fixed width per character.
 */
#include "game/ui/Widgets.h"

#include <algorithm>

#include "game/theme/Theme.h"
#include "game/ui/ButtonScale.h"

namespace sudoku::widgets {

engine::GameObject& AddAt(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
  engine::GameObject& o = parent.AddChild(name);
  o.Transform().SetTopLeft({rect.x, rect.y}, {rect.w, rect.h});
  return o;
}

engine::GameObject& AddFill(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& o = parent.AddChild(name);
  o.Transform().Stretch();
  return o;
}

engine::GameObject& AddAnchored(engine::GameObject& parent, const std::string& name,
                                engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset) {
  engine::GameObject& o = parent.AddChild(name);
  // Pivot and anchor are the same point, so the child lines up with the parent's edge: an anchor x
  // of 1 with no offset puts its right edge on the parent's right edge.
  o.Transform().pivot = anchor;
  o.Transform().Place(anchor, size, offset);
  return o;
}

engine::Image& Paint(engine::GameObject& object, engine::Color color, float radius, bool raycast) {
  auto& image = object.AddComponent<engine::Image>(color, radius);
  image.raycastTarget = raycast;
  return image;
}

engine::Text& Label(engine::GameObject& object, const std::string& text, const LabelStyle& style) {
  auto& label = object.AddComponent<engine::Text>(text, style.size, style.color);
  label.bold = style.bold;
  label.alignment = style.alignment;
  return label;
}

engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                       const std::string& text, const LabelStyle& style) {
  return Label(AddAt(parent, name, rect), text, style);
}

engine::Button& MakeButton(engine::GameObject& object, engine::Color color, float radius) {
  Paint(object, color, radius, true);
  auto& button = object.AddComponent<engine::Button>();
  auto& scale = object.AddComponent<ButtonScale>();
  scale.onClickScale = {theme::PressedScale, theme::PressedScale, theme::PressedScale};
  return button;
}

float EmWidth(std::string_view text) {
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    // The high bits of a UTF-8 lead byte give the length: 0x41 is one byte, 0xE4 starts three. The
    // following bytes are skipped unread, so a sequence cut off at the end just ends the loop. Any
    // longer character counts as one em, accented Latin letters included.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    if (len > 1) {
      width += 1.0f;
    } else if (c == ' ' || c == 'i' || c == 'l' || c == 'j' || c == 't' || c == 'f' || c == 'r') {
      width += 0.3f;
    } else if (c >= 'A' && c <= 'Z') {
      width += c == 'M' || c == 'W' ? 0.85f : 0.65f;
    } else {
      // Digits and punctuation land here as well. "Time" comes to 0.65 + 0.3 + 0.85 + 0.56 = 2.36.
      width += c == 'm' || c == 'w' ? 0.85f : 0.56f;
    }
    i += len;
  }
  return width;
}

float LongestEmWidth(std::string_view text, const char* breaks) {
  float most = 0;
  // Start may equal the size, for an empty text or one ending in a break; that last piece is empty
  // and has width 0. "ab\nc" gives the pieces "ab" (1.12) and "c" (0.56), so the result is 1.12.
  for (std::size_t start = 0; start <= text.size();) {
    // Without a further break the search returns npos, the largest value, which min turns into the
    // end of the text.
    std::size_t end = std::min(text.find_first_of(breaks, start), text.size());
    most = std::max(most, EmWidth(text.substr(start, end - start)));
    start = end + 1;
  }
  return most;
}

}  // namespace sudoku::widgets
