/*
 * Turns pointer events into a pressed state, a tint and callbacks. The tint is derived afresh from
 * pressed_ and IsInteractable, and LateUpdate repeats this so that a change in a group above shows
 * without any notice to the button.
 */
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
      disabledTint(other.disabledTint) {}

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

void Button::LateUpdate(float) {
  ApplyTint();
}

void Button::OnDisable() {
  // A disabled component is passed over when the release is delivered, so without this the button
  // would come back still looking pressed.
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
  onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

}  // namespace engine
