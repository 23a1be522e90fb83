#pragma once
// The game's fields of the automation `dump` line: the shown form, the open dialogs and,
// when a board exists, the board (puzzle, shown digits, player marks, selection, errors,
// time, level, type, extra) with the hint and mark-all counters. Frame thread.

#include <nlohmann/json.hpp>

namespace sudoku {

void DumpGameState(nlohmann::json& out);

}  // namespace sudoku
