#pragma once
// Removes a set of pencil marks at once (a taught removal applied); an undo puts
// back exactly the marks it removed. Points at cells of the controller's board.
// Main thread only.

#include <utility>
#include <vector>

#include "model/game/CommandBase.h"

namespace sudoku {

class CellData;

class ClearMarksCommand : public CommandBase {
 public:
  // (cell, digit) pairs; those whose mark is not set are left out.
  explicit ClearMarksCommand(std::vector<std::pair<CellData*, int>> marks);

  void ExcuteCommand() override;
  void RevocationCommand() override;

  bool Empty() const { return marks.empty(); }

 private:
  std::vector<std::pair<CellData*, int>> marks;
};

}  // namespace sudoku
