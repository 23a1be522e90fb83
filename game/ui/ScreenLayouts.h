#pragma once
// The layouts of the main and settings screens and of the level picker: their objects,
// templates, animations and the links of their components, in the look of Theme.h. Each
// builds under the canvas; a form registers with UIManager as it is created. The picker is
// not part of the main form, because the fail dialog opens it over the game screen: the
// caller links it (UIMainForm::levelPanel) and places it over the screens. Frame thread.

#include "engine/GameObject.h"

namespace sudoku {

class LevelPanel;
class UIMainForm;
class UISettingForm;

UIMainForm& BuildMainForm(engine::GameObject& canvas);
UISettingForm& BuildSettingForm(engine::GameObject& canvas);
LevelPanel& BuildLevelPanel(engine::GameObject& canvas);

}  // namespace sudoku
