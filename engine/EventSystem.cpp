/*
 * Delivers input events to components one at a time, laying the scene out after each so that the
 * next is tested against current rectangles. A pointer press walks the tree for the topmost
 * target, climbs to the nearest object with a handler and is stored by pointer id; the release
 * takes that entry back and decides whether it was a click. Hit and CollectTargets must keep the
 * same visiting order and the same cut-offs, or single and batch queries would disagree.
 */
#include "engine/EventSystem.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Focus.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {

bool HasHandler(const GameObject& o) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component& c = o.ComponentAt(i);
    if (c.Enabled() && c.HandlesPointer()) return true;
  }
  return false;
}

// Topmost raycast target under `p` inside `o`'s subtree: later children are drawn over
// earlier ones, and children over their parent.
GameObject* Hit(GameObject& o, Vec2 p) {
  if (!o.ActiveSelf() || o.Destroyed()) return nullptr;
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (const Component& c = o.ComponentAt(i); c.Enabled() && c.PassesRaycasts()) return nullptr;
  // The decrement sits in the condition because the index is unsigned: it ends after child 0
  // without wrapping. Children are tried before the object's own rectangle is looked at, so one
  // that sticks out of its parent can still be hit.
  for (std::size_t i = o.ChildCount(); i-- > 0;)
    if (GameObject* hit = Hit(o.Child(i), p)) return hit;
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component& c = o.ComponentAt(i);
    if (c.Enabled() && c.IsRaycastTarget() && o.ScreenRect().Contains(p)) return &o;
  }
  return nullptr;
}

// Every raycast target inside `o`'s subtree with its rectangle, in the order Hit tries them:
// the first that contains a point is the one Hit finds there.
void CollectTargets(GameObject& o, std::vector<std::pair<GameObject*, Rect>>& out) {
  if (!o.ActiveSelf() || o.Destroyed()) return;
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (const Component& c = o.ComponentAt(i); c.Enabled() && c.PassesRaycasts()) return;
  for (std::size_t i = o.ChildCount(); i-- > 0;) CollectTargets(o.Child(i), out);
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component& c = o.ComponentAt(i);
    if (c.Enabled() && c.IsRaycastTarget()) {
      out.emplace_back(&o, o.ScreenRect());
      // One entry is enough however many targets the object carries, since they share its
      // rectangle.
      return;
    }
  }
}

// Strict: an object is not its own ancestor.
bool IsAncestor(const GameObject& ancestor, const GameObject& of) {
  for (const GameObject* o = of.Parent(); o != nullptr; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

PointerEventData MakeData(const GameObject& target, const InputEvent& e) {
  PointerEventData d;
  d.screenPosition = e.position;
  // The position goes back through the target's own screen map, so handlers get it in layout
  // units.
  d.position = target.ToScreen().Inverse(e.position);
  d.pointerId = e.pointerId;
  d.secondary = e.secondary;
  return d;
}

// The component count is read again on each pass, so a handler may add components. A handler may
// also destroy the object, which ends the loop before another component is touched.
template <typename F>
void ForEachHandler(GameObject& o, F&& call) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (c.IsActiveAndEnabled() && c.HandlesPointer()) call(c);
    if (o.Destroyed()) return;
  }
}

}  // namespace

GameObject* EventSystem::RaycastTarget(Vec2 screenPoint) {
  return Hit(m_Scene.Root(), screenPoint);
}

GameObject* EventSystem::HandlerAt(Vec2 screenPoint) {
  for (GameObject* o = RaycastTarget(screenPoint); o != nullptr; o = o->Parent())
    if (HasHandler(*o)) return o;
  return nullptr;
}

// The result lines up with the input: entry i answers point i, and is null where no handler was
// found.
std::vector<GameObject*> EventSystem::HandlersAt(std::span<const Vec2> screenPoints) {
  std::vector<std::pair<GameObject*, Rect>> targets;
  CollectTargets(m_Scene.Root(), targets);
  std::vector<GameObject*> out;
  out.reserve(screenPoints.size());
  for (Vec2 p : screenPoints) {
    GameObject* o = nullptr;
    for (const auto& [target, rect] : targets)
      if (rect.Contains(p)) {
        o = target;
        break;
      }
    while (o != nullptr && !HasHandler(*o)) o = o->Parent();
    out.push_back(o);
  }
  return out;
}

