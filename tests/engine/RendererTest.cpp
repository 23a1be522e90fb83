/*
 * Compares frames drawn only where something changed with frames drawn whole, and checks how
 * rounded shapes share their corner textures. A screen of overlapping objects is changed step by
 * step. After each change the partial picture is captured, the renderer is invalidated, and a
 * whole frame must give the same pixels. The renderer's last-frame queries tell which way the
 * frame was drawn, so they must be read before another frame runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;

// Copies row by row, because the pitch is in bytes and may include padding after the visible
// pixels. Alpha is forced to 255 so that only colours are compared. The surface belongs to the
// caller and is freed here.
std::vector<std::uint32_t> Pixels(engine::App& app) {
  SDL_Surface* s = app.CapturePixels();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      out[static_cast<std::size_t>(y) * s->w + x] =
          static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] | 0xFF000000u;
  SDL_FreeSurface(s);
  return out;
}

// Adds up the rectangles one by one, so overlapping parts count twice and the sum can only
// overstate the area drawn.
long DirtyArea(const engine::Renderer& renderer) {
  long area = 0;
  for (const SDL_Rect& r : renderer.LastFrameDirty()) area += static_cast<long>(r.w) * r.h;
  return area;
}

// A screen of overlapping rounded cards, outlines, labels and a translucent group; every change
// is drawn only where it happened, and the result must be the very picture a whole frame gives.
struct Screen {
  test::HeadlessApp app;
  Image* card = nullptr;
  Image* badge = nullptr;
  Image* outline = nullptr;
  engine::Text* clock = nullptr;
  engine::Text* title = nullptr;
  engine::CanvasGroup* group = nullptr;
  GameObject* panel = nullptr;

  Screen() {
    app.Canvas().AddComponent<Image>(Color::FromBytes(247, 248, 250));
    card = &app.Add("Card", {60, 200, 960, 1200}).AddComponent<Image>(Color::White(), 40);
    outline = &app.Add("Outline", {100, 260, 400, 300})
                   .AddComponent<Image>(Color::FromBytes(14, 99, 199), 30);
    outline->outlineWidth = 6;
    badge = &app.Add("Badge", {420, 230, 160, 120})
                 .AddComponent<Image>(Color{1.0f, 0.3f, 0.2f, 0.6f}, 60);
    clock = &app.Add("Clock", {600, 80, 400, 100}).AddComponent<engine::Text>("00:09", 48.f);
    title = &app.Add("Title", {100, 600, 880, 140}, &card->Object())
                 .AddComponent<engine::Text>("经典数独", 56.f);
    panel = &app.Add("Panel", {0, 1300, 1080, 620});
    group = &panel->AddComponent<engine::CanvasGroup>();
    // A group below full opacity is blended as a layer over the card, so a change inside it also
    // depends on what lies beneath.
    group->alpha = 0.7f;
    app.Add("Dim", {0, 0, 1080, 620}, panel).AddComponent<Image>(Color{0, 0, 0, 0.4f});
    app.Add("Sheet", {80, 80, 920, 460}, panel).AddComponent<Image>(Color::White(), 36);
    app.Add("Label", {120, 120, 840, 120}, panel).AddComponent<engine::Text>("继续游戏", 44.f);
    // Lets the first whole drawing pass, so that later frames can be drawn in parts.
    app.Frames(2);
  }
};

TEST(DirtyRectangles, EveryChangeDrawnInPartsGivesTheWholeFramesPicture) {
  struct Change {
    const char* what;
    std::function<void(Screen&)> apply;
    // False makes no claim about the area: only the picture is compared then.
    bool small;  // drawn in less than a tenth of the screen
  };
  const std::vector<Change> changes = {
      {"a clock tick", [](Screen& s) { s.clock->text = "00:10"; }, true},
      {"a wider text", [](Screen& s) { s.clock->text = "1:00:10"; }, true},
      {"a colour under a translucent badge",
       [](Screen& s) { s.outline->color = Color::FromBytes(200, 40, 40); }, true},
      {"a translucent badge moved",
       [](Screen& s) {
         // Both offsets move by the same amount, so the badge shifts without changing size, and
         // its old and new places both need drawing.
         s.badge->Object().Transform().offsetMin.x += 30;
         s.badge->Object().Transform().offsetMax.x += 30;
       },
       false},
      {"a text inside a fading group",
       [](Screen& s) { s.panel->Find("Label")->GetComponent<engine::Text>()->text = "新游戏"; },
       false},
      {"the group's opacity", [](Screen& s) { s.group->alpha = 0.35f; }, false},
      {"an object hidden", [](Screen& s) { s.badge->Object().SetActive(false); }, false},
      {"an object shown again", [](Screen& s) { s.badge->Object().SetActive(true); }, false},
      {"an object added",
       [](Screen& s) {
         s.app.Add("New", {700, 900, 200, 200})
             .AddComponent<Image>(Color::FromBytes(0, 160, 90), 24);
       },
       false},
      {"a card grown", [](Screen& s) { s.card->Object().Transform().offsetMax.y += 40; }, false},
  };
  Screen s;
  // The window has half the reference size in each direction. The clock's 400 by 100 units cover
  // 200 by 50 pixels, or 10000, well under the limit of 51840.
  const long screenArea = 540L * 960L;
  // The changes build on each other on one screen, so their order matters: the badge must be
  // hidden before it can be shown again.
  for (const Change& change : changes) {
    change.apply(s);
    s.app.Frames();
    ASSERT_TRUE(s.app.Renderer().LastFrameDrew()) << change.what;
    if (change.small) {
      EXPECT_FALSE(s.app.Renderer().LastFrameDrewAll()) << change.what;
      EXPECT_LT(DirtyArea(s.app.Renderer()), screenArea / 10) << change.what;
    }
    std::vector<std::uint32_t> parts = Pixels(s.app.App());
    // Forces the reference picture from the same state, with nothing changed in between.
    s.app.Renderer().Invalidate();
    s.app.Frames();
    EXPECT_TRUE(s.app.Renderer().LastFrameDrewAll());
    EXPECT_TRUE(parts == Pixels(s.app.App())) << change.what;
  }
  // With nothing changed since the last frame, no drawing at all is expected.
  s.app.Frames();
  EXPECT_FALSE(s.app.Renderer().LastFrameDrew());
  EXPECT_TRUE(s.app.Renderer().LastFrameDirty().empty());
}

TEST(DirtyRectangles, ATargetThatLosesItsPixelsIsAlwaysDrawnWhole) {
  Screen s;
  s.app.Renderer().SetKeepsPixels(false);
  // A change this small is drawn in parts on a target that keeps its pixels.
  s.clock->text = "00:10";
  s.app.Frames();
  EXPECT_TRUE(s.app.Renderer().LastFrameDrewAll());
  // Losing pixels is no reason to draw an unchanged screen: a frame without changes is still
  // skipped.
  s.app.Frames();
  EXPECT_FALSE(s.app.Renderer().LastFrameDrew());
}

TEST(RoundedShapes, CardsOfAnySizeShareTheirCornersAndKeepSolidSides) {
  test::HeadlessApp app(1080, 1920);  // one reference unit a pixel
  app.Canvas().AddComponent<Image>(Color::White());
  const Color blue = Color::FromBytes(14, 99, 199);
  // The heights run from 300 to 1300 with the same radius, so a texture made for each size would
  // push the count below above one.
  for (int i = 0; i < 6; ++i)
    app.Add("Card" + std::to_string(i), {20.f + 170 * i, 20, 150, 300.f + 200 * i})
        .AddComponent<Image>(blue, 40);
  app.Frames();
  EXPECT_EQ(app.Renderer().ShapeTextureCount(), 1u);  // one set of corners for all six

  std::vector<std::uint32_t> px = Pixels(app.App());
  // Drops the alpha byte, which leaves the colour in the form 0xRRGGBB.
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * 1080 + x] & 0xFFFFFFu; };
  const std::uint32_t solid = 0x0E63C7, white = 0xFFFFFF;
  for (int i = 0; i < 6; ++i) {
    // These are the last pixels inside the card, hence the minus one: card 0 spans 20 to 169
    // across and 20 to 319 down.
    int left = 20 + 170 * i, top = 20, right = left + 149, bottom = top + 300 + 200 * i - 1;
    EXPECT_EQ(at(left, top), white) << i;  // the corner is cut
    EXPECT_EQ(at(right, bottom), white) << i;
    EXPECT_EQ(at(left + 75, top), solid) << i;  // the sides between the corners are full
    EXPECT_EQ(at(left, top + 150), solid) << i;
    EXPECT_EQ(at(right, bottom - 100), solid) << i;
    // The four corners mirror each other pixel for pixel.
    for (int d = 0; d < 40; ++d) {
      // Row 12 cuts through the curve of the 40-pixel corner, so these 40 pixels include
      // background, edge and solid colour.
      std::uint32_t c = at(left + d, top + 12);
      EXPECT_EQ(at(right - d, top + 12), c) << i << " " << d;
      EXPECT_EQ(at(left + d, bottom - 12), c) << i << " " << d;
      EXPECT_EQ(at(right - d, bottom - 12), c) << i << " " << d;
    }
  }
}

}  // namespace
