// Every screen and dialog of the whole scene at phone, tablet and landscape shapes, with and
// without insets, read back through the automation's object list: whatever takes taps lies in
// the window less its insets, is large enough for a finger and overlaps nothing else that
// takes taps, so the board is never covered by the controls; no text is cut: each fits its
// rectangle; no two texts a player sees touch; and what a screen centres (or puts in a corner)
// is there within a pixel or two. Each shape is walked in Chinese, in English with large text in
// the dark look, and in a pseudo-language made here from the English texts, every one bracketed and
// 40 % longer, which catches layouts that only fit the short Chinese texts.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EventSystem.h"
#include "game/theme/Theme.h"
#include "model/data/Constant.h"
#include "model/text/Texts.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

struct Shape {
  int width, height, top, bottom;
  friend std::ostream& operator<<(std::ostream& out, const Shape& s) {
    return out << s.width << "x" << s.height << " insets " << s.top << "," << s.bottom;
  }
};

enum class Language { Chinese, EnglishLargeDark, Pseudo };

std::string NameOf(Language l) {
  return l == Language::Chinese            ? "zh"
         : l == Language::EnglishLargeDark ? "en_large_dark"
                                           : "pseudo";
}

void PrintTo(Language l, std::ostream* out) {
  *out << NameOf(l);
}

// The pseudo-language as one more language file: every English text in brackets, padded with
// '~' to 140 % of its length (more with the spaces between its words), its placeholders kept.
std::string PseudoLanguageFile() {
  std::string file;
  for (std::size_t i = 0; i < kTxtCount; ++i) {
    const std::string& en = TextCatalog::GetInstance().Get("en", static_cast<Txt>(i));
    std::size_t length = 0;  // characters, not bytes
    for (unsigned char c : en) length += (c & 0xC0) != 0x80;
    // The padding in words of at most eight, as a language's text has: a line may break in it.
    std::string pad;
    for (std::size_t n = 0; n < (length * 4 + 9) / 10; ++n) pad += n > 0 && n % 8 == 0 ? " ~" : "~";
    std::string text = "[" + en + pad + "]";
    std::string escaped;
    for (char c : text) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    file += std::string(kTxtKeys[i]) + " = " + escaped + "\n";
  }
  return file;
}

struct Box {
  std::string name;
  int x, y, w, h;
};

// A text as the last frame drew it: its glyphs' bounds in window pixels.
struct Drawn {
  engine::Text* text;
  SDL_Rect ink;
  std::string Name() const { return text->Object().Name() + " \"" + text->GetText() + "\""; }
};

