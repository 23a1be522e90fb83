#pragma once
// The board view: nine blocks of nine cells. Block i shows model block i; its cell a shows the
// model cell x = 3*(i mod 3) + a mod 3, y = 3*(i div 3) + a div 3. Frame thread only.

#include <array>

#include "engine/Component.h"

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

  void Init();
  void UpdateUI();
};

}  // namespace sudoku
