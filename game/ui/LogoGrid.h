#pragma once
// The home screen's mark, a 3x3 block of a board, laid out on whole screen pixels every frame
// like the board itself: equal cells, thin lines of at least a pixel, the frame over them.
// Frame thread only.

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "game/ui/PixelGrid.h"

namespace sudoku {

class LogoGrid : public engine::Component {
 public:
  std::array<engine::GameObject*, 9> cells{};          // row by row
  std::array<engine::GameObject*, 2> verticalLines{};  // before the second and third column
  std::array<engine::GameObject*, 2> horizontalLines{};
  engine::Image* frame = nullptr;  // an outline round the whole mark

 protected:
  void ArrangeChildren() override;

 private:
  pixels::Arranged m_Arranged;  // nothing to lay out while it has not moved
};

}  // namespace sudoku
