#pragma once
// Builders of the game screen and its four dialogs. Each makes the object tree from engine
// widgets under `parent` (a canvas), wires the component's fields and returns the component;
// the objects are created active, so forms and dialogs register with UIManager at once.
//
// BuildGameScreens builds them all in drawing order (later ones over earlier ones): the game
// screen, the pause, finish and fail dialogs, the fail dialog's own difficulty picker (the
// main screen's picker is hidden with the main screen), and the loading dialog. The start-up
// scene calls it once, after the other forms, when its first frame is out. Frame thread only.

#include "engine/GameObject.h"

namespace sudoku {

class UICoreForm;
class PausePanel;
class UIFinishForm;
class UIFailForm;
class UILoadingPanel;

UICoreForm& BuildCoreForm(engine::GameObject& parent);
PausePanel& BuildPausePanel(engine::GameObject& parent);
UIFinishForm& BuildFinishForm(engine::GameObject& parent);
UIFailForm& BuildFailForm(engine::GameObject& parent);
UILoadingPanel& BuildLoadingPanel(engine::GameObject& parent);
void BuildGameScreens(engine::GameObject& canvas);

}  // namespace sudoku
