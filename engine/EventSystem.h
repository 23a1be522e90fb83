#pragma once
// Routes input to the scene's components: pointer events to the topmost raycast target under
// the pointer (groups that let input through are skipped) and on to its handlers; key events
// to the focus first (Tab, arrows, Return...) and, unless it used them, to every active
// component. Remembers what each pointer pressed, for clicks. Frame thread.

#include <map>
#include <span>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class GameObject;

class EventSystem {
 public:
  explicit EventSystem(Scene& scene) : m_Scene(scene) {}

  void Dispatch(std::span<const InputEvent> events);

  // The raycast target on top at a screen point, or null.
  GameObject* RaycastTarget(Vec2 screenPoint);
  // The object that would receive pointer events at a screen point, or null.
  GameObject* HandlerAt(Vec2 screenPoint);
  // HandlerAt of each point, with one walk of the tree for all of them.
  std::vector<GameObject*> HandlersAt(std::span<const Vec2> screenPoints);
  // Presses and releases `object` at its centre as a tap would (its handlers' down, up and
  // click), whatever is on top there: a key acting on the focused control.
  void Click(GameObject& object);
  // Drops the press of a destroyed object.
  void Forget(const GameObject& object);

 private:
  void PointerDown(const InputEvent& e);
  void PointerUp(const InputEvent& e);

  Scene& m_Scene;
  struct Press {
    GameObject* object = nullptr;  // the handler object that got the press
    Rect rect;                     // its screen rectangle then
  };
  std::map<int, Press> m_Pressed;  // by pointer id
};

}  // namespace engine
