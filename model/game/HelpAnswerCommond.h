#pragma once
// One placement proved by the logical solver: enters the digit on the
// solver's own board and can take it back. Refers to the board and cell, owns
// neither; runs on the thread that grades.

#include <vector>

#include "model/game/CommandBase.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

class HelpAnswerCommond : public CommandBase {
 public:
  HelpAnswerCommond(PuzzleData* puzzleData, CellData* cellData, int num);

  void ExcuteCommand() override;
  void RevocationCommand() override;
  void UndoMarks();  // sets player mark num again in every cell of dic

  int old;  // the cell's playerAnswer when built
  int num;  // the digit to place
  CellData* cellData;
  PuzzleData* puzzleData;
  std::vector<CellData*> dic;  // peers whose player mark num the placement removes
};

}  // namespace sudoku
