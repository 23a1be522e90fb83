/*
 * Erases a cell from a snapshot taken in the constructor: executing zeroes the digit and the
 * player marks, undoing writes the saved values back, so the command must be built before the cell
 * changes.
 */
#include "game/session/ClearCellCommand.h"

#include "game/session/SudokuManager.h"
#include "model/game/PuzzleData.h"

namespace sudoku {
namespace {

void SetDigit(CellData& cell, int digit) {
  // Givens keep their digit, on erase and undo alike.
  if (cell.question != 0) return;
  cell.SetPlayerAnswer(digit);
  SudokuManager* manager = SudokuManager::GetInstance();
  if (PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr) board->UpdateSolverMarks();
}

}  // namespace

ClearCellCommand::ClearCellCommand() {
  if (SudokuManager* manager = SudokuManager::GetInstance()) cellData = manager->GetSelectingCell();
  if (cellData == nullptr) return;
  playerAnswer = cellData->playerAnswer;
  newMarks = cellData->newMarks;
}

void ClearCellCommand::ExcuteCommand() {
  if (cellData == nullptr) return;
  SetDigit(*cellData, 0);
  cellData->newMarks = 0;
}

std::string ClearCellCommand::Record() const {
  // A cell at x 4, y 2 holding 7 without marks gives "erase 22 7 0".
  if (cellData == nullptr) return {};
  return "erase " + std::to_string(9 * cellData->y + cellData->x) + " " +
         std::to_string(playerAnswer) + " " + std::to_string(newMarks);
}

void ClearCellCommand::RevocationCommand() {
  if (cellData == nullptr) return;
  SetDigit(*cellData, playerAnswer);
  cellData->newMarks = newMarks;
}

}  // namespace sudoku
