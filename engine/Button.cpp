#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace engine {

Button::Button(const Button& other)
    : Component(other),
      interactable(other.interactable),
      targetGraphic(other.targetGraphic),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint),
      longPressIsSecondary(other.longPressIsSecondary) {}

void Button::Relink(const CloneMap& map) {
  map.Remap(targetGraphic);
}

void Button::Awake() {
  if (targetGraphic == nullptr) targetGraphic = GetComponent<Image>();
  ApplyTint();
}

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::GroupsAllowInteraction(Object());
}

void Button::Click() {
  if (IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::ApplyTint() {
  if (targetGraphic == nullptr) return;
  targetGraphic->tint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color::White();
}

void Button::LateUpdate(float dt) {
  if (pressed_ && longPressIsSecondary && !secondaryPress_ && !longFired_) {
    heldFor_ += dt;
    if (heldFor_ >= kLongPress) {
      longFired_ = true;
      if (IsInteractable() && IsActiveAndEnabled()) onSecondaryClick.Invoke();
    }
  }
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData& e) {
  pressed_ = IsInteractable();
  secondaryPress_ = e.secondary;
  heldFor_ = 0;
  longFired_ = false;
  ApplyTint();
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
  onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
  if (e.secondary) {
    if (IsInteractable() && IsActiveAndEnabled()) onSecondaryClick.Invoke();
    return;
  }
  if (longFired_) return;
  Click();
}

}  // namespace engine
