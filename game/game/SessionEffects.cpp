#include "game/game/SessionEffects.h"

namespace sudoku {

// The UI registry and the sound manager join this build later; until then the
// session's effects go nowhere.
void SessionEffects::Show(FormType /*formType*/) {}
void SessionEffects::ShowTip(TipType /*tipType*/) {}
void SessionEffects::Play(const std::string& /*name*/) {}
void SessionEffects::Vibrate() {}

}  // namespace sudoku
