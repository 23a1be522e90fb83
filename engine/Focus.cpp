/*
 * Decides which control the keyboard acts on, by asking the event system what a tap at each
 * control's centre would reach. HandleKey builds the list of reachable controls in reading order,
 * then moves the focus, presses a control or hands the key back to the components. Refresh repairs
 * the focus between keys: it returns to an earlier control, a neighbour or a fallback when the
 * present one is lost. Both rest on Candidates, which brings the layout up to date first, and
 * Render only draws what they left behind.
 */
#include "engine/Focus.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Style.h"
#include "engine/Toggle.h"

namespace engine {

namespace {

// Upper limit of m_Earlier; beyond it the oldest entry is dropped.
constexpr std::size_t kEarlierKept = 8;

// A disabled Focusable counts as none at all, so its flags have no effect.
Focusable* FocusOf(const GameObject& o) {
  auto* f = o.GetComponent<Focusable>();
  return f && f->Enabled() ? f : nullptr;
}

bool PassesKeys(const GameObject& o) {
  Focusable* f = FocusOf(o);
  return f && f->passesKeys;
}

// An object counts as inside itself, which CanFocus needs when the control is its own handler.
bool Inside(const GameObject& ancestor, const GameObject& o) {
  for (const GameObject* p = &o; p != nullptr; p = p->Parent())
    if (p == &ancestor) return true;
  return false;
}

// A group that hides its subtree or lets the pointer through it: nothing below takes a tap.
bool ClosedGroup(const GameObject& o) {
  if (!o.HasCanvasGroup()) return false;
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (auto* g = dynamic_cast<const CanvasGroup*>(&o.ComponentAt(i));
        g && g->Enabled() && (g->alpha <= 0 || !g->blocksRaycasts))
      return true;
  return false;
}

// Rows from the top, each from the left: an object starts a new row when its top is below the
// middle of the shorter of it and the row's first object.
void ReadingOrder(std::vector<GameObject*>& objects) {
  std::vector<std::pair<GameObject*, Rect>> items;
  items.reserve(objects.size());
  for (GameObject* o : objects) items.emplace_back(o, o->ScreenRect());
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
  objects.clear();
  for (std::size_t begin = 0; begin < items.size();) {
    const Rect first = items[begin].second;
    std::size_t end = begin + 1;
    // With a first object at y 100 and height 40, one of height 40 at y 115 is above the limit of
    // 120 and joins the row; one of height 20 there has a limit of 110 and starts a new row.
    while (end < items.size() &&
           items[end].second.y < first.y + std::min(first.h, items[end].second.h) / 2)
      ++end;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(begin),
                     items.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
    for (std::size_t i = begin; i < end; ++i) objects.push_back(items[i].first);
    begin = end;
  }
}

// The gap between [a0, a1] and [b0, b1], 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) {
  // For [0, 10] and [15, 20] the differences are 5 and -20, so the gap is 5.
  return std::max({0.0f, b0 - a1, a0 - b1});
}

// Caps Lock and Num Lock are not in the mask, so they don't stop the focus keys from working.
bool NoModifiers(const InputEvent& e, bool shiftAllowed = false) {
  int others = KMOD_CTRL | KMOD_ALT | KMOD_GUI | (shiftAllowed ? 0 : KMOD_SHIFT);
  return (e.modifiers & others) == 0;
}

}  // namespace

void FocusManager::SetFocus(GameObject* object, bool showRing) {
  m_Focused = object;
  m_Orphaned = false;
  m_Provisional = false;
  m_RingShown = showRing;
  // Taken as reachable without a test; the next Refresh checks it.
  m_Reachable = object != nullptr;
  if (object) m_LastRect = object->ScreenRect();
}

