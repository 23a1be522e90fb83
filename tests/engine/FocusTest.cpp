// Keyboard focus on real widgets, headless: the order Tab follows, the arrows, pressing, what
// cannot be reached, where the focus goes when its control goes, and the ring's pixels.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Focus.h"
#include "engine/Image.h"
#include "engine/Toggle.h"
#include "tests/support/FramePixels.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::Color;
using engine::GameObject;

const Color kRing = Color::FromBytes(200, 0, 120);

// Three rows on a 1080x1920 canvas shown at 540x960: a row of two buttons whose tops differ a
// little (one row all the same), built right one first; a toggle under them; a wide button
// lower down. A dialog (hidden at first) covers everything with a dim layer and has one button.
class FocusTest : public ::testing::Test {
 protected:
  FocusTest() {
    right = &MakeButton("Right", {600, 110, 300, 150});
    left = &MakeButton("Left", {100, 100, 300, 150});
    GameObject& t = app.Add("Switch", {100, 500, 300, 150});
    t.AddComponent<engine::Image>(Color::FromBytes(60, 60, 60));
    toggle = &t.AddComponent<engine::Toggle>();
    wide = &MakeButton("Wide", {100, 900, 880, 150});
    dialog = &app.Add("Dialog", {0, 0, 1080, 1920});
    dialog->AddComponent<engine::Image>(Color::FromBytes(0, 0, 0, 110));
    dialogGroup = &dialog->AddComponent<engine::CanvasGroup>();
    dialogGroup->alpha = 0;
    dialogGroup->blocksRaycasts = false;
    ok = &MakeButton("DialogOk", {300, 800, 480, 150}, dialog);
    app.Scene().Focus().SetRingColor(kRing);
    app.Frames(2);
  }

  GameObject& MakeButton(const std::string& name, engine::Rect r, GameObject* parent = nullptr) {
    GameObject& o = app.Add(name, r, parent);
    o.AddComponent<engine::Image>(Color::FromBytes(14, 99, 199), 28);
    o.AddComponent<engine::Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
    return o;
  }

  void Key(const std::string& key, int mods = 0) {
    engine::InputEvent e = engine::InputEvent::Key(key, mods);
    app.App().Frame({&e, 1});
  }
  std::string Focused() {
    GameObject* o = app.Scene().Focus().Focused();
    return o ? o->Name() : "none";
  }
  std::vector<std::string> TabThrough(int n, int mods = 0) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
      Key("Tab", mods);
      seen.push_back(Focused());
    }
    return seen;
  }
  void OpenDialog(bool open) {
    dialogGroup->alpha = open ? 1 : 0;
    dialogGroup->blocksRaycasts = open;
    app.Frames(1);
  }
  // Ring pixels along the middle of the focused control's top edge, in window pixels: the
  // control's edge is at y (reference), the ring 6 to 10 units above it.
  bool RingAbove(const GameObject& o) {
    test::FramePixels frame(app.App());
    engine::Rect r = o.ScreenRect();
    int x = static_cast<int>(r.Center().x), y = static_cast<int>(r.y) - 4;  // 8 units above
    return frame.At(x, y) == test::ToRgb(kRing);
  }

  test::HeadlessApp app;
  GameObject *left, *right, *wide, *dialog, *ok;
  engine::Toggle* toggle;
  engine::CanvasGroup* dialogGroup;
  std::vector<std::string> clicks;
};

TEST_F(FocusTest, TabFollowsTheRowsTheScreenShowsAndShiftTabGoesBack) {
  EXPECT_EQ(Focused(), "none");
  EXPECT_EQ(TabThrough(5), (std::vector<std::string>{"Left", "Right", "Switch", "Wide", "Left"}));
  EXPECT_EQ(TabThrough(2, KMOD_LSHIFT), (std::vector<std::string>{"Wide", "Switch"}));
  // What cannot be tapped now is skipped: not interactable, hidden, or under the dialog.
  toggle->interactable = false;
  wide->SetActive(false);
  app.Frames(1);
  EXPECT_EQ(Focused(), "Left");  // the switch had it: the control nearest to it
  EXPECT_EQ(TabThrough(3), (std::vector<std::string>{"Right", "Left", "Right"}));
  OpenDialog(true);
  EXPECT_EQ(TabThrough(2), (std::vector<std::string>{"DialogOk", "DialogOk"}));
  EXPECT_TRUE(clicks.empty());  // moving the focus presses nothing
}

