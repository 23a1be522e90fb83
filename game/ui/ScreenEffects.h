#pragma once
// The session's effects with screens: forms and tips through UIManager, sounds
// and vibration as the base plays them. Installed by the scene's builder.

#include "game/session/SessionEffects.h"

namespace sudoku {

class ScreenEffects : public SessionEffects {
 public:
  void Show(FormType formType) override;
  void ShowTip(TipType tipType) override;
};

}  // namespace sudoku
