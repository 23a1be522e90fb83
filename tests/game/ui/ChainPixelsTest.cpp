// A chain on the board as the player sees it: its links drawn between the candidates, a strong
// link solid and a weak one dashed, in both looks and with the larger text, at several sizes.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "game/theme/Theme.h"
#include "game/ui/HintCard.h"
#include "model/solver/SolverManager.h"
#include "tests/game/ui/GameSceneFixture.h"
#include "tests/support/FramePixels.h"

namespace scene_test {
namespace {

using test::Distance;
using test::FramePixels;
using test::Rgb;
using test::ToRgb;

const std::string kMiddle =
    "000000400900008300103700006005000000000000902008300000040013007071684000300207800,"
    "657132489924568371183749526235491768416875932798326145842913657571684293369257814";

// Three links on empty cells, one along a row, one down a column, one slanting.
Lesson ChainLesson() {
  steps::Step step;
  step.kind = steps::Kind::Remove;
  step.technique = Technique::XChain;
  auto link = [](int from, int to, bool strong) {
    steps::Link l;
    l.from = {from, 2};
    l.to = {to, 2};
    l.strong = strong;
    return l;
  };
  step.links = {link(1, 7, true), link(7, 34, false), link(34, 49, true)};
  step.pattern = {{1, 2, steps::Tone::On},
                  {7, 2, steps::Tone::Off},
                  {34, 2, steps::Tone::On},
                  {49, 2, steps::Tone::Off}};
  step.removes = {{4, 2}};
  return {step, {}};
}

struct Look {
  int width, height;
  bool dark, large;
};

void PrintTo(const Look& l, std::ostream* out) {
  *out << l.width << "x" << l.height << (l.dark ? " dark" : " light") << (l.large ? " large" : "");
}

class ChainPixelsTest : public GameSceneTest, public ::testing::WithParamInterface<Look> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    windowSize = {GetParam().width, GetParam().height};
  }
};

// What lies on the segment between the two candidates' rings, pixel by pixel: whether each
// sample shows the line's colour.
std::vector<bool> Along(const FramePixels& f, engine::Rect from, engine::Rect to, Rgb line,
                        float margin) {
  const float ax = from.x + from.w / 2, ay = from.y + from.h / 2;
  const float bx = to.x + to.w / 2, by = to.y + to.h / 2;
  const float length = std::hypot(bx - ax, by - ay);
  const float ux = (bx - ax) / length, uy = (by - ay) / length;
  // Clear of the rings at the ends (and the line's own margin round them).
  const float skipA = std::hypot(from.w, from.h) / 2 + margin,
              skipB = std::hypot(to.w, to.h) / 2 + margin;
  std::vector<bool> on;
  for (float s = skipA; s < length - skipB; s += 1) {
    const int x = static_cast<int>(std::lround(ax + ux * s));
    const int y = static_cast<int>(std::lround(ay + uy * s));
    on.push_back(Distance(f.At(x, y), line) < 40);
  }
  return on;
}

int Gaps(const std::vector<bool>& on) {
  int gaps = 0;
  for (std::size_t i = 1; i < on.size(); ++i) gaps += on[i - 1] && !on[i];
  return gaps;
}

double Share(const std::vector<bool>& on) {
  int n = 0;
  for (bool b : on) n += b;
  return on.empty() ? 0 : static_cast<double>(n) / static_cast<double>(on.size());
}