bool FocusManager::CanFocus(GameObject& o) {
  if (o.Destroyed() || !o.ActiveInHierarchy()) return false;
  Focusable* f = FocusOf(o);
  // This veto comes before the button and toggle tests, so it holds for them too. Likewise an
  // enabled button or toggle that is not interactable rules the object out even if it carries a
  // Focusable.
  if (f && !f->focusable) return false;
  bool control = f != nullptr;
  if (auto* b = o.GetComponent<Button>(); b && b->Enabled()) {
    if (!b->IsInteractable()) return false;
    control = true;
  }
  if (auto* t = o.GetComponent<Toggle>(); t && t->Enabled()) {
    if (!t->IsInteractable()) return false;
    control = true;
  }
  if (!control || !ShownOnScreen(m_Scene, o)) return false;
  GameObject* top = m_Scene.Events().HandlerAt(o.ScreenRect().Center());
  // A handler nested in the control may be on top at its centre and still count. Anything outside
  // it, such as a dialog's panel, means that a tap would not reach it.
  return top != nullptr && Inside(o, *top);
}

std::vector<GameObject*> FocusManager::Candidates() {
  m_Scene.Layout();
  std::vector<GameObject*> found;
  m_Scene.Root().Walk(
      [&](GameObject& o) {
        if (ClosedGroup(o)) return false;
        if (o.Parent() == nullptr) return true;
        bool maybe = FocusOf(o) != nullptr || o.GetComponent<Button>() != nullptr ||
                     o.GetComponent<Toggle>() != nullptr;
        // CanFocus searches the tree for a hit, so the component lookups above spare most plain
        // objects that cost.
        if (maybe && CanFocus(o)) {
          found.push_back(&o);
          return !PassesKeys(o);  // what is inside such a stop is its own business
        }
        return true;
      },
      false);
  ReadingOrder(found);
  return found;
}

// Expects candidates in focus order: the first preferred one wins, and null comes back only for an
// empty list.
GameObject* FocusManager::Fallback(std::vector<GameObject*>& candidates) {
  for (GameObject* o : candidates)
    if (Focusable* f = FocusOf(*o); f && f->preferred) return o;
  return candidates.empty() ? nullptr : candidates.front();
}

