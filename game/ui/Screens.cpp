#include "game/ui/Screens.h"

#include "game/ui/LevelPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIFinishForm.h"
#include "game/ui/UILoadingPanel.h"

namespace sudoku {

using engine::GameObject;

void BuildGameScreens(GameObject& canvas) {
  UICoreForm& core = BuildCoreForm(canvas);
  core.pausePanel = &BuildPausePanel(canvas);
  BuildFinishForm(canvas);
  UIFailForm& fail = BuildFailForm(canvas);
  LevelPanel& picker = BuildLevelPanel(canvas);
  picker.Object().SetName("FailLevelPanel");  // the main screen's is "LevelPanel"
  fail.levelPanel = [&picker](std::function<void()> callback) {
    picker.callback = std::move(callback);
    picker.Show();
  };
  BuildLoadingPanel(canvas);
}

}  // namespace sudoku
