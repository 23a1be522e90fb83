/*
 * Forwards lookups to the owning object, runs routines on the scene's scheduler under the
 * component's own address, and turns enabling or disabling into layout marks first and hooks
 * second.
 */
#include "engine/Component.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Component::Component() : m_Object(detail::constructingOwner) {}

// The awoken, started and live flags are not copied, so a copy begins with no hooks delivered.
Component::Component(const Component& other) : m_Object(nullptr), m_Enabled(other.m_Enabled) {}

RectTransform& Component::Transform() const {
  return m_Object->Transform();
}
Scene& Component::GetScene() const {
  return m_Object->GetScene();
}

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && m_Object != nullptr && m_Object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  if (m_Object != nullptr) {
    m_Object->GetScene().Changed();
    m_Object->MarkArrange();
    if (m_Object->m_Canvas == this) m_Object->MarkPlacement();  // it places its object
  }
  if (m_Object == nullptr || !m_Object->ActiveInHierarchy() || !m_Awoken) return;
  // m_Live changes before the hook runs, so a SetEnabled call made inside the hook sees the new
  // state.
  if (enabled && !m_Live) {
    m_Live = true;
    OnEnable();
  } else if (!enabled && m_Live) {
    m_Live = false;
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
