/*
 * Places a digit through PuzzleData::Solve after noting which peers carry that digit as a player
 * mark, so that a revocation can restore the old entry, recompute the candidates and set those
 * marks again.
 */
#include "model/game/HelpAnswerCommond.h"

#include <algorithm>

namespace sudoku {

HelpAnswerCommond::HelpAnswerCommond(PuzzleData* puzzleData, CellData* cellData, int num)
    : old(cellData ? cellData->playerAnswer : 0),
      num(num),
      cellData(cellData),
      puzzleData(puzzleData) {}

void HelpAnswerCommond::ExcuteCommand() {
  if (!puzzleData || !cellData) return;
  const DataBase* groups[] = {&puzzleData->blockDatas[cellData->b],
                              &puzzleData->colDatas[cellData->y],
                              &puzzleData->rowDatas[cellData->x]};
  for (const DataBase* group : groups) {
    for (CellData* p : group->cellDatas) {
      // The block overlaps the other two groups, so a peer can turn up twice; the search in dic
      // lists it once.
      if (p == cellData || p->playerAnswer != 0 || p->question != 0 || !p->IsPlayerMarkSet(num) ||
          std::find(dic.begin(), dic.end(), p) != dic.end()) {
        continue;
      }
      dic.push_back(p);
    }
  }
  // Must follow the collection above: a correct digit makes Solve strip these marks.
  puzzleData->Solve(cellData, num, false);
}

void HelpAnswerCommond::UndoMarks() {
  for (CellData* p : dic) p->SetPlayerNewMark(num);
}

void HelpAnswerCommond::RevocationCommand() {
  if (cellData && cellData->question == 0 && puzzleData) {
    cellData->playerAnswer = old;
    puzzleData->UpdateSolverMarks();
  }
  UndoMarks();
}

}  // namespace sudoku
