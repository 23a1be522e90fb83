/*
 * Carries out and reverts the player's edits: entering a digit, toggling a mark and clearing a
 * cell. Each command takes the selected cell and the values undo needs when it is constructed, so
 * undo reaches the same cell after the selection has moved. The cell belongs to the board, so a
 * command must not be used once that board is gone; SudokuManager clears the command history
 * before it replaces one.
 */
#include <algorithm>

#include "game/game/ClearCellCommand.h"
#include "game/game/SetAnswerCommand.h"
#include "game/game/SetMarkCommand.h"
#include "game/game/SudokuManager.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

SetAnswerCommand::SetAnswerCommand(int num)
    : num(num), cellData(SudokuManager::GetInstance()->GetSelectingCell()) {
  if (cellData) old = cellData->playerAnswer;
}

void SetAnswerCommand::ExcuteCommand() {
  PuzzleData* board = SudokuManager::GetInstance()->GetPuzzleData();
  if (board && cellData) {
    // Runs before the digit is entered, while the marks still stand. It lists the empty cells of
    // the block, column and row that carry the mark num, for UndoMarks to restore. A cell sharing
    // both block and row is met twice; the search in dic lists it once, also when the command runs
    // again.
    for (DataBase* group : std::initializer_list<DataBase*>{&board->blockDatas[cellData->b],
                                                            &board->colDatas[cellData->y],
                                                            &board->rowDatas[cellData->x]}) {
      for (CellData* p : group->cellDatas) {
        if (p == cellData || p->playerAnswer != 0 || p->question != 0 || !p->IsPlayerMarkSet(num) ||
            std::find(dic.begin(), dic.end(), p) != dic.end())
          continue;
        dic.push_back(p);
      }
    }
  }
  SudokuManager::GetInstance()->SolveCell(num, nullptr);
}

void SetAnswerCommand::RevocationCommand() {
  // A nonzero question is a given digit, which undo must not touch. The solver marks depend on the
  // answers, so they are updated after the old one is back.
  if (cellData && cellData->question == 0) {
    cellData->playerAnswer = old;
    if (PuzzleData* board = SudokuManager::GetInstance()->GetPuzzleData())
      board->UpdateSolverMarks();
  }
  UndoMarks();
}

void SetAnswerCommand::UndoMarks() {
  for (CellData* p : dic) p->SetPlayerNewMark(num);
}

SetMarkCommand::SetMarkCommand(int num)
    : num(num), cellData(SudokuManager::GetInstance()->GetSelectingCell()) {
  if (cellData) old = cellData->playerAnswer;
}

void SetMarkCommand::ExcuteCommand() {
  if (cellData) cellData->SwitchPlayerNewMark(num);
}

void SetMarkCommand::RevocationCommand() {
  // Toggling is its own inverse: a mark switched on by the command is switched off here, and the
  // other way round.
  if (cellData) cellData->SwitchPlayerNewMark(num);
}

ClearCellCommand::ClearCellCommand() : cellData(SudokuManager::GetInstance()->GetSelectingCell()) {
  if (cellData) {
    // Copied now, because ExcuteCommand sets both to zero.
    playerAnswer = cellData->playerAnswer;
    newMarks = cellData->newMarks;
  }
}

void ClearCellCommand::ExcuteCommand() {
  if (!cellData) return;
  if (cellData->question == 0) {
    cellData->playerAnswer = 0;
    if (PuzzleData* board = SudokuManager::GetInstance()->GetPuzzleData())
      board->UpdateSolverMarks();
  }
  cellData->newMarks = 0;
}

void ClearCellCommand::RevocationCommand() {
  if (!cellData) return;
  if (cellData->question == 0) {
    cellData->playerAnswer = playerAnswer;
    if (PuzzleData* board = SudokuManager::GetInstance()->GetPuzzleData())
      board->UpdateSolverMarks();
  }
  cellData->newMarks = newMarks;
}

}  // namespace sudoku