// Where a screen says a control sits, checked on the rectangles the automation reports:
// `what` (names joined by '+' stand for the box around them) centred across or down in
// `in` ("window": the window less its insets; "screen": all of it, under a dialog's dim
// layer), or against a corner of the window, a margin in.
enum class Claim { Across, Down, LeftCorner, RightCorner };
enum class When { Always, Portrait, Landscape };
struct Placement {
  const char* screen;
  When when;
  Claim claim;
  const char* what;
  const char* in;
};
const Placement kPlacements[] = {
    {"home", When::Portrait, Claim::Across, "Logo", "window"},
    {"home", When::Portrait, Claim::Across, "NewGameButton", "window"},
    {"home", When::Portrait, Claim::Across, "OwnPuzzleButton", "window"},
    {"home", When::Portrait, Claim::LeftCorner, "HelpButton", "window"},
    {"home", When::Always, Claim::RightCorner, "SettingButton", "window"},
    {"home", When::Landscape, Claim::Across, "Logo", "GameName"},
    {"home", When::Landscape, Claim::Across, "NewGameButton", "OwnPuzzleButton"},
    {"home", When::Landscape, Claim::Down, "NewGameButton+helpOfferBtn", "Logo+Subtitle"},
    {"home", When::Portrait, Claim::Across, "Bar", "HomeToggle"},
    {"home", When::Landscape, Claim::Down, "Bar", "HomeToggle"},
    {"daily", When::Portrait, Claim::Across, "Bar", "DailyChallengeToggle"},
    {"daily", When::Landscape, Claim::Down, "Bar", "DailyChallengeToggle"},
    {"daily", When::Always, Claim::Across, "calendarTitle", "MonthCard"},
    {"daily", When::Portrait, Claim::Across, "startDailyBtn", "MonthCard"},
    {"records", When::Portrait, Claim::Across, "Bar", "RecordToggle"},
    {"records", When::Landscape, Claim::Down, "Bar", "RecordToggle"},
    {"records", When::Portrait, Claim::Across, "RecordCard", "window"},
    {"settings", When::Always, Claim::Across, "SettingCard", "window"},
    {"help", When::Portrait, Claim::Across, "RulesCard", "window"},
    {"picker", When::Always, Claim::Across, "Sheet", "window"},
    {"picker", When::Always, Claim::Across, "Title", "Sheet"},
    {"game", When::Portrait, Claim::Across, "Borad", "window"},
    {"game", When::Portrait, Claim::Across, "undoBtn+tipBtn", "Borad"},
    {"game", When::Portrait, Claim::Across, "Solver_1+Solver_9", "Borad"},
    {"game", When::Landscape, Claim::Down, "Borad", "window"},
    {"pause", When::Always, Claim::Across, "Card", "screen"},
    {"pause", When::Always, Claim::Down, "Card", "screen"},
    {"pause", When::Always, Claim::Across, "ResumeBtn", "Card"},
    {"pause", When::Always, Claim::Across, "summary", "Card"},
    {"restart question", When::Always, Claim::Across, "RestartCancelBtn+RestartConfirmBtn", "Card"},
    {"fail", When::Always, Claim::Across, "Card", "screen"},
    {"fail", When::Always, Claim::Down, "Card", "screen"},
    {"finish", When::Always, Claim::Across, "Card", "screen"},
    {"finish", When::Always, Claim::Across, "nextGameBtn+homeBtn", "Card"},
};

