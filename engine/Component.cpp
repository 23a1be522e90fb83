/*
 * Ties a component's enabled flag and routines to its owning object and the scene that object
 * lives in.
 */
#include "engine/Component.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Component::Component() : object_(detail::constructingOwner) {}

// The lifecycle flags are not copied and start false, so a copy of an awake component still counts
// as not yet awoken.
Component::Component(const Component& other) : object_(nullptr), enabled_(other.enabled_) {}

RectTransform& Component::Transform() const {
  return object_->Transform();
}
Scene& Component::GetScene() const {
  return object_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_ != nullptr && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ != nullptr) {
    object_->GetScene().Changed();
    object_->MarkArrange();
    if (object_->canvas_ == this) object_->MarkPlacement();  // it places its object
  }
  // The new flag is already stored; hooks wait until the object is active and Awake has run.
  if (object_ == nullptr || !object_->ActiveInHierarchy() || !awoken_) return;
  if (enabled && !live_) {
    // Set before the hook, so that a SetEnabled(false) inside OnEnable sees a live component and
    // delivers OnDisable.
    live_ = true;
    OnEnable();
  } else if (!enabled && live_) {
    live_ = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  return GetScene().Routines().Start(std::move(routine), this);
}
void Component::StopRoutine(RoutineId id) {
  GetScene().Routines().Stop(id);
}
void Component::StopAllRoutines() {
  GetScene().Routines().StopOwnedBy(this);
}

}  // namespace engine
