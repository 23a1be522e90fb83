#pragma once
// The player enters a digit into the selected cell. Remembers the cell's earlier
// digit and the peers whose pencil mark of that digit the entry removes, so an
// undo brings back both. Points at cells of the controller's board; the history
// is emptied before that board goes. Main thread only.

#include <string>
#include <vector>

#include "model/game/CommandBase.h"

namespace sudoku {

class CellData;

class SetAnswerCommand : public CommandBase {
 public:
  explicit SetAnswerCommand(int num);  // on the controller's selected cell

  void ExcuteCommand() override;
  void RevocationCommand() override;
  // The digit again as it stood: no second error for a wrong one, the same peers' marks gone
  // for a right one.
  void RedoCommand() override;
  std::string Record() const override;  // "answer CELL OLD NUM PEER..."
  void UndoMarks();                     // puts mark num back on every peer in dic

  int old = 0;                   // the cell's playerAnswer before the entry
  int num = 0;                   // the digit entered
  CellData* cellData = nullptr;  // the selected cell when built
  std::vector<CellData*> dic;    // peers whose mark num the entry removes
  bool wasHinted = false;        // the cell's hint mark before the entry (this session's)
};

}  // namespace sudoku
