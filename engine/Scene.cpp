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
    : root_(new GameObject(*this, nullptr, "")),
      events_(std::make_unique<EventSystem>(*this)),
      focus_(std::make_unique<FocusManager>(*this)) {
  const char* check = std::getenv("SUDOKU_CHECK_LAYOUT");
  checkLayout_ = check != nullptr && check[0] == '1';
}

Scene::~Scene() {
  root_->DestroyNow();
  root_.reset();
  scheduler_.StopAll();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  return (parent ? *parent : *root_).AddChild(std::move(name));
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject& parent, std::string name) {
  CloneMap map;
  std::vector<Component*> copies;
  // Build the copy inactive so that no hook runs before every link is redirected.
  std::function<GameObject&(const GameObject&, GameObject&)> copyTree =
      [&](const GameObject& from, GameObject& under) -> GameObject& {
    GameObject& to = under.AddChild(from.Name());
    to.active_ = from.active_;
    Changed();
    to.rect_ = from.rect_;
    map.objects_[&from] = &to;
    for (const auto& c : from.components_) {
      std::unique_ptr<Component> clone = c->Clone();
      if (!clone) {
        base::LogError("Instantiate: a component of '" + from.Path() + "' cannot be copied");
        continue;
      }
      clone->object_ = &to;
      map.components_[c.get()] = clone.get();
      copies.push_back(clone.get());
      to.components_.push_back(std::move(clone));
      to.Added(copies.back());
    }
    for (const auto& child : from.children_)
      if (!child->destroyed_) copyTree(*child, to);
    return to;
  };
  GameObject& copy = copyTree(original, parent);
  copy.active_ = false;
  Changed();
  if (!name.empty()) copy.name_ = std::move(name);
  for (Component* c : copies) c->Relink(map);
  if (original.active_) copy.SetActive(true);
  return copy;
}

std::vector<Component*> Scene::Collect(bool (*want)(const Component&)) {
  std::vector<Component*> out;
  root_->Walk(
      [&](GameObject& o) {
        for (auto& c : o.components_)
          if (c->enabled_ && c->awoken_ && want(*c)) out.push_back(c.get());
        return true;
      },
      false);
  return out;
}

double Scene::NextFrameIn() const {
  return std::max(0.0, std::min(frameRequest_, scheduler_.NextWakeIn()));
}

const std::vector<Component*>& Scene::Started() {
  if (startedVersion_ != version_) {
    started_ = Collect([](const Component& c) { return c.started_; });
    startedVersion_ = version_;
  }
  return started_;
}

void Scene::Tick(float dt, std::span<const InputEvent> events) {
  // The first frame is out: what waited for it runs before this frame's Start and input.
  while (frames_ == 1 && !afterFirstFrame_.empty())
    for (auto& task : std::exchange(afterFirstFrame_, {})) task();
  inFrame_ = true;
  frameRequest_ = std::numeric_limits<double>::infinity();
  dt_ = dt;
  time_ += dt;
  ++frames_;
  scheduler_.BeginFrame();

  // Start where due; components made by a Start get theirs in the same pass, before any Update.
  // An unchanged tree has nothing new to start.
  for (int pass = 0; pass < 16 && noStartsVersion_ != version_; ++pass) {
    auto due = Collect([](const Component& c) { return !c.started_; });
    if (due.empty()) {
      noStartsVersion_ = version_;
      break;
    }
    for (Component* c : due)
      if (!c->started_ && c->IsActiveAndEnabled()) {
        c->started_ = true;
        Changed();
        c->Start();
      }
  }

  if (!events.empty()) {
    Layout();
    events_->Dispatch(events);
  }

  // A component's live flag is its activity (OnEnable delivered, OnDisable not yet): no walk up
  // the tree per component. The list is copied, as hooks may change the tree meanwhile.
  std::vector<Component*> update = Started();
  for (Component* c : update)
    if (c->live_) c->Update(dt);

  scheduler_.Tick(dt);

  if (startedVersion_ != version_) update = Started();
  for (Component* c : update)
    if (c->live_) c->LateUpdate(dt);

  inFrame_ = false;
  RunDeferred();
  focus_->Refresh();  // after what the frame changed, destroyed objects included
}

void Scene::QueueDestroy(GameObject& object) {
  if (object.parent_ == nullptr) return;  // the root lives as long as the scene
  if (inFrame_) {
    if (object.ActiveInHierarchy()) object.Deactivate();
    object.DestroyHooks();
    pendingDestroy_.push_back(&object);
    return;
  }
  object.DestroyNow();
  auto& list = object.parent_->children_;
  std::erase_if(list, [&](const auto& c) { return c.get() == &object; });
}

void Scene::AfterFirstFrame(std::function<void()> task) {
  if (frames_ > 1)
    task();
  else
    afterFirstFrame_.push_back(std::move(task));
}

void Scene::RunDeferred() {
  if (pendingDestroy_.empty()) return;
  // Free from the top, so that a destroyed subtree goes with its topmost destroyed object.
  pendingDestroy_.clear();
  FreeDestroyed(*root_);
}

GameObject* Scene::Find(std::string_view path) const {
  return root_->Find(path);
}

std::vector<GameObject*> Scene::FindAllNamed(std::string_view name, bool includeInactive) const {
  std::vector<GameObject*> out;
  root_->Walk(
      [&](GameObject& o) {
        if (&o != root_.get() && o.name_ == name) out.push_back(&o);
        return true;
      },
      includeInactive);
  return out;
}

