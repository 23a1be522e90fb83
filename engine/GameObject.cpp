/*
 * Keeps the scene tree in order and runs component hooks as objects gain components, switch on or
 * off, or are destroyed. Attach, Activate and Deactivate share two flags per component, m_Awoken
 * and m_Live, so that a hook which changes the tree does not get a component woken or enabled
 * twice. Changes to the tree also mark the layout, through MarkArrange.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Focus.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, GameObject* parent, std::string name)
    : m_Scene(&scene), m_Parent(parent), m_Name(std::move(name)) {}

GameObject::~GameObject() {
  m_Children.clear();
  // Later components may link to earlier ones: destroy in reverse order of addition.
  while (!m_Components.empty()) m_Components.pop_back();
}

std::string GameObject::Path() const {
  if (m_Parent == nullptr) return {};
  std::string above = m_Parent->Path();
  return above.empty() ? m_Name : above + "/" + m_Name;
}

int GameObject::SiblingIndex() const {
  if (m_Parent == nullptr) return 0;
  auto& list = m_Parent->m_Children;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (m_Parent == nullptr) return;
  auto& list = m_Parent->m_Children;
  int from = SiblingIndex();
  if (from < 0) return;
  // The index is the position after the removal, so moving right needs no correction: in [A, B,
  // C], moving A to 2 leaves [B, C] and then inserts at the end. Larger values are clamped to that
  // end.
  index = std::min(index, list.size() - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  m_Scene->Changed();
  m_Parent->MarkArrange();
}

void GameObject::SetAsLastSibling() {
  if (m_Parent != nullptr) SetSiblingIndex(m_Parent->m_Children.size() - 1);
}

GameObject& GameObject::AddChild(std::string name) {
  m_Scene->Changed();
  MarkArrange();
  m_Children.push_back(
      std::unique_ptr<GameObject>(new GameObject(*m_Scene, this, std::move(name))));
  return *m_Children.back();
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->m_Parent)
    if (!o->m_Active || o->m_Destroyed) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (m_Active == active || m_Destroyed) return;
  bool parentActive = m_Parent == nullptr || m_Parent->ActiveInHierarchy();
  m_Active = active;
  m_Scene->Changed();
  MarkPlacement();
  // Under an inactive parent only the flag changes; the hooks run when an ancestor's Activate
  // comes down to this object.
  if (!parentActive) return;
  if (active)
    Activate();
  else
    Deactivate();
}

void GameObject::Added(Component* c) {
  m_Scene->Changed();
  MarkArrange();
  if (m_Canvas == nullptr) m_Canvas = dynamic_cast<Canvas*>(c);
  if (m_Canvas == c) MarkPlacement();  // a canvas places its object itself
  if (dynamic_cast<CanvasGroup*>(c) != nullptr) m_HasGroup = true;
  if (c->ArrangesDescendants()) m_ArrangesBelow = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->m_Object = this;
  m_Components.push_back(std::move(component));
  Added(c);
  if (!ActiveInHierarchy()) return;
  c->m_Awoken = true;
  c->Awake();
  // Awake may have disabled the component, destroyed the object or already enabled the component
  // through Activate, so these are checked afterwards.
  if (c->m_Enabled && !c->m_Live && !m_Destroyed) {
    c->m_Live = true;
    c->OnEnable();
  }
}

void GameObject::Activate() {
  // Hooks may add components or children: walk by index and re-check activity.
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    Component* c = m_Components[i].get();
    if (!ActiveInHierarchy()) return;
    if (!c->m_Awoken) {
      // Set before the call, so that an Awake which leads back into Activate is not run again.
      c->m_Awoken = true;
      c->Awake();
    }
    if (c->m_Enabled && !c->m_Live && ActiveInHierarchy()) {
      c->m_Live = true;
      c->OnEnable();
    }
  }
  for (std::size_t i = 0; i < m_Children.size(); ++i)
    if (m_Children[i]->m_Active && !m_Children[i]->m_Destroyed) m_Children[i]->Activate();
}

void GameObject::Deactivate() {
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    Component* c = m_Components[i].get();
    if (c->m_Live) {
      c->m_Live = false;
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < m_Children.size(); ++i)
    if (m_Children[i]->m_Active) m_Children[i]->Deactivate();
}

void GameObject::Destroy() {
  if (m_Destroyed) return;
  m_Scene->QueueDestroy(*this);
}

void GameObject::DestroyNow() {
  // If still active, the whole subtree gets OnDisable before any of it gets OnDestroy.
  if (ActiveInHierarchy()) Deactivate();
  DestroyHooks();
}

void GameObject::DestroyHooks() {
  if (!m_Destroyed && m_Parent != nullptr) m_Parent->MarkArrange();
  m_Destroyed = true;
  m_Scene->Changed();
  m_Scene->Events().Forget(*this);
  m_Scene->Focus().Forget(*this);
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    Component* c = m_Components[i].get();
    m_Scene->Routines().StopOwnedBy(c);
    // A component that never awoke gets no OnDestroy either.
    if (c->m_Awoken) c->OnDestroy();
  }
  for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->DestroyHooks();
}

// Marks this object and each ancestor whose components arrange deeper descendants, then flags the
// way from each up to the root. For A > B > C where only A has m_ArrangesBelow, C and A become
// dirty while B just joins the path.
void GameObject::MarkArrange() {
  if (m_Scene->m_LayingOut) return;  // what a layout pass writes, it places in that pass
  ++m_Scene->m_LayoutMarks;
  for (GameObject* marked = this; marked != nullptr; marked = marked->m_Parent) {
    if (marked != this && !marked->m_ArrangesBelow) continue;
    marked->m_ArrangeDirty = true;
    // Stopping at the first flagged object relies on its ancestors being flagged too; AddChild
    // marks the parent before adding a child, whose flag starts true.
    for (GameObject* o = marked; o != nullptr && !o->m_LayoutPath; o = o->m_Parent)
      o->m_LayoutPath = true;
  }
}

void GameObject::MarkPlacement() {
  (m_Parent != nullptr ? m_Parent : this)->MarkArrange();
}

// An empty path returns this object. Each step takes the first child of that name not yet
// destroyed, active or not, and never backtracks: with two children "a", only the first is
// searched for "a/b".
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& child : at->m_Children)
      if (!child->m_Destroyed && child->m_Name == part) {
        next = child.get();
        break;
      }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::vector<GameObject*> GameObject::FindAllNamed(std::string_view name,
                                                  bool includeInactive) const {
  std::vector<GameObject*> out;
  const_cast<GameObject*>(this)->Walk(
      [&](GameObject& o) {
        if (o.m_Name == name) out.push_back(&o);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine
