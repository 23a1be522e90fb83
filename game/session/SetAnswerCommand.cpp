/*
 * Enters a digit through the controller and keeps what undo and redo need. Execute notes the
 * affected peers and the hint mark first, then lets SolveCell change the board. Undo restores
 * digit, hint mark and pencil marks from those notes; redo sets the digit directly and relies on
 * dic as execute filled it.
 */
#include "game/session/SetAnswerCommand.h"

#include <algorithm>

#include "game/session/SudokuManager.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

SetAnswerCommand::SetAnswerCommand(int num) : num(num) {
  if (SudokuManager* manager = SudokuManager::GetInstance()) cellData = manager->GetSelectingCell();
  if (cellData != nullptr) old = cellData->playerAnswer;
}

void SetAnswerCommand::ExcuteCommand() {
  SudokuManager* manager = SudokuManager::GetInstance();
  PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  if (board == nullptr || cellData == nullptr) return;

  const DataBase* groups[] = {&board->blockDatas[cellData->b], &board->colDatas[cellData->y],
                              &board->rowDatas[cellData->x]};
  for (const DataBase* group : groups) {
    for (CellData* peer : group->cellDatas) {
      // Block, row and column overlap, so a peer met twice is listed once. The digit is not
      // checked here: a wrong one fills dic too.
      if (peer == cellData || peer->playerAnswer != 0 || peer->question != 0 ||
          !peer->IsPlayerMarkSet(num) || std::find(dic.begin(), dic.end(), peer) != dic.end())
        continue;
      dic.push_back(peer);
    }
  }
  // Read before SolveCell, which clears the hint mark when it enters a digit.
  wasHinted = manager->WasHinted(9 * cellData->y + cellData->x);
  manager->SolveCell(num, cellData);
}

void SetAnswerCommand::RevocationCommand() {
  SudokuManager* manager = SudokuManager::GetInstance();
  PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  if (cellData != nullptr && cellData->question == 0) {
    cellData->SetPlayerAnswer(old);
    if (manager != nullptr) manager->SetHinted(9 * cellData->y + cellData->x, wasHinted);
    if (board != nullptr) board->UpdateSolverMarks();
  }
  UndoMarks();
}

void SetAnswerCommand::RedoCommand() {
  SudokuManager* manager = SudokuManager::GetInstance();
  PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  if (board == nullptr || cellData == nullptr || cellData->question != 0) return;
  // Bypasses SolveCell, which would handle a wrong digit as a new mistake, with its sound and
  // vibration.
  cellData->SetPlayerAnswer(num);
  manager->SetHinted(9 * cellData->y + cellData->x, false);
  if (num == cellData->answer)
    for (CellData* peer : dic) peer->ClearPlayerNewMark(num);
  board->UpdateSolverMarks();
  // NoteCompletion scans the whole board, so the digit must already be in place.
  if (num == cellData->answer) manager->NoteCompletion(*cellData);
  manager->SaveSudoku();
  manager->CheckFinish();  // the last digit redone wins the game
}

std::string SetAnswerCommand::Record() const {
  if (cellData == nullptr) return {};
  std::string text = "answer " + std::to_string(9 * cellData->y + cellData->x) + " " +
                     std::to_string(old) + " " + std::to_string(num);
  // With x 4, y 2 the cell is 9 * 2 + 4 = 22; entering 7 over an empty cell with one peer at 21
  // gives "answer 22 0 7 21".
  for (const CellData* peer : dic) text += " " + std::to_string(9 * peer->y + peer->x);
  return text;
}

void SetAnswerCommand::UndoMarks() {
  for (CellData* peer : dic) peer->SetPlayerNewMark(num);
}

}  // namespace sudoku
