/*
 * Forwards the session's requests for forms and tips straight to UIManager, keeping no state.
 */
#include "game/ui/ScreenEffects.h"

#include "game/ui/UIManager.h"

namespace sudoku {

void ScreenEffects::Show(FormType formType) {
  UIManager::GetInstance()->Show(formType);
}

void ScreenEffects::ShowTip(TipType tipType) {
  UIManager::GetInstance()->ShowTip(tipType);
}

}  // namespace sudoku