TEST_P(ChainPixelsTest, StrongLinksAreSolidWeakLinksDashedBetweenRingedCandidates) {
  Launch();
  theme::Use({GetParam().dark, GetParam().large});
  Frames(1);
  PlayerManager::GetInstance()->SetIsOpen("teachHints", true);
  script.onDemand = {kMiddle};
  Tap("NewGameButton", 20);
  Tap("Level_Middle");
  FinishLoading();
  Frames(20);
  HintCard* card = HintCard::GetInstance();
  ASSERT_TRUE(card->OpenWith(ChainLesson(), 2));
  Frames(2);
  const nlohmann::json hint = Dump()["hint"];
  ASSERT_EQ(hint["links"].size(), 3u);
  EXPECT_EQ(hint["links"][1], nlohmann::json::array({7, 0, 2, 7, 3, 2, "weak"}));

  FramePixels f(*app);
  ASSERT_TRUE(f.Valid());
  const Rgb line = ToRgb(theme::Primary);
  const float margin = 2 + 6 * Find("Borad")->ToScreen().scale.x;
  for (const steps::Link& link : ChainLesson().step.links) {
    SCOPED_TRACE("link " + std::to_string(link.from.cell) + " to " + std::to_string(link.to.cell));
    const engine::Rect a = card->badges[link.from.cell][link.from.digit - 1]->ScreenRect();
    const engine::Rect b = card->badges[link.to.cell][link.to.digit - 1]->ScreenRect();
    const std::vector<bool> on = Along(f, a, b, line, margin);
    ASSERT_GT(on.size(), 20u);
    if (link.strong && link.from.cell == 1) {
      // Along row 0 it passes the removal at (4, 0) and leaves that candidate clear.
      EXPECT_GE(Share(on), 0.7);
      EXPECT_EQ(Gaps(on), 1);
    } else if (link.strong) {
      EXPECT_GE(Share(on), 0.97) << "a solid line";
      EXPECT_EQ(Gaps(on), 0);
    } else {
      EXPECT_GE(Gaps(on), 2) << "dashes";
      EXPECT_GT(Share(on), 0.35);
      EXPECT_LT(Share(on), 0.8);
    }
  }
  // A node of two cells: the line meets the one nearer the other end.
  {
    Lesson grouped = ChainLesson();
    steps::Link link;
    link.from = {49, 2};
    link.to = {73, 2};
    link.toCells = {73, 74};
    link.strong = true;
    grouped.step.links = {link};
    ASSERT_TRUE(card->OpenWith(grouped, 2));
    Frames(2);
    FramePixels g(*app);
    const engine::Rect from = card->badges[49][1]->ScreenRect();
    // (Their marks: the group's cells carry no badge of their own here.)
    EXPECT_GE(Share(Along(g, from, card->chain->candidates[74][1]->ScreenRect(), line, margin)),
              0.97);
    EXPECT_LT(Share(Along(g, from, card->chain->candidates[73][1]->ScreenRect(), line, margin)),
              0.5);
    ASSERT_TRUE(card->OpenWith(ChainLesson(), 2));
    Frames(2);
  }
  // The removal the row's link passes stays readable: no line over it.
  const engine::Rect removal = card->badges[4][1]->ScreenRect();
  int over = 0;
  for (int y = static_cast<int>(removal.y); y < static_cast<int>(removal.y + removal.h); ++y)
    for (int x = static_cast<int>(removal.x); x < static_cast<int>(removal.x + removal.w); ++x)
      over += Distance(f.At(x, y), line) < 40;
  EXPECT_EQ(over, 0);
  // The ends are ringed, the two colours in shapes of their own.
  int rings = 0, others = 0;
  const nlohmann::json all = app->Dump();
  for (const auto& o : all["objects"]) {
    rings += o["name"] == "hintPattern";
    others += o["name"] == "hintPatternOff";
  }
  EXPECT_EQ(rings, 2);
  EXPECT_EQ(others, 2);

  // Gone with the card's highlights.
  card->Close();
  Frames(2);
  FramePixels after(*app);
  const engine::Rect a = card->badges[1][1]->ScreenRect();
  const engine::Rect b = card->badges[7][1]->ScreenRect();
  EXPECT_EQ(Share(Along(after, a, b, line, margin)), 0.0);
}

