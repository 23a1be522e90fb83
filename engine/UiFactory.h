#pragma once
// Shorthands for building screens in code: each makes a child object at a rectangle given in
// the parent's layout space (top-left corner and size, reference units) and adds the usual
// components. The objects carry the names given, for finds and automation.

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace engine::ui {

// An empty object; `rect` as top-left corner and size inside the parent.
GameObject& Node(GameObject& parent, std::string name, Rect rect);
// An object filling its parent.
GameObject& Fill(GameObject& parent, std::string name);
// A coloured (rounded) rectangle.
Image& Panel(GameObject& parent, std::string name, Rect rect, Color color, float radius = 0);
// A text label filling `rect`.
Text& Label(GameObject& parent, std::string name, Rect rect, std::string text, float size,
            Color color = Color::FromBytes(50, 50, 50),
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button with a centred label child named "Text".
Button& LabelButton(GameObject& parent, std::string name, Rect rect, std::string text,
                    Color background = Color::FromBytes(14, 99, 199),
                    Color textColor = Color::White(), float textSize = 54, float radius = 28);

}  // namespace engine::ui
