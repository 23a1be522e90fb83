#pragma once
// The board view: nine blocks of nine cells. Block i shows model block i; its cell a shows the
// model cell x = 3*(i mod 3) + a mod 3, y = 3*(i div 3) + a div 3. Lays its blocks, cells and
// lines out on whole screen pixels every frame, so every line shows at every scale and the
// cells come out equal. Plays each completion the controller reports once, on the cells it
// covers (none while covered). Frame thread only.

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/ui/PixelGrid.h"

namespace sudoku {

class Cell;

class Block : public engine::Component {
 public:
  std::array<Cell*, 9> cells{};

  void Init(int index);  // gives each cell its model (x, y)
  void UpdateUI();
};

class Borad : public engine::Component {
 public:
  std::array<Block*, 9> blocks{};
  // Line k lies before column (row) k; lines 0, 3, 6 and 9 are the border and the block lines,
  // drawn over the others.
  std::array<engine::GameObject*, 10> verticalLines{};
  std::array<engine::GameObject*, 10> horizontalLines{};
  // While set (the game paused), the cells show neither digits nor marks.
  bool covered = false;

  void Init();
  void UpdateUI();
  Cell* CellAt(int x, int y) const;

 protected:
  void ArrangeChildren() override;

 private:
  void PlayCompletion();
  pixels::Arranged m_Arranged;           // nothing to lay out while it has not moved
  std::uint64_t m_PlayedCompletion = 0;  // the serial of the last completion shown
};

}  // namespace sudoku
