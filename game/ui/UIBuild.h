#pragma once
// Small helpers the screen builders use to make their object trees from engine widgets, in
// the theme's look. Each returns the new object or widget; the caller wires it. Frame thread.

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace sudoku::build {

// A child of `parent` whose top-left corner and size are given inside the parent.
engine::GameObject& Rect(engine::GameObject& parent, const std::string& name, engine::Rect r);
// A child filling the parent.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);
// A child of `size` anchored at `anchor` of the parent (pivot there too), shifted by `offset`.
engine::GameObject& Anchored(engine::GameObject& parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset = {});

// A drawing that does not catch the pointer.
engine::Image& Paint(engine::GameObject& object, engine::Color color, float radius = 0);
// A label filling `object`.
engine::Text& Label(engine::GameObject& object, const std::string& text, float size,
                    engine::Color color, bool bold = false,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A label child filling the parent.
engine::Text& LabelChild(engine::GameObject& parent, const std::string& name,
                         const std::string& text, float size, engine::Color color,
                         bool bold = false,
                         engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// An SVG icon of `size`, centred in `parent` and shifted by `offset`.
engine::Image& Icon(engine::GameObject& parent, const std::string& sprite, float size,
                    engine::Color color, engine::Vec2 offset = {});
// Makes `object` a pressable button on a background of `color` (Clear: invisible but still
// catching the pointer) that shrinks while held.
engine::Button& MakeButton(engine::GameObject& object, engine::Color color, float radius);
// A large rounded button with a centred label: primary filled, or outlined when !filled.
engine::Button& LargeButton(engine::GameObject& parent, const std::string& name,
                            const std::string& text, engine::Rect r, bool filled);
// A small orange pill with white bold text (the "an ad is needed" badge), at the top-right
// corner of `parent`.
engine::GameObject& Badge(engine::GameObject& parent, const std::string& name,
                          const std::string& text, engine::Color color, float width);

}  // namespace sudoku::build
