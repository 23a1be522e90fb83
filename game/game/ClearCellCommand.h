#pragma once
// Stand-in: erases the selected cell's digit and marks.

#include "model/game/CommandBase.h"

namespace sudoku {

class CellData;

class ClearCellCommand : public CommandBase {
 public:
  ClearCellCommand();
  void ExcuteCommand() override;
  void RevocationCommand() override;

  int playerAnswer = 0;
  CellData* cellData = nullptr;
  int newMarks = 0;
};

}  // namespace sudoku
