#pragma once
// Stand-in: toggles one player mark of the selected cell.

#include "model/game/CommandBase.h"

namespace sudoku {

class CellData;

class SetMarkCommand : public CommandBase {
 public:
  explicit SetMarkCommand(int num);
  void ExcuteCommand() override;
  void RevocationCommand() override;

  int old = 0;
  int num = 0;
  CellData* cellData = nullptr;
};

}  // namespace sudoku
