#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Focus.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, GameObject* parent, std::string name)
    : scene_(&scene), parent_(parent), name_(std::move(name)) {}

GameObject::~GameObject() {
  children_.clear();
  // Later components may link to earlier ones: destroy in reverse order of addition.
  while (!components_.empty()) components_.pop_back();
}

std::string GameObject::Path() const {
  if (parent_ == nullptr) return {};
  std::string above = parent_->Path();
  return above.empty() ? name_ : above + "/" + name_;
}

int GameObject::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto& list = parent_->children_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) return;
  auto& list = parent_->children_;
  int from = SiblingIndex();
  if (from < 0) return;
  index = std::min(index, list.size() - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  scene_->Changed();
  parent_->MarkArrange();
}

void GameObject::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size() - 1);
}

GameObject& GameObject::AddChild(std::string name) {
  scene_->Changed();
  MarkArrange();
  children_.push_back(std::unique_ptr<GameObject>(new GameObject(*scene_, this, std::move(name))));
  return *children_.back();
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active || destroyed_) return;
  bool parentActive = parent_ == nullptr || parent_->ActiveInHierarchy();
  active_ = active;
  scene_->Changed();
  MarkPlacement();
  if (!parentActive) return;
  if (active)
    Activate();
  else
    Deactivate();
}

void GameObject::Added(Component* c) {
  scene_->Changed();
  MarkArrange();
  if (canvas_ == nullptr) canvas_ = dynamic_cast<Canvas*>(c);
  if (canvas_ == c) MarkPlacement();  // a canvas places its object itself
  if (dynamic_cast<CanvasGroup*>(c) != nullptr) hasGroup_ = true;
  if (c->ArrangesDescendants()) arrangesBelow_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  Added(c);
  if (!ActiveInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && !c->live_ && !destroyed_) {
    c->live_ = true;
    c->OnEnable();
  }
}

void GameObject::Activate() {
  // Hooks may add components or children: walk by index and re-check activity.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!ActiveInHierarchy()) return;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->live_ && ActiveInHierarchy()) {
      c->live_ = true;
      c->OnEnable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_ && !children_[i]->destroyed_) children_[i]->Activate();
}

void GameObject::Deactivate() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->Deactivate();
}

void GameObject::Destroy() {
  if (destroyed_) return;
  scene_->QueueDestroy(*this);
}

void GameObject::DestroyNow() {
  if (ActiveInHierarchy()) Deactivate();
  DestroyHooks();
}

void GameObject::DestroyHooks() {
  if (!destroyed_ && parent_ != nullptr) parent_->MarkArrange();
  destroyed_ = true;
  scene_->Changed();
  scene_->Events().Forget(*this);
  scene_->Focus().Forget(*this);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    scene_->Routines().StopOwnedBy(c);
    if (c->awoken_) c->OnDestroy();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyHooks();
}

void GameObject::MarkArrange() {
  if (scene_->layingOut_) return;  // what a layout pass writes, it places in that pass
  ++scene_->layoutMarks_;
  for (GameObject* marked = this; marked != nullptr; marked = marked->parent_) {
    if (marked != this && !marked->arrangesBelow_) continue;
    marked->arrangeDirty_ = true;
    for (GameObject* o = marked; o != nullptr && !o->layoutPath_; o = o->parent_)
      o->layoutPath_ = true;
  }
}

void GameObject::MarkPlacement() {
  (parent_ != nullptr ? parent_ : this)->MarkArrange();
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_)
      if (!child->destroyed_ && child->name_ == part) {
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
        if (o.name_ == name) out.push_back(&o);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine
