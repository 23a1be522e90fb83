#pragma once
// The base of everything attached to a GameObject. A component is owned by its object and
// created with `object.AddComponent<T>(args...)`; its object is known from the constructor on.
//
// Hooks, all on the frame thread:
//   Awake      once, when the component is added to an object active in the hierarchy, or when
//              its object first becomes active;
//   OnEnable   each time it becomes active and enabled (right after Awake the first time);
//   Start      once, before the first Update, at the start of the first frame in which it is
//              active and enabled;
//   Update     every frame while active and enabled, with the frame's duration;
//   LateUpdate every frame after all Updates, routines and animations;
//   OnDisable  each time it stops being active and enabled (also before destruction);
//   OnDestroy  once, when its object is destroyed (only if Awake ran).
// Routines started with StartRoutine end when the component is destroyed.
//
// Copying a template (Scene::Instantiate) copies components through Clone; links to objects
// and components inside the template are redirected to the copy in Relink.

#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

namespace engine {

class GameObject;
class Scene;
class Renderer;
struct RectTransform;
class CloneMap;
struct PointerEventData;

class Component {
 public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *m_Object; }  // the owning object
  RectTransform& Transform() const;                 // the owning object's rect transform
  Scene& GetScene() const;                          // the scene the object lives in

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;  // first component of type T on the same object

  // Runs `routine` on the scene's scheduler; it ends when this component is destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Pointer input. A raycast target (an image, say) stops the pointer at its object's
  // rectangle; the events then go to the nearest object, from there upwards, that has a
  // component handling them (a button, say), to every such component on it.
  virtual bool IsRaycastTarget() const { return false; }
  virtual bool HandlesPointer() const { return false; }
  // Pointer input passes through the whole subtree (a group that does not block raycasts).
  virtual bool PassesRaycasts() const { return false; }

 protected:
  Component();
  // Copies the component's settings for Clone; the copy belongs to no object yet.
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void LateUpdate(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Layout: called after this object's rectangle is known, before its children are placed.
  virtual void ArrangeChildren() {}
  // Whether ArrangeChildren places objects below the children too, from what it finds there:
  // any change below then arranges this object again.
  virtual bool ArrangesDescendants() const { return false; }
  // Drawing, in tree order (children over parents). `alpha` multiplies the drawing's own
  // alpha; the scene composes translucent groups itself and passes 1.
  virtual void Render(Renderer& /*renderer*/, float /*alpha*/) {}
  // Pointer events (see IsRaycastTarget): press, release, and a release over the pressed object.
  virtual void OnPointerDown(const PointerEventData& /*e*/) {}
  virtual void OnPointerUp(const PointerEventData& /*e*/) {}
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
  // Key input: every active component receives key events before Update.
  virtual void OnKey(const InputEvent& /*e*/) {}
  // An animation event of the Animator on the same object (the end of a clip, by its label).
  virtual void OnAnimationEvent(const std::string& /*label*/) {}

  // A new, unattached copy, or null when the component cannot be copied (the template's copy
  // then lacks it and the scene logs it). Implement as `return CloneAs<MyType>();`.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  virtual void Relink(const CloneMap& /*map*/) {}
  template <typename T>
  std::unique_ptr<Component> CloneAs() const {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend class EventSystem;
  friend class Animator;

  GameObject* m_Object = nullptr;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_Live = false;  // OnEnable delivered, OnDisable not yet
};

// Where a pointer event happened, for the components that receive it.
struct PointerEventData {
  Vec2 position;        // layout (reference) coordinates of the canvas
  Vec2 screenPosition;  // screen pixels
  int pointerId = 0;
  bool secondary = false;  // the mouse's right button
};

}  // namespace engine
