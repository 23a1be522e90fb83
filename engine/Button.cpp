/*
 * Follows one press from pointer down to release and turns it into events and a tint.
 * OnPointerDown resets the state, LateUpdate times the hold and may fire the long press, and
 * OnPointerClick then reads m_LongFired to hold back the click.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace engine {

// The press state is not copied, so a clone starts unpressed; its targetGraphic is the template's
// until Relink maps it.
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
  targetGraphic->tint = !IsInteractable() ? disabledTint : m_Pressed ? pressedTint : Color::White();
}

void Button::LateUpdate(float dt) {
  if (m_Pressed && longPressIsSecondary && !m_SecondaryPress && !m_LongFired) {
    m_HeldFor += dt;
    if (m_HeldFor >= kLongPress) {
      // Set even when the button is not interactable, so the event is tried once per press.
      m_LongFired = true;
      if (IsInteractable() && IsActiveAndEnabled()) onSecondaryClick.Invoke();
    }
  }
  // Repeated each frame because `interactable` and the groups above can change without a call
  // here.
  ApplyTint();
}

void Button::OnDisable() {
  m_Pressed = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData& e) {
  m_Pressed = IsInteractable();
  m_SecondaryPress = e.secondary;
  m_HeldFor = 0;
  m_LongFired = false;
  ApplyTint();
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
  m_Pressed = false;
  ApplyTint();
  onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
  if (e.secondary) {
    if (IsInteractable() && IsActiveAndEnabled()) onSecondaryClick.Invoke();
    return;
  }
  if (m_LongFired) return;
  Click();
}

}  // namespace engine
