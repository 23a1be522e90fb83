/*
 * Snaps the mark's cells, inner lines and frame to whole screen pixels, working again only when
 * the layout rectangle or screen transform has moved.
 */
#include "game/ui/LogoGrid.h"

#include <algorithm>

#include "game/ui/PixelGrid.h"

namespace sudoku {

void LogoGrid::ArrangeChildren() {
  const engine::GameObject& logo = Object();
  const engine::Transform2D& toScreen = logo.ToScreen();
  SDL_Rect px = pixels::OnScreen(logo);
  float scale = std::min(toScreen.scale.x, toScreen.scale.y);
  // Also keeps the division by scale below from meeting zero.
  if (px.w <= 0 || px.h <= 0 || scale <= 0) return;
  if (!m_Arranged.Moved(logo.LayoutRect(), toScreen)) return;
  auto [thin, thick] = pixels::GridLines(scale);
  // The outline is in layout units: 4 pixels at scale 0.5 become 8.
  if (frame) frame->outlineWidth = thick / scale;
  // Four lines bound three cells; the outer two leave room for the frame.
  std::vector<int> widths{thick, thin, thin, thick};
  pixels::Span columns = pixels::Split(px.x, px.w, widths);
  pixels::Span rows = pixels::Split(px.y, px.h, widths);
  const engine::Rect& layout = logo.LayoutRect();
  for (int i = 0; i < 9; ++i)
    if (cells[i])
      pixels::Place(*cells[i], layout, toScreen,
                    {columns.cellStart[i % 3], rows.cellStart[i / 3], columns.cellSize[i % 3],
                     rows.cellSize[i / 3]});
  // The lines run under the frame, so they meet it without a gap.
  for (int k = 0; k < 2; ++k) {
    // k + 1 skips the outer line at index 0, where the frame runs.
    if (verticalLines[k])
      pixels::Place(*verticalLines[k], layout, toScreen,
                    {columns.lineStart[k + 1], px.y, thin, px.h});
    if (horizontalLines[k])
      pixels::Place(*horizontalLines[k], layout, toScreen,
                    {px.x, rows.lineStart[k + 1], px.w, thin});
  }
}

}  // namespace sudoku
