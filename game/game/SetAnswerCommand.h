#pragma once
// Stand-in player edit commands until the session's commands land. Each acts on
// the controller's board and selected cell, which it points at but does not own.

#include <vector>

#include "model/game/CommandBase.h"

namespace sudoku {

class CellData;

class SetAnswerCommand : public CommandBase {
 public:
  explicit SetAnswerCommand(int num);
  void ExcuteCommand() override;
  void RevocationCommand() override;
  void UndoMarks();

  int old = 0;
  int num = 0;
  CellData* cellData = nullptr;
  std::vector<CellData*> dic;
};

}  // namespace sudoku