// A direction of 0, 0 compares plain distances between centres; Refresh uses that to find a
// neighbour. On a tie the earlier candidate stays.
GameObject* FocusManager::Nearest(const std::vector<GameObject*>& candidates, Rect from, int dx,
                                  int dy) {
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  const Vec2 c = from.Center();
  for (GameObject* o : candidates) {
    if (o == m_Focused) continue;
    Rect r = o->ScreenRect();
    Vec2 d = r.Center() - c;
    float score;
    if (dx == 0 && dy == 0) {
      score = std::hypot(d.x, d.y);
    } else {
      // Ahead of the focused one that way; then the closest, with those beside it on the other
      // axis (a row or column it overlaps) well before those off to one side.
      float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
      // The centre must lie at least one pixel ahead, which leaves out controls level with the
      // focused one.
      if (along < 1) continue;
      float edge = dx > 0   ? r.x - from.Right()
                   : dx < 0 ? from.x - r.Right()
                   : dy > 0 ? r.y - from.Bottom()
                            : from.y - r.Bottom();
      float side = dx != 0 ? Gap(from.y, from.Bottom(), r.y, r.Bottom())
                           : Gap(from.x, from.Right(), r.x, r.Right());
      float offset = dx != 0 ? std::fabs(d.y) : std::fabs(d.x);
      // Going right from x 0 to 100, y 0 to 40: a control of that height in the same row at x 300
      // scores 200. One 100 wide at x 120, y 110 to 150, scores 20 + 3 * 70 + 1.1 = 231.1, so the
      // farther one in the row wins. Overlapping edges count as 0, not as a bonus.
      score = std::max(0.0f, edge) + 3 * side + 0.01f * offset;
    }
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  return best;
}

void FocusManager::Activate(GameObject& o) {
  // A stop that passes keys is not clicked, as its own components act on them.
  if (!PassesKeys(o)) m_Scene.Events().Click(o);
}

bool FocusManager::HandleKey(const InputEvent& e) {
  if (e.type != InputEvent::Type::KeyDown) return false;
  const std::string& key = e.key;
  const bool tab = key == "Tab" && NoModifiers(e, true);
  int dx = 0, dy = 0;
  if (NoModifiers(e)) {
    if (key == "Left") dx = -1;
    if (key == "Right") dx = 1;
    if (key == "Up") dy = -1;
    if (key == "Down") dy = 1;
  }
  const bool arrow = dx != 0 || dy != 0;
  const bool enter = NoModifiers(e) && (key == "Return" || key == "Keypad Enter");
  const bool press = enter || (key == "Space" && NoModifiers(e));
  const bool escape = key == "Escape" && NoModifiers(e);
  // Other keys leave here, before the tree is walked for candidates.
  if (!tab && !arrow && !press && !escape) return false;

  std::vector<GameObject*> candidates = Candidates();
  if (escape) {
    // Needs neither a ring nor a focused control; the first match in reading order is pressed.
    for (GameObject* o : candidates)
      if (Focusable* f = FocusOf(*o); f && f->cancel) {
        Activate(*o);
        return true;
      }
    return false;
  }
  // A focused control that is out of reach counts as no current one for this key, though m_Focused
  // still holds it.
  GameObject* current =
      m_Focused && std::find(candidates.begin(), candidates.end(), m_Focused) != candidates.end()
          ? m_Focused
          : nullptr;
  if (candidates.empty()) return false;
  if (tab) {
    GameObject* next;
    if (current == nullptr) {
      next = (e.modifiers & KMOD_SHIFT) ? candidates.back() : Fallback(candidates);
    } else {
      auto at = std::find(candidates.begin(), candidates.end(), current) - candidates.begin();
      auto n = static_cast<std::ptrdiff_t>(candidates.size());
      // Adding n keeps the remainder from going negative: with 4 stops, Shift+Tab from 0 gives (0
      // + 4 - 1) % 4 = 3, and Tab from 3 gives 0.
      at = (e.modifiers & KMOD_SHIFT) ? (at + n - 1) % n : (at + 1) % n;
      next = candidates[static_cast<std::size_t>(at)];
    }
    SetFocus(next, true);
    return true;
  }
  // Space keeps what the screen's own keys do with it until the ring is up; Return answers.
  if (!m_RingShown && press && !enter) return false;
  // The default control is asked before the focused one, but only while the ring is hidden; once
  // it is up, Return belongs to the focused control.
  if (!m_RingShown && enter)
    for (GameObject* o : candidates)
      if (Focusable* f = FocusOf(*o); f && f->isDefault) {
        SetFocus(o, false);
        Activate(*o);
        return true;
      }
  if (current == nullptr) {
    // The first such key finds the focus a place; a stop that takes the keys gets them at once.
    GameObject* first = Fallback(candidates);
    if (PassesKeys(*first)) {
      SetFocus(first, m_RingShown);
      // Returning false sends this same key on to the components, so the first arrow already moves
      // something.
      return false;
    }
    SetFocus(first, true);
    return true;
  }
  // Tab was dealt with above, so it still leads out of a stop that keeps the other keys.
  if (PassesKeys(*current)) return false;
  if (!m_RingShown) {
    m_RingShown = true;  // shows where the keys are before they act
    m_Provisional = false;
    return true;
  }
  if (press) {
    Activate(*current);
    return true;
  }
  // With nothing that way the focus stays put, but the key is still used up.
  if (GameObject* next = Nearest(candidates, current->ScreenRect(), dx, dy)) SetFocus(next, true);
  return true;
}

void FocusManager::Refresh() {
  // Without a focus, and without one lost to destruction, nothing is chosen: the first focus comes
  // from a key or SetFocus.
  if (m_Focused == nullptr && !m_Orphaned) return;
  m_Scene.Layout();
  const bool changed = m_Scene.TreeVersion() != m_SeenTree || m_Scene.LayoutMarks() != m_SeenMarks;
  m_SeenTree = m_Scene.TreeVersion();
  m_SeenMarks = m_Scene.LayoutMarks();
  if (m_Focused && CanFocus(*m_Focused)) {
    m_Reachable = true;
    // The choice is made again only when the tree or layout changed, since building the candidates
    // each frame would be wasted on a still screen.
    if (m_Provisional && changed) {
      std::vector<GameObject*> candidates = Candidates();
      if (GameObject* first = Fallback(candidates)) m_Focused = first;
    }
    m_LastRect = m_Focused->ScreenRect();
    return;
  }
  m_Reachable = false;
  std::vector<GameObject*> candidates = Candidates();
  // The orphaned and provisional flags stay as they are too, so a later frame tries again.
  if (candidates.empty()) return;  // keeps it until something can take it
  GameObject* lost = m_Focused;
  GameObject* next = nullptr;
  for (auto it = m_Earlier.rbegin(); it != m_Earlier.rend(); ++it)
    if (std::find(candidates.begin(), candidates.end(), *it) != candidates.end()) {
      next = *it;
      // The entry found and those newer than it go. With A, B, C stored and only C out of reach, B
      // is taken and A remains; the lost control is then added behind A.
      m_Earlier.erase(std::prev(it.base()), m_Earlier.end());
      break;
    }
  bool fallback = false;
  if (next == nullptr && lost == nullptr) {
    next = Fallback(candidates);
    fallback = true;
  } else if (next == nullptr) {
    // Still in sight and on top, only no longer usable (a month button at the last month):
    // the control beside it.
    GameObject* top = ShownOnScreen(m_Scene, *lost)
                          ? m_Scene.Events().HandlerAt(lost->ScreenRect().Center())
                          : nullptr;
    // Hidden, or covered by something outside it: the place it had means little now, so the
    // fallback is used instead of a neighbour.
    fallback = top == nullptr || !Inside(*lost, *top);
    next = fallback ? Fallback(candidates) : Nearest(candidates, m_LastRect, 0, 0);
  }
  m_Provisional = fallback;
  if (lost) {
    // Removing it first keeps each control in the list once, at its latest place.
    std::erase(m_Earlier, lost);
    m_Earlier.push_back(lost);
    if (m_Earlier.size() > kEarlierKept) m_Earlier.erase(m_Earlier.begin());
  }
  m_Orphaned = false;
  m_Focused = next;
  m_Reachable = next != nullptr;
  if (next) m_LastRect = next->ScreenRect();
}

void FocusManager::Render(Renderer& renderer) {
  // RingShown is false without a focused object, so m_Focused can be dereferenced after it.
  if (!RingShown() || !m_Reachable || m_Focused->Destroyed()) return;
  GameObject& o = *m_Focused;
  // Round the corners of what the control shows: its own picture, else its button's.
  const Image* image = o.GetComponent<Image>();
  if (auto* button = o.GetComponent<Button>();
      button && button->targetGraphic && (image == nullptr || image->cornerRadius <= 0))
    image = button->targetGraphic;
  float radius = 0;
  // The ring's corners grow with its distance: a corner radius of 12 becomes 12 + 6 + 4 = 22.
  // Square corners stay square.
  if (image && image->cornerRadius > 0) radius = image->cornerRadius + kRingGap + kRingThickness;
  Rect r = o.LayoutRect();
  const float grow = kRingGap + kRingThickness;
  // Each side moves out by 10, so a 100 by 40 control gets a rectangle of 120 by 60. It is in
  // layout units and scales with the control.
  Rect ring{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
  renderer.SetTransform(o.ToScreen());
  renderer.StrokeRect(ring, kRingThickness, Style::GetInstance().Resolve(m_RingColor), radius);
}

void FocusManager::Forget(const GameObject& object) {
  std::erase(m_Earlier, &object);
  if (m_Focused == &object) {
    m_Focused = nullptr;
    m_Reachable = false;
    // Lets Refresh go on although m_Focused is null; otherwise its first test would end the search
    // for a successor.
    m_Orphaned = true;
  }
}

}  // namespace engine
