/*
 * Drives a Scene by hand, one Tick at a time, and checks what its objects and components do and in
 * which order. In the fixture's tests, Recorder writes a line for the hooks it receives into the
 * log behind g_log, and Take hands those lines over for comparison, so a missing, extra or
 * misplaced hook fails the test. The tests after them build a scene of their own and cover
 * copying, lookup, routines, the clock and the phases of one frame. Where a call stands matters:
 * outside Tick, Destroy completes at once; during a frame, only later in it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Options.h"
#include "engine/Scene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

std::vector<std::string>* g_log = nullptr;  // set by each test's fixture

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : m_Tag(std::move(tag)) { Log("ctor"); }
  ~Recorder() override { Log("dtor"); }
  int updates = 0;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update(float) override {
    ++updates;
    Log("Update");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const std::string& what) {
    if (g_log) g_log->push_back(m_Tag + "." + what);
  }
  std::string m_Tag;
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { g_log = &log; }
  // This body runs before the members are destroyed, so recorders that die with the scene find
  // g_log null and write nothing.
  ~SceneTest() override { g_log = nullptr; }
  // Empties the log as it returns it, so an expectation covers just the lines written since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  Scene scene;
};

using Lines = std::vector<std::string>;

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
  GameObject& o = scene.CreateObject("o");
  o.AddComponent<Recorder>("a");
  // AddComponent itself runs the constructor, Awake and OnEnable; Start is left for the next Tick.
  EXPECT_EQ(Take(), (Lines{"a.ctor", "a.Awake", "a.OnEnable"}));
  scene.Tick(1 / 60.f);
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update"}));
  scene.Tick(1 / 60.f);
  EXPECT_EQ(Take(), (Lines{"a.Update"}));
  // The Tick while inactive must leave no line, and Start must not come back on reactivation. The
  // two ticks therefore yield a single Update.
  o.SetActive(false);
  scene.Tick(1 / 60.f);
  o.SetActive(true);
  scene.Tick(1 / 60.f);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable", "a.Update"}));
  o.Destroy();
  // No Tick is needed here: outside a frame the destructor has run by the time Destroy returns,
  // and the reference o must not be used again.
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy", "a.dtor"}));
  EXPECT_EQ(scene.Find("o"), nullptr);
}

TEST_F(SceneTest, AnInactiveObjectWakesAndStartsOnlyOnceActive) {
  GameObject& parent = scene.CreateObject("p");
  parent.SetActive(false);
  GameObject& child = scene.CreateObject("c", &parent);
  // The child is active itself but its parent is not, so it is constructed and nothing more; Awake
  // waits for the parent's SetActive(true).
  child.AddComponent<Recorder>("c");
  scene.Tick(1 / 60.f);
  EXPECT_EQ(Take(), (Lines{"c.ctor"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
  scene.Tick(1 / 60.f);
  EXPECT_EQ(Take(), (Lines{"c.Start", "c.Update"}));
}

TEST_F(SceneTest, DestroyDuringAFrameIsDeferredAndTheObjectStopsAtOnce) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update(float) override { victim->Destroy(); }
  };
  a.AddComponent<Killer>().victim = &b;
  b.AddComponent<Recorder>("b");
  // Drops b's constructor, Awake and OnEnable lines, which leaves the frame's own lines to
  // compare.
  Take();
  scene.Tick(1 / 60.f);  // b's Start ran in the Start phase; its Update must not run
  EXPECT_EQ(Take(), (Lines{"b.Start", "b.OnDisable", "b.OnDestroy", "b.dtor"}));
}

TEST_F(SceneTest, ComponentsMadeDuringStartStartBeforeTheFirstUpdate) {
  struct Builder : Component {
    // The child and its Recorder appear while the Start phase is already running. That phase has
    // to pick up the newcomer, or its Update would come before its Start.
    void Start() override { Object().AddChild("row").AddComponent<Recorder>("row"); }
  };
  scene.CreateObject("list").AddComponent<Builder>();
  scene.Tick(1 / 60.f);
  EXPECT_EQ(Take(), (Lines{"row.ctor", "row.Awake", "row.OnEnable", "row.Start", "row.Update"}));
}

struct Manager : Component {
  static Manager* m_Instance;
  std::string objectName;
  // Reads the owner in the initialiser list, so the object must already be known while the
  // component is still being constructed, not just once AddComponent returns.
  Manager() : objectName(Object().Name()) { m_Instance = this; }
  // Clears the pointer whichever instance it names, so m_Instance is meaningful only while at most
  // one Manager exists.
  ~Manager() override { m_Instance = nullptr; }
};
Manager* Manager::m_Instance = nullptr;

TEST_F(SceneTest, ASingletonComponentKnowsItsObjectInItsConstructor) {
  GameObject& o = scene.CreateObject("Managers");
  o.AddComponent<Manager>();
  ASSERT_NE(Manager::m_Instance, nullptr);
  EXPECT_EQ(Manager::m_Instance->objectName, "Managers");
  EXPECT_EQ(scene.FindObjectOfType<Manager>(), Manager::m_Instance);
  o.Destroy();
  EXPECT_EQ(Manager::m_Instance, nullptr);
}

// Asks, while being made, for components that belong to no object; one of them refuses.
struct Unowned : Component {
  explicit Unowned(bool refuse) : owned(engine::detail::constructingOwner != nullptr) {
    if (refuse) throw std::runtime_error("refused");
  }
  bool owned;
};
struct MakesUnowned : Component {
  MakesUnowned() {
    made = engine::MakeUnowned<Unowned>(false);
    EXPECT_THROW(engine::MakeUnowned<Unowned>(true), std::runtime_error);
    // Read last on purpose: by now one unowned creation has succeeded and one has thrown, and both
    // must have put the outer owner back.
    ownerAfter = engine::detail::constructingOwner;
  }
  std::unique_ptr<Unowned> made;
  GameObject* ownerAfter = nullptr;
};

TEST_F(SceneTest, AComponentMadeUnownedDuringAnotherCreationBelongsToNoObject) {
  GameObject& o = scene.CreateObject("Maker");
  MakesUnowned& maker = o.AddComponent<MakesUnowned>();
  ASSERT_NE(maker.made, nullptr);
  EXPECT_FALSE(maker.made->owned);
  EXPECT_EQ(maker.ownerAfter, &o)
      << "the outer creation goes on for its object, after a refusal too";
  EXPECT_EQ(engine::detail::constructingOwner, nullptr);
}
}  // namespace

namespace {
struct Item : engine::Component {
  std::string label;
  GameObject* icon = nullptr;       // inside the template: follows the copy
  GameObject* container = nullptr;  // outside the template: kept
  int awakes = 0;
  void Awake() override { ++awakes; }
  std::unique_ptr<Component> Clone() const override { return CloneAs<Item>(); }
  // Both pointers take the same call. Whether one is redirected depends on its target being among
  // the copied objects, as icon's is and container's is not.
  void Relink(const engine::CloneMap& map) override {
    map.Remap(icon);
    map.Remap(container);
  }
};
}  // namespace
namespace {
TEST(SceneCopy, ACopyIsAnIndependentTreeWithLinksRedirected) {
  Scene scene;
  GameObject& list = scene.CreateObject("List");
  GameObject& templ = scene.CreateObject("Template", &list);
  // Switched off before Item is added, so the template's own Awake does not run. Its awakes stays
  // 0, and the copy's count of 1 comes from its own activation alone.
  templ.SetActive(false);
  GameObject& icon = scene.CreateObject("Icon", &templ);
  icon.Transform().localScale = {2, 2, 1};
  auto& item = templ.AddComponent<Item>();
  item.label = "template";
  item.icon = &icon;
  item.container = &list;

  GameObject& copy = scene.Instantiate(templ, list, "Item_1");
  EXPECT_FALSE(copy.ActiveSelf());  // copies keep the template's activity
  copy.SetActive(true);
  auto* copied = copy.GetComponent<Item>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &item);
  EXPECT_EQ(copied->awakes, 1);
  EXPECT_EQ(item.awakes, 0);
  EXPECT_EQ(copied->label, "template");
  EXPECT_EQ(copied->icon, copy.Find("Icon"));
  EXPECT_NE(copied->icon, &icon);
  EXPECT_EQ(copied->container, &list);
  EXPECT_EQ(copied->icon->Transform().localScale.x, 2);

  copied->label = "changed";
  copied->icon->Transform().localScale = {1, 1, 1};
  copied->icon->SetName("Renamed");
  EXPECT_EQ(item.label, "template");
  EXPECT_EQ(icon.Transform().localScale.x, 2);
  EXPECT_EQ(icon.Name(), "Icon");

  copy.Destroy();
  // With the copy gone, the template is the list's one remaining child.
  EXPECT_EQ(list.ChildCount(), 1u);
  EXPECT_EQ(templ.GetComponent<Item>(), &item);
}

TEST(SceneCopy, AComponentWithoutCloneIsLeftOutAndLogged) {
  test::LogCapture capture;
  Scene scene;
  GameObject& templ = scene.CreateObject("T");
  struct Plain : Component {};
  templ.AddComponent<Plain>();
  GameObject& copy = scene.Instantiate(templ, scene.Root());
  EXPECT_EQ(copy.ComponentCount(), 0u);
  EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(SceneFind, PathsNamesAndTypesSkipDestroyedAndOptionallyInactive) {
  Scene scene;
  GameObject& canvas = scene.CreateObject("Canvas");
  GameObject& form = scene.CreateObject("Main", &canvas);
  GameObject& button = scene.CreateObject("NewGameButton", &form);
  // Shares its name with the button but hangs directly under Canvas, so a path tells the two apart
  // while a search by name finds both.
  GameObject& hidden = scene.CreateObject("NewGameButton", &canvas);
  hidden.SetActive(false);
  button.AddComponent<Item>();
  hidden.AddComponent<Item>();

  EXPECT_EQ(scene.Find("Canvas/Main/NewGameButton"), &button);
  EXPECT_EQ(button.Path(), "Canvas/Main/NewGameButton");
  EXPECT_EQ(canvas.Find("Main/NewGameButton"), &button);
  EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(scene.FindAllNamed("NewGameButton").size(), 1u);
  EXPECT_EQ(scene.FindAllNamed("NewGameButton", true).size(), 2u);
  EXPECT_EQ(scene.FindObjectsOfType<Item>().size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Item>(true).size(), 2u);
  form.Destroy();
  // Destroying form took button and its Item along, so just the hidden object's Item is left.
  EXPECT_EQ(scene.FindObjectsOfType<Item>(true).size(), 1u);
}

engine::Routine Forever(int& resumed) {
  while (true) {
    // Suspends before counting, so resumed tells how often the routine was continued and leaves
    // out its start. The counter is held by reference and must outlive the routine.
    co_await engine::NextFrame();
    ++resumed;
  }
}

TEST(SceneRoutines, RoutinesEndWithTheComponentThatStartedThem) {
  Scene scene;
  int resumed = 0;
  GameObject& o = scene.CreateObject("o");
  auto& c = o.AddComponent<Item>();
  c.StartRoutine(Forever(resumed));
  scene.Tick(1 / 60.f);
  scene.Tick(1 / 60.f);
  EXPECT_EQ(resumed, 2);
  // Destroyed from inside a frame: no resumption in that frame or later.
  struct Killer : Component {
    GameObject* victim;
    void Update(float) override {
      if (victim) victim->Destroy();
      // Cleared because this test ticks twice more and the object is gone by the second time.
      victim = nullptr;
    }
  };
  scene.CreateObject("k").AddComponent<Killer>().victim = &o;
  scene.Tick(1 / 60.f);
  scene.Tick(1 / 60.f);
  // Update comes before routines within a frame, so the routine is already ended when its turn
  // comes. Had it been resumed once more, this would read 3.
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

}  // namespace

namespace {
TEST(SceneClock, TheLocalTimeMovesOnWithGameTimeFromAFixedStart) {
  Scene scene;
  auto start = engine::ParseLocalDateTime("2024-01-31T23:59:58");
  ASSERT_TRUE(start);
  scene.SetStartTime(start);
  // 120 ticks of 1/60 s make 2 s, which takes 23:59:58 on 31 January to midnight on 1 February.
  // The month below counts from 0.
  for (int i = 0; i < 120; ++i) scene.Tick(1 / 60.f);
  std::time_t now = scene.Now();
  std::tm local = *std::localtime(&now);
  EXPECT_EQ(local.tm_mon, 1);  // February
  EXPECT_EQ(local.tm_mday, 1);
  EXPECT_EQ(local.tm_hour, 0);
  // A day that the month lacks is refused, and so is a month of one digit; 29 February passes
  // because 2024 is a leap year.
  EXPECT_FALSE(engine::ParseLocalDateTime("2024-02-30T10:00:00"));
  EXPECT_FALSE(engine::ParseLocalDateTime("2024-1-31T10:00:00"));
  EXPECT_TRUE(engine::ParseLocalDateTime("2024-02-29T10:00:00"));
}
}  // namespace

namespace {
// The order inside one frame, which frame-exact routines (loading, say) rely on.
struct Phases : Component {
  std::vector<std::string>* log;
  explicit Phases(std::vector<std::string>* l) : log(l) {}
  void Start() override { log->push_back("Start"); }
  void OnKey(const engine::InputEvent& e) override {
    log->push_back("key " + e.key);
    StartRoutine(Waits(log));
  }
  void Update(float) override { log->push_back("Update"); }
  void LateUpdate(float) override { log->push_back("LateUpdate"); }
  // Static, so the suspended coroutine keeps its own copy of the pointer and does not depend on
  // the component.
  static engine::Routine Waits(std::vector<std::string>* log) {
    log->push_back("routine starts");
    co_await engine::NextFrame();
    log->push_back("routine resumes");
  }
};

TEST(SceneFrame, StartThenInputThenUpdateThenRoutinesThenLateUpdate) {
  Scene scene;
  // Declared after scene and therefore destroyed before it, so Phases must not write to the log
  // while it is being torn down.
  std::vector<std::string> log;
  scene.CreateObject("o").AddComponent<Phases>(&log);
  auto key = engine::InputEvent::Key("Space");
  scene.Tick(1 / 60.f, {&key, 1});
  scene.Tick(1 / 60.f);
  // The routine runs up to its first wait inside OnKey, and is not resumed by the routine phase of
  // that same frame, only by the next one.
  EXPECT_EQ(
      log, (std::vector<std::string>{"Start", "key Space", "routine starts", "Update", "LateUpdate",
                                     "Update", "routine resumes", "LateUpdate"}));
}

// What waits for the first frame is made before the second frame's Start and input, so a
// touch in that frame already finds it; from then on a task runs at once.
TEST(SceneFrame, WorkAfterTheFirstFrameComesBeforeTheSecondFramesStartAndInput) {
  Scene scene;
  std::vector<std::string> log;
  scene.AfterFirstFrame([&] {
    log.push_back("built");
    scene.CreateObject("late").AddComponent<Phases>(&log);
    // Queued while the queue is being worked through, this still runs before the second frame's
    // Start, right after the task that queued it.
    scene.AfterFirstFrame([&] { log.push_back("queued by the build"); });
  });
  scene.Tick(1 / 60.f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene.Find("late"), nullptr);
  auto key = engine::InputEvent::Key("Space");
  scene.Tick(1 / 60.f, {&key, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"built", "queued by the build", "Start", "key Space",
                                           "routine starts", "Update", "LateUpdate"}));
  log.clear();
  scene.AfterFirstFrame([&] { log.push_back("at once"); });
  EXPECT_EQ(log, (std::vector<std::string>{"at once"}));
}
}  // namespace
