#include <gtest/gtest.h>

#include "engine/Image.h"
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
