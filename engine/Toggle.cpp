/*
 * Holds the on/off state of toggles and lets a group keep one on at a time. Clicks, setters and
 * group changes go through Set, which shows the graphic, has the group turn its other members off,
 * and then notifies. Toggle and group point at each other, so SetGroup and both destructors unlink
 * both sides.
 */
#include "engine/Toggle.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace engine {

// Handlers on onValueChanged are not copied, and graphic still points at the original's object
// until Relink.
Toggle::Toggle(const Toggle& other)
    : Component(other),
      interactable(other.interactable),
      graphic(other.graphic),
      m_IsOn(other.m_IsOn),
      m_Group(nullptr) {
  // The group link is re-made in Relink, so the copy registers with the right group.
  m_PendingGroup = other.m_Group;
}

Toggle::~Toggle() {
  SetGroup(nullptr);
}

void Toggle::Relink(const CloneMap& map) {
  map.Remap(graphic);
  SetGroup(map.Map(m_PendingGroup));
  m_PendingGroup = nullptr;
}

void Toggle::Awake() {
  ShowGraphic();
}

bool Toggle::IsInteractable() const {
  return interactable && CanvasGroup::GroupsAllowInteraction(Object());
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (m_Group == group) return;
  if (m_Group) std::erase(m_Group->m_Toggles, this);
  m_Group = group;
  if (m_Group) {
    m_Group->m_Toggles.push_back(this);
    if (m_IsOn) m_Group->TurnedOn(*this, true);
  }
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (m_IsOn == on) {
    ShowGraphic();
    return;
  }
  // Stored before the group or any handler runs, so they already see the new state.
  m_IsOn = on;
  ShowGraphic();
  if (on && m_Group) m_Group->TurnedOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetActive(m_IsOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (m_IsOn && m_Group && !m_Group->allowSwitchOff) return;
  SetIsOn(!m_IsOn);
}

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : m_Toggles) t->m_Group = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : m_Toggles)
    if (t->m_IsOn) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Walks a copy, since a handler may call SetGroup and change m_Toggles during the loop.
  for (Toggle* t : std::vector<Toggle*>(m_Toggles)) t->Set(false, notify);
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
  for (Toggle* t : std::vector<Toggle*>(m_Toggles))
    if (t != &toggle) t->Set(false, notify);
}

}  // namespace engine
