/*
 * Checks the components that adapt the interface to the window: a panel inset from the unsafe
 * edges, a canvas scaler that picks its matching side and caps the render resolution, and a button
 * that shrinks while pressed. Each test builds a headless app of a given size, adds the component
 * under test and reads back offsets, rectangles or scales. Platform and insets are usually set
 * before the component is added, since the safe area fits as soon as it is enabled. Later changes
 * of size or insets reach the layout through a frame, so those tests run one before they look.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Button.h"
#include "engine/Image.h"
#include "game/ui/ButtonScale.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UICanvasScaler.h"
#include "tests/support/HeadlessApp.h"

namespace sudoku {
namespace {

// One screen and the insets it should produce. The expected values are pixels, not canvas units,
// so they can be compared with the panel's screen rectangle at whatever scale the canvas has.
struct Fit {
  int width, height, insetTop, insetBottom;
  float expectedTop, expectedBottom;  // pixels
  friend std::ostream& operator<<(std::ostream& out, const Fit& f) {
    return out << f.width << "x" << f.height << " insets " << f.insetTop << "," << f.insetBottom;
  }
};

class SafeAreaFit : public ::testing::TestWithParam<Fit> {};

TEST_P(SafeAreaFit, InsetsThePanelByThePixelsOutsideTheSafeArea) {
  const Fit& f = GetParam();
  test::HeadlessApp app(f.width, f.height);
  app.Scene().Screen().SetPlatform(engine::RuntimePlatform::Android);
  app.Scene().Screen().SetInsets(f.insetTop, f.insetBottom);
  // Set before the component is added, because it fits on enabling and its offsets are in canvas
  // units, which depend on the canvas scale.
  app.Canvas().GetComponent<engine::CanvasScaler>()->matchWidthOrHeight =
      f.width < f.height ? 0.0f : 1.0f;
  engine::GameObject& panel = app.Scene().CreateObject("Panel", &app.Canvas());
  panel.Transform().Stretch();
  auto& area = panel.AddComponent<UICanvasSafeArea>();  // fits when enabled
  EXPECT_FLOAT_EQ(area.LastInsetTop(), f.expectedTop);
  EXPECT_FLOAT_EQ(area.LastInsetBottom(), f.expectedBottom);
  app.Scene().Layout();
  engine::Rect r = panel.ScreenRect();
  // Screen y grows downwards, so the top inset is the panel's y and the bottom one is what remains
  // below its lower edge. The width must stay whole: only top and bottom are inset.
  EXPECT_NEAR(r.y, f.expectedTop, 0.01);
  EXPECT_NEAR(f.height - r.Bottom(), f.expectedBottom, 0.01);
  EXPECT_NEAR(r.w, f.width, 0.01);
}

// For the wide case, 16:9 at a height of 1125 is 2000 pixels across, so 2436 leaves the 436 spare
// that the note compares with 88. At 2000 nothing is spare and the panel keeps its full height.
// These cases run as Android, and the platform matters: the same 2436x1125 gives no inset on a
// desktop.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaFit,
    ::testing::Values(Fit{1080, 2400, 120, 0, 120, 0},  // a notch: only the top moves
                      Fit{1080, 2400, 0, 0, 0, 0},      // portrait, full height: below 16:9
                      Fit{2436, 1125, 0, 0, 88, 88},    // wide: r = 1 and 436 >= 88
                      Fit{2000, 1125, 0, 0, 0, 0},      // exactly 16:9 is not wider
                      Fit{540, 960, 30, 50, 30, 50},    // each inset on its own side
                      Fit{540, 960, 200, 0, 200, 0}, Fit{540, 960, 0, 200, 0, 200},
                      Fit{1080, 2340, 88, 68, 88, 68}));

TEST(SafeArea, OffsetsAreCanvasUnitsWhenTheCanvasIsScaled) {
  test::HeadlessApp app(1080, 2400);
  app.Scene().Screen().SetInsets(60, 40);
  engine::GameObject& panel = app.Scene().CreateObject("Panel", &app.Canvas());
  panel.Transform().Stretch();
  panel.AddComponent<UICanvasSafeArea>();
  // The top inset lands in offsetMin and the bottom one, negated, in offsetMax.
  EXPECT_EQ(panel.Transform().offsetMin, (engine::Vec2{0, 60}));  // scale 1: pixels = units
  EXPECT_EQ(panel.Transform().offsetMax, (engine::Vec2{0, -40}));
  // Half the pixels across: the same insets are twice as many canvas units.
  app.Scene().Screen().SetSize(540, 1200);
  // The refit happens in a frame, not in SetSize. With the width halved the canvas scale is 0.5,
  // so 60 pixels become 60 / 0.5 = 120 units and 40 become 80.
  app.Frames();
  EXPECT_EQ(panel.Transform().offsetMin, (engine::Vec2{0, 120}));
  EXPECT_EQ(panel.Transform().offsetMax, (engine::Vec2{0, -80}));
}

// Both sizes are portrait, so a refit triggered by a change of orientation alone would miss the
// second step.
TEST(SafeArea, ANewSizeOrNewInsetsRefitInTheNextFrameWithoutARotation) {
  test::HeadlessApp app(540, 960);
  engine::GameObject& panel = app.Scene().CreateObject("Panel", &app.Canvas());
  panel.Transform().Stretch();
  auto& area = panel.AddComponent<UICanvasSafeArea>();
  app.Frames();
  app.Scene().Screen().SetInsets(44, 34);
  app.Frames();
  EXPECT_FLOAT_EQ(area.LastInsetTop(), 44);
  EXPECT_FLOAT_EQ(area.LastInsetBottom(), 34);
  app.Scene().Screen().SetSize(600, 1300);  // still portrait
  app.Frames();
  app.Scene().Layout();
  EXPECT_NEAR(panel.ScreenRect().y, 44, 0.01);
  EXPECT_NEAR(1300 - panel.ScreenRect().Bottom(), 34, 0.01);
}

// The same size as the wide Android case that is inset by 88, so the platform alone makes the
// difference.
TEST(SafeArea, AWideDesktopWindowKeepsItsFullHeight) {
  test::HeadlessApp app(2436, 1125);
  app.Scene().Screen().SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  engine::GameObject& panel = app.Scene().CreateObject("Panel", &app.Canvas());
  panel.Transform().Stretch();
  auto& area = panel.AddComponent<UICanvasSafeArea>();
  EXPECT_FLOAT_EQ(area.LastInsetTop(), 0);
  EXPECT_FLOAT_EQ(area.LastInsetBottom(), 0);
}

TEST(SafeArea, RotatingRefitsWithinOneFrame) {
  test::HeadlessApp app(1125, 2436);
  app.Scene().Screen().SetPlatform(engine::RuntimePlatform::Android);
  engine::GameObject& panel = app.Scene().CreateObject("Panel", &app.Canvas());
  panel.Transform().Stretch();
  auto& area = panel.AddComponent<UICanvasSafeArea>();
  app.Frames();
  EXPECT_FLOAT_EQ(area.LastInsetTop(), 0);
  app.Scene().Screen().SetSize(2436, 1125);
  app.Frames();
  EXPECT_FLOAT_EQ(area.LastInsetTop(), 88);
  EXPECT_EQ(area.orientation, engine::ScreenOrientation::LandscapeLeft);
}

// 3000x1500 gives 0.75, the factor that also takes it to the 2250x1125 expected of the resolution
// cap. The smaller 2000x1000 gives 1 and not more. No frame runs between the two calls, so the
// ratio must come from the screen's present size.
TEST(SafeArea, ScaleRatioFollowsTheReferenceScreen) {
  test::HeadlessApp app(3000, 1500);
  auto& area = app.Canvas().AddComponent<UICanvasSafeArea>();
  EXPECT_FLOAT_EQ(area.GetScaleRatio(), 0.75f);
  app.Scene().Screen().SetSize(2000, 1000);
  EXPECT_FLOAT_EQ(area.GetScaleRatio(), 1);
}

TEST(CanvasScaler, CapsThePhoneRenderResolution) {
  struct Case {
    int w, h;
    bool changes;
    int expectW, expectH;
  };
  for (Case c : {Case{3000, 1500, true, 2250, 1125}, Case{1440, 3120, false, 0, 0}}) {
    test::HeadlessApp app(c.w, c.h);
    auto& scaler = app.Canvas().AddComponent<UICanvasScaler>();
    scaler.SetMaxResolution(UICanvasScaler::MaxWidth, UICanvasScaler::MaxHeight);
    // Start at 0 so that the uncapped case also shows that no size was written.
    int w = 0, h = 0;
    EXPECT_EQ(app.Scene().Screen().TakeResolutionRequest(w, h), c.changes) << c.w;
    EXPECT_EQ(w, c.expectW);
    EXPECT_EQ(h, c.expectH);
  }
}

TEST(CanvasScaler, MatchesWidthBelowSixteenNinthsAndHeightOtherwiseAndCapsOnlyOnPhones) {
  struct Case {
    int w, h;
    engine::RuntimePlatform platform;
    float match;
    bool capped;
  };
  // 2000x1125 is exactly 16:9 and counts as wide, so it matches height. The last two cases differ
  // only in platform: the cap is requested on Android and not on Windows.
  for (Case c : {Case{1080, 1920, engine::RuntimePlatform::LinuxPlayer, 0, false},
                 Case{2000, 1125, engine::RuntimePlatform::LinuxPlayer, 1, false},
                 Case{1920, 1080, engine::RuntimePlatform::LinuxPlayer, 1, false},
                 Case{3000, 1500, engine::RuntimePlatform::Android, 1, true},
                 Case{3000, 1500, engine::RuntimePlatform::WindowsPlayer, 1, false}}) {
    test::HeadlessApp app(c.w, c.h);
    app.Scene().Screen().SetPlatform(c.platform);
    engine::GameObject& canvas = app.Scene().CreateObject("UICanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<UICanvasScaler>();
    // Neither expected value, so both 0 and 1 have to be written by the scaler itself.
    scaler.matchWidthOrHeight = 0.5f;
    app.Frames();
    EXPECT_EQ(scaler.matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    int w, h;
    EXPECT_EQ(app.Scene().Screen().TakeResolutionRequest(w, h), c.capped);
  }
}

TEST(ButtonScale, HoldsTheClickScaleWhilePressedAndRestoresTheOriginal) {
  test::HeadlessApp app;
  engine::GameObject& o = app.Add("undoBtn", {400, 800, 200, 200});
  o.AddComponent<engine::Image>();
  int clicks = 0;
  o.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
  // Set before ButtonScale is added, so that the original it remembers is 2 and not the default 1.
  o.Transform().localScale = {2, 2, 2};
  auto& scale = o.AddComponent<ButtonScale>();
  app.Frames();
  EXPECT_EQ(scale.originalScale, (engine::Vec3{2, 2, 2}));
  app.PressAt({500, 900});
  EXPECT_EQ(o.Transform().localScale, (engine::Vec3{0.8f, 0.8f, 0.8f}));
  // The release must restore the remembered 2, not whatever scale it finds.
  o.Transform().localScale = {3, 3, 3};  // changed by other code meanwhile
  app.ReleaseAt({500, 900});
  EXPECT_EQ(o.Transform().localScale, (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(clicks, 1);
  // Released near the edge of the unshrunk button: still a click.
  app.PressAt({310, 710});
  // At scale 2 the 200-pixel button spans 300 to 700 across and 700 to 1100 down; pressed at 0.8
  // it is only 160 wide, so this point lies outside the shrunken face.
  app.ReleaseAt({310, 710});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace sudoku
