#pragma once
// A named node of the scene tree: owns its children and its components, carries a rect
// transform, and is active or not. Frame thread only.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class Canvas;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  std::string Path() const;  // names from below the scene root, joined by '/'

  Scene& GetScene() const { return *m_Scene; }
  GameObject* Parent() const { return m_Parent; }
  std::size_t ChildCount() const { return m_Children.size(); }
  GameObject& Child(std::size_t i) const { return *m_Children[i]; }
  int SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);  // later siblings are drawn over earlier ones
  void SetAsLastSibling();

  // A new, active, empty child at the end of the children.
  GameObject& AddChild(std::string name);

  // Marks this object and its subtree for destruction at the end of the frame (at once when
  // no frame is running). From then on it is inactive and no longer found.
  void Destroy();
  bool Destroyed() const { return m_Destroyed; }

  bool ActiveSelf() const { return m_Active; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Taking the rect transform to change it marks the object for the next layout.
  RectTransform& Transform() {
    MarkPlacement();
    return m_Rect;
  }
  const RectTransform& Transform() const { return m_Rect; }
  // Something this object's layout components read (a slider's value, say) changed: its
  // children are placed again at the next layout.
  void NeedsLayout() { MarkArrange(); }
  // Result of the last layout: the rectangle in layout space and the map to screen pixels.
  const engine::Rect& LayoutRect() const { return m_LayoutRect; }
  const Transform2D& ToScreen() const { return m_ToScreen; }
  engine::Rect ScreenRect() const { return m_ToScreen.Apply(m_LayoutRect); }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // self first, then depth first
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;  // self first, then ancestors
  std::size_t ComponentCount() const { return m_Components.size(); }
  bool HasCanvasGroup() const { return m_HasGroup; }  // some component is a CanvasGroup
  Component& ComponentAt(std::size_t i) const { return *m_Components[i]; }

  // The descendant at a relative path "a/b/c", or null.
  GameObject* Find(std::string_view path) const;
  // Every descendant (self included) with this name, depth first.
  std::vector<GameObject*> FindAllNamed(std::string_view name, bool includeInactive = true) const;

  // Visits self and descendants depth first; `visit` returns false to skip an object's subtree.
  template <typename F>
  void Walk(F&& visit, bool includeInactive = true);

 private:
  friend class Scene;
  friend class Component;
  GameObject(Scene& scene, GameObject* parent, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void Added(Component* component);  // a component joined m_Components: note what it is
  void Activate();                   // hierarchy became active: Awake/OnEnable where due
  void Deactivate();                 // hierarchy became inactive: OnDisable where due
  void DestroyNow();                 // OnDisable/OnDestroy over the subtree; the caller frees it
  void DestroyHooks();
  // Layout marks: what the next Scene::Layout must place again, and the way down to it.
  void MarkArrange();    // this object's children
  void MarkPlacement();  // this object (its parent places its children again)

  Scene* m_Scene;
  GameObject* m_Parent;
  std::string m_Name;
  bool m_Active = true;
  bool m_Destroyed = false;
  RectTransform m_Rect;
  engine::Rect m_LayoutRect;
  Transform2D m_ToScreen;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::vector<std::unique_ptr<GameObject>> m_Children;
  // Noted when components are added, so that layout and drawing need no search per object.
  Canvas* m_Canvas = nullptr;    // the first canvas
  bool m_HasGroup = false;       // some component is a CanvasGroup
  bool m_ArrangesBelow = false;  // some component arranges descendants beyond the children
  bool m_ArrangeDirty = true;    // the children are to be placed again
  bool m_LayoutPath = true;      // this object or one below it is marked
};

// Maps the objects and components of a template to their copies (Component::Relink).
class CloneMap {
 public:
  template <typename T>
  T* Map(T* original) const {
    if (original == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, std::remove_cv_t<T>>) {
      auto it = m_Objects.find(original);
      return it == m_Objects.end() ? original : static_cast<T*>(it->second);
    } else {
      auto it = m_Components.find(original);
      return it == m_Components.end() ? original : dynamic_cast<T*>(it->second);
    }
  }
  template <typename T>
  void Remap(T*& link) const {
    link = Map(link);
  }

 private:
  friend class Scene;
  std::unordered_map<const GameObject*, GameObject*> m_Objects;
  std::unordered_map<const Component*, Component*> m_Components;
};

namespace detail {
// The object an AddComponent call is constructing a component for; set only for the duration
// of that call, so a component's constructor already knows its object.
inline thread_local GameObject* constructingOwner = nullptr;

// Makes T while `owner` is the object under construction; the outer one is back afterwards,
// also when T's constructor throws.
template <typename T, typename... Args>
std::unique_ptr<T> MakeFor(GameObject* owner, Args&&... args) {
  struct Restore {
    GameObject* outer;
    ~Restore() { constructingOwner = outer; }
  } restore{std::exchange(constructingOwner, owner)};
  return std::make_unique<T>(std::forward<Args>(args)...);
}
}  // namespace detail

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  std::unique_ptr<T> component = detail::MakeFor<T>(this, std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

// Makes a component that belongs to no object, even when asked for from inside another
// component's creation (a service's stand-in, say); that creation then goes on for its object.
template <typename T, typename... Args>
std::unique_ptr<T> MakeUnowned(Args&&... args) {
  return detail::MakeFor<T>(nullptr, std::forward<Args>(args)...);
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : m_Components)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_Components)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (m_Destroyed || (!includeInactive && !m_Active)) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : m_Children)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  const_cast<GameObject*>(this)->Walk(
      [&out](GameObject& o) {
        for (auto* t : o.GetComponents<T>()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->m_Parent)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <typename F>
void GameObject::Walk(F&& visit, bool includeInactive) {
  if (m_Destroyed || (!includeInactive && !m_Active)) return;
  if (!visit(*this)) return;
  for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->Walk(visit, includeInactive);
}

template <typename T>
T* Component::GetComponent() const {
  return m_Object->GetComponent<T>();
}

}  // namespace engine
