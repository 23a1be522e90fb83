#pragma once
// One elimination proved by the logical solver: removes the listed digits
// from the listed cells' solver and player marks, and can put them back.
// Refers to the cells, owns none; runs on the thread that grades.

#include <utility>
#include <vector>

#include "model/game/CellData.h"
#include "model/game/CommandBase.h"

namespace sudoku {

// Cells with the digits (1..9) to remove from each, in the order they were found.
using CellDigits = std::vector<std::pair<CellData*, std::vector<int>>>;

class HelpMarkCommond : public CommandBase {
 public:
  explicit HelpMarkCommond(CellDigits dic) : dic(std::move(dic)) {}

  void ExcuteCommand() override;
  void RevocationCommand() override;

  CellDigits dic;
};

}  // namespace sudoku