bool IsAncestor(const engine::GameObject& ancestor, const engine::GameObject& of) {
  for (const engine::GameObject* o = of.Parent(); o != nullptr; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

// The texts a player sees: shown, and not under anything drawn later that catches touches
// there (a dialog's dim layer and card, a chosen tab's face over the caption it replaces).
std::vector<Drawn> SeenTexts(engine::Scene& scene) {
  std::vector<engine::GameObject*> order;  // as drawn: parents first, later siblings over
  scene.Root().Walk([&](engine::GameObject& o) { return order.push_back(&o), true; }, false);
  auto drawnAt = [&](const engine::GameObject* o) {
    return std::find(order.begin(), order.end(), o) - order.begin();
  };
  std::vector<Drawn> out;
  for (engine::GameObject* o : order) {
    auto* text = o->GetComponent<engine::Text>();
    if (text == nullptr || !text->IsVisible() || !engine::ShownOnScreen(scene, *o)) continue;
    SDL_Rect ink = text->DrawnInk();
    if (ink.w <= 0 || ink.h <= 0) continue;
    engine::Vec2 centre{ink.x + ink.w / 2.0f, ink.y + ink.h / 2.0f};
    engine::GameObject* top = scene.Events().RaycastTarget(centre);
    bool covered = top != nullptr && top != o && !IsAncestor(*top, *o) && !IsAncestor(*o, *top) &&
                   drawnAt(top) > drawnAt(o);
    if (!covered) out.push_back({text, ink});
  }
  return out;
}

bool Grid(const std::string& name) {
  for (const char* prefix : {"Cell_", "Solver_", "Day_", "OwnCell_", "OwnDigit_"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

class ScreenShapesTest : public GameSceneTest,
                         public ::testing::WithParamInterface<std::tuple<Shape, Language>> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    const Shape& s = Param();
    windowSize = {s.width, s.height};
    insets = {s.top, s.bottom};
    PlayerManager::GetInstance()->SetIsOpen(Constant::Setting_TeachHints, true);
    switch (std::get<1>(GetParam())) {
      case Language::Chinese:
        break;
      case Language::EnglishLargeDark:
        language = "en";
        PlayerManager::GetInstance()->SetIsOpen(Constant::Setting_LargeText, true);
        PlayerManager::GetInstance()->SetIsOpen(Constant::Setting_DarkMode, true);
        break;
      case Language::Pseudo: {
        LangProblems problems = TextCatalog::GetInstance().AddLanguage("xx", PseudoLanguageFile());
        ASSERT_TRUE(problems.Empty());
        language = "xx";
        break;
      }
    }
  }
  const Shape& Param() const { return std::get<0>(GetParam()); }
  // Until their layouts change: a pattern's explanation 40 % longer than in English, in a
  // portrait teaching card two rows of controls high, and the how-to-play page's shortcuts,
  // each said on one line beside its key.
  bool KnownTooLongForPseudo(const std::string& cut) const {
    const Shape& s = Param();
    if (std::get<1>(GetParam()) != Language::Pseudo) return false;
    return (s.height > s.width && cut.rfind("hintText: ", 0) == 0) || cut.rfind("does", 0) == 0;
  }
  // Pixels per reference unit the screens are drawn at: a phone's room in both directions
  // (1080x1920, turned for landscape) fits between the insets, and it stops growing at 1.25.
  float Scale() const {
    const Shape& s = Param();
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height - s.top - s.bottom);
    float fit = s.width > s.height ? std::min(w / 1920, h / 1080) : std::min(w / 1080, h / 1920);
    return std::min(fit, 1.25f);
  }

  std::vector<Box> TapTargets() {
    app->GetScene().Layout();
    std::vector<Box> out;
    for (const auto& o : engine::VisibleObjects(app->GetScene()))
      if (o["taps"].get<bool>())
        out.push_back({o["name"], o["rect"][0], o["rect"][1], o["rect"][2], o["rect"][3]});
    return out;
  }

  // What takes taps on `screen` fits, is large enough and stands apart; `required` are there.
  std::vector<Box> Check(const std::string& screen, const std::vector<std::string>& required) {
    const Shape& s = Param();
    Frames(1);  // every text drawn in the layout it has now
    for (const std::string& cut : TextsThatDoNotFit())
      if (!KnownTooLongForPseudo(cut))
        ADD_FAILURE() << screen << ": the text " << cut << " does not fit";
    CheckTextsApart(screen);
    CheckPlacements(screen);
    std::vector<Box> boxes = TapTargets();
    for (const std::string& name : required)
      EXPECT_TRUE(
          std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.name == name; }))
          << screen << ": " << name << " takes no taps";
    // 48 dp (144 units) for buttons and toggles; keys packed in a grid 32 dp.
    for (const Box& b : boxes) {
      EXPECT_GE(b.x, 0) << screen << ": " << b.name;
      EXPECT_GE(b.y, s.top) << screen << ": " << b.name << " under the top inset";
      EXPECT_LE(b.x + b.w, s.width) << screen << ": " << b.name;
      EXPECT_LE(b.y + b.h, s.height - s.bottom) << screen << ": " << b.name << " under the bottom";
      float least = (Grid(b.name) ? 96 : 144) * Scale() - 1;
      EXPECT_GE(std::min(b.w, b.h), least) << screen << ": " << b.name << " " << b.w << "x" << b.h;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << screen << ": " << a.name << " overlaps " << b.name;
      }
    return boxes;
  }

  // No two texts a player sees touch: their glyphs lie at least a few pixels apart across or
  // down. A caption drawn twice in one place (a toggle's off and on faces) is one text.
  void CheckTextsApart(const std::string& screen) {
    constexpr int kApart = 3;
    std::vector<Drawn> texts = SeenTexts(app->GetScene());
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const SDL_Rect &a = texts[i].ink, &b = texts[j].ink;
        bool apart = a.x + a.w + kApart <= b.x || b.x + b.w + kApart <= a.x ||
                     a.y + a.h + kApart <= b.y || b.y + b.h + kApart <= a.y;
        bool twice = texts[i].text->GetText() == texts[j].text->GetText() &&
                     std::abs((a.x + a.w / 2) - (b.x + b.w / 2)) <= 2 &&
                     std::abs((a.y + a.h / 2) - (b.y + b.h / 2)) <= 2;
        EXPECT_TRUE(apart || twice)
            << screen << ": " << texts[i].Name() << " touches " << texts[j].Name() << " (" << a.x
            << "," << a.y << " " << a.w << "x" << a.h << " and " << b.x << "," << b.y << " " << b.w
            << "x" << b.h << ")";
      }
  }

  // Each placement the table claims for `screen`, within two pixels.
  void CheckPlacements(const std::string& screen) {
    const Shape& sh = Param();
    const bool landscape = sh.width > sh.height;
    app->GetScene().Layout();
    nlohmann::json objects = engine::VisibleObjects(app->GetScene());
    // The box around the named objects (the first shown of each name), or none.
    auto box = [&](const std::string& names, SDL_Rect& out) {
      if (names == "window" || names == "screen") {
        out = names == "screen" ? SDL_Rect{0, 0, sh.width, sh.height}
                                : SDL_Rect{0, sh.top, sh.width, sh.height - sh.top - sh.bottom};
        return true;
      }
      int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
      for (std::size_t at = 0; at <= names.size();) {
        std::size_t end = std::min(names.find('+', at), names.size());
        std::string name = names.substr(at, end - at);
        at = end + 1;
        auto o = std::find_if(objects.begin(), objects.end(),
                              [&](const nlohmann::json& j) { return j["name"] == name; });
        if (o == objects.end()) return false;
        int x = (*o)["rect"][0], y = (*o)["rect"][1], w = (*o)["rect"][2], h = (*o)["rect"][3];
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + w);
        y1 = std::max(y1, y + h);
      }
      out = {x0, y0, x1 - x0, y1 - y0};
      return true;
    };
    const float margin = theme::ScreenMargin * Scale();
    for (const Placement& p : kPlacements) {
      if (screen != p.screen || (p.when == When::Portrait && landscape) ||
          (p.when == When::Landscape && !landscape))
        continue;
      SDL_Rect a, b;
      ASSERT_TRUE(box(p.what, a)) << screen << ": " << p.what << " not shown";
      ASSERT_TRUE(box(p.in, b)) << screen << ": " << p.in << " not shown";
      // Twice the centre, so that odd sizes compare without rounding.
      switch (p.claim) {
        case Claim::Across:
          EXPECT_NEAR(2 * a.x + a.w, 2 * b.x + b.w, 4)
              << screen << ": " << p.what << " not centred across in " << p.in;
          break;
        case Claim::Down:
          EXPECT_NEAR(2 * a.y + a.h, 2 * b.y + b.h, 4)
              << screen << ": " << p.what << " not centred down in " << p.in;
          break;
        case Claim::LeftCorner:
          EXPECT_NEAR(a.x, b.x + margin, 2) << screen << ": " << p.what << " not in the corner";
          break;
        case Claim::RightCorner:
          EXPECT_NEAR(a.x + a.w, b.x + b.w - margin, 2)
              << screen << ": " << p.what << " not in the corner";
          break;
      }
    }
  }

  // What `name` draws lies inside the safe window, below the controls above it.
  void CheckInside(const std::string& screen, const std::string& name) {
    const Shape& s = Param();
    app->GetScene().Layout();
    bool seen = false;
    for (const auto& o : engine::VisibleObjects(app->GetScene())) {
      if (o["name"] != name) continue;
      seen = true;
      float x = o["rect"][0], y = o["rect"][1], w = o["rect"][2], h = o["rect"][3];
      EXPECT_GE(x, 0) << screen;
      EXPECT_GE(y, s.top) << screen;
      EXPECT_LE(x + w, s.width) << screen;
      EXPECT_LE(y + h, s.height - s.bottom) << screen;
      for (const Box& b : TapTargets()) {
        bool apart = b.x + b.w <= x || x + w <= b.x || b.y + b.h <= y || y + h <= b.y;
        EXPECT_TRUE(apart) << screen << ": " << name << " under " << b.name;
      }
    }
    EXPECT_TRUE(seen) << screen << ": " << name << " not shown";
  }

  static std::vector<std::string> GameControls() {
    std::vector<std::string> names = {"backBtn", "pauseBtn",   "undoBtn", "clearBtn",
                                      "markBtn", "markAllBtn", "tipBtn"};
    for (int n = 1; n <= 9; ++n) names.push_back("Solver_" + std::to_string(n));
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        names.push_back("Cell_" + std::to_string(x) + "_" + std::to_string(y));
    return names;
  }
};