// The first chain of a shipped Master line's explanation, reached as a player who took every
// step before it would: its digits placed and its removals struck from the marks. The card then
// draws that chain's links, each in its line.
TEST_P(ChainPixelsTest, AChainTheFinderTeachesIsDrawnLinkByLink) {
  std::ifstream list(std::string(SUDOKU_SOURCE_DIR) + "/assets/Puzzle/master01.txt");
  std::string puzzle;
  steps::Step chain;
  steps::Digits shown{}, solution{};
  steps::Masks ruledOut{};
  for (std::string line; chain.links.empty() && std::getline(list, line);) {
    puzzle = SolverManager().SolveSudoku(line.substr(0, 81));
    for (int i = 0; i < 81; ++i) {
      shown[i] = puzzle[i] - '0';
      solution[i] = puzzle[82 + i] - '0';
    }
    ruledOut = {};
    for (const steps::Step& step : steps::Explain(shown, solution)) {
      if (step.kind == steps::Kind::Remove && step.links.size() >= 2) {
        chain = step;
        break;
      }
      if (step.kind == steps::Kind::Place) shown[step.target] = step.digit;
      for (const steps::Removal& r : step.removes) ruledOut[r.cell] |= 1 << (r.digit - 1);
    }
  }
  ASSERT_FALSE(chain.links.empty()) << "no chain in the list";
  Launch();
  theme::Use({GetParam().dark, GetParam().large});
  Frames(1);
  PlayerManager::GetInstance()->SetIsOpen("teachHints", true);
  script.onDemand = {puzzle};
  Tap("NewGameButton", 20);
  Tap("Level_Middle");  // the scripted supply serves it
  FinishLoading();
  Frames(20);
  const steps::Masks candidates = steps::CandidatesOf(shown);
  for (int i = 0; i < 81; ++i) {
    CellData* cell = Board()->GetCell(i);
    if (shown[i] != 0 && cell->GetShowNum() == 0) cell->SetPlayerAnswer(shown[i]);
    if (shown[i] == 0) cell->newMarks = candidates[i] & ~ruledOut[i];
  }
  Frames(2);
  Tap("tipBtn");
  // The first level names the technique and where it removes, and draws nothing yet.
  const int block = 3 * (chain.removes[0].cell / 27) + chain.removes[0].cell % 9 / 3;
  EXPECT_EQ(Dump()["hint"]["text"], std::string("用") + TechniqueName(chain.technique) +
                                        "可以删去第 " + std::to_string(block + 1) + " 宫的候选数");
  EXPECT_TRUE(HintCard::GetInstance()->chain->links.empty());
  Tap("hintMoreBtn");
  const nlohmann::json hint = Dump()["hint"];
  ASSERT_EQ(hint["technique"], TechniqueId(chain.technique));
  ASSERT_EQ(hint["links"].size(), chain.links.size());

  FramePixels f(*app);
  const Rgb line = ToRgb(theme::Primary);
  const float margin = 2 + 6 * Find("Borad")->ToScreen().scale.x;
  HintCard* card = HintCard::GetInstance();
  for (std::size_t i = 0; i < chain.links.size(); ++i) {
    const steps::Link& link = chain.links[i];
    const nlohmann::json& shownLink = hint["links"][i];
    EXPECT_EQ(shownLink, nlohmann::json::array({link.from.cell % 9, link.from.cell / 9,
                                                link.from.digit, link.to.cell % 9, link.to.cell / 9,
                                                link.to.digit, link.strong ? "strong" : "weak"}));
    const engine::Rect a = card->badges[link.from.cell][link.from.digit - 1]->ScreenRect();
    const engine::Rect b = card->badges[link.to.cell][link.to.digit - 1]->ScreenRect();
    const std::vector<bool> on = Along(f, a, b, line, margin);
    if (on.size() < 12) continue;  // neighbouring candidates: the rings all but touch
    // Other highlighted candidates may lie on the way; the line leaves them clear.
    if (link.strong)
      EXPECT_GT(Share(on), 0.6) << shownLink;
    else
      EXPECT_GE(Gaps(on), 1) << shownLink;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, ChainPixelsTest,
                         ::testing::Values(Look{1080, 1920, false, false},
                                           Look{1080, 1920, true, false},
                                           Look{540, 960, false, true}, Look{540, 960, true, true},
                                           Look{1920, 1080, true, false}),
                         [](const auto& info) {
                           const Look& l = info.param;
                           return std::to_string(l.width) + "x" + std::to_string(l.height) +
                                  (l.dark ? "_dark" : "_light") + (l.large ? "_large" : "");
                         });

}  // namespace
}  // namespace scene_test
