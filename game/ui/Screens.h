#pragma once
// The game screen and its four dialogs, built in drawing order (later ones over earlier ones):
// the game screen, the pause, finish and fail dialogs, the fail dialog's own difficulty picker
// (the main screen's picker is hidden with the main screen), and the loading dialog. The
// objects are created active, so forms and dialogs register with UIManager at once. The
// start-up scene calls it once, after the other forms, when its first frame is out. Frame
// thread only.

#include "engine/GameObject.h"

namespace sudoku {

void BuildGameScreens(engine::GameObject& canvas);

}  // namespace sudoku
