#pragma once
// Whole-pixel geometry for grids drawn with lines: a line scaled below a pixel would vanish or
// flicker between one pixel and none, and cells placed at fractional edges round to different
// sizes. Grids lay themselves out on screen pixels with these and convert back to layout
// units. Frame thread only.

#include <SDL.h>

#include <vector>

#include "engine/GameObject.h"

namespace sudoku::pixels {

// One axis of a grid: cell k spans [cellStart[k], cellStart[k] + cellSize[k]), line k (k = 0
// the leading border, k = cells the trailing one) [lineStart[k], lineStart[k] + width[k]).
struct Span {
  std::vector<int> cellStart, cellSize, lineStart;
};

// Splits `length` pixels from `start` into cells between lines of the given widths (one more
// width than cells). Cells differ by at most one pixel: the spare pixels are spread evenly.
Span Split(int start, int length, const std::vector<int>& lineWidths);

// A line `units` thick drawn at `scale` pixels per unit, in whole pixels, never below
// `minimum`.
int Thickness(float units, float scale, int minimum = 1);

// A grid's cell lines and its block lines (or border) at `scale` pixels per unit: the block
// lines stay thicker than the cell lines however small the grid gets.
struct LineWidths {
  int thin, thick;
};
LineWidths GridLines(float scale);

// The rectangle and screen map a grid was last laid out for: laying out again is needed only
// when one of them moved.
class Arranged {
 public:
  // Whether `rect` or `toScreen` differs from the last call's; remembers them.
  bool Moved(const engine::Rect& rect, const engine::Transform2D& toScreen);

 private:
  engine::Rect m_Rect{};
  engine::Transform2D m_Map{{0, 0}, {0, 0}};
};

// The object's rectangle on screen in whole pixels, as the renderer draws it.
SDL_Rect OnScreen(const engine::GameObject& object);

// The offsets that put a child of `parent` (anchored at its top-left) on the screen pixels
// `px`; the child's layout rectangle is returned, for placing its own children before the
// scene has laid it out. The child must not scale itself.
engine::Rect Place(engine::GameObject& child, const engine::Rect& parentLayout,
                   const engine::Transform2D& toScreen, SDL_Rect px);
inline engine::Rect Place(engine::GameObject& child, SDL_Rect px) {
  return Place(child, child.Parent()->LayoutRect(), child.Parent()->ToScreen(), px);
}

}  // namespace sudoku::pixels
