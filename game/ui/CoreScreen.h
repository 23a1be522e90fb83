#pragma once
// Builders of the game screen and its four dialogs. Each makes the object tree from engine
// widgets under `parent` (a canvas), wires the component's fields and returns the component;
// the objects are created active, so forms and dialogs register with UIManager at once.
//
// The start-up scene calls, in drawing order (later ones are drawn over earlier ones):
//   UICoreForm& core = BuildCoreForm(canvas);      // the main and settings forms may follow
//   core.pausePanel = &BuildPausePanel(canvas);
//   BuildFinishForm(canvas);
//   UIFailForm& fail = BuildFailForm(canvas);
//   fail.levelPanel = ...;                          // opens the difficulty picker
//   BuildLoadingPanel(canvas);
// Frame thread only.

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

}  // namespace sudoku
