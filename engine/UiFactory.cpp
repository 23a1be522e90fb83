/*
 * Builds the pieces of a screen as children of a given parent and returns a reference for further
 * setup. Panel, Label and LabelButton place their object with Node; the button's caption is a
 * second child made with Fill.
 */
#include "engine/UiFactory.h"

namespace engine::ui {

GameObject& Node(GameObject& parent, std::string name, Rect rect) {
  GameObject& o = parent.AddChild(std::move(name));
  o.Transform().SetTopLeft({rect.x, rect.y}, {rect.w, rect.h});
  return o;
}

GameObject& Fill(GameObject& parent, std::string name) {
  GameObject& o = parent.AddChild(std::move(name));
  o.Transform().Stretch();
  return o;
}

Image& Panel(GameObject& parent, std::string name, Rect rect, Color color, float radius) {
  return Node(parent, std::move(name), rect).AddComponent<Image>(color, radius);
}

Text& Label(GameObject& parent, std::string name, Rect rect, std::string text, float size,
            Color color, TextAnchor alignment) {
  Text& t = Node(parent, std::move(name), rect).AddComponent<Text>(std::move(text), size, color);
  t.alignment = alignment;
  return t;
}

// The caption keeps Text's default MiddleCenter alignment and stretches over the whole button,
// which centres it. Only the Button is returned; the caption is reached as its "Text" child.
Button& LabelButton(GameObject& parent, std::string name, Rect rect, std::string text,
                    Color background, Color textColor, float textSize, float radius) {
  GameObject& o = Node(parent, std::move(name), rect);
  o.AddComponent<Image>(background, radius);
  Button& b = o.AddComponent<Button>();
  Text& label = Fill(o, "Text").AddComponent<Text>(std::move(text), textSize, textColor);
  label.bold = true;
  return b;
}

}  // namespace engine::ui
