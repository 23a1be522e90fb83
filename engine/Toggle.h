#pragma once
// An on/off widget: a click flips it (in a group that does not allow switching off, clicking
// the one that is on does nothing). `graphic` is the object shown while on. Value-changed
// handlers receive the new value. A ToggleGroup keeps at most one of its toggles on.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Component {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);
  ~Toggle() override;

  bool interactable = true;
  GameObject* graphic = nullptr;  // active exactly while on
  Event<bool> onValueChanged;

  bool IsOn() const { return m_IsOn; }
  void SetIsOn(bool on);  // notifies when the value changes
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return m_Group; }
  void SetGroup(ToggleGroup* group);
  bool IsInteractable() const;

  bool HandlesPointer() const override { return true; }

 protected:
  void Awake() override;
  void OnPointerClick(const PointerEventData& e) override;
  std::unique_ptr<Component> Clone() const override { return CloneAs<Toggle>(); }
  void Relink(const CloneMap& map) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool m_IsOn = false;
  ToggleGroup* m_Group = nullptr;
  ToggleGroup* m_PendingGroup = nullptr;  // a copy's group until Relink
};

class ToggleGroup : public Component {
 public:
  ~ToggleGroup() override;
  bool allowSwitchOff = false;

  const std::vector<Toggle*>& Toggles() const { return m_Toggles; }
  Toggle* ActiveToggle() const;  // the one that is on, or null
  void SetAllTogglesOff(bool notify = true);

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneAs<ToggleGroup>(); }

 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

 private:
  friend class Toggle;
  void TurnedOn(Toggle& toggle, bool notify);
  std::vector<Toggle*> m_Toggles;
};

}  // namespace engine