TEST_F(FocusTest, ArrowsGoToTheNearestThatWayAndReturnOrSpacePressAsATap) {
  Key("Down");  // the first arrow only shows where the focus is
  EXPECT_EQ(Focused(), "Left");
  Key("Right");
  EXPECT_EQ(Focused(), "Right");
  Key("Right");  // nothing further that way: it stays
  EXPECT_EQ(Focused(), "Right");
  Key("Down");  // the wide button under it before the nearer toggle off to one side
  EXPECT_EQ(Focused(), "Wide");
  Key("Return");
  Key("Keypad Enter");
  Key("Up");
  EXPECT_EQ(Focused(), "Switch");
  Key("Space");
  EXPECT_TRUE(toggle->IsOn());
  Key("Up");
  Key("Return");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Wide", "Wide", "Left"}));
  Key("Return", KMOD_LCTRL);  // with a modifier the key is the screen's
  EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(FocusTest, TheFocusLeavesWhatADialogCoversAndComesBackWhenItCloses) {
  Key("Tab");
  Key("Tab");
  ASSERT_EQ(Focused(), "Right");
  OpenDialog(true);
  EXPECT_EQ(Focused(), "DialogOk");
  Key("Return");
  EXPECT_EQ(clicks, std::vector<std::string>{"DialogOk"});
  OpenDialog(false);
  EXPECT_EQ(Focused(), "Right");
  // A control that stays in sight but stops working hands on to the one beside it; one that
  // goes away hands on to the preferred one.
  right->GetComponent<engine::Button>()->interactable = false;
  app.Frames(1);
  EXPECT_EQ(Focused(), "Left");
  wide->AddComponent<engine::Focusable>().preferred = true;
  left->Destroy();
  app.Frames(2);
  EXPECT_EQ(Focused(), "Wide");
}

TEST_F(FocusTest, WhileADialogIsStillComingInTheFocusFollowsItsPreferredControl) {
  Key("Tab");
  OpenDialog(true);
  ASSERT_EQ(Focused(), "DialogOk");
  // Its rows are made a frame later, the first of them the one to start at.
  GameObject& row = MakeButton("Row", {300, 1100, 480, 150}, dialog);
  row.AddComponent<engine::Focusable>().preferred = true;
  app.Frames(1);
  EXPECT_EQ(Focused(), "Row");
  Key("Up");
  EXPECT_EQ(Focused(), "DialogOk");  // moved by a key: it stays where the player put it
  MakeButton("Later", {300, 1300, 480, 150}, dialog).AddComponent<engine::Focusable>().preferred =
      true;
  app.Frames(2);
  EXPECT_EQ(Focused(), "DialogOk");
}

TEST_F(FocusTest, AStopThatPassesKeysGetsTheArrowsAndHidesWhatIsInsideIt) {
  struct Arrows : engine::Component {
    std::vector<std::string> keys;
    void OnKey(const engine::InputEvent& e) override {
      if (e.type == engine::InputEvent::Type::KeyDown) keys.push_back(e.key);
    }
  };
  GameObject& board = app.Add("Board", {100, 1200, 880, 600});
  auto& stop = board.AddComponent<engine::Focusable>();
  stop.passesKeys = true;
  stop.preferred = true;
  auto& arrows = board.AddComponent<Arrows>();
  GameObject& cell = app.Add("Cell", {0, 0, 880, 600}, &board);
  cell.AddComponent<engine::Image>(Color::FromBytes(250, 250, 250));
  cell.AddComponent<engine::Button>();
  app.Frames(1);
  Key("Left");  // finds the preferred stop and hands it the key
  EXPECT_EQ(Focused(), "Board");
  Key("Up");
  Key("Space");
  EXPECT_EQ(arrows.keys, (std::vector<std::string>{"Left", "Up", "Space"}));
  EXPECT_EQ(TabThrough(2), (std::vector<std::string>{"Left", "Right"}));  // no "Cell"
  Key("Up");                                                              // now the focus's
  EXPECT_EQ(arrows.keys.size(), 3u);
}

TEST_F(FocusTest, EscapeAndReturnPressTheCancelAndDefaultControlsThatCanBeReached) {
  ok->AddComponent<engine::Focusable>().cancel = true;
  wide->AddComponent<engine::Focusable>().isDefault = true;
  Key("Escape");  // the dialog is closed: its control cannot be reached
  EXPECT_TRUE(clicks.empty());
  Key("Return");  // no ring yet: the default answers
  EXPECT_EQ(clicks, std::vector<std::string>{"Wide"});
  Key("Return");  // the ring is still down
  EXPECT_EQ(clicks.size(), 2u);
  Key("Up");  // shows the ring on the default
  Key("Up");
  Key("Return");  // with the ring up, Return is the focused control's
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(clicks.size(), 2u);
  OpenDialog(true);
  Key("Escape");
  EXPECT_EQ(clicks.back(), "DialogOk");
}

TEST_F(FocusTest, TheRingShowsAfterAKeyGoesWithAPointerAndIdleFramesDrawNothing) {
  EXPECT_FALSE(RingAbove(*left));
  Key("Tab");
  EXPECT_TRUE(app.Scene().Focus().RingShown());
  EXPECT_TRUE(RingAbove(*left));
  app.Frames(1);
  app.Frames(1);
  EXPECT_FALSE(app.Renderer().LastFrameDrew());  // a steady ring costs nothing
  Key("Tab");
  EXPECT_TRUE(RingAbove(*right));
  EXPECT_FALSE(RingAbove(*left));
  app.TapAt({540, 1500});  // on nothing
  EXPECT_FALSE(app.Scene().Focus().RingShown());
  EXPECT_FALSE(RingAbove(*right));
  EXPECT_EQ(Focused(), "Right");  // kept for the next key
}

}  // namespace
