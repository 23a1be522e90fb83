/*
 * Forwards sound and vibration requests to the shared SoundManager, looked up at each call.
 */
#include "game/session/SessionEffects.h"

#include "game/sound/SoundManager.h"

namespace sudoku {

void SessionEffects::Play(const std::string& name) {
  SoundManager::GetInstance()->Play(name);
}

void SessionEffects::Vibrate() {
  SoundManager::GetInstance()->Vibrate();
}

}  // namespace sudoku
