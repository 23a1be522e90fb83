#pragma once
// Builders the game screen and its dialogs add to the shared widgets (Widgets.h): icons, large
// dialog buttons and the small pills and badges on the tool buttons, in the theme's look.
// Frame thread only.

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Toggle.h"

namespace sudoku::build {

// An SVG icon of `size`, centred in `parent` and shifted by `offset`.
engine::Image& Icon(engine::GameObject& parent, const std::string& sprite, float size,
                    engine::Color color, engine::Vec2 offset = {});
// A large rounded button with a centred label: primary filled, or outlined when !filled.
engine::Button& LargeButton(engine::GameObject& parent, const std::string& name,
                            const std::string& text, engine::Rect r, bool filled);
// A pill with one short bold white word at the top-right corner of `parent` (a switch state,
// a count, or the "an ad is needed" badge).
engine::GameObject& Badge(engine::GameObject& parent, const std::string& name,
                          const std::string& text, engine::Color color, float width);

// A tab of `group` at `r`: on the page's colour with an edge while not chosen, filled in the
// primary colour with a bold caption when chosen ("On", the toggle's graphic).
engine::Toggle& Tab(engine::GameObject& parent, const std::string& name, engine::Rect r,
                    const std::string& caption, engine::ToggleGroup& group);

}  // namespace sudoku::build
