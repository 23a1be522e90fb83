/*
 * Keeps a toggle's on/off value, the object that shows it and its place in a group in step.
 * Clicks, setters and the group change the value through Set, which updates the graphic, has the
 * group turn the others off, and only then calls the handlers. Toggle and group hold plain
 * pointers to each other, so each destructor clears the other's.
 */
#include "engine/Toggle.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Component(other),
      interactable(other.interactable),
      graphic(other.graphic),
      isOn_(other.isOn_),
      group_(nullptr) {
  // The group link is re-made in Relink, so the copy registers with the right group.
  pendingGroup_ = other.group_;
}

Toggle::~Toggle() {
  SetGroup(nullptr);
}

void Toggle::Relink(const CloneMap& map) {
  map.Remap(graphic);
  SetGroup(map.Map(pendingGroup_));
  pendingGroup_ = nullptr;
}

void Toggle::Awake() {
  ShowGraphic();
}

bool Toggle::IsInteractable() const {
  return interactable && CanvasGroup::GroupsAllowInteraction(Object());
}

// A toggle that joins while on turns the others off, and their handlers are told.
void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) std::erase(group_->toggles_, this);
  group_ = group;
  if (group_) {
    group_->toggles_.push_back(this);
    if (isOn_) group_->TurnedOn(*this, true);
  }
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) {
    ShowGraphic();
    return;
  }
  isOn_ = on;
  ShowGraphic();
  if (on && group_) group_->TurnedOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn_) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Loops over a copy: a handler may call SetGroup and change toggles_, which would invalidate its
  // iterators.
  for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, notify);
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t != &toggle) t->Set(false, notify);
}

}  // namespace engine
