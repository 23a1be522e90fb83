#pragma once
// The scene: owns the object tree (under an unnamed root), the routine scheduler and the
// frame's clock values. A frame is Tick(dt, events) then Render(); tests call both directly.
// Frame thread only.

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scheduler.h"
#include "engine/ScreenMetrics.h"

namespace engine {

class Renderer;
class EventSystem;
class FocusManager;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& Root() { return *m_Root; }
  // A new active object under `parent` (the root when null).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies `original` and its subtree with their components under `parent`; the copy is a new,
  // independent tree, named `name` (the original's name when empty). Awake runs on the copy's
  // components when it is active in the hierarchy.
  GameObject& Instantiate(const GameObject& original, GameObject& parent, std::string name = {});

  // One frame: Start where due, input, Update, routines, LateUpdate, then deferred destruction.
  void Tick(float dt, std::span<const InputEvent> events = {});
  // Lays out the tree and draws it with the renderer (only lays out when none is set).
  void Render();
  // Places what changed since the last layout: objects whose rect transform was taken to be
  // changed, shown, hidden, added, removed or moved among their siblings, with their
  // parent's children; everything on a new screen size, safe area or text scale.
  void Layout();
  // Lays out everything again after each layout and reports (logged, then aborting) any
  // rectangle that the marks left different; for test runs (SUDOKU_CHECK_LAYOUT=1 sets it).
  void SetCheckLayout(bool check) { m_CheckLayout = check; }

  void SetRenderer(Renderer* renderer) { m_Renderer = renderer; }
  Renderer* GetRenderer() const { return m_Renderer; }
  // The screen the scene is laid out on (its size in pixels, safe area, platform).
  ScreenMetrics& Screen() { return m_Screen; }
  const ScreenMetrics& Screen() const { return m_Screen; }
  void SetScreenSize(int width, int height) { m_Screen.SetSize(width, height); }

  Scheduler& Routines() { return m_Scheduler; }
  EventSystem& Events() { return *m_Events; }
  FocusManager& Focus() { return *m_Focus; }
  float DeltaTime() const { return m_Dt; }  // duration of the current frame
  double Time() const { return m_Time; }    // game time summed over the frames
  std::uint64_t FrameCount() const { return m_Frames; }

  // Something that changes with time but not every frame (a clock showing seconds) asks for
  // the frame in which it next changes, in seconds from now; asked again every frame. An idle
  // loop sleeps until the soonest of these and the routines' waits (NextFrameIn).
  void RequestFrameIn(double seconds) { m_FrameRequest = std::min(m_FrameRequest, seconds); }
  double NextFrameIn() const;

  // Frames per second the loop aims at (the App's clock follows it before every frame).
  void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }
  int TargetFrameRate() const { return m_TargetFrameRate; }

  // The local date and time the program sees: a fixed start (--now) moved on by game time, or
  // the wall clock when none is set.
  void SetStartTime(std::optional<std::time_t> start) { m_StartTime = start; }
  std::time_t Now() const {
    return m_StartTime ? *m_StartTime + static_cast<std::time_t>(m_Time) : std::time(nullptr);
  }

  // Searches skip destroyed objects; inactive ones only when asked.
  GameObject* Find(std::string_view path) const;  // from below the root: "Canvas/Main/Title"
  std::vector<GameObject*> FindAllNamed(std::string_view name, bool includeInactive = false) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return m_Root->GetComponentInChildren<T>(includeInactive);
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    return m_Root->GetComponentsInChildren<T>(includeInactive);
  }

  // Destroys every object now (their components' OnDisable and OnDestroy run) but frees
  // nothing: for a process that exits next.
  void DestroyAll() { m_Root->DestroyNow(); }

  // Runs `task` at the start of the second frame, before its Start pass and input: work the
  // first frame does not show waits until that frame is out (at once from the second frame on).
  void AfterFirstFrame(std::function<void()> task);
  // Runs `task` at the start of the next frame, before its Start pass and input: work that
  // replaces objects (a press rebuilding the screen it is on) waits until the frame that
  // pressed is over, and what it builds starts and is laid out before it is drawn.
  void BeforeNextFrame(std::function<void()> task) { m_BeforeNextFrame.push_back(std::move(task)); }

  // The tree changed: an object or component came or went, was shown, hidden, enabled,
  // disabled, moved among its siblings or started. The per-frame lists are made again.
  void Changed() { ++m_Version; }
  std::uint64_t TreeVersion() const { return m_Version; }
  // Counts the layout marks made so far (something was moved, shown, hidden, added ...).
  std::uint64_t LayoutMarks() const { return m_LayoutMarks; }

 private:
  friend class GameObject;
  void QueueDestroy(GameObject& object);
  void RunDeferred();
  void FreeDestroyed(GameObject& object);
  void PlaceChildren(GameObject& object);
  void Relayout(GameObject& object);
  void CheckLayout();
  void Draw(GameObject& object, float alpha);
  std::vector<Component*> Collect(bool (*want)(const Component&));
  // The started components in tree order, kept while the tree does not change.
  const std::vector<Component*>& Started();

  Scheduler m_Scheduler;
  std::unique_ptr<GameObject> m_Root;
  std::unique_ptr<EventSystem> m_Events;
  std::unique_ptr<FocusManager> m_Focus;
  std::vector<GameObject*> m_PendingDestroy;
  std::vector<std::function<void()>> m_AfterFirstFrame;
  std::vector<std::function<void()>> m_BeforeNextFrame;
  Renderer* m_Renderer = nullptr;
  ScreenMetrics m_Screen;
  float m_Dt = 0;
  double m_Time = 0;
  std::uint64_t m_Frames = 0;
  bool m_InFrame = false;
  int m_TargetFrameRate = 60;
  double m_FrameRequest = std::numeric_limits<double>::infinity();
  std::uint64_t m_Version = 1;
  std::uint64_t m_StartedVersion = 0;   // m_Version when m_Started was collected
  std::uint64_t m_NoStartsVersion = 0;  // m_Version at which nothing was left to start
  std::vector<Component*> m_Started;
  std::optional<std::time_t> m_StartTime;
  // What layout reads from outside the tree, as of the last layout.
  struct LayoutInputs {
    int width = 0, height = 0;
    Rect safe;
    float textScale = 0;
    friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
  };
  LayoutInputs m_LaidOutFor;
  bool m_LayingOut = false;
  std::uint64_t m_LayoutMarks = 0;
  bool m_CheckLayout = false;
};

}  // namespace engine
