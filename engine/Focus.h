#pragma once
// Keyboard focus: which control the keys act on, and the ring that shows it.
//
// Every button and toggle that a tap could reach now (shown, interactable, and on top at its
// centre, so nothing under an open dialog) can take the focus, and so can objects carrying a
// Focusable (a board the arrows move about on). Tab and Shift+Tab go through them in the
// order the screen shows them (rows from the top, each from the left); the arrows go to the
// nearest one that way; Return and Space press the focused one as a tap would; Escape presses
// a shown control marked `cancel`. The ring (drawn over everything after the scene) appears
// with the first Tab, arrow or Return, which only shows where the focus is, and goes with the
// next pointer press; until it is up, Space is left to the screen's own keys and Return
// presses a shown `isDefault` control if there is one.
//
// When the focused control can no longer be reached (a dialog opened over it, its screen went)
// the focus goes back to an earlier one that can be reached again, else to the nearest one
// while the control is still shown, else to the first `preferred` one, else to the first.
// Frame thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class Renderer;
class Scene;

// How an object takes part in the focus order.
class Focusable : public Component {
 public:
  Focusable() = default;

  bool focusable = true;   // false: a button or toggle the focus skips (its container has it)
  bool preferred = false;  // where the focus goes when it has nowhere else to be
  // The object's own components take arrows, Return and Space while it has the focus (a board
  // moving its selection); the focus only says where the keys are.
  bool passesKeys = false;
  bool cancel = false;  // Escape presses it while it can be reached
  // Return presses it while it can be reached and the ring is not up (a dialog's answer).
  bool isDefault = false;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneAs<Focusable>(); }
};

class FocusManager {
 public:
  // The ring: `gap` outside the control's edge, `thickness` thick, in the control's layout
  // units, following its corner radius.
  static constexpr float kRingGap = 6;
  static constexpr float kRingThickness = 4;

  explicit FocusManager(Scene& scene) : m_Scene(scene) {}

  // The object that has the keyboard focus, or null.
  GameObject* Focused() const { return m_Focused; }
  bool RingShown() const { return m_RingShown && m_Focused != nullptr; }
  // Gives `object` the focus (null: none) and shows the ring or not.
  void SetFocus(GameObject* object, bool showRing);
  void SetRingColor(Color color) { m_RingColor = color; }

  // Whether a tap could reach `object` now, so that it can take the focus.
  bool CanFocus(GameObject& object);
  // Everything that can take the focus now, in focus order.
  std::vector<GameObject*> Candidates();

  // A key press; true when the focus used it (the components then do not see it).
  bool HandleKey(const InputEvent& e);
  // A pointer press hides the ring.
  void PointerPressed() { m_RingShown = false; }
  // After each frame's updates: moves the focus on when its control can no longer be reached.
  void Refresh();
  // Draws the ring over the scene (after everything else).
  void Render(Renderer& renderer);
  // Drops the focus of a destroyed object.
  void Forget(const GameObject& object);

 private:
  GameObject* Fallback(std::vector<GameObject*>& candidates);
  GameObject* Nearest(const std::vector<GameObject*>& candidates, Rect from, int dx, int dy);
  void Activate(GameObject& object);

  Scene& m_Scene;
  GameObject* m_Focused = nullptr;
  Rect m_LastRect;  // the focused object's screen rectangle when last seen reachable
  bool m_RingShown = false;
  bool m_Reachable = false;  // as of the last Refresh
  bool m_Orphaned = false;   // the focused object was destroyed: the next Refresh finds another
  // The focus went where it had nowhere else to be and no key has moved it since: while the
  // screen still changes (a dialog sliding in, its rows built) it follows the first choice.
  bool m_Provisional = false;
  std::uint64_t m_SeenTree = 0, m_SeenMarks = 0;
  std::vector<GameObject*> m_Earlier;  // controls the focus left without being moved by a key
  Color m_RingColor = Color::FromBytes(14, 99, 199);
};

}  // namespace engine
