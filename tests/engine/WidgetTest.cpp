/*
 * Runs the widgets, layout, text and animation inside a HeadlessApp and checks what a player would
 * get: clicks, rectangles, pixels and log lines. A test adds objects in reference units, lets
 * Frames or Layout process them, and then taps or reads results. The default app draws at half a
 * pixel per unit, so a 200-unit button covers 100 pixels; taps and LayoutRect speak in units,
 * while PixelAt, DrawnInk and ScreenRect speak in pixels. Each frame advances 1/60 s. Style and
 * the reduced-motion override outlive an app, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Options.h"
#include "engine/Platform.h"
#include "engine/Slider.h"
#include "engine/Style.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;

// A button of 200x200 reference units at (x, y) that counts its clicks.
struct Counted {
  GameObject* object;
  Button* button;
  // Stays 0 unless a test adds a listener that raises it; MakeButton adds none.
  int clicks = 0;
};

Counted MakeButton(test::HeadlessApp& app, const std::string& name, float x, float y,
                   GameObject* parent = nullptr) {
  Counted c;
  c.object = &app.Add(name, {x, y, 200, 200}, parent);
  c.object->AddComponent<Image>(Color::FromBytes(14, 99, 199));
  c.button = &c.object->AddComponent<Button>();
  return c;
}

TEST(Button, ClicksOnlyWhenPressAndReleaseHitTheSameInteractableButton) {
  test::HeadlessApp app;
  Counted a = MakeButton(app, "A", 100, 100);
  Counted b = MakeButton(app, "B", 500, 100);
  int clicksA = 0, clicksB = 0;
  a.button->onClick.AddListener([&] { ++clicksA; });
  b.button->onClick.AddListener([&] { ++clicksB; });
  app.Frames();

  app.TapAt({200, 200});
  EXPECT_EQ(clicksA, 1);
  app.PressAt({200, 200});  // pressed on A, released on B: no click anywhere
  EXPECT_TRUE(a.button->IsPressed());
  app.ReleaseAt({600, 200});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  app.TapAt({50, 50});  // nothing there
  // Changed between taps with no frame in between, so the flag has to be looked at when the
  // pointer arrives.
  a.button->interactable = false;
  app.TapAt({200, 200});
  EXPECT_EQ(clicksA, 1);
  // Shows that B does respond to a full tap, so its earlier 0 came from the press having begun on
  // A.
  app.Tap(*b.object);
  EXPECT_EQ(clicksB, 1);
}

TEST(Button, TheTopmostTargetTakesThePointerUnlessItsGroupLetsInputThrough) {
  test::HeadlessApp app;
  Counted below = MakeButton(app, "Below", 100, 100);
  int belowClicks = 0;
  below.button->onClick.AddListener([&] { ++belowClicks; });
  // A dialog over it: a full-screen dim image inside a group.
  GameObject& dialog = app.Add("Dialog", {0, 0, 1080, 1920});
  dialog.AddComponent<Image>(Color::FromBytes(0, 0, 0, 110));
  auto& group = dialog.AddComponent<CanvasGroup>();
  // Lies exactly over Below, so one tap position tells which of the two gets the pointer.
  Counted inside = MakeButton(app, "Inside", 100, 100, &dialog);
  int insideClicks = 0;
  inside.button->onClick.AddListener([&] { ++insideClicks; });
  app.Frames();
  // The dump's batch of raycasts finds, point by point, what a single one finds.
  auto sameAsOneByOne = [&] {
    std::vector<engine::Vec2> points;
    // The steps give 12 columns of 16 points, 192 in all, spread over 540 by 960, the size in
    // pixels of the default app's screen.
    for (float x = 0; x < 540; x += 45)
      for (float y = 0; y < 960; y += 60) points.push_back({x, y});
    auto& events = app.Scene().Events();
    // Results come back in the order of the points, which is what lets the loop compare them by
    // index.
    const std::vector<GameObject*> batch = events.HandlersAt(points);
    for (std::size_t i = 0; i < points.size(); ++i)
      if (batch[i] != events.HandlerAt(points[i])) return false;
    return true;
  };

  app.TapAt({200, 200});
  EXPECT_EQ(insideClicks, 1);
  EXPECT_EQ(belowClicks, 0);
  EXPECT_TRUE(sameAsOneByOne());
  app.TapAt({900, 900});         // the dim layer swallows it
  group.blocksRaycasts = false;  // a hidden dialog lets every touch through
  EXPECT_TRUE(sameAsOneByOne());
  // The flag covers the whole group: the button inside is passed over along with the dim image,
  // and the one underneath gets its first click.
  app.TapAt({200, 200});
  EXPECT_EQ(insideClicks, 1);
  EXPECT_EQ(belowClicks, 1);
  group.blocksRaycasts = true;
  group.interactable = false;  // still catches, but its buttons do not respond
  app.TapAt({200, 200});
  EXPECT_EQ(insideClicks, 1);
  EXPECT_EQ(belowClicks, 1);
  group.alpha = 0;  // invisible but still catching: opacity alone does not let input through
  app.TapAt({200, 200});
  EXPECT_EQ(belowClicks, 1);
}

TEST(Button, AScaledButtonIsHitWhereItIsDrawn) {
  test::HeadlessApp app;
  Counted a = MakeButton(app, "A", 400, 400);
  a.button->onClick.AddListener([&] { ++a.clicks; });
  a.object->Transform().localScale = {0.5f, 0.5f, 1};  // about its centre (500, 500)
  app.Frames();
  app.TapAt({420, 420});  // inside the unscaled rectangle only
  EXPECT_EQ(a.clicks, 0);
  // Halved about (500, 500), the square runs from 450 to 550 on both axes. So (460, 540) is inside
  // it, while (420, 420) above fell outside although the layout rectangle starts at 400.
  app.TapAt({460, 540});
  EXPECT_EQ(a.clicks, 1);
}

TEST(Toggle, AGroupKeepsOneOnAndNotifiesChanges) {
  test::HeadlessApp app;
  GameObject& tabs = app.Add("Tabs", {0, 0, 1080, 300});
  auto& group = tabs.AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    GameObject& t = app.Add("Tab" + std::to_string(i), {i * 300.f, 0, 300, 300}, &tabs);
    t.AddComponent<Image>();
    GameObject& on = app.Add("On", {0, 0, 300, 300}, &t);
    auto& toggle = t.AddComponent<engine::Toggle>();
    toggle.graphic = &on;
    toggle.SetGroup(&group);
    // Sets the first tab on before the listener exists and without notifying, so changes begins
    // empty and holds just what the taps cause.
    toggle.SetIsOnWithoutNotify(i == 0);
    // Takes i by value, since the loop variable is gone by the time a tap calls this; changes is
    // shared by reference and outlives the taps.
    toggle.onValueChanged.AddListener(
        [&changes, i](bool v) { changes.push_back(std::to_string(i) + (v ? "+" : "-")); });
    toggles.push_back(&toggle);
  }
  app.Frames();
  EXPECT_FALSE(tabs.Find("Tab1/On")->ActiveSelf());

  app.TapAt({450, 150});
  // The group turns the old toggle off before it reports the new one on, so a listener does not
  // hear of two being on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group.ActiveToggle(), toggles[1]);
  EXPECT_TRUE(tabs.Find("Tab1/On")->ActiveSelf());
  EXPECT_FALSE(tabs.Find("Tab0/On")->ActiveSelf());
  app.TapAt({450, 150});  // the one that is on stays on
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_TRUE(toggles[1]->IsOn());
}

TEST(Slider, TheFillFollowsTheClampedValue) {
  test::HeadlessApp app;
  GameObject& bar = app.Add("Bar", {100, 100, 800, 40});
  GameObject& fill = app.Add("Fill", {0, 0, 10, 10}, &bar);
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.fillRect = &fill;
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider.SetValue(0.25f);
  slider.SetValue(1.136f);  // the loading bar overshoots; the bar stops full
  slider.SetValue(1.5f);
  app.Frames();
  // 1.136 is clamped to 1 and reported as 1. The later 1.5 clamps to the same value, so nothing
  // changed and no third notification follows.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  // The fill's own width of 10 is overridden: at value 1 it takes the bar's full 800 units, and at
  // 0.25 below it takes 200.
  EXPECT_FLOAT_EQ(fill.LayoutRect().w, 800);
  slider.SetValue(0.25f);
  app.Frames();
  EXPECT_FLOAT_EQ(fill.LayoutRect().w, 200);
}

TEST(Animator, NamedStatesMovePropertiesAndReportTheirEndByLabel) {
  test::HeadlessApp app;
  GameObject& dialog = app.Add("Dialog", {0, 0, 600, 600});
  auto& group = dialog.AddComponent<CanvasGroup>();
  // Sits on the same object as the Animator and collects the labels that the clips report when
  // they end.
  struct Listener : engine::Component {
    std::vector<std::string> labels;
    void OnAnimationEvent(const std::string& label) override { labels.push_back(label); }
  };
  auto& listener = dialog.AddComponent<Listener>();
  auto& animator = dialog.AddComponent<engine::Animator>();
  using Track = engine::AnimationTrack;
  engine::AnimationClip open{
      0.2f,
      false,
      {Track::Number(Track::Property::Alpha, 0, 1, 0.2f, engine::Ease::OutQuad),
       Track::Number(Track::Property::Scale, 0.9f, 1, 0.2f, engine::Ease::OutQuad)},
      "open"};
  engine::AnimationClip close{0.15f,
                              false,
                              {Track::Number(Track::Property::Alpha, 1, 0, 0.15f),
                               Track::Number(Track::Property::Scale, 1, 0.9f, 0.15f)},
                              "close"};
  animator.AddState("open", open);
  animator.AddState("close", close);
  app.Frames();

  animator.Play("open");
  // One frame is 1/60 s of a 0.2 s clip, about a twelfth of the way, so alpha and scale must both
  // be strictly between their end values.
  app.Frames();
  EXPECT_GT(group.alpha, 0);
  EXPECT_LT(group.alpha, 1);
  EXPECT_LT(dialog.Transform().localScale.x, 1);
  app.Frames(11);  // the twelfth frame reaches 0.2 s
  EXPECT_EQ(listener.labels, (std::vector<std::string>{"open"}));
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_FLOAT_EQ(dialog.Transform().localScale.x, 1);

  animator.Play("close");
  app.Frames(8);
  // Eight frames are about 0.133 s, short of the clip's 0.15 s, so the end label must not have
  // come yet.
  EXPECT_EQ(listener.labels.size(), 1u);
  app.Frames();  // the ninth frame reaches 0.15 s
  EXPECT_EQ(listener.labels, (std::vector<std::string>{"open", "close"}));
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_FALSE(animator.IsPlaying());

  group.alpha = 0.5f;  // a finished clip no longer writes
  app.Frames();
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);

  animator.Play("close", 0, 0.5f);  // from half-way
  app.Frames();
  // The last argument of Play is a fraction of the clip, not seconds. Alpha starts at 0.5 and one
  // frame covers 1/60 / 0.15, about 0.111 of the clip, which leaves roughly 0.389.
  EXPECT_NEAR(group.alpha, 0.5f - 1 / 60.f / 0.15f, 1e-4);

  test::LogCapture capture;
  // An unknown state name is reported as one logged error and does not throw.
  animator.Play("missing");
  EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(Text, IsRasterisedOnceAndAgainOnlyWhenItsTextOrStyleChanges) {
  test::HeadlessApp app;
  GameObject& o = app.Add("Label", {0, 0, 1080, 200});
  auto& label = o.AddComponent<Text>("每日挑战 12", 60.f);
  app.Frames(3);
  EXPECT_EQ(label.RasterCount(), 1);
  EXPECT_GT(label.TexturePixelWidth(), 0);
  int height = label.TexturePixelHeight();

  o.Transform().localScale = {0.8f, 0.8f, 1};   // an animated scale stretches the picture
  auto& group = o.AddComponent<CanvasGroup>();  // fading blends it
  group.alpha = 0.5f;
  // Alpha alone does not call for a new raster, unlike the change of colour further down. The
  // count must therefore stay at 1 through scale, group fade and text fade together.
  label.color.a = 0.5f;
  app.Frames(3);
  EXPECT_EQ(label.RasterCount(), 1);
  label.color = Color::FromBytes(14, 99, 199);  // the colour is rasterised in, once
  app.Frames(2);
  EXPECT_EQ(label.RasterCount(), 2);

  label.text = "每日挑战 13";
  app.Frames(2);
  EXPECT_EQ(label.RasterCount(), 3);
  label.fontSize = 120;
  app.Frames();
  EXPECT_EQ(label.RasterCount(), 4);
  // Doubling the font size should about double the height; asking for more than one and a half
  // times leaves room for rounding and line metrics.
  EXPECT_GT(label.TexturePixelHeight(), height * 3 / 2);
  label.bold = true;
  app.Frames();
  EXPECT_EQ(label.RasterCount(), 5);
}

// Where the glyphs landed, as layout checks read it: inside the box, at the side the
// alignment names (a glyph's own bearing aside), and shrunk with an animated scale.
TEST(Text, ReportsWhereItsGlyphsWereDrawn) {
  test::HeadlessApp app(540, 960);  // half a pixel per unit
  struct Case {
    engine::TextAnchor alignment;
    float side;  // 0 left, 0.5 centre, 1 right
  };
  for (Case c :
       {Case{engine::TextAnchor::MiddleLeft, 0}, Case{engine::TextAnchor::MiddleCenter, 0.5f},
        Case{engine::TextAnchor::LowerRight, 1}}) {
    GameObject& o = app.Add("Label", {100, 100, 800, 200});
    auto& label = o.AddComponent<Text>("每日挑战", 60.f);
    label.alignment = c.alignment;
    app.Frames();
    SDL_Rect ink = label.DrawnInk();
    // The box of 100 to 900 by 100 to 300 units is 50 to 450 by 50 to 150 pixels, and the ink has
    // to stay within that.
    EXPECT_GE(ink.x, 50);
    EXPECT_LE(ink.x + ink.w, 450);
    EXPECT_GE(ink.y, 50);
    EXPECT_LE(ink.y + ink.h, 150);
    EXPECT_NEAR(ink.w, 4 * 30, 12);  // four characters of 30 pixels, less their bearings
    EXPECT_LT(ink.h, 30);
    // What is left of the box's 400 pixels beside the ink. The alignment decides how much of it
    // goes to the left: none, half or all. With ink 116 wide, 284 remain and centred text starts
    // 142 in.
    float room = 400 - ink.w;
    EXPECT_NEAR(ink.x - 50, room * c.side, 4);
    nlohmann::json seen = engine::VisibleObjects(app.Scene());
    auto entry = std::find_if(seen.begin(), seen.end(),
                              [](const nlohmann::json& j) { return j["name"] == "Label"; });
    // Has to stop the test here, since the next line dereferences the iterator.
    ASSERT_NE(entry, seen.end());
    EXPECT_EQ((*entry)["ink"], nlohmann::json({ink.x, ink.y, ink.w, ink.h}));

    o.Transform().localScale = {0.5f, 0.5f, 1};
    app.Frames();
    EXPECT_NEAR(label.DrawnInk().w, ink.w / 2, 2);
    // Each case names its object Label and the search above takes the first match, so the old one
    // must go before the next case starts.
    o.Destroy();
    app.Frames();
  }
}

TEST(Layout, AnchorsOffsetsPivotAndScaleUnderTheCanvasScaler) {
  test::HeadlessApp app(540, 960);
  auto* scaler = app.Canvas().GetComponent<engine::CanvasScaler>();
  GameObject& panel = app.Scene().CreateObject("Panel", &app.Canvas());
  panel.Transform().Stretch();
  panel.Transform().offsetMin = {0, 60};  // inset top and bottom by 60
  panel.Transform().offsetMax = {0, -60};
  GameObject& box = app.Scene().CreateObject("Box", &panel);
  // The position is that of the box's centre, with y growing downwards. The panel's bottom is at
  // 1860, so the centre lies at 1810 and the 100-unit box runs from 1760 to 1860.
  box.Transform().Place({0.5f, 1.0f}, {200, 100}, {0, -50});  // bottom centre, raised by 50
  app.Scene().Layout();
  EXPECT_EQ(app.Canvas().LayoutRect(), (engine::Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(panel.LayoutRect(), (engine::Rect{0, 60, 1080, 1800}));
  EXPECT_EQ(box.LayoutRect(), (engine::Rect{440, 1760, 200, 100}));
  EXPECT_EQ(box.ScreenRect(), (engine::Rect{220, 880, 100, 50}));
  box.Transform().localScale = {0.5f, 0.5f, 1};
  app.Scene().Layout();
  // In pixels the centre is (270, 905). Halving the 100x50 box about it gives 50x25 with its
  // corner at (245, 892.5), so the result keeps fractions.
  EXPECT_EQ(box.ScreenRect(), (engine::Rect{245, 892.5f, 50, 25}));

  // A wide screen: matching the width shrinks the height in reference units; matching the
  // height keeps it 1920.
  test::HeadlessApp wide(1920, 1080);
  wide.Scene().Layout();
  EXPECT_FLOAT_EQ(wide.Canvas().LayoutRect().w, 1080);
  wide.Canvas().GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
  wide.Scene().Layout();
  EXPECT_FLOAT_EQ(wide.Canvas().LayoutRect().h, 1920);
  // Matching the height gives a scale of 1080 / 1920 = 0.5625 pixels per unit, and 1920 pixels
  // across then hold about 3413 units.
  EXPECT_FLOAT_EQ(wide.Canvas().LayoutRect().w, 1920 * 1920 / 1080.f);
  (void)scaler;
}

TEST(Layout, ExpandFitsTheWholeReferenceTurnedWithTheScreenAndStopsAtTheCap) {
  struct Case {
    int w, h;
    float scale;  // pixels per unit
  };
  // The expected scale is the smaller of width and height over the turned reference, up to the
  // cap. For 1536x2048 these are 1.422 and 1.0667, so the height wins; 3840x2160 would give 2 and
  // is held at 1.25.
  for (Case c : {Case{540, 960, 0.5f},       // 9:16: exactly the reference
                 Case{1080, 2340, 1.0f},     // taller: the width decides, the canvas grows down
                 Case{1536, 2048, 1.0667f},  // 3:4: the height decides, the canvas grows across
                 Case{800, 600, 0.4167f},    // landscape: 1920x1080 turned, the width decides
                 Case{1920, 1080, 1.0f}, Case{3840, 2160, 1.25f}}) {  // capped
    test::HeadlessApp app(c.w, c.h);
    auto* scaler = app.Canvas().GetComponent<engine::CanvasScaler>();
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    scaler->maxScale = 1.25f;
    app.Scene().Layout();
    const engine::Rect& r = app.Canvas().LayoutRect();
    // The scales in the table are rounded to four decimals, so the tolerance grows with the
    // screen's size.
    EXPECT_NEAR(r.w, c.w / c.scale, c.w * 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(r.h, c.h / c.scale, c.h * 1e-3) << c.w << "x" << c.h;
    bool landscape = c.w > c.h;
    // In neither direction may the canvas be smaller than the reference; the half unit absorbs
    // rounding.
    EXPECT_GE(r.w + 0.5f, landscape ? 1920 : 1080);
    EXPECT_GE(r.h + 0.5f, landscape ? 1080 : 1920);
  }
}

TEST(Layout, AGridPlacesSixRowsOfSevenAndAListStacksActiveChildren) {
  test::HeadlessApp app;
  GameObject& days = app.Add("Days", {0, 0, 1050, 900});
  auto& grid = days.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {150, 150};
  grid.columns = 7;
  // Given no size or place of their own, so whatever the rectangles show comes from the grid.
  for (int i = 0; i < 42; ++i) app.Scene().CreateObject("Day_" + std::to_string(i), &days);
  GameObject& list = app.Add("List", {0, 1000, 1080, 900});
  auto& vertical = list.AddComponent<engine::VerticalLayoutGroup>();
  vertical.spacing = 10;
  vertical.padding.left = 20;
  for (int i = 0; i < 3; ++i) app.Add("Row" + std::to_string(i), {0, 0, 100, 120}, &list);
  list.Find("Row1")->SetActive(false);
  app.Scene().Layout();

  EXPECT_EQ(days.Find("Day_0")->LayoutRect(), (engine::Rect{0, 0, 150, 150}));
  EXPECT_EQ(days.Find("Day_8")->LayoutRect(), (engine::Rect{150, 150, 150, 150}));
  // Index 41 is row 5, column 6 when counted from 0 with seven to a row, hence x = 6 * 150 and y =
  // 5 * 150.
  EXPECT_EQ(days.Find("Day_41")->LayoutRect(), (engine::Rect{900, 750, 150, 150}));
  // The list sets the width, 1080 less the left padding of 20, and leaves the row its own height
  // of 120.
  EXPECT_EQ(list.Find("Row0")->LayoutRect(), (engine::Rect{20, 1000, 1060, 120}));
  // The inactive Row1 takes neither height nor spacing, so this row starts at 1000 + 120 + 10.
  EXPECT_EQ(list.Find("Row2")->LayoutRect(), (engine::Rect{20, 1130, 1060, 120}));
}

// Counts the layout passes that arrange its object's children.
class CountsPasses : public engine::Component {
 public:
  // Goes up by one each time the layout arranges the children of the object that carries this
  // component.
  int passes = 0;

 protected:
  void ArrangeChildren() override { ++passes; }
};

// A layout places again the children of what a change touched, and nothing else; where it does,
// the result is a whole layout's (checked after each case).
TEST(Layout, ALayoutPlacesAgainOnlyWhatAChangeTouched) {
  struct Tree {
    test::HeadlessApp* app;
    GameObject *left, *leaf, *hidden, *right;
    engine::Slider* slider;
  };
  struct Case {
    const char* what;
    // Runs after a first full layout and makes one change. The case that only reads goes through
    // std::as_const, which selects the const Transform() and not the one used for writing.
    std::function<void(Tree&)> change;
    bool left, right;  // whose children are placed again
  } cases[] = {
      {"nothing", [](Tree&) {}, false, false},
      {"a leaf is moved", [](Tree& t) { t.leaf->Transform().offsetMin.x += 10; }, true, false},
      {"a leaf is read", [](Tree& t) { (void)std::as_const(*t.leaf).Transform().SizeDelta(); },
       false, false},
      {"a child is shown", [](Tree& t) { t.hidden->SetActive(true); }, true, false},
      {"a child is added",
       [](Tree& t) {
         t.app->Add("New", {0, 0, 10, 10}, t.right);
       },
       false, true},
      {"a child is destroyed", [](Tree& t) { t.leaf->Destroy(); }, true, false},
      {"a child moves among its siblings", [](Tree& t) { t.leaf->SetAsLastSibling(); }, true,
       false},
      {"a slider's value", [](Tree& t) { t.slider->SetValue(0.5f); }, false, true},
      {"a component is disabled", [](Tree& t) { t.slider->SetEnabled(false); }, false, true},
      {"the screen's size", [](Tree& t) { t.app->Scene().SetScreenSize(600, 960); }, true, true},
      {"the screen's insets", [](Tree& t) { t.app->Scene().Screen().SetInsets(40, 20); }, true,
       true},
      {"the text scale", [](Tree&) { engine::Style::GetInstance().SetTextScale(1.25f); }, true,
       true},
      {"the canvas scaler's reference",
       [](Tree& t) {
         t.app->Canvas().GetComponent<engine::CanvasScaler>()->referenceResolution = {900, 1600};
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessApp app;
    app.Scene().SetCheckLayout(false);  // a whole layout would count as a pass too
    Tree t{&app, nullptr, nullptr, nullptr, nullptr, nullptr};
    t.left = &app.Add("Left", {0, 0, 500, 900});
    t.leaf = &app.Add("Leaf", {10, 10, 100, 100}, t.left);
    t.hidden = &app.Add("Hidden", {10, 200, 100, 100}, t.left);
    // Switched off before the first layout, so that showing it later is a real change.
    t.hidden->SetActive(false);
    t.right = &app.Add("Right", {500, 0, 500, 900});
    t.slider = &t.right->AddComponent<engine::Slider>();
    t.slider->fillRect = &app.Add("Fill", {0, 0, 10, 10}, t.right);
    auto& left = t.left->AddComponent<CountsPasses>();
    auto& right = t.right->AddComponent<CountsPasses>();
    app.Scene().Layout();
    // Fixes the starting count at 1 on both sides. The expectations after the change build on it:
    // 2 means placed again, 1 means left alone.
    ASSERT_EQ(left.passes, 1);
    ASSERT_EQ(right.passes, 1);
    app.Scene().Layout();  // nothing changed
    ASSERT_EQ(left.passes + right.passes, 2);

    c.change(t);
    app.Scene().Layout();
    EXPECT_EQ(left.passes, c.left ? 2 : 1);
    EXPECT_EQ(right.passes, c.right ? 2 : 1);
    app.Scene().SetCheckLayout(true);  // the same as a whole layout, or the run ends here
    app.Scene().Layout();
    // One case raises the text scale on the process-wide Style, and without this the cases and
    // tests after it would run with that scale.
    engine::Style::GetInstance().Reset();
  }
}

}  // namespace

namespace {

std::uint32_t PixelAt(engine::App& app, int x, int y) {
  SDL_Surface* s = app.CapturePixels();
  // The pitch is in bytes and may exceed the width times four, so it gives the row's offset in
  // 32-bit pixels. The mask drops the top byte and leaves red, green and blue from high to low.
  std::uint32_t p = static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFFu;
  SDL_FreeSurface(s);
  return p;
}

void ExpectColour(std::uint32_t pixel, int r, int g, int b) {
  // Two steps of slack per channel allow for rounding when colours are blended.
  EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), r, 2) << std::hex << pixel;
  EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), g, 2) << std::hex << pixel;
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), b, 2) << std::hex << pixel;
}

TEST(GroupOpacity, AFadingGroupBlendsAsOnePictureSoOverlapsDoNotShowThrough) {
  test::HeadlessApp app;
  app.Canvas().AddComponent<Image>(Color::White());
  GameObject& dialog = app.Add("Dialog", {0, 0, 1080, 1920});
  auto& group = dialog.AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  app.Add("Red", {0, 0, 1080, 1000}, &dialog).AddComponent<Image>(Color::FromBytes(255, 0, 0));
  app.Add("Blue", {0, 0, 540, 1000}, &dialog).AddComponent<Image>(Color::FromBytes(0, 0, 255));
  GameObject& inner = app.Add("Inner", {0, 1000, 1080, 920}, &dialog);
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  app.Add("Red", {0, 0, 1080, 920}, &inner).AddComponent<Image>(Color::FromBytes(255, 0, 0));
  app.Add("Blue", {0, 0, 540, 920}, &inner).AddComponent<Image>(Color::FromBytes(0, 0, 255));
  app.Frames();
  // Pixel 100 is unit 200, where Blue covers Red. Blended one by one, the two images would give
  // about (128, 64, 191); blending the finished picture once leaves no trace of the red.
  ExpectColour(PixelAt(app.App(), 100, 100), 128, 128, 255);  // blue at half over white
  ExpectColour(PixelAt(app.App(), 400, 100), 255, 128, 128);  // red at half
  // Pixel row 800 is unit 1600, inside Inner. Two halves multiply to a quarter, so red and green
  // keep three quarters of white: 255 * 0.75 is about 191.
  ExpectColour(PixelAt(app.App(), 100, 800), 191, 191, 255);  // nested: blue at a quarter

  group.alpha = 1;  // opaque: drawn directly
  app.Frames();
  ExpectColour(PixelAt(app.App(), 100, 100), 0, 0, 255);
  group.alpha = 0;
  app.Frames();
  ExpectColour(PixelAt(app.App(), 100, 100), 255, 255, 255);
}

}  // namespace

namespace {
TEST(ImageWidget, AnSvgIconIsRasterisedAtTheSizeItIsShownAndAMissingFileIsLoggedOnce) {
  test::HeadlessApp app;  // scale 0.5
  auto& icon = app.Add("Icon", {100, 100, 144, 144}).AddComponent<Image>();
  icon.sprite = "Gallery/bulb.svg";
  app.Frames();
  // The icon's 144 units at half a pixel each are 72 pixels, so this asks for the size at which it
  // has just been drawn.
  const engine::Texture* t = app.Renderer().LoadPicture("Gallery/bulb.svg", 72, 72);
  ASSERT_NE(t, nullptr);
  // Looks at the longer side only, which leaves a picture that is not square free to be narrower
  // the other way.
  EXPECT_EQ(std::max(t->Width(), t->Height()), 72);
  // Drawn where it stands: the icon's blue strokes lie inside its rectangle.
  SDL_Surface* s = app.App().CapturePixels();
  int blue = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      std::uint32_t p = static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
      // Counts a pixel as blue when its lowest byte is high and its red byte is low, which leaves
      // out white and grey.
      if ((p & 0xFF) > 150 && ((p >> 16) & 0xFF) < 100) {
        ++blue;
        EXPECT_TRUE(x >= 50 && x < 122 && y >= 50 && y < 122) << x << "," << y;
      }
    }
  SDL_FreeSurface(s);
  // Without this a screen with no icon at all would pass, because the position check inside the
  // loop would never run.
  EXPECT_GT(blue, 50);

  test::LogCapture capture;
  icon.sprite = "Gallery/missing.svg";
  // Three frames ask for the missing file, yet the failure may be logged just once.
  app.Frames(3);
  EXPECT_EQ(capture.Errors().size(), 1u);
}
}  // namespace

namespace {
TEST(Animator, UnderReducedMotionAClipOfMotionEndsInItsFirstFrameAndASignalStillPlays) {
  test::HeadlessApp app;
  GameObject& dialog = app.Add("Dialog", {0, 0, 600, 600});
  auto& group = dialog.AddComponent<CanvasGroup>();
  struct Listener : engine::Component {
    std::vector<std::string> labels;
    void OnAnimationEvent(const std::string& label) override { labels.push_back(label); }
  };
  auto& listener = dialog.AddComponent<Listener>();
  auto& animator = dialog.AddComponent<engine::Animator>();
  using Track = engine::AnimationTrack;
  engine::AnimationClip open{
      0.2f, false, {Track::Number(Track::Property::Alpha, 0, 1, 0.2f)}, "open"};
  // The same 0.2 s fade as open, differing in its end label and in motion being false, so that
  // flag alone explains why one is cut short and the other is not.
  engine::AnimationClip flash = open;
  flash.endEvent = "flash";
  flash.motion = false;
  animator.AddState("open", open);
  animator.AddState("flash", flash);
  app.Frames();

  engine::SetReducedMotionOverride(true);
  animator.Play("open");
  app.Frames();
  EXPECT_FLOAT_EQ(group.alpha, 1);
  // Ending early must not swallow the end label, because code that waits for it would otherwise
  // hang.
  EXPECT_EQ(listener.labels, (std::vector<std::string>{"open"}));
  EXPECT_FALSE(animator.IsPlaying());

  animator.Play("flash");  // information, not motion: it plays its time
  app.Frames();
  // One frame of 1/60 s out of 0.2 s puts alpha at about 0.08, far from the end value that the
  // shortened clip reached at once.
  EXPECT_LT(group.alpha, 0.5f);
  EXPECT_TRUE(animator.IsPlaying());
  // Hands the decision back to the host, both for the check below and for the tests that follow.
  engine::SetReducedMotionOverride(std::nullopt);
  EXPECT_FALSE(engine::HostPrefersReducedMotion());  // the desktop cannot tell

  // The program option says so for the App's life.
  engine::AppOptions options;
  std::vector<std::string> args{"--reduced-motion", "--lang", "en"};
  std::string error;
  ASSERT_TRUE(engine::ParseEngineOptions(args, options, error)) << error;
  EXPECT_TRUE(options.reducedMotion);
  // The option that was understood is taken out of args, and the rest stays in order for the
  // program to read.
  EXPECT_EQ(args, (std::vector<std::string>{"--lang", "en"}));
}

TEST(Animator, PositionAndColourTracksFollowTheirKeysOnChildren) {
  test::HeadlessApp app;
  GameObject& sheet = app.Add("LevelPanel", {0, 0, 1080, 1920});
  GameObject& card = app.Add("Card", {0, 1000, 1080, 920}, &sheet);
  card.Transform().Place({0.5f, 1}, {1080, 920}, {0, 920});  // pivot at its centre, below
  auto& bg = app.Add("Flash", {0, 0, 100, 100}, &sheet).AddComponent<Image>(Color::White());
  auto& animator = sheet.AddComponent<engine::Animator>();
  using Track = engine::AnimationTrack;
  engine::AnimationClip open;
  open.length = 0.25f;
  // From below the screen (its centre 920 under the bottom edge) up to rest on that edge.
  open.tracks = {
      Track::Number(Track::Property::PositionY, 920, -460, 0.25f, engine::Ease::Linear, "Card"),
      Track::Colour(Color::White(), Color::White(), 0.25f, engine::Ease::Linear, "Flash")};
  // Goes between the track's two end keys so that the keys stay in order of time, with 0.125 s
  // being the middle of the clip.
  open.tracks[1].keys.insert(open.tracks[1].keys.begin() + 1,
                             {0.125f, Color::FromBytes(255, 205, 205)});
  animator.AddState("open", open);
  app.Frames();
  animator.Play("open");
  app.Frames(15);  // 0.25 s
  EXPECT_NEAR(card.Transform().AnchoredPosition().y, -460, 1e-3);
  app.Scene().Layout();
  // At rest the centre is 460 above the bottom edge, half the card's height of 920, so its top is
  // at 1920 - 920 = 1000.
  EXPECT_NEAR(card.LayoutRect().y, 1000, 1e-3);  // slid up to sit on the bottom edge
  EXPECT_EQ(bg.color, Color::White());
  // One frame is 1/60 / 0.25, about 0.067 of the clip. Starting at 0.433, the next frame lands on
  // 0.5, where the middle key stands.
  animator.Play("open", 0, 0.5f - 1 / 60.f / 0.25f);  // one frame before half-way
  app.Frames();
  EXPECT_NEAR(bg.color.g, 205 / 255.0f, 0.03f);  // the pulse peaks half-way
}
}  // namespace
