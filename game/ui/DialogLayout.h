#pragma once
// The parts of the dialogs' layouts they share: the shell (a dim layer over the screen and a
// centred card with the look's open and close motion), the heading, the summary row of
// difficulty, errors and time, and the place of a centred large button. Frame thread only.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "game/theme/Theme.h"

namespace sudoku {

// A full-screen dialog: a dim layer catching every touch and a centred card, with the look's
// open and close motion. Returns the card; the dialog object is `*root`.
engine::GameObject& DialogShell(engine::GameObject& parent, const std::string& name,
                                engine::Vec2 cardSize, engine::GameObject** root);
// The dialog's heading across the card, `top` from its top.
engine::Text& DialogTitle(engine::GameObject& card, const std::string& text, float top);

struct Summary {
  engine::Text* level;
  engine::Text* error;
  engine::Text* time;
};
// Difficulty, errors and time side by side, each a caption over its value.
Summary SummaryRow(engine::GameObject& card, float top);

// The left edge and the width of a large button centred on the card.
float ButtonLeft();
inline constexpr float kButtonWidth = theme::LargeButtonMinWidth + 120;

}  // namespace sudoku
