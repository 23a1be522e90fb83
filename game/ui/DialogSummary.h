#pragma once
// What the game's dialogs share: their button sound and the summary labels (level, errors,
// time) the pause and finish dialogs show. Frame thread only.

#include <string>

#include "engine/Text.h"
#include "model/data/Types.h"

namespace sudoku {

void PlaySound(const std::string& sound);
// Sets each label that is there; a null label is skipped.
void FillSummary(engine::Text* level, engine::Text* error, engine::Text* time, GameLevel gameLevel,
                 int errorNum, double costTime);

}  // namespace sudoku
