/*
 * Clears and restores pencil marks from one stored list of (cell, digit) pairs, so undo touches
 * the same marks as execute.
 */
#include "game/session/ClearMarksCommand.h"

#include "model/game/CellData.h"

namespace sudoku {

ClearMarksCommand::ClearMarksCommand(std::vector<std::pair<CellData*, int>> wanted) {
  for (auto [cell, digit] : wanted) {
    // Keeping an unset mark here would make undo add one the player never had.
    if (cell != nullptr && cell->IsPlayerMarkSet(digit)) marks.push_back({cell, digit});
  }
}

std::unique_ptr<ClearMarksCommand> ClearMarksCommand::Removed(
    std::vector<std::pair<CellData*, int>> marks) {
  // Stored unfiltered: a recorded removal's marks may already be off the board, and the public
  // constructor would drop them.
  std::unique_ptr<ClearMarksCommand> command(new ClearMarksCommand());
  command->marks = std::move(marks);
  return command;
}

std::string ClearMarksCommand::Record() const {
  std::string text = "strike";
  for (auto [cell, digit] : marks)
    text += " " + std::to_string(9 * cell->y + cell->x) + " " + std::to_string(digit);
  return text;
}

void ClearMarksCommand::ExcuteCommand() {
  for (auto [cell, digit] : marks) cell->ClearPlayerNewMark(digit);
}

void ClearMarksCommand::RevocationCommand() {
  for (auto [cell, digit] : marks) cell->SetPlayerNewMark(digit);
}

}  // namespace sudoku