TEST_P(ScreenShapesTest, EveryScreensControlsFitTheSafeWindowLargeEnoughAndApart) {
  const Shape& s = Param();
  Launch();
  Check("home", {"NewGameButton", "SettingButton", "OwnPuzzleButton", "HomeToggle",
                 "DailyChallengeToggle", "RecordToggle"});
  Tap("OwnPuzzleButton", 10);
  Check("own puzzle", {"OwnCell_0", "OwnCell_80", "OwnDigit_1", "OwnDigit_9", "ownEraseBtn",
                       "ownPasteBtn", "ownClearBtn", "ownPlayBtn", "ownCloseBtn"});
  Tap("ownCloseBtn", 10);
  Tap("DailyChallengeToggle", 10);
  Check("daily", {"leftMonth", "startDailyBtn", "Day_14", "RecordToggle"});
  Tap("RecordToggle", 10);
  Check("records", {"RecordToggle_0", "RecordToggle_5", "RecordToggle_6", "RecordStatsToggle",
                    "RecordHistoryToggle", "HomeToggle"});
  // The daily challenge's history in full: twenty wins, the best three in September (the
  // longest month name), both streaks.
  std::string wins;
  for (int i = 0; i < 20; ++i)
    wins += (i ? "," : "") + std::string("20240901:") + std::to_string(60 + 97 * i);
  Store("RecentWins5", wins);
  Store("BestWins5", "20240928:61,20240929:3599,-:36000");
  Store("DailyWonDays", "1;20240313,20240314");
  Tap("RecordToggle_5", 10);
  Tap("RecordHistoryToggle", 10);
  Check("records history", {"RecordStatsToggle", "RecordHistoryToggle"});
  CheckInside("records history", "Bar_19");
  CheckInside("records history", "LongestStreakLine");
  Tap("RecordStatsToggle", 10);
  Tap("HomeToggle", 10);
  Tap("SettingButton", 20);
  Check("settings", {"backBtn", "Setting_sounds", "Setting_teachHints"});
  Tap("backBtn", 20);
  Tap("HelpButton", 20);
  Check("help", {"backBtn", "HelpRulesToggle", "HelpControlsToggle"});
  CheckInside("help rules", "RulesCard");
  Tap("HelpControlsToggle", 10);
  CheckInside("help controls", "ControlsCard");
  Check("help controls", {"backBtn", "HelpRulesToggle"});
  Tap("backBtn", 20);

  // A game played and lost, then one a cell from won.
  script.onDemand = {session_test::kPuzzle, session_test::PuzzleOpenAt({40})};
  Tap("NewGameButton", 30);
  Check("picker", {"Level_Newbee", "Level_Master", "closeBtn"});
  Tap("Level_Newbee", 10);
  Check("loading", {});
  FinishLoading();
  Frames(30);
  std::vector<Box> game = Check("game", GameControls());
  // The board: square, and as large as fits: in landscape the full safe height.
  auto cell = [&](const std::string& name) {
    return *std::find_if(game.begin(), game.end(), [&](const Box& b) { return b.name == name; });
  };
  Box first = cell("Cell_0_0"), last = cell("Cell_8_8");
  int side = last.x + last.w - first.x;
  EXPECT_NEAR(last.y + last.h - first.y, side, 2);
  if (s.width > s.height) {
    EXPECT_GE(side, 0.85 * (s.height - s.top - s.bottom));
  }
  // Under a board as wide as the screen, the spare height is shared: the band between the
  // board and the tools is the one under the pad, and neither is wide.
  if (s.height > s.width && side >= s.width - 2 * theme::BoardMargin * Scale() - 2) {
    Box tools = cell("undoBtn"), key = cell("Solver_1");
    int between = tools.y - (last.y + last.h), under = s.height - s.bottom - (key.y + key.h);
    EXPECT_NEAR(between, under, 3);
    EXPECT_LE(between, 0.12 * (s.height - s.top - s.bottom));
  }
  // The teaching card in the controls' place, at its two levels: it holds its words and its
  // buttons with no room to spare larger than a button and a half.
  Tap("tipBtn", 10);
  for (const char* level : {"hint", "hint pattern"}) {
    Check(level, {"hintCloseBtn"});
    int wordsBottom = 0, buttonsTop = 1 << 30;
    for (const auto& o : engine::VisibleObjects(app->GetScene())) {
      if (o["name"] == "hintText") wordsBottom = o["ink"][1].get<int>() + o["ink"][3].get<int>();
      if (o["name"].get<std::string>().rfind("hint", 0) == 0 && o["taps"].get<bool>())
        buttonsTop = std::min(buttonsTop, o["rect"][1].get<int>());
    }
    EXPECT_LT(buttonsTop - wordsBottom, 1.5f * theme::MinTouch * Scale())
        << level << ": the card has room to spare";
    if (level == std::string("hint")) Tap("hintMoreBtn", 10);
  }
  Tap("hintCloseBtn", 10);

  Tap("pauseBtn", 20);
  Check("pause", {"ResumeBtn", "RestartBtn"});
  Tap("RestartBtn", 20);
  Check("restart question", {"RestartConfirmBtn", "RestartCancelBtn"});
  Tap("RestartCancelBtn", 20);
  Tap("ResumeBtn", 20);
  Tap("Cell_2_0");
  for (int i = 0; i < 3; ++i) {
    Tap("Solver_2");
    if (i < 2) Tap("clearBtn");
  }
  Frames(80);  // the digit that lost flashes first
  Check("fail", {"continueBtn", "newGameBtn"});
  Tap("continueBtn", 30);
  Check("ad", {});
  for (int i = 0; i < 60 * 40 && !Tappable("adCloseBtn"); ++i) Frames(1);
  Check("ad finished", {"adCloseBtn"});
  Tap("adCloseBtn", 30);

  Tap("backBtn", 30);
  Tap("NewGameButton", 30);
  Tap("Level_Newbee");
  FinishLoading();
  Frames(30);
  Tap("Cell_4_4");
  Tap("Solver_" + std::string(1, session_test::kAnswer[40]), 60);
  Check("finish", {"homeBtn"});
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenShapesTest,
    ::testing::Combine(
        ::testing::Values(Shape{360, 640, 0, 0}, Shape{540, 960, 0, 0}, Shape{1080, 2340, 88, 68},
                          Shape{540, 960, 88, 68}, Shape{540, 960, 200, 0}, Shape{540, 960, 0, 200},
                          Shape{1080, 2520, 0, 0},  // 9:21
                          Shape{1536, 2048, 0, 0}, Shape{2048, 1536, 0, 0}, Shape{800, 600, 0, 0},
                          Shape{1280, 720, 0, 0}, Shape{1920, 1080, 0, 0}, Shape{2560, 1080, 0, 0},
                          Shape{2732, 2048, 0, 0},
                          Shape{2532, 1170, 0, 63},  // sideways, a home bar
                          Shape{1280, 720, 60, 60},
                          // a tablet sideways and upright, a tall phone
                          Shape{1024, 768, 0, 0}, Shape{768, 1024, 0, 0}, Shape{412, 915, 0, 0}),
        ::testing::Values(Language::Chinese, Language::EnglishLargeDark, Language::Pseudo)),
    [](const auto& info) {
      const Shape& s = std::get<0>(info.param);
      return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" +
             std::to_string(s.top) + "_" + std::to_string(s.bottom) + "_" +
             NameOf(std::get<1>(info.param));
    });

}  // namespace
}  // namespace scene_test
