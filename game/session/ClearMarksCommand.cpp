/*
 * Filters the wanted pairs once, when built, so clearing and restoring walk the same list.
 */
#include "game/session/ClearMarksCommand.h"

#include "model/game/CellData.h"

namespace sudoku {

ClearMarksCommand::ClearMarksCommand(std::vector<std::pair<CellData*, int>> wanted) {
  for (auto [cell, digit] : wanted) {
    // A mark already off must stay out, or undo would set it.
    if (cell != nullptr && cell->IsPlayerMarkSet(digit)) marks.push_back({cell, digit});
  }
}

void ClearMarksCommand::ExcuteCommand() {
  for (auto [cell, digit] : marks) cell->ClearPlayerNewMark(digit);
}

void ClearMarksCommand::RevocationCommand() {
  for (auto [cell, digit] : marks) cell->SetPlayerNewMark(digit);
}

}  // namespace sudoku
