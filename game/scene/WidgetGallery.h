#pragma once
// A screen showing every engine widget on the game's look: texts, images and an SVG icon,
// buttons with press feedback, toggles in a group, a switch, a progress bar, a calendar grid,
// a list, a flashing cell animation and a dialog that opens and closes. For looking at the
// engine and for its screenshots (`sudoku --gallery`).

namespace engine {
class Scene;
}

namespace sudoku {

void BuildWidgetGallery(engine::Scene& scene);

}  // namespace sudoku
