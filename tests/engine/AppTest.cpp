#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::Color;

TEST(AppFrames, AnUnchangedFrameDrawsNothingAndAnyChangeDrawsAgain) {
  test::HeadlessApp app;
  auto& box = app.Add("Box", {100, 100, 200, 200}).AddComponent<engine::Image>(Color::White(), 28);
  auto& label = app.Add("Label", {100, 400, 600, 100}).AddComponent<engine::Text>("00:00", 40.f);
  app.Frames();
  EXPECT_TRUE(app.Renderer().LastFrameDrew());
  app.Frames(2);
  EXPECT_FALSE(app.Renderer().LastFrameDrew());  // the idle loop may sleep now
  label.text = "00:01";
  app.Frames();
  EXPECT_TRUE(app.Renderer().LastFrameDrew());
  app.Frames();
  EXPECT_FALSE(app.Renderer().LastFrameDrew());
  box.Object().Transform().localScale = {0.8f, 0.8f, 1};
  app.Frames();
  EXPECT_TRUE(app.Renderer().LastFrameDrew());
  box.color = Color::FromBytes(14, 99, 199);
  app.Frames();
  EXPECT_TRUE(app.Renderer().LastFrameDrew());
  app.Renderer().Invalidate();  // the window was uncovered
  app.Frames();
  EXPECT_TRUE(app.Renderer().LastFrameDrew());
}

// Runs `change` in the next Update, as a clock or a timer's routine does.
class OnNextUpdate : public engine::Component {
 public:
  std::function<void()> change;

 protected:
  void Update(float) override {
    if (change) std::exchange(change, nullptr)();
  }
};

engine::Routine EveryFrame() {
  for (;;) co_await engine::NextFrame();
}

// A frame after an idle wait that changed only what asked for it (the clock's next second) lets
// the loop sleep again at once; anything that may go on makes it look at the next frame.
TEST(AppFrames, AFrameAfterAnIdleWaitLooksAgainOnlyWhenSomethingMayGoOn) {
  struct Screen {
    engine::Text* label;
    engine::GameObject* panel;
    engine::Animator* animator;
    OnNextUpdate* hook;
  };
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    bool drawn, looksAgain;
  } cases[] = {
      {"nothing changes", [](Screen&) {}, false, false},
      {"the clock shows its next second", [](Screen& s) { s.label->SetText("00:01"); }, true,
       false},
      {"a panel is shown", [](Screen& s) { s.panel->SetActive(true); }, true, true},
      {"a box moves", [](Screen& s) { s.animator->Transform().offsetMin.x += 10; }, true, true},
      {"an animation starts", [](Screen& s) { s.animator->Play("Grow"); }, true, true},
      {"a routine runs every frame", [](Screen& s) { s.hook->StartRoutine(EveryFrame()); }, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessApp app;
    Screen s;
    s.label = &app.Add("Clock", {100, 400, 600, 100}).AddComponent<engine::Text>("00:00", 40.f);
    s.panel = &app.Add("Panel", {100, 600, 400, 200});
    s.panel->AddComponent<engine::Image>(Color::White());
    s.panel->SetActive(false);
    engine::GameObject& box = app.Add("Box", {100, 100, 200, 200});
    box.AddComponent<engine::Image>(Color::White());
    s.animator = &box.AddComponent<engine::Animator>();
    s.animator->AddState(
        "Grow",
        {0.5f,
         false,
         {engine::AnimationTrack::Number(engine::AnimationTrack::Property::Scale, 1, 1.5f, 0.5f)},
         {}});
    s.hook = &box.AddComponent<OnNextUpdate>();
    app.Frames(3);
    ASSERT_TRUE(app.App().Idle());
    s.hook->change = [&] { c.change(s); };
    app.Frames();
    EXPECT_EQ(app.Renderer().LastFrameDrew(), c.drawn);
    EXPECT_EQ(!app.App().Idle(), c.looksAgain);
  }
}

// A frame that drew while frames were running (after input, say) is looked after, however
// little it changed; the loop sleeps after the first frame that changes nothing.
TEST(AppFrames, AChangeInABusyStretchIsFollowedByAFrameToSeeItSettle) {
  test::HeadlessApp app;
  auto& label = app.Add("Label", {100, 400, 600, 100}).AddComponent<engine::Text>("a", 40.f);
  app.Frames(3);
  auto press = engine::InputEvent::Down({10, 10}, 1);
  app.App().Frame({&press, 1});
  EXPECT_FALSE(app.App().Idle());
  label.SetText("b");
  app.Frames();
  EXPECT_FALSE(app.App().Idle());
  app.Frames();
  EXPECT_TRUE(app.App().Idle());
}

// A playing clip keeps the loop awake to its end, then lets it sleep.
TEST(AppFrames, AnAnimationKeepsFramesComingUntilItEnds) {
  test::HeadlessApp app;
  engine::GameObject& box = app.Add("Box", {100, 100, 200, 200});
  box.AddComponent<engine::Image>(Color::White());
  auto& animator = box.AddComponent<engine::Animator>();
  animator.AddState(
      "Fade",
      {0.5f,
       false,
       {engine::AnimationTrack::Number(engine::AnimationTrack::Property::Alpha, 1, 0.2f, 0.5f)},
       {}});
  app.Frames(3);
  animator.Play("Fade");
  int frames = 0;
  do {
    app.Frames();
    ++frames;
  } while (!app.App().Idle() && frames < 600);
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_GE(frames, 30);  // half a second of 60 fixed steps a second
  EXPECT_LE(frames, 33);
}

TEST(AppFrames, ALowerRenderResolutionIsWhatTheScreenReportsFromTheNextFrame) {
  test::HeadlessApp app(1080, 1920);
  app.Scene().Screen().SetResolution(540, 960, true);
  EXPECT_EQ(app.Scene().Screen().Width(), 1080);
  app.Frames();
  EXPECT_EQ(app.Scene().Screen().Width(), 540);
  EXPECT_EQ(app.Scene().Screen().Height(), 960);
  SDL_Surface* picture = app.App().CapturePixels();  // stretched to the output
  EXPECT_EQ(picture->w, 1080);
  SDL_FreeSurface(picture);
}

TEST(AppFrames, TheLocalTimeStartsAtNowAndMovesWithGameTime) {
  engine::AppOptions options;
  options.now = engine::ParseLocalDateTime("2024-03-01T08:00:00");
  test::HeadlessApp app(540, 960, options);
  std::time_t start = app.App().Now();
  app.Frames(120);
  EXPECT_EQ(app.App().Now() - start, 2);
  EXPECT_EQ(start, *options.now);
}

}  // namespace
