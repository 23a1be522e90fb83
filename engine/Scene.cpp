#include "engine/Scene.h"

#include <cstdlib>
#include <utility>

#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Focus.h"
#include "engine/Renderer.h"
#include "engine/Style.h"

namespace engine {

Scene::Scene()
    : m_Root(new GameObject(*this, nullptr, "")),
      m_Events(std::make_unique<EventSystem>(*this)),
      m_Focus(std::make_unique<FocusManager>(*this)) {
  const char* check = std::getenv("SUDOKU_CHECK_LAYOUT");
  m_CheckLayout = check != nullptr && check[0] == '1';
}

Scene::~Scene() {
  m_Root->DestroyNow();
  m_Root.reset();
  m_Scheduler.StopAll();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  return (parent ? *parent : *m_Root).AddChild(std::move(name));
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject& parent, std::string name) {
  CloneMap map;
  std::vector<Component*> copies;
  // Build the copy inactive so that no hook runs before every link is redirected.
  std::function<GameObject&(const GameObject&, GameObject&)> copyTree =
      [&](const GameObject& from, GameObject& under) -> GameObject& {
    GameObject& to = under.AddChild(from.Name());
    to.m_Active = from.m_Active;
    Changed();
    to.m_Rect = from.m_Rect;
    map.m_Objects[&from] = &to;
    for (const auto& c : from.m_Components) {
      std::unique_ptr<Component> clone = c->Clone();
      if (!clone) {
        base::LogError("Instantiate: a component of '" + from.Path() + "' cannot be copied");
        continue;
      }
      clone->m_Object = &to;
      map.m_Components[c.get()] = clone.get();
      copies.push_back(clone.get());
      to.m_Components.push_back(std::move(clone));
      to.Added(copies.back());
    }
    for (const auto& child : from.m_Children)
      if (!child->m_Destroyed) copyTree(*child, to);
    return to;
  };
  GameObject& copy = copyTree(original, parent);
  copy.m_Active = false;
  Changed();
  if (!name.empty()) copy.m_Name = std::move(name);
  for (Component* c : copies) c->Relink(map);
  if (original.m_Active) copy.SetActive(true);
  return copy;
}

std::vector<Component*> Scene::Collect(bool (*want)(const Component&)) {
  std::vector<Component*> out;
  m_Root->Walk(
      [&](GameObject& o) {
        for (auto& c : o.m_Components)
          if (c->m_Enabled && c->m_Awoken && want(*c)) out.push_back(c.get());
        return true;
      },
      false);
  return out;
}

double Scene::NextFrameIn() const {
  if (!m_BeforeNextFrame.empty()) return 0;
  return std::max(0.0, std::min(m_FrameRequest, m_Scheduler.NextWakeIn()));
}

const std::vector<Component*>& Scene::Started() {
  if (m_StartedVersion != m_Version) {
    m_Started = Collect([](const Component& c) { return c.m_Started; });
    m_StartedVersion = m_Version;
  }
  return m_Started;
}

void Scene::Tick(float dt, std::span<const InputEvent> events) {
  // The first frame is out: what waited for it runs before this frame's Start and input.
  while (m_Frames == 1 && !m_AfterFirstFrame.empty())
    for (auto& task : std::exchange(m_AfterFirstFrame, {})) task();
  m_InFrame = true;
  m_FrameRequest = std::numeric_limits<double>::infinity();
  m_Dt = dt;
  m_Time += dt;
  ++m_Frames;
  m_Scheduler.BeginFrame();
  for (auto& task : std::exchange(m_BeforeNextFrame, {})) task();

  // Start where due; components made by a Start get theirs in the same pass, before any Update.
  // An unchanged tree has nothing new to start.
  for (int pass = 0; pass < 16 && m_NoStartsVersion != m_Version; ++pass) {
    auto due = Collect([](const Component& c) { return !c.m_Started; });
    if (due.empty()) {
      m_NoStartsVersion = m_Version;
      break;
    }
    for (Component* c : due)
      if (!c->m_Started && c->IsActiveAndEnabled()) {
        c->m_Started = true;
        Changed();
        c->Start();
      }
  }

  if (!events.empty()) {
    Layout();
    m_Events->Dispatch(events);
  }

  // A component's live flag is its activity (OnEnable delivered, OnDisable not yet): no walk up
  // the tree per component. The list is copied, as hooks may change the tree meanwhile.
  std::vector<Component*> update = Started();
  for (Component* c : update)
    if (c->m_Live) c->Update(dt);

  m_Scheduler.Tick(dt);

  if (m_StartedVersion != m_Version) update = Started();
  for (Component* c : update)
    if (c->m_Live) c->LateUpdate(dt);

  m_InFrame = false;
  RunDeferred();
  m_Focus->Refresh();  // after what the frame changed, destroyed objects included
}

void Scene::QueueDestroy(GameObject& object) {
  if (object.m_Parent == nullptr) return;  // the root lives as long as the scene
  if (m_InFrame) {
    if (object.ActiveInHierarchy()) object.Deactivate();
    object.DestroyHooks();
    m_PendingDestroy.push_back(&object);
    return;
  }
  object.DestroyNow();
  auto& list = object.m_Parent->m_Children;
  std::erase_if(list, [&](const auto& c) { return c.get() == &object; });
}

void Scene::AfterFirstFrame(std::function<void()> task) {
  if (m_Frames > 1)
    task();
  else
    m_AfterFirstFrame.push_back(std::move(task));
}

void Scene::RunDeferred() {
  if (m_PendingDestroy.empty()) return;
  // Free from the top, so that a destroyed subtree goes with its topmost destroyed object.
  m_PendingDestroy.clear();
  FreeDestroyed(*m_Root);
}

GameObject* Scene::Find(std::string_view path) const {
  return m_Root->Find(path);
}

std::vector<GameObject*> Scene::FindAllNamed(std::string_view name, bool includeInactive) const {
  std::vector<GameObject*> out;
  m_Root->Walk(
      [&](GameObject& o) {
        if (&o != m_Root.get() && o.m_Name == name) out.push_back(&o);
        return true;
      },
      includeInactive);
  return out;
}

void Scene::FreeDestroyed(GameObject& object) {
  std::erase_if(object.m_Children, [](const auto& c) { return c->m_Destroyed; });
  for (auto& c : object.m_Children) FreeDestroyed(*c);
}

void Scene::Layout() {
  LayoutInputs now{m_Screen.Width(), m_Screen.Height(), m_Screen.SafeArea(),
                   Style::GetInstance().TextScale()};
  if (now != m_LaidOutFor) {
    m_LaidOutFor = now;
    m_Root->MarkArrange();
  }
  // Unmarked, this visits the root's children only (to fit the canvases among them).
  m_LayingOut = true;
  m_Root->m_LayoutRect = {0, 0, static_cast<float>(m_Screen.Width()),
                          static_cast<float>(m_Screen.Height())};
  m_Root->m_ToScreen = {};
  Relayout(*m_Root);
  m_LayingOut = false;
  if (m_CheckLayout) CheckLayout();
}

// Down the marked paths only: a marked object's children are placed again, subtrees and all;
// elsewhere the last layout stands. Hidden subtrees keep their marks until they show.
void Scene::Relayout(GameObject& o) {
  if (o.m_ArrangeDirty) {
    PlaceChildren(o);
    return;
  }
  o.m_LayoutPath = false;
  for (auto& childPtr : o.m_Children) {
    GameObject& child = *childPtr;
    if (!child.m_Active || child.m_Destroyed) continue;
    // A canvas is fitted again anyway (its scaler's settings may have changed): when that
    // moves it, everything under it is placed again.
    if (Canvas* canvas = child.m_Canvas; canvas && canvas->Enabled()) {
      Rect rect;
      Transform2D toScreen;
      canvas->Fit(m_Screen, rect, toScreen);
      if (rect != child.m_LayoutRect || toScreen != child.m_ToScreen) {
        child.m_LayoutRect = rect;
        child.m_ToScreen = toScreen;
        PlaceChildren(child);
        continue;
      }
    }
    if (child.m_LayoutPath) Relayout(child);
  }
}

void Scene::CheckLayout() {
  struct Placed {
    GameObject* object;
    Rect rect;
    Transform2D toScreen;
  };
  std::vector<Placed> placed;
  m_Root->Walk(
      [&](GameObject& o) {
        placed.push_back({&o, o.m_LayoutRect, o.m_ToScreen});
        return true;
      },
      false);
  m_LayingOut = true;
  PlaceChildren(*m_Root);
  m_LayingOut = false;
  for (const Placed& p : placed) {
    const GameObject& o = *p.object;
    if (p.rect == o.m_LayoutRect && p.toScreen == o.m_ToScreen) continue;
    base::LogError("layout: '" + o.Path() + "' was left at " + std::to_string(p.rect.x) + "," +
                   std::to_string(p.rect.y) + " " + std::to_string(p.rect.w) + "x" +
                   std::to_string(p.rect.h) + "; a whole layout puts it at " +
                   std::to_string(o.m_LayoutRect.x) + "," + std::to_string(o.m_LayoutRect.y) + " " +
                   std::to_string(o.m_LayoutRect.w) + "x" + std::to_string(o.m_LayoutRect.h));
    std::abort();
  }
}

void Scene::PlaceChildren(GameObject& o) {
  o.m_ArrangeDirty = o.m_LayoutPath = false;
  for (auto& c : o.m_Components)
    if (c->m_Enabled) c->ArrangeChildren();
  for (auto& childPtr : o.m_Children) {
    GameObject& child = *childPtr;
    // A hidden subtree is placed when it shows (showing it marks its parent).
    if (child.m_Destroyed || !child.m_Active) continue;
    if (Canvas* canvas = child.m_Canvas; canvas && canvas->Enabled()) {
      canvas->Fit(m_Screen, child.m_LayoutRect, child.m_ToScreen);
    } else {
      child.m_LayoutRect = child.m_Rect.Resolve(o.m_LayoutRect);
      const Rect& r = child.m_LayoutRect;
      const Vec3& s = child.m_Rect.localScale;
      Vec2 pivot{r.x + r.w * child.m_Rect.pivot.x, r.y + r.h * child.m_Rect.pivot.y};
      Transform2D local{{s.x, s.y}, {pivot.x * (1 - s.x), pivot.y * (1 - s.y)}};
      child.m_ToScreen = o.m_ToScreen.Then(local);
    }
    PlaceChildren(child);
  }
}

void Scene::Render() {
  Layout();
  if (m_Renderer == nullptr) return;
  m_Renderer->BeginFrame();
  Draw(*m_Root, 1.0f);
  m_Focus->Render(*m_Renderer);
  m_Renderer->EndFrame();
}

void Scene::Draw(GameObject& o, float alpha) {
  float groupAlpha = 1;
  if (o.m_HasGroup)
    for (auto& c : o.m_Components)
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled()) groupAlpha *= g->alpha;
  if (groupAlpha <= 0.0f) return;
  // A translucent group is composed as one picture: everything below draws at full alpha into
  // it (as far as this group is concerned).
  bool layered = groupAlpha < 1.0f;
  if (layered) m_Renderer->BeginGroup(groupAlpha);
  float outerBase = m_Renderer->BaseScale();
  if (Canvas* canvas = o.m_Canvas; canvas && canvas->Enabled())
    m_Renderer->SetBaseScale(canvas->ScaleFactor());
  m_Renderer->SetTransform(o.m_ToScreen);
  for (auto& c : o.m_Components)
    if (c->m_Enabled && c->m_Awoken) c->Render(*m_Renderer, alpha);
  for (auto& child : o.m_Children)
    if (child->m_Active && !child->m_Destroyed) Draw(*child, alpha);
  m_Renderer->SetBaseScale(outerBase);
  if (layered) m_Renderer->EndGroup();
}

}  // namespace engine
