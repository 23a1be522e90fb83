/*
 * Copies all 81 player marks while being built, so that undo can write them back whatever the
 * switch did to them. Build it before anything is switched, because the target state and the marks
 * are both read then.
 */
#include "game/session/MarkAllCommand.h"

#include "game/session/SudokuManager.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

MarkAllCommand::MarkAllCommand() {
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr) return;
  // With the aid off this gives true; undo passes !state, which is off again.
  state = !manager->IsGameMarkingAll();
  if (const PuzzleData* board = manager->GetPuzzleData())
    for (int i = 0; i < 81; ++i) oldMarks[i] = board->GetCell(i)->newMarks;
}

void MarkAllCommand::ExcuteCommand() {
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr) return;
  manager->SetMarkingAll(state);
  if (PuzzleData* board = manager->GetPuzzleData()) board->MarkAll(state);
}

std::string MarkAllCommand::Record() const {
  std::string text = state ? "markall 1" : "markall 0";
  for (int marks : oldMarks) text += " " + std::to_string(marks);
  return text;
}

void MarkAllCommand::RevocationCommand() {
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr) return;
  // The copied values go back cell by cell, so marks the player had set by hand return too.
  manager->SetMarkingAll(!state);
  if (PuzzleData* board = manager->GetPuzzleData())
    for (int i = 0; i < 81; ++i) board->GetCell(i)->newMarks = oldMarks[i];
}

}  // namespace sudoku
