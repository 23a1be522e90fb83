// Captions of the real screens sit in the middle of their buttons down as well as across: the
// glyphs a player sees (capitals, digits, ideographs), read back from the frame's pixels, have
// their middle within a pixel or two of the rectangle's, in Chinese and English, at a phone, a
// small phone and a landscape shape. The font's line box keeps more room above the glyphs than
// below, so a caption centred on it sits low; this is the check that it does not.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/game/ui/GameSceneFixture.h"
#include "tests/support/FramePixels.h"

namespace scene_test {
namespace {

struct Shape {
  int width, height, top, bottom;
};

struct Case {
  Shape shape;
  const char* language;  // "" for Chinese
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.shape.width << "x" << c.shape.height << "_" << (*c.language ? c.language : "zh");
}

// A caption as drawn: where its rectangle and its glyphs' pixels lie down the window.
struct Measured {
  std::string name;
  int rectTop = 0, rectBottom = 0;  // [top, bottom)
  int inkTop = 0, inkBottom = 0;    // [top, bottom), from the frame's pixels
  // Twice the middle, so that odd heights compare without rounding.
  int Off() const { return (inkTop + inkBottom) - (rectTop + rectBottom); }
};

std::ostream& operator<<(std::ostream& out, const Measured& m) {
  return out << m.name << ": rect rows " << m.rectTop << ".." << m.rectBottom << ", glyph rows "
             << m.inkTop << ".." << m.inkBottom << ", " << m.Off() / 2.0 << " px low";
}

class CaptionCentreTest : public GameSceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    const Case& c = GetParam();
    windowSize = {c.shape.width, c.shape.height};
    insets = {c.shape.top, c.shape.bottom};
    language = c.language;
  }

  // The object of that name, or at "name/path" under it.
  engine::GameObject* At(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::GameObject* o = Find(path.substr(0, slash));
    return o == nullptr || slash == std::string::npos ? o : o->Find(path.substr(slash + 1));
  }

  // The caption of `object` (its first text), measured against `within` (the button, or the
  // object itself when the caption has a box of its own in it). Its glyphs are the rows, in
  // the columns the glyphs span, where a pixel has the caption's colour; the columns keep an
  // outline of the same colour out.
  Measured Measure(const std::string& object, const std::string& within) {
    Measured m;
    m.name = object;
    engine::GameObject* o = At(object);
    engine::GameObject* box = At(within);
    if (o == nullptr || box == nullptr) {
      ADD_FAILURE() << object << " or " << within << " not found";
      return m;
    }
    auto* text = o->GetComponentInChildren<engine::Text>();
    if (text == nullptr) {
      ADD_FAILURE() << object << " has no caption";
      return m;
    }
    m.name += " \"" + text->GetText() + "\"";
    const engine::Rect r = box->ScreenRect();
    m.rectTop = static_cast<int>(std::lround(r.y));
    m.rectBottom = static_cast<int>(std::lround(r.Bottom()));
    const SDL_Rect ink = text->DrawnInk();
    test::FramePixels pixels(*app);
    if (!pixels.Valid() || ink.w <= 0) {
      ADD_FAILURE() << m.name << ": nothing drawn";
      return m;
    }
    const test::Rgb colour = test::ToRgb(text->color);
    const int from = std::max(0, m.rectTop + 8), to = std::min(pixels.Height(), m.rectBottom - 8);
    auto inked = [&](int x, int y) { return test::Distance(pixels.At(x, y), colour) <= 60; };
    // A Latin caption is measured on its first letter, a capital: descenders hang below the
    // line as in print, and a row of captions stays level whatever their letters.
    int x0 = std::max(0, ink.x), x1 = std::min(pixels.Width(), ink.x + ink.w);
    if (static_cast<unsigned char>(text->GetText()[0]) < 0x80) {
      auto columns = test::Runs(x0, x1, [&](int x) {
        for (int y = from; y < to; ++y)
          if (inked(x, y)) return true;
        return false;
      });
      if (!columns.empty()) std::tie(x0, x1) = columns.front();
    }
    auto row = [&](int y) {
      for (int x = x0; x < x1; ++x)
        if (inked(x, y)) return true;
      return false;
    };
    auto runs = test::Runs(from, to, row);
    if (runs.empty()) {
      ADD_FAILURE() << m.name << ": no glyph pixels in its rectangle";
      return m;
    }
    m.inkTop = runs.front().first;
    m.inkBottom = runs.back().second;
    return m;
  }

  void ExpectCentred(const Measured& m) {
    EXPECT_LE(std::abs(m.Off()), 4) << m;  // two pixels
  }
};

TEST_P(CaptionCentreTest, ButtonCaptionsAndPadDigitsSitInTheMiddleDown) {
  Launch();
  ExpectCentred(Measure("NewGameButton", "NewGameButton"));
  ExpectCentred(Measure("OwnPuzzleButton", "OwnPuzzleButton"));

  StartNewbeeGame();
  // Each digit in the box the key keeps for it above its count.
  std::vector<Measured> digits;
  for (int n = 1; n <= 9; ++n) {
    const std::string key = "Solver_" + std::to_string(n);
    digits.push_back(Measure(key + "/number", key + "/number"));
    ExpectCentred(digits.back());
  }
  // Level with each other in their boxes (in landscape the keys are three rows).
  auto [low, high] =
      std::minmax_element(digits.begin(), digits.end(),
                          [](const Measured& a, const Measured& b) { return a.Off() < b.Off(); });
  EXPECT_LE(high->Off() - low->Off(), 2) << "pad digits not level: " << *low << " and " << *high;

  Tap("pauseBtn", 20);
  ExpectCentred(Measure("ResumeBtn", "ResumeBtn"));
  ExpectCentred(Measure("RestartBtn", "RestartBtn"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CaptionCentreTest,
                         ::testing::Values(Case{{1080, 2340, 88, 68}, ""},
                                           Case{{1080, 2340, 88, 68}, "en"},
                                           Case{{360, 640, 0, 0}, ""}, Case{{360, 640, 0, 0}, "en"},
                                           Case{{1920, 1080, 0, 0}, ""},
                                           Case{{1920, 1080, 0, 0}, "en"}),
                         [](const auto& info) {
                           const Case& c = info.param;
                           return std::to_string(c.shape.width) + "x" +
                                  std::to_string(c.shape.height) + "_" +
                                  (*c.language ? c.language : "zh");
                         });

}  // namespace
}  // namespace scene_test
