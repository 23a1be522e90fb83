#include "game/ui/UIBuild.h"

#include "game/ui/ButtonScale.h"
#include "game/ui/Theme.h"

namespace sudoku::build {

engine::GameObject& Rect(engine::GameObject& parent, const std::string& name, engine::Rect r) {
  engine::GameObject& o = parent.AddChild(name);
  o.Transform().SetTopLeft({r.x, r.y}, {r.w, r.h});
  return o;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& o = parent.AddChild(name);
  o.Transform().Stretch();
  return o;
}

engine::GameObject& Anchored(engine::GameObject& parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset) {
  engine::GameObject& o = parent.AddChild(name);
  o.Transform().pivot = anchor;
  o.Transform().Place(anchor, size, offset);
  return o;
}

engine::Image& Paint(engine::GameObject& object, engine::Color color, float radius) {
  auto& image = object.AddComponent<engine::Image>(color, radius);
  image.raycastTarget = false;
  return image;
}

engine::Text& Label(engine::GameObject& object, const std::string& text, float size,
                    engine::Color color, bool bold, engine::TextAnchor alignment) {
  auto& label = object.AddComponent<engine::Text>(text, size, color);
  label.bold = bold;
  label.alignment = alignment;
  return label;
}

engine::Text& LabelChild(engine::GameObject& parent, const std::string& name,
                         const std::string& text, float size, engine::Color color, bool bold,
                         engine::TextAnchor alignment) {
  return Label(Fill(parent, name), text, size, color, bold, alignment);
}

engine::Image& Icon(engine::GameObject& parent, const std::string& sprite, float size,
                    engine::Color color, engine::Vec2 offset) {
  engine::GameObject& o = Anchored(parent, "icon", {0.5f, 0.5f}, {size, size}, offset);
  engine::Image& image = Paint(o, color);
  image.sprite = sprite;
  return image;
}

engine::Button& MakeButton(engine::GameObject& object, engine::Color color, float radius) {
  object.AddComponent<engine::Image>(color, radius);
  auto& button = object.AddComponent<engine::Button>();
  object.AddComponent<ButtonScale>();
  return button;
}

engine::Button& LargeButton(engine::GameObject& parent, const std::string& name,
                            const std::string& text, engine::Rect r, bool filled) {
  engine::GameObject& o = Rect(parent, name, r);
  engine::Button& button =
      MakeButton(o, filled ? theme::Primary : theme::Card, theme::ButtonRadius);
  if (!filled) {
    engine::Image& outline = Paint(Fill(o, "outline"), theme::Primary, theme::ButtonRadius);
    outline.outlineWidth = 4;
  }
  LabelChild(o, "label", text, theme::BodySize, filled ? theme::OnPrimary : theme::Primary, true);
  return button;
}

engine::GameObject& Badge(engine::GameObject& parent, const std::string& name,
                          const std::string& text, engine::Color color, float width) {
  engine::GameObject& o = Anchored(parent, name, {1, 0}, {width, theme::BadgeHeight}, {-6, 6});
  Paint(o, color, theme::BadgeHeight / 2);
  LabelChild(o, "text", text, theme::BadgeTextSize, theme::OnPrimary, true);
  return o;
}

}  // namespace sudoku::build
