/*
 * Swaps the target's local scale between two stored values; Start saves the released one once, so
 * changes made elsewhere later are overwritten on release.
 */
#include "game/ui/ButtonScale.h"

#include "engine/GameObject.h"

namespace sudoku {

void ButtonScale::Start() {
  if (target == nullptr) target = &Object();
  originalScale = target->Transform().localScale;
}

void ButtonScale::OnPointerDown(const engine::PointerEventData&) {
  if (target) target->Transform().localScale = onClickScale;
}

void ButtonScale::OnPointerUp(const engine::PointerEventData&) {
  if (target) target->Transform().localScale = originalScale;
}

}  // namespace sudoku
