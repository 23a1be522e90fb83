/*
 * Ties nine blocks of cells to model coordinates, refreshes them, and computes the one pixel grid
 * they all sit on. Init has to run before the first UpdateUI, because until then a cell's
 * coordinates are both 0 and it would show the model's corner cell. UpdateUI hands the covered
 * flag down, refreshes each block and then starts a newly reported completion. ArrangeChildren
 * takes no part in that path and reads just the layout and the screen transform.
 */
#include "game/ui/Borad.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/session/SudokuManager.h"
#include "game/ui/Cell.h"
#include "game/ui/PixelGrid.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

void Block::Init(int index) {
  for (int a = 0; a < 9; ++a) {
    if (cells[a] == nullptr) continue;
    // For example, cell 7 of block 5 gets x = 3*2 + 1 = 7 and y = 3*1 + 2 = 5.
    cells[a]->x = 3 * (index % 3) + a % 3;
    cells[a]->y = 3 * (index / 3) + a / 3;
  }
}

void Block::UpdateUI() {
  for (Cell* cell : cells)
    if (cell) cell->UpdateUI();
}

void Borad::Init() {
  for (int i = 0; i < 9; ++i)
    if (blocks[i]) blocks[i]->Init(i);
}

void Borad::UpdateUI() {
  for (Block* block : blocks) {
    if (block == nullptr) continue;
    // The flag goes down before the block refreshes, since a cell compares it with what it last
    // showed; set afterwards, a pause would show one refresh late.
    for (Cell* cell : block->cells)
      if (cell) cell->covered = covered;
    block->UpdateUI();
  }
  PlayCompletion();
}

Cell* Borad::CellAt(int x, int y) const {
  if (x < 0 || x > 8 || y < 0 || y > 8) return nullptr;
  // The inverse of Block::Init: (7, 5) gives block 3*1 + 2 = 5 and cell 3*2 + 1 = 7. The range
  // check comes first because -1 / 3 is 0 and would pass as a real block.
  const Block* block = blocks[3 * (y / 3) + x / 3];
  return block ? block->cells[3 * (y % 3) + x % 3] : nullptr;
}

void Borad::PlayCompletion() {
  SudokuManager* manager = SudokuManager::GetInstance();
  PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  if (board == nullptr) return;
  const SudokuManager::Completion& done = manager->GetCompletion();
  if (done.serial == m_PlayedCompletion) return;
  // Recorded before the covered test, so a completion that arrives while the board is covered is
  // dropped and does not play on uncovering.
  m_PlayedCompletion = done.serial;
  if (covered || done.cell < 0) return;
  const int cx = done.cell % 9, cy = done.cell / 9;
  for (int i = 0; i < 81; ++i) {
    const int x = i % 9, y = i / 9;
    // A completed digit pulses wherever the solution holds it, inside the completed house or not.
    const bool pulse = done.digit != 0 && board->GetCell(i)->answer == done.digit;
    const bool inHouse = done.board || (done.row && y == cy) || (done.column && x == cx) ||
                         (done.block && x / 3 == cx / 3 && y / 3 == cy / 3);
    if (!pulse && !inHouse) continue;
    // The larger of the two offsets makes the glow spread in square rings: from (4, 4), the cell
    // (7, 5) is at distance 3.
    if (Cell* cell = CellAt(x, y))
      cell->PlayCompletion(std::max(std::abs(x - cx), std::abs(y - cy)), pulse);
  }
}

void Borad::ArrangeChildren() {
  const engine::GameObject& board = Object();
  const engine::Transform2D& toScreen = board.ToScreen();
  SDL_Rect px = pixels::OnScreen(board);
  if (px.w <= 0 || px.h <= 0 || toScreen.scale.x <= 0 || toScreen.scale.y <= 0) return;
  float scale = std::min(toScreen.scale.x, toScreen.scale.y);
  if (!m_Arranged.Moved(board.LayoutRect(), toScreen)) return;
  auto [thin, thick] = pixels::GridLines(scale);
  std::vector<int> widths(10);
  for (int k = 0; k <= 9; ++k) widths[k] = k % 3 == 0 ? thick : thin;
  pixels::Span columns = pixels::Split(px.x, px.w, widths);
  pixels::Span rows = pixels::Split(px.y, px.h, widths);

  const engine::Rect& layout = board.LayoutRect();
  for (int i = 0; i < 9; ++i) {
    Block* block = blocks[i];
    if (block == nullptr) continue;
    int bx = 3 * (i % 3), by = 3 * (i / 3);
    // From the start of the first cell to the end of the third, so the thin lines between are
    // included and the outer ones are not. Cells 40 wide starting at 2, 43 and 84 give 84 + 40 - 2
    // = 122.
    SDL_Rect blockPx{columns.cellStart[bx], rows.cellStart[by],
                     columns.cellStart[bx + 2] + columns.cellSize[bx + 2] - columns.cellStart[bx],
                     rows.cellStart[by + 2] + rows.cellSize[by + 2] - rows.cellStart[by]};
    engine::Rect blockLayout = pixels::Place(block->Object(), layout, toScreen, blockPx);
    for (int a = 0; a < 9; ++a) {
      Cell* cell = block->cells[a];
      if (cell == nullptr) continue;
      int x = bx + a % 3, y = by + a / 3;
      pixels::Place(
          cell->Object(), blockLayout, toScreen,
          {columns.cellStart[x], rows.cellStart[y], columns.cellSize[x], rows.cellSize[y]});
    }
  }
  for (int k = 0; k <= 9; ++k) {
    if (verticalLines[k])
      pixels::Place(*verticalLines[k], layout, toScreen,
                    {columns.lineStart[k], px.y, widths[k], px.h});
    if (horizontalLines[k])
      pixels::Place(*horizontalLines[k], layout, toScreen,
                    {px.x, rows.lineStart[k], px.w, widths[k]});
  }
}

}  // namespace sudoku
