/*
 * Checks how forms and tips register with the shared UIManager and how Show and ShowTip change
 * their canvas groups. The fixture builds full-screen objects in a headless app; adding the
 * component to an active object registers it, and the tests then drive the manager or the tip and
 * read alpha, raycast and list state. The manager is a singleton that outlives a test, so the
 * fixture resets it on both sides. Animation results depend on the exact number of frames run
 * between steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITipBase.h"
#include "tests/support/HeadlessApp.h"

namespace sudoku {
namespace {

// Counts each hook so that tests can tell "called once" from "called per frame" or "not called".
struct Form : UIFormBase {
  int initViews = 0, starts = 0, updates = 0, awakes = 0;
  void OnAwake() override { ++awakes; }
  void OnStart() override { ++starts; }
  void OnUpdate() override { ++updates; }
  void InitView() override { ++initViews; }
};

struct Tip : UITipBase {};

class UIManagerTest : public ::testing::Test {
 protected:
  // app is a member, so it exists before this body runs, and the destructor body below resets the
  // manager while app and its objects are still alive.
  UIManagerTest() { UIManager::ResetInstance(); }
  ~UIManagerTest() override { UIManager::ResetInstance(); }

  // The object is already active, so the form wakes and registers inside AddComponent, before
  // formType is assigned. That works as long as Show is called later, because it compares the type
  // at that moment.
  Form& AddForm(const std::string& name, FormType type) {
    engine::GameObject& o = app.Add(name, {0, 0, 1080, 1920});
    o.AddComponent<engine::Image>(engine::Color::White());
    auto& f = o.AddComponent<Form>();
    f.formType = type;
    return f;
  }
  // Waking inside AddComponent is what fills animator and canvasGroup, which are used right after
  // it. Alpha 0 and no raycasts put the tip in its closed state before the first Show.
  Tip& AddTip(const std::string& name, TipType type) {
    engine::GameObject& o = app.Add(name, {0, 0, 1080, 1920});
    o.AddComponent<engine::Image>(engine::Color::FromBytes(0, 0, 0, 110));
    auto& t = o.AddComponent<Tip>();
    t.tipType = type;
    UITipBase::AddDefaultStates(*t.animator);
    t.canvasGroup->alpha = 0;
    t.canvasGroup->blocksRaycasts = false;
    return t;
  }

  test::HeadlessApp app;
  UIManager* ui() { return UIManager::GetInstance(); }
};

TEST_F(UIManagerTest, FormsRegisterWhenCreatedAndTheShownTypeAloneIsVisible) {
  Form& main = AddForm("Main", FormType::UIForm_Main);
  Form& core = AddForm("Core", FormType::UIForm_Core);
  Form& core2 = AddForm("Core2", FormType::UIForm_Core);
  // Registration needs no frame, and the list keeps creation order.
  EXPECT_EQ(ui()->formList, (std::vector<UIFormBase*>{&main, &core, &core2}));
  EXPECT_EQ(main.awakes, 1);
  ASSERT_NE(main.canvasGroup, nullptr);

  // Show matches by type and does not stop at the first hit: both Core forms appear and get
  // InitView, while the Main form is hidden without it.
  ui()->Show(FormType::UIForm_Core);
  EXPECT_EQ(core.canvasGroup->alpha, 1);
  EXPECT_EQ(core2.canvasGroup->alpha, 1);
  EXPECT_EQ(core.initViews, 1);
  EXPECT_EQ(core2.initViews, 1);
  EXPECT_EQ(main.canvasGroup->alpha, 0);
  EXPECT_FALSE(main.canvasGroup->blocksRaycasts);
  EXPECT_EQ(main.initViews, 0);

  ui()->Show(FormType::UIForm_Setting);  // no such form: all hidden
  for (Form* f : {&main, &core, &core2}) {
    EXPECT_EQ(f->canvasGroup->alpha, 0);
    EXPECT_TRUE(f->Object().ActiveSelf());  // hiding never deactivates
  }
  app.Frames(2);
  EXPECT_EQ(main.updates, 2);  // hidden forms keep their per-frame hook
  EXPECT_EQ(main.starts, 1);

  // The entry goes during Destroy itself, since no frame runs before the check.
  core2.Object().Destroy();
  EXPECT_EQ(ui()->formList, (std::vector<UIFormBase*>{&main, &core}));
}

// A form built after the shown one was chosen (the game screen comes after the first frame)
// does not cover it; one of the shown type shows.
TEST_F(UIManagerTest, AFormMadeAfterAShowIsHiddenUnlessOfTheShownType) {
  Form& main = AddForm("Main", FormType::UIForm_Main);
  ui()->Show(FormType::UIForm_Main);
  // An inactive object delays OnAwake until SetActive(true), so formType is already set when the
  // form registers and can be compared with the type shown last.
  auto late = [&](const std::string& name, FormType type) -> Form& {
    engine::GameObject& o = app.Add(name, {0, 0, 1080, 1920});
    o.SetActive(false);  // wired first, woken once complete, as the builders do
    auto& f = o.AddComponent<Form>();
    f.formType = type;
    o.SetActive(true);
    return f;
  };
  Form& core = late("Core", FormType::UIForm_Core);
  Form& other = late("Main2", FormType::UIForm_Main);
  EXPECT_EQ(core.canvasGroup->alpha, 0);
  EXPECT_FALSE(core.canvasGroup->blocksRaycasts);
  EXPECT_EQ(other.canvasGroup->alpha, 1);
  EXPECT_EQ(main.canvasGroup->alpha, 1);
  // The first frame brings OnStart and OnUpdate, which must not make the hidden form visible
  // again.
  app.Frames(1);
  EXPECT_EQ(core.canvasGroup->alpha, 0);
}

TEST_F(UIManagerTest, RegisteringTwiceKeepsOneEntryAndUnknownUnregistersChangeNothing) {
  Form& main = AddForm("Main", FormType::UIForm_Main);
  Tip& tip = AddTip("Pause", TipType::UITip_Pause);
  // Both objects registered themselves when they were added, so these calls are the second
  // registration.
  ui()->RegisterUI(&main);
  ui()->RegisterTip(&tip);
  EXPECT_EQ(ui()->formList.size(), 1u);
  EXPECT_EQ(ui()->tipList.size(), 1u);
  // Never attached to an object, so it never woke and is not in the list.
  Form stray;
  ui()->UnRegisterUI(&stray);
  ui()->UnRegisterTip(nullptr);
  EXPECT_EQ(ui()->formList.size(), 1u);
  EXPECT_EQ(ui()->tipList.size(), 1u);
  tip.Object().SetActive(false);  // a deactivated dialog stays registered
  EXPECT_EQ(ui()->tipList.size(), 1u);
}

TEST_F(UIManagerTest, ShowTipOpensEveryTipOfTheTypeAndLeavesOthersOpen) {
  Tip& loading = AddTip("Loading", TipType::UITip_Loading);
  Tip& loading2 = AddTip("Loading2", TipType::UITip_Loading);
  Tip& finish = AddTip("Finish", TipType::UITip_Finish);
  EXPECT_FALSE(loading.showing);
  // Finish is opened first so that the Loading call would expose any closing of other types, which
  // Show does for forms but ShowTip must not do for tips.
  ui()->ShowTip(TipType::UITip_Finish);
  ui()->ShowTip(TipType::UITip_Loading);
  EXPECT_TRUE(loading.showing);
  EXPECT_TRUE(loading2.showing);
  EXPECT_TRUE(finish.showing);
  EXPECT_EQ(loading.animator->CurrentState(), "open");
  // Twelve frames of 1/60 s make 0.2 s, the full length of "open".
  app.Frames(12);
  EXPECT_FLOAT_EQ(finish.canvasGroup->alpha, 1);
}

TEST_F(UIManagerTest, AHiddenTipLetsTouchesThroughAtOnceAndFadesUntilCloseEnds) {
  // Added before the tip, so the tip lies on top and is hit first.
  engine::GameObject& below = app.Add("Below", {0, 0, 1080, 1920});
  below.AddComponent<engine::Image>();
  int belowClicks = 0;
  below.AddComponent<engine::Button>().onClick.AddListener([&] { ++belowClicks; });
  Tip& tip = AddTip("Finish", TipType::UITip_Finish);
  tip.Show();
  app.Frames(12);
  app.TapAt({540, 960});
  EXPECT_EQ(belowClicks, 0);  // the open dialog catches it

  // Raycasts are released at the start of the close, not at its end; otherwise the next tap would
  // still land on the fading dialog.
  tip.Hide();
  EXPECT_FALSE(tip.showing);
  EXPECT_FLOAT_EQ(tip.canvasGroup->alpha, 1);  // visible while "close" plays
  app.TapAt({540, 960});                       // two frames of the 0.15 s close
  EXPECT_EQ(belowClicks, 1);
  EXPECT_GT(tip.canvasGroup->alpha, 0);
  // Two frames from the tap plus these seven make nine, and 9/60 s is 0.15 s.
  app.Frames(7);  // the ninth frame ends "close"
  EXPECT_FLOAT_EQ(tip.canvasGroup->alpha, 0);

  // An end event labelled "open" leaves the alpha alone.
  tip.canvasGroup->alpha = 0.4f;
  // The value 0.4 is neither the open nor the closed alpha, so a write of either one would show.
  tip.OnAnimEnd("open");
  EXPECT_FLOAT_EQ(tip.canvasGroup->alpha, 0.4f);
}

TEST_F(UIManagerTest, ShowingAnOpenTipRestartsItsOpening) {
  Tip& tip = AddTip("Pause", TipType::UITip_Pause);
  tip.Show();
  // Six of the twelve opening frames give 0.5; the tolerance absorbs rounding from the summed
  // frame times.
  app.Frames(6);
  float halfway = tip.animator->NormalizedTime();
  EXPECT_NEAR(halfway, 0.5f, 1e-4);
  tip.Show();
  EXPECT_FLOAT_EQ(tip.animator->NormalizedTime(), 0);
  // A fade that had carried on from the halfway point would be above 0.5 by now.
  app.Frames();
  EXPECT_LT(tip.canvasGroup->alpha, 0.5f);
}

TEST_F(UIManagerTest, ShowRefitsEveryActiveSafeAreaPanel) {
  Form& main = AddForm("Main", FormType::UIForm_Main);
  auto& area = main.Object().AddComponent<UICanvasSafeArea>();
  app.Frames();
  // Fitted once with no insets, so the 40 and 20 below can only come from a new fit.
  EXPECT_FLOAT_EQ(area.LastInsetTop(), 0);
  app.Scene().Screen().SetInsets(40, 20);
  ui()->Show(FormType::UIForm_Main);  // at once, before any frame
  EXPECT_FLOAT_EQ(area.LastInsetTop(), 40);
  EXPECT_FLOAT_EQ(area.LastInsetBottom(), 20);
}

}  // namespace
}  // namespace sudoku
