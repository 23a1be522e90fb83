#include "game/ui/Borad.h"

#include "game/ui/Cell.h"

namespace sudoku {

void Block::Init(int index) {
  for (int a = 0; a < 9; ++a) {
    if (cells[a] == nullptr) continue;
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
  for (Block* block : blocks)
    if (block) block->UpdateUI();
}

}  // namespace sudoku
