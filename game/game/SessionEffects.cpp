/*
 * Hands each request straight to the UIManager or SoundManager instance, looked up anew on every
 * call, so no pointer to a manager is kept here.
 */
#include "game/game/SessionEffects.h"

#include "game/services/SoundManager.h"
#include "game/ui/UIManager.h"

namespace sudoku {

void SessionEffects::Show(FormType formType) {
  UIManager::GetInstance()->Show(formType);
}

void SessionEffects::ShowTip(TipType tipType) {
  UIManager::GetInstance()->ShowTip(tipType);
}

void SessionEffects::Play(const std::string& name) {
  SoundManager::GetInstance()->Play(name);
}

void SessionEffects::Vibrate() {
  SoundManager::GetInstance()->Vibrate();
}

}  // namespace sudoku
