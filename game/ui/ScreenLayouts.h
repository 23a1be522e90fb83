#pragma once
// The layouts of the main, settings and how-to-play screens and of the level picker: their objects,
// templates, animations and the links of their components, in the look of Theme.h. A form
// registers with UIManager as it is created. Frame thread.

#include "engine/GameObject.h"

namespace sudoku {

class LevelPanel;
class UIMainForm;
class UISettingForm;
class UIHelpForm;

UIMainForm& BuildMainForm(engine::GameObject& canvas);
UISettingForm& BuildSettingForm(engine::GameObject& canvas);
UIHelpForm& BuildHelpForm(engine::GameObject& canvas);
// The level picker, filling `parent` (the main form has one; the fail dialog another, since
// the main form's is hidden with it).
LevelPanel& BuildLevelPanel(engine::GameObject& parent);

}  // namespace sudoku
