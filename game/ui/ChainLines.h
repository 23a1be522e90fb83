#pragma once
// The links of a chain drawn over the board: a line between the centres of two candidates,
// stopping at the rings around them and leaving out the other highlighted candidates it crosses; a
// strong link solid, a weak link dashed, so the two are told apart by the line and not by its
// colour. Drawn on whole screen pixels at the board's scale. Frame thread only.

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace sudoku {

struct ChainLink {
  int fromCell = 0;  // index 0..80
  int fromDigit = 0;
  int toCell = 0;
  int toDigit = 0;
  bool strong = true;
  // A node of several cells (the digit in each): the line meets the one nearest the other end.
  std::vector<int> fromCells, toCells;
  bool operator==(const ChainLink&) const = default;
};

class ChainLines : public engine::Component {
 public:
  // Where each candidate shows: the pencil mark of digit d in cell c at [c][d - 1].
  std::array<std::array<engine::GameObject*, 9>, 81> candidates{};
  std::vector<ChainLink> links;
  // Objects the lines pass under rather than over, while they show (highlighted candidates).
  std::vector<engine::GameObject*> clearOf;
  engine::Color color;
  float thickness = 6;  // reference units
  float dash = 18;      // a weak link: dash and gap, reference units
  float gap = 12;

 protected:
  void Render(engine::Renderer& renderer, float alpha) override;
};

}  // namespace sudoku
