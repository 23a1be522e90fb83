// The Style's colour slots and text scale as the real widgets draw them: a change shows on
// the next frame without any object being touched, and unset slots draw the colours as built.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Style.h"
#include "engine/Text.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::Color;
using engine::Style;

constexpr std::uint8_t kSurface = 1, kInk = 2;
const Color kSurfaceLight = Color::InSlot(kSurface, Color::FromBytes(255, 255, 255));
const Color kInkLight = Color::InSlot(kInk, Color::FromBytes(50, 50, 50));

// Leaves the process's Style as it found it: the colours as built, text at its own size.
class StyleTest : public ::testing::Test {
 protected:
  void TearDown() override { Style::GetInstance().Reset(); }
};

std::uint32_t PixelAt(engine::App& app, int x, int y) {
  SDL_Surface* s = app.CapturePixels();
  std::uint32_t p = static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFFu;
  SDL_FreeSurface(s);
  return p;
}

TEST_F(StyleTest, SlotsRedrawEveryImageAtOnceAndUnsetSlotsDrawTheColourAsBuilt) {
  test::HeadlessApp app;
  app.Add("Page", {0, 0, 1080, 1920}).AddComponent<engine::Image>(kSurfaceLight);
  app.Add("Plain", {0, 0, 200, 200}).AddComponent<engine::Image>(Color::FromBytes(0, 0, 255));
  app.Frames();
  EXPECT_EQ(PixelAt(app.App(), 300, 300), 0xFFFFFFu);

  Style::GetInstance().SetSlot(kSurface, kSurfaceLight, Color::FromBytes(32, 34, 39));
  app.Frames();
  EXPECT_TRUE(app.Renderer().LastFrameDrew());
  EXPECT_EQ(PixelAt(app.App(), 300, 300), 0x202227u);
  EXPECT_EQ(PixelAt(app.App(), 50, 50), 0x0000FFu);  // a colour in no slot stays

  // A faded copy of the slot's colour keeps its share of the alpha.
  Color faded = kSurfaceLight;
  faded.a = 0.5f;
  EXPECT_EQ(Style::GetInstance().Resolve(faded).a, 0.5f);
  EXPECT_EQ(Style::GetInstance().Resolve(faded).r, 32 / 255.0f);

  Style::GetInstance().ClearSlot(kSurface);
  app.Frames();
  EXPECT_EQ(PixelAt(app.App(), 300, 300), 0xFFFFFFu);
  EXPECT_EQ(Style::GetInstance().Resolve(kSurfaceLight), Color::FromBytes(255, 255, 255));
}

TEST_F(StyleTest, ATextIsRasteredAgainInItsSlotsNewColourAndAtTheNewScale) {
  test::HeadlessApp app;
  auto& label = app.Add("Label", {0, 0, 1080, 200}).AddComponent<engine::Text>("12", 60.f);
  label.color = kInkLight;
  app.Frames(2);
  const int rasters = label.RasterCount(), width = label.TexturePixelWidth();

  Style::GetInstance().SetSlot(kInk, kInkLight, Color::FromBytes(232, 233, 236));
  app.Frames(2);
  EXPECT_EQ(label.RasterCount(), rasters + 1);
  EXPECT_TRUE(label.IsVisible());

  Style::GetInstance().SetTextScale(1.25f);
  app.Frames(2);
  EXPECT_EQ(label.RasterCount(), rasters + 2);
  EXPECT_NEAR(label.TexturePixelWidth(), width * 1.25, width * 0.1);

  label.growsWithTextScale = false;
  app.Frames(2);
  EXPECT_EQ(label.TexturePixelWidth(), width);
}

TEST_F(StyleTest, AGrownTextStaysInsideItsRectangleButNeverShrinksBelowItsOwnSize) {
  struct Case {
    const char* text;
    float width, height;  // reference units; the canvas halves them
    bool wrap;
  };
  for (const Case& c : {Case{"每日挑战", 160, 110, false}, Case{"每日挑战", 120, 110, false},
                        Case{"恭喜你完成了本局，再来一局吧", 400, 200, true},
                        Case{"恭喜你完成了本局，再来一局吧", 400, 110, true}}) {
    SCOPED_TRACE(c.text);
    test::HeadlessApp app;
    auto& label =
        app.Add("Label", {0, 0, c.width, c.height}).AddComponent<engine::Text>(c.text, 38.f);
    label.wrap = c.wrap;
    app.Frames();
    const int ownWidth = label.TexturePixelWidth(), ownHeight = label.TexturePixelHeight();
    Style::GetInstance().SetTextScale(1.25f);
    app.Frames();
    const int room = static_cast<int>((c.wrap ? c.height : c.width) / 2);
    const int extent = c.wrap ? label.TexturePixelHeight() : label.TexturePixelWidth();
    const int own = c.wrap ? ownHeight : ownWidth;
    EXPECT_LE(extent, std::max(room, own));
    EXPECT_GE(label.TexturePixelWidth() * label.TexturePixelHeight(), ownWidth * ownHeight);
    if (own * 5 / 4 <= room) {
      EXPECT_GT(extent, own);  // room to grow: it grew
    }
  }
}

TEST_F(StyleTest, AColourAnimationMixesSlotsAsDrawnAndEndsOnTheSlotItself) {
  test::HeadlessApp app;
  engine::GameObject& o = app.Add("Flash", {0, 0, 200, 200});
  auto& image = o.AddComponent<engine::Image>(kSurfaceLight);
  auto& animator = o.AddComponent<engine::Animator>();
  engine::AnimationClip clip;
  clip.length = 0.2f;
  clip.tracks = {
      engine::AnimationTrack::Colour(kSurfaceLight, kInkLight, 0.2f, engine::Ease::Linear, "")};
  animator.AddState("show", std::move(clip));
  Style::GetInstance().SetSlot(kSurface, kSurfaceLight, Color::FromBytes(0, 0, 0));
  Style::GetInstance().SetSlot(kInk, kInkLight, Color::FromBytes(200, 200, 200));
  animator.Play("show");
  app.Frames(6);  // half-way: between the slots' values, not their built ones
  EXPECT_GT(image.color.r, 0.2f);
  EXPECT_LT(image.color.r, 0.6f);
  app.Frames(20);
  EXPECT_EQ(image.color, kInkLight);
}

}  // namespace
