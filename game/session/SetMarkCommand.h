#pragma once
// The player toggles one pencil mark of the selected cell; an undo toggles it
// back. Points at a cell of the controller's board. Main thread only.

#include <string>

#include "model/game/CommandBase.h"

namespace sudoku {

class CellData;

class SetMarkCommand : public CommandBase {
 public:
  explicit SetMarkCommand(int num);  // on the controller's selected cell

  void ExcuteCommand() override;
  void RevocationCommand() override;
  std::string Record() const override;  // "mark CELL NUM OLD"

  int old = 0;                   // the cell's playerAnswer when built
  int num = 0;                   // the digit whose mark is toggled
  CellData* cellData = nullptr;  // the selected cell when built
};

}  // namespace sudoku