// Several pointers may hold the same object, so the whole map is searched. A later release of such
// a pointer finds no entry and is ignored.
void EventSystem::Forget(const GameObject& object) {
  std::erase_if(m_Pressed, [&](const auto& entry) { return entry.second.object == &object; });
}

// The event data is built once, before the handlers run, so all three steps report the same point
// even if the press moves or shrinks the object. m_Pressed is left alone, so a real pointer held
// down at the time keeps its press.
void EventSystem::Click(GameObject& object) {
  InputEvent e = InputEvent::Down(object.ScreenRect().Center());
  PointerEventData d = MakeData(object, e);
  ForEachHandler(object, [&](Component& c) { c.OnPointerDown(d); });
  if (object.Destroyed()) return;
  ForEachHandler(object, [&](Component& c) { c.OnPointerUp(d); });
  if (object.Destroyed()) return;
  ForEachHandler(object, [&](Component& c) { c.OnPointerClick(d); });
}

void EventSystem::Dispatch(std::span<const InputEvent> events) {
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        PointerDown(e);
        break;
      case InputEvent::Type::PointerUp:
        PointerUp(e);
        break;
      case InputEvent::Type::PointerMove:
        break;
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp:
      case InputEvent::Type::Text: {
        if (m_Scene.Focus().HandleKey(e)) break;
        // Receivers are gathered before the first call because a handler may change the tree
        // during the walk. Each is checked again just before its turn, so one switched off by an
        // earlier handler gets no key.
        std::vector<Component*> receivers;
        m_Scene.Root().Walk(
            [&](GameObject& o) {
              for (std::size_t i = 0; i < o.ComponentCount(); ++i)
                if (o.ComponentAt(i).Enabled()) receivers.push_back(&o.ComponentAt(i));
              return true;
            },
            false);
        for (Component* c : receivers)
          if (c->IsActiveAndEnabled()) c->OnKey(e);
        break;
      }
    }
    m_Scene.Layout();  // handlers may have moved things; the next event sees the new layout
  }
}

void EventSystem::PointerDown(const InputEvent& e) {
  m_Scene.Focus().PointerPressed();
  GameObject* target = HandlerAt(e.position);
  // A press on nothing is stored too, with a null object, and replaces whatever this pointer id
  // held before.
  m_Pressed[e.pointerId] = {target, target ? target->ScreenRect() : Rect{}};
  if (target == nullptr) return;
  PointerEventData d = MakeData(*target, e);
  ForEachHandler(*target, [&](Component& c) { c.OnPointerDown(d); });
}

void EventSystem::PointerUp(const InputEvent& e) {
  auto it = m_Pressed.find(e.pointerId);
  if (it == m_Pressed.end()) return;
  Press press = it->second;
  // The entry is copied and removed before handlers run, since they may change m_Pressed through
  // Forget.
  m_Pressed.erase(it);
  GameObject* pressed = press.object;
  if (pressed == nullptr) return;
  // Where the release lands before the press feedback (a button shrinking while held) is undone.
  GameObject* over = HandlerAt(e.position);
  PointerEventData d = MakeData(*pressed, e);
  ForEachHandler(*pressed, [&](Component& c) { c.OnPointerUp(d); });
  if (pressed->Destroyed()) return;
  // A click is a release over the pressed object, or inside the rectangle it had when pressed
  // with nothing else there to take it.
  bool onIt = over == pressed;
  // Say a button spanning 0 to 100 shrinks to 10 to 90 while held and is released at 5. The stored
  // rectangle still contains the point, so it clicks if nothing or only a containing object is hit
  // there; a sibling or a handler inside the button would prevent it.
  if (!onIt && press.rect.Contains(e.position))
    onIt = over == nullptr || IsAncestor(*over, *pressed);
  if (onIt) ForEachHandler(*pressed, [&](Component& c) { c.OnPointerClick(d); });
}

}  // namespace engine