void Scene::FreeDestroyed(GameObject& object) {
  std::erase_if(object.children_, [](const auto& c) { return c->destroyed_; });
  for (auto& c : object.children_) FreeDestroyed(*c);
}

void Scene::Layout() {
  LayoutInputs now{screen_.Width(), screen_.Height(), screen_.SafeArea(),
                   Style::GetInstance().TextScale()};
  if (now != laidOutFor_) {
    laidOutFor_ = now;
    root_->MarkArrange();
  }
  // Unmarked, this visits the root's children only (to fit the canvases among them).
  layingOut_ = true;
  root_->layoutRect_ = {0, 0, static_cast<float>(screen_.Width()),
                        static_cast<float>(screen_.Height())};
  root_->toScreen_ = {};
  Relayout(*root_);
  layingOut_ = false;
  if (checkLayout_) CheckLayout();
}

// Down the marked paths only: a marked object's children are placed again, subtrees and all;
// elsewhere the last layout stands. Hidden subtrees keep their marks until they show.
void Scene::Relayout(GameObject& o) {
  if (o.arrangeDirty_) {
    PlaceChildren(o);
    return;
  }
  o.layoutPath_ = false;
  for (auto& childPtr : o.children_) {
    GameObject& child = *childPtr;
    if (!child.active_ || child.destroyed_) continue;
    // A canvas is fitted again anyway (its scaler's settings may have changed): when that
    // moves it, everything under it is placed again.
    if (Canvas* canvas = child.canvas_; canvas && canvas->Enabled()) {
      Rect rect;
      Transform2D toScreen;
      canvas->Fit(screen_, rect, toScreen);
      if (rect != child.layoutRect_ || toScreen != child.toScreen_) {
        child.layoutRect_ = rect;
        child.toScreen_ = toScreen;
        PlaceChildren(child);
        continue;
      }
    }
    if (child.layoutPath_) Relayout(child);
  }
}

void Scene::CheckLayout() {
  struct Placed {
    GameObject* object;
    Rect rect;
    Transform2D toScreen;
  };
  std::vector<Placed> placed;
  root_->Walk(
      [&](GameObject& o) {
        placed.push_back({&o, o.layoutRect_, o.toScreen_});
        return true;
      },
      false);
  layingOut_ = true;
  PlaceChildren(*root_);
  layingOut_ = false;
  for (const Placed& p : placed) {
    const GameObject& o = *p.object;
    if (p.rect == o.layoutRect_ && p.toScreen == o.toScreen_) continue;
    base::LogError("layout: '" + o.Path() + "' was left at " + std::to_string(p.rect.x) + "," +
                   std::to_string(p.rect.y) + " " + std::to_string(p.rect.w) + "x" +
                   std::to_string(p.rect.h) + "; a whole layout puts it at " +
                   std::to_string(o.layoutRect_.x) + "," + std::to_string(o.layoutRect_.y) + " " +
                   std::to_string(o.layoutRect_.w) + "x" + std::to_string(o.layoutRect_.h));
    std::abort();
  }
}

void Scene::PlaceChildren(GameObject& o) {
  o.arrangeDirty_ = o.layoutPath_ = false;
  for (auto& c : o.components_)
    if (c->enabled_) c->ArrangeChildren();
  for (auto& childPtr : o.children_) {
    GameObject& child = *childPtr;
    // A hidden subtree is placed when it shows (showing it marks its parent).
    if (child.destroyed_ || !child.active_) continue;
    if (Canvas* canvas = child.canvas_; canvas && canvas->Enabled()) {
      canvas->Fit(screen_, child.layoutRect_, child.toScreen_);
    } else {
      child.layoutRect_ = child.rect_.Resolve(o.layoutRect_);
      const Rect& r = child.layoutRect_;
      const Vec3& s = child.rect_.localScale;
      Vec2 pivot{r.x + r.w * child.rect_.pivot.x, r.y + r.h * child.rect_.pivot.y};
      Transform2D local{{s.x, s.y}, {pivot.x * (1 - s.x), pivot.y * (1 - s.y)}};
      child.toScreen_ = o.toScreen_.Then(local);
    }
    PlaceChildren(child);
  }
}

void Scene::Render() {
  Layout();
  if (renderer_ == nullptr) return;
  renderer_->BeginFrame();
  Draw(*root_, 1.0f);
  focus_->Render(*renderer_);
  renderer_->EndFrame();
}

void Scene::Draw(GameObject& o, float alpha) {
  float groupAlpha = 1;
  if (o.hasGroup_)
    for (auto& c : o.components_)
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled()) groupAlpha *= g->alpha;
  if (groupAlpha <= 0.0f) return;
  // A translucent group is composed as one picture: everything below draws at full alpha into
  // it (as far as this group is concerned).
  bool layered = groupAlpha < 1.0f;
  if (layered) renderer_->BeginGroup(groupAlpha);
  float outerBase = renderer_->BaseScale();
  if (Canvas* canvas = o.canvas_; canvas && canvas->Enabled())
    renderer_->SetBaseScale(canvas->ScaleFactor());
  renderer_->SetTransform(o.toScreen_);
  for (auto& c : o.components_)
    if (c->enabled_ && c->awoken_) c->Render(*renderer_, alpha);
  for (auto& child : o.children_)
    if (child->active_ && !child->destroyed_) Draw(*child, alpha);
  renderer_->SetBaseScale(outerBase);
  if (layered) renderer_->EndGroup();
}

}  // namespace engine
