/*
 * Strikes each listed digit from both masks of its cell; a revocation sets the same bits again
 * without consulting any earlier state.
 */
#include "model/game/HelpMarkCommond.h"

namespace sudoku {

void HelpMarkCommond::ExcuteCommand() {
  for (auto& [cell, digits] : dic) {
    for (int d : digits) {
      cell->ClearSolverNewMark(d);
      cell->ClearPlayerNewMark(d);
    }
  }
}

void HelpMarkCommond::RevocationCommand() {
  for (auto& [cell, digits] : dic) {
    for (int d : digits) {
      cell->SetSolverMasks(d);
      cell->SetPlayerNewMark(d);
    }
  }
}

}  // namespace sudoku
