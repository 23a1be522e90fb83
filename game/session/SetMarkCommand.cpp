/*
 * A toggle is its own inverse, so running and undoing make the same call.
 */
#include "game/session/SetMarkCommand.h"

#include "game/session/SudokuManager.h"
#include "model/game/CellData.h"

namespace sudoku {

SetMarkCommand::SetMarkCommand(int num) : num(num) {
  // The cell is fixed here, so undo reaches it even after the selection moves.
  if (SudokuManager* manager = SudokuManager::GetInstance()) cellData = manager->GetSelectingCell();
  if (cellData != nullptr) old = cellData->playerAnswer;
}

void SetMarkCommand::ExcuteCommand() {
  if (cellData != nullptr) cellData->SwitchPlayerNewMark(num);
}

void SetMarkCommand::RevocationCommand() {
  if (cellData != nullptr) cellData->SwitchPlayerNewMark(num);
}

}  // namespace sudoku
