#pragma once
// Removes a set of pencil marks at once (a taught removal applied); an undo puts
// back exactly the marks it removed. Points at cells of the controller's board.
// Main thread only.

#include <memory>
#include <string>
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
  std::string Record() const override;  // "strike CELL DIGIT CELL DIGIT..."

  bool Empty() const { return marks.empty(); }
  // A command read back from a record: the marks it removed, as given.
  static std::unique_ptr<ClearMarksCommand> Removed(std::vector<std::pair<CellData*, int>> marks);

 private:
  ClearMarksCommand() = default;
  std::vector<std::pair<CellData*, int>> marks;
};

}  // namespace sudoku
