/*
 * Builds the pieces of a screen by adding a child or a component, setting it up and returning a
 * reference for further changes. The placing helpers create a child and set its rectangle; the
 * component helpers need an object that already exists. AddLabel joins both steps, and MakeButton
 * builds on Fill.
 */
#include "game/ui/Widgets.h"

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
  o.Transform().pivot = anchor;
  o.Transform().Place(anchor, size, offset);
  return o;
}

engine::Image& Fill(engine::GameObject& object, engine::Color color, float radius, bool raycast) {
  auto& image = object.AddComponent<engine::Image>(color, radius);
  // Written for both values, so the Image's own default does not decide whether it catches the
  // pointer.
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
  // Fill leaves raycasting off unless asked, and the button needs a background that catches the
  // press.
  Fill(object, color, radius, true);
  auto& button = object.AddComponent<engine::Button>();
  auto& scale = object.AddComponent<ButtonScale>();
  // The same factor on all three axes keeps the button's proportions while it is pressed.
  scale.onClickScale = {theme::PressedScale, theme::PressedScale, theme::PressedScale};
  return button;
}

}  // namespace sudoku::widgets
