#pragma once
// The player erases the selected cell's digit and pencil marks; an undo puts
// both back exactly. Points at a cell of the controller's board. Main thread only.

#include <string>

#include "model/game/CommandBase.h"

namespace sudoku {

class CellData;

class ClearCellCommand : public CommandBase {
 public:
  ClearCellCommand();  // on the controller's selected cell

  void ExcuteCommand() override;
  void RevocationCommand() override;
  std::string Record() const override;  // "erase CELL DIGIT MARKS"

  int playerAnswer = 0;          // the cell's digit before erasing
  CellData* cellData = nullptr;  // the selected cell when built
  int newMarks = 0;              // the cell's player marks before erasing
};

}  // namespace sudoku
