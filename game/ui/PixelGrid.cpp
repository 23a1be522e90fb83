/*
 * Computes grid lines and cells in whole screen pixels and converts the results back to layout
 * offsets. GridLines gives the widths, Split turns them into positions along one axis, and Place
 * puts a child on the resulting pixels. Arranged remembers the last geometry so that callers can
 * skip unchanged layouts.
 */
#include "game/ui/PixelGrid.h"

#include <algorithm>
#include <cmath>

#include "game/theme/Theme.h"

namespace sudoku::pixels {

Span Split(int start, int length, const std::vector<int>& lineWidths) {
  Span span;
  int cells = static_cast<int>(lineWidths.size()) - 1;
  if (cells <= 0) return span;
  int lines = 0;
  for (int w : lineWidths) lines += w;
  // Lines wider than the whole length leave cells of size 0, never negative ones.
  int room = std::max(0, length - lines);
  int base = room / cells, spare = room % cells;
  int at = start;
  for (int k = 0; k < cells; ++k) {
    span.lineStart.push_back(at);
    at += lineWidths[k];
    // Cell k gets a spare pixel when the running share crosses a whole one: spread, not bunched.
    int size = base + ((k + 1) * spare / cells - k * spare / cells);
    span.cellStart.push_back(at);
    span.cellSize.push_back(size);
    at += size;
  }
  span.lineStart.push_back(at);
  return span;
}

int Thickness(float units, float scale, int minimum) {
  return std::max(minimum, static_cast<int>(std::lround(units * scale)));
}

LineWidths GridLines(float scale) {
  int thin = Thickness(theme::ThinLineWidth, scale);
  return {thin, std::max(thin + 1, Thickness(theme::ThickLineWidth, scale))};
}

bool Arranged::Moved(const engine::Rect& rect, const engine::Transform2D& toScreen) {
  if (rect == m_Rect && toScreen.scale == m_Map.scale && toScreen.offset == m_Map.offset)
    return false;
  m_Rect = rect;
  m_Map = toScreen;
  return true;
}

SDL_Rect OnScreen(const engine::GameObject& object) {
  // Edges are rounded, not sizes, so neighbours sharing an edge meet without a gap: x 0.4 and
  // width 1.2 give pixels 0 to 2.
  engine::Rect r = object.ScreenRect();
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

engine::Rect Place(engine::GameObject& child, const engine::Rect& parentLayout,
                   const engine::Transform2D& toScreen, SDL_Rect px) {
  engine::Vec2 a = toScreen.Inverse({static_cast<float>(px.x), static_cast<float>(px.y)});
  engine::Vec2 b =
      toScreen.Inverse({static_cast<float>(px.x + px.w), static_cast<float>(px.y + px.h)});
  engine::RectTransform& t = child.Transform();
  // With both anchors at the parent's top-left corner, the offsets are plain distances from it and
  // do not stretch with its size.
  t.anchorMin = t.anchorMax = {0, 0};
  t.offsetMin = {a.x - parentLayout.x, a.y - parentLayout.y};
  t.offsetMax = {b.x - parentLayout.x, b.y - parentLayout.y};
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace sudoku::pixels
