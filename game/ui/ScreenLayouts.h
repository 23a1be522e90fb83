#pragma once
// The layouts of the main and settings screens: their objects, templates, animations and the
// links of their components, in the look of Theme.h. Each builds one full-screen form under
// the canvas; the form registers with UIManager as it is created. Frame thread.

#include "engine/GameObject.h"

namespace sudoku {

class UIMainForm;
class UISettingForm;
class LevelPanel;

UIMainForm& BuildMainForm(engine::GameObject& canvas);
UISettingForm& BuildSettingForm(engine::GameObject& canvas);
// The level picker, filling `parent` (the main form has one; the fail dialog another).
LevelPanel& BuildLevelPanel(engine::GameObject& parent);

}  // namespace sudoku
