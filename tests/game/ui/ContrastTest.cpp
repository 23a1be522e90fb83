// Every screen and dialog in the light and the dark look (and with the larger text), measured
// on the drawn pixels: each text against what is behind it (4.5:1; 3:1 for the large digits)
// and each state a player must read (switches, chosen tabs, pills and badges) at 3:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Focus.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "game/services/ads/RewardVideoOverlay.h"
#include "game/theme/Theme.h"
#include "tests/game/ui/GameSceneFixture.h"
#include "tests/support/FramePixels.h"

namespace scene_test {
namespace {

using test::FramePixels;
using test::Rgb;

double Channel(int v) {
  double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) {
  return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
double Contrast(Rgb a, Rgb b) {
  double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
std::string Show(Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Text this large (reference units, 1 px at 1080 wide) may keep 3:1, as WCAG's large text.
constexpr float kLargeText = 72;

struct LookCase {
  const char* name;
  theme::Look look;
  friend std::ostream& operator<<(std::ostream& out, const LookCase& c) { return out << c.name; }
};

class ContrastTest : public GameSceneTest, public ::testing::WithParamInterface<LookCase> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    windowSize = {1080, 1920};  // one pixel per reference unit: glyph cores are solid
  }

  // Launches with the look stored as the settings screen stores it.
  void LaunchInLook() {
    const theme::Look& look = GetParam().look;
    Store("darkMode", look.dark ? "True" : "False");
    Store("largeText", look.largeText ? "True" : "False");
    Launch();
    ASSERT_EQ(theme::Current(), look);
  }

  engine::GameObject* Path(const std::string& path) { return app->GetScene().Find(path); }

  // Every visible text under `root`: the colour farthest from the most common colour of the
  // text's own rectangle, against it.
  void CheckTexts(const std::string& screen, engine::GameObject& root) {
    Frames(2);
    FramePixels frame(*app);
    ASSERT_TRUE(frame.Valid());
    int checked = 0;
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
      if (!text->IsVisible() || engine::CanvasGroup::EffectiveAlpha(text->Object()) < 1) continue;
      if (text->TexturePixelWidth() == 0 || InLogo(text->Object())) continue;
      SDL_Rect area = DrawnArea(*text, frame);
      if (area.w < 2 || area.h < 2) continue;
      std::map<int, int> counts;
      for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
          Rgb c = frame.At(x, y);
          ++counts[(c.r << 16) | (c.g << 8) | c.b];
        }
      int mode = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                   return a.second < b.second;
                 })->first;
      Rgb back{mode >> 16 & 255, mode >> 8 & 255, mode & 255};
      Rgb ink = back;
      for (const auto& [packed, n] : counts) {
        Rgb c{packed >> 16 & 255, packed >> 8 & 255, packed & 255};
        if (Contrast(c, back) > Contrast(ink, back)) ink = c;
      }
      const double need = text->fontSize >= kLargeText ? 3.0 : 4.5;
      EXPECT_GE(Contrast(ink, back), need)
          << screen << ": \"" << text->GetText() << "\" (" << text->Object().Name() << ") "
          << Show(ink) << " on " << Show(back);
      ++checked;
    }
    EXPECT_GT(checked, 0) << screen << ": no text measured";
  }

  static bool Under(const engine::GameObject& o, const engine::GameObject& root) {
    for (const engine::GameObject* p = &o; p != nullptr; p = p->Parent())
      if (p == &root) return true;
    return false;
  }

  // The game's mark is a logo, which needs no contrast (as WCAG has it).
  static bool InLogo(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p != nullptr; p = p->Parent())
      if (p->Name() == "Logo") return true;
    return false;
  }

  // Where a text's picture lies on the screen, clipped to it; glyph-centred digits by their
  // cell's middle, clear of its outline.
  static SDL_Rect DrawnArea(const engine::Text& text, const FramePixels& frame) {
    engine::Rect r = text.Object().ScreenRect();
    const int column = static_cast<int>(text.alignment) % 3,
              row = static_cast<int>(text.alignment) / 3;
    float w = static_cast<float>(text.TexturePixelWidth()),
          h = static_cast<float>(text.TexturePixelHeight());
    float x = r.x + (r.w - w) * column * 0.5f, y = r.y + (r.h - h) * row * 0.5f;
    if (text.alignInk) {
      x = r.x + r.w * 0.15f;
      y = r.y + r.h * 0.15f;
      w = r.w * 0.7f;
      h = r.h * 0.7f;
    }
    int x0 = std::max(0, static_cast<int>(x)), y0 = std::max(0, static_cast<int>(y));
    int x1 = std::min(frame.Width(), static_cast<int>(x + w));
    int y1 = std::min(frame.Height(), static_cast<int>(y + h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  static Rgb At(const FramePixels& frame, float x, float y) {
    return frame.At(static_cast<int>(x), static_cast<int>(y));
  }

  // A state a player reads: `what` against `against`, at least 3:1.
  static void ExpectState(const std::string& what, Rgb shown, Rgb against) {
    EXPECT_GE(Contrast(shown, against), 3.0)
        << what << ": " << Show(shown) << " on " << Show(against);
  }

  // Every settings switch: the track against the card, the knob against the track.
  void CheckSwitches() {
    FramePixels frame(*app);
    int rows = 0;
    for (engine::GameObject* track : app->GetScene().FindAllNamed("Track")) {
      engine::GameObject* knob = track->Find("Knob");
      ASSERT_NE(knob, nullptr);
      engine::Rect t = track->ScreenRect(), k = knob->ScreenRect();
      const bool knobRight = k.Center().x > t.Center().x;
      const float free = knobRight ? t.x + t.h * 0.35f : t.Right() - t.h * 0.35f;
      const Rgb trackColour = At(frame, free, t.Center().y);
      const Rgb card = At(frame, t.x - 12, t.Center().y);
      const std::string what = track->Parent()->Name() + (knobRight ? " on" : " off");
      ExpectState(what + ", track", trackColour, card);
      ExpectState(what + ", knob", At(frame, k.Center().x, k.Center().y), trackColour);
      ++rows;
    }
    EXPECT_GE(rows, 4);
  }

  // The records tabs: the chosen one's fill and the others' edges against the page.
  void CheckRecordTabs() {
    FramePixels frame(*app);
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* tab = Find("RecordToggle_" + std::to_string(i));
      ASSERT_NE(tab, nullptr);
      engine::Rect r = tab->ScreenRect();
      const Rgb page = At(frame, r.x - 3, r.Center().y);
      const bool chosen = tab->GetComponent<engine::Toggle>()->IsOn();
      const Rgb shown =
          chosen ? At(frame, r.x + 8, r.Center().y) : At(frame, r.x + 1, r.Center().y);
      ExpectState("RecordToggle_" + std::to_string(i) + (chosen ? " fill" : " edge"), shown, page);
    }
  }

  // Every pill and badge shown: its fill against the ring that parts it from what is under it.
  void CheckPills(const std::string& screen, const engine::GameObject& root) {
    FramePixels frame(*app);
    int pills = 0;
    const std::vector<engine::GameObject*> rings = app->GetScene().FindAllNamed("ring");
    for (std::size_t i = 0; i < rings.size(); ++i) {
      engine::GameObject& pill = *rings[i]->Parent();
      if (engine::CanvasGroup::EffectiveAlpha(pill) < 1 || !Under(pill, root)) continue;
      engine::Rect r = pill.ScreenRect();
      // A pill drawn later in the same place covers this one.
      bool covered = false;
      for (std::size_t j = i + 1; j < rings.size(); ++j)
        covered =
            covered ||
            (engine::CanvasGroup::EffectiveAlpha(*rings[j]->Parent()) == 1 &&
             rings[j]->Parent()->ScreenRect().Contains({r.x + theme::BadgeRing + 4, r.Center().y}));
      if (covered) continue;
      const float edge = theme::BadgeRing;
      ExpectState(screen + ": " + pill.Name(), At(frame, r.x + edge + 4, r.Center().y),
                  At(frame, r.x + edge / 2 + 1, r.Center().y));
      ++pills;
    }
    EXPECT_GT(pills, 0) << screen;
  }

  // Tab until `name` has the keyboard focus, then its ring against what lies on each side of
  // it: outside, and in the gap between it and the control. The first side of the control
  // with room for both on the screen is measured.
  void CheckRing(const std::string& name) {
    engine::FocusManager& focus = app->GetScene().Focus();
    auto there = [&] { return focus.Focused() && focus.Focused()->Name() == name; };
    for (int i = 0; i < 120 && !(there() && focus.RingShown()); ++i) Key("Tab", 2);
    ASSERT_TRUE(there()) << name;
    ASSERT_TRUE(focus.RingShown());
    Frames(20);
    FramePixels frame(*app);
    const engine::Rect r = focus.Focused()->ScreenRect();
    const float ring = engine::FocusManager::kRingGap + engine::FocusManager::kRingThickness / 2;
    const float out = engine::FocusManager::kRingGap + engine::FocusManager::kRingThickness + 4;
    const float gap = engine::FocusManager::kRingGap / 2;
    struct Side {
      float x, y, dx, dy;  // a point on the control's edge and the way out
    };
    for (Side side : {Side{r.Center().x, r.y, 0, -1}, Side{r.Center().x, r.Bottom() - 1, 0, 1},
                      Side{r.x, r.Center().y, -1, 0}, Side{r.Right() - 1, r.Center().y, 1, 0}}) {
      const float ox = side.x + side.dx * out, oy = side.y + side.dy * out;
      if (ox < 0 || oy < 0 || ox >= frame.Width() || oy >= frame.Height()) continue;
      const Rgb shown = At(frame, side.x + side.dx * ring, side.y + side.dy * ring);
      ExpectState(name + " ring, outside", shown, At(frame, ox, oy));
      ExpectState(name + " ring, inside", shown,
                  At(frame, side.x + side.dx * gap, side.y + side.dy * gap));
      return;
    }
    ADD_FAILURE() << name << ": no side of it has room for its ring";
  }

  // A started Newbee game of session_test::kPuzzle, with a wrong digit, pencil marks and a
  // selection on screen.
  void StartGame() {
    StartNewbeeGame();
    Tap("Cell_2_0");
    Tap("Solver_2");  // wrong: the answer is 4
    Tap("markBtn");
    Tap("Cell_3_0");
    Tap("Solver_6");
    Tap("Solver_8");
    Tap("markBtn");
    Tap("Cell_0_2", 20);
  }
};

TEST_P(ContrastTest, EveryTextAndStateOfTheMenusAndSettings) {
  LaunchInLook();
  engine::GameObject* main = Path("Canvas/UIMainForm");
  ASSERT_NE(main, nullptr);
  CheckTexts("home", *main);
  Tap("DailyChallengeToggle", 20);
  CheckTexts("daily", *main);
  Tap("RecordToggle", 20);
  CheckTexts("records", *main);
  CheckRecordTabs();
  Tap("RecordToggle_5", 10);
  CheckRecordTabs();
  // The daily challenge's history: its texts, and the chart's bars against the card.
  Store("RecentWins5", "20240301:100,20240302:60");
  Store("BestWins5", "20240302:60,20240301:100");
  Tap("RecordHistoryToggle", 10);
  CheckTexts("records history", *main);
  {
    FramePixels frame(*app);
    for (const char* name : {"Bar_0", "Bar_1"}) {
      engine::Rect bar = Find(name)->ScreenRect();
      ExpectState(name, At(frame, bar.Center().x, bar.Bottom() - 3),
                  At(frame, bar.Right() + 3, bar.Bottom() - 3));
    }
  }
  Tap("RecordStatsToggle", 10);
  Tap("HomeToggle", 20);
  Tap("NewGameButton", 30);
  CheckTexts("level picker", *Find("LevelPanel"));
  Tap("closeBtn", 30);

  Tap("SettingButton", 30);
  CheckTexts("settings", *Path("Canvas/UISettingForm"));
  CheckSwitches();
  Tap("Setting_sounds", 30);  // every switch seen both ways
  Tap("Setting_largeText", 30);
  CheckSwitches();
  CheckTexts("settings, switched", *Path("Canvas/UISettingForm"));
}

TEST_P(ContrastTest, TheFocusRingAndTheHowToPlayPage) {
  LaunchInLook();
  for (const char* name : {"NewGameButton", "SettingButton", "HomeToggle"}) CheckRing(name);
  Tap("SettingButton", 30);
  for (const char* name : {"Setting_sounds", "backBtn"}) CheckRing(name);
  Key("Escape", 30);
  Tap("HelpButton", 30);
  CheckTexts("how to play", *Path("Canvas/UIHelpForm"));
  CheckRing("HelpControlsToggle");
  Key("Return", 20);
  CheckTexts("how to play, controls", *Path("Canvas/UIHelpForm"));
  Key("Escape", 30);
  StartNewbeeGame();
  for (const char* name : {"Borad", "Solver_5", "undoBtn", "pauseBtn"}) CheckRing(name);
  Key("Return", 30);  // paused
  CheckRing("RestartBtn");
}

TEST_P(ContrastTest, EveryTextAndStateOfTheGameAndItsDialogs) {
  Store("TipCount", "0");  // the hint's pill is the ad badge
  LaunchInLook();
  StartGame();
  engine::GameObject* core = Find("UICoreForm");
  ASSERT_NE(core, nullptr);
  CheckTexts("game", *core);
  CheckPills("game", *core);

  Tap("pauseBtn", 30);
  CheckTexts("pause", *Find("PausePanel"));
  Tap("ResumeBtn", 30);

  Tap("Cell_2_0");
  for (int i = 0; i < 2; ++i) {  // the second and third errors
    Tap("clearBtn");
    Tap("Solver_2");
  }
  Frames(100);
  engine::GameObject* fail = Find("UIFailForm");
  ASSERT_NE(fail, nullptr);
  CheckTexts("fail", *fail);
  CheckPills("fail", *fail);

  Tap("continueBtn", 150);  // a second chance after an ad
  engine::GameObject* ad = app->GetScene().Find(ads::RewardVideoOverlay::kObjectName);
  ASSERT_NE(ad, nullptr);
  CheckTexts("ad", *ad);
}

TEST_P(ContrastTest, EveryTextOfTheFinishDialog) {
  LaunchInLook();
  StartNewbeeGame();
  for (int i = 0; i < 81; ++i) {
    if (session_test::kQuestion[i] != '0') continue;
    Tap("Cell_" + std::to_string(i % 9) + "_" + std::to_string(i / 9), 1);
    Tap(std::string("Solver_") + session_test::kAnswer[i], 1);
  }
  Frames(60);
  engine::GameObject* finish = Find("UIFinishForm");
  ASSERT_NE(finish, nullptr);
  CheckTexts("finish", *finish);
}

INSTANTIATE_TEST_SUITE_P(Looks, ContrastTest,
                         ::testing::Values(LookCase{"light", {}}, LookCase{"dark", {true, false}},
                                           LookCase{"darkLarge", {true, true}},
                                           LookCase{"lightLarge", {false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scene_test
