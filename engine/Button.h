#pragma once
// A clickable widget: a press and a release over the same object clicks it, unless it or a
// group above it is not interactable. While held it tints its target image darker; when not
// interactable it draws the target half transparent. With `longPressIsSecondary`, a press
// held still for `kLongPress` seconds acts as a right-click (onSecondaryClick) and no click
// follows it. Needs a raycast target (an Image) on its
// object or below to catch the pointer. Handlers are not copied with a template.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

class Image;

class Button : public Component {
 public:
  Button() = default;
  Button(const Button& other);

  bool interactable = true;
  Image* targetGraphic = nullptr;  // tinted on press; defaults to the Image on the same object
  Color pressedTint = Color::FromBytes(200, 200, 200);
  Color disabledTint = Color::FromBytes(255, 255, 255, 128);

  bool longPressIsSecondary = false;
  static constexpr float kLongPress = 0.5f;

  Event<> onClick;
  Event<> onSecondaryClick;  // a right-click, or a long press where that is asked for
  Event<> onPointerDown;     // every press, interactable or not
  Event<> onPointerUp;

  bool IsInteractable() const;  // own flag and every group above
  bool IsPressed() const { return m_Pressed; }
  void Click();  // as a click would, if interactable (for keys and tests)

  bool HandlesPointer() const override { return true; }

 protected:
  void Awake() override;
  void LateUpdate(float dt) override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  std::unique_ptr<Component> Clone() const override { return CloneAs<Button>(); }
  void Relink(const CloneMap& map) override;

 private:
  void ApplyTint();
  bool m_Pressed = false;
  bool m_SecondaryPress = false;  // the right button holds it
  float m_HeldFor = 0;            // seconds the press has lasted
  bool m_LongFired = false;       // the press became a long press: no click at its release
};

}  // namespace engine
