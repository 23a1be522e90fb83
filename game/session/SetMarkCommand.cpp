/*
 * Toggles one mark; since a second toggle cancels the first, execute and undo make the same call,
 * which holds only while that mark is not changed in between.
 */
#include "game/session/SetMarkCommand.h"

#include "game/session/SudokuManager.h"
#include "model/game/CellData.h"

namespace sudoku {

SetMarkCommand::SetMarkCommand(int num) : num(num) {
  if (SudokuManager* manager = SudokuManager::GetInstance()) cellData = manager->GetSelectingCell();
  if (cellData != nullptr) old = cellData->playerAnswer;
}

void SetMarkCommand::ExcuteCommand() {
  if (cellData != nullptr) cellData->SwitchPlayerNewMark(num);
}

void SetMarkCommand::RevocationCommand() {
  if (cellData != nullptr) cellData->SwitchPlayerNewMark(num);
}

std::string SetMarkCommand::Record() const {
  if (cellData == nullptr) return {};
  // Digit 5 at x 3, y 1 of an empty cell gives "mark 12 5 0".
  return "mark " + std::to_string(9 * cellData->y + cellData->x) + " " + std::to_string(num) + " " +
         std::to_string(old);
}

}  // namespace sudoku
