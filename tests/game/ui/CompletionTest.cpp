// The feedback of a completed row, column, block or digit and of the solved board, read back
// from the frames the player sees: where and when cells glow, the completed digit's pulse and
// its pad key, the solved board's moment before the finish dialog, input taken meanwhile, and
// no motion at all under the reduced-motion preference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "game/session/SudokuManager.h"
#include "game/ui/UIFinishForm.h"
#include "model/game/CellData.h"
#include "tests/game/ui/CoreScreenFixture.h"
#include "tests/support/FramePixels.h"

namespace test {
namespace {

// A point of the cell's background, clear of its digit, marks and selection outline.
struct Probe {
  int x, y;
};

class CompletionTest : public CoreScreenFixture {
 protected:
  void TearDown() override {
    engine::SetReducedMotionOverride(std::nullopt);
    CoreScreenFixture::TearDown();
  }
  std::string CellName(int x, int y) {
    return "Cell_" + std::to_string(x) + "_" + std::to_string(y);
  }
  Probe ProbeOf(int x, int y) {
    app->Scene().Layout();
    engine::Rect r = Named(CellName(x, y)).ScreenRect();
    return {static_cast<int>(r.x + r.w * 0.22f), static_cast<int>(r.y + r.h * 0.5f)};
  }
  // Every cell's probe colour in the frame on screen now.
  std::vector<Rgb> Board() {
    std::vector<Rgb> colours;
    FramePixels frame(app->App());
    for (int i = 0; i < 81; ++i) {
      Probe p = ProbeOf(i % 9, i / 9);
      colours.push_back(frame.At(p.x, p.y));
    }
    return colours;
  }
  // Cells whose probe differs from `settled` by more than a rounding.
  static std::vector<int> Lit(const std::vector<Rgb>& now, const std::vector<Rgb>& settled) {
    std::vector<int> lit;
    for (int i = 0; i < 81; ++i)
      if (Distance(now[i], settled[i]) > 6) lit.push_back(i);
    return lit;
  }
  bool AnyMotion() {
    for (engine::Animator* a : app->Scene().FindObjectsOfType<engine::Animator>())
      if (a->IsPlaying(0) || a->IsPlaying(1)) return true;
    return false;
  }
  // Enters the digit into the selected cell by its key: one frame, in which it is taken.
  void Type(int digit) { Key(std::to_string(digit)); }
  static std::vector<int> Row(int y) {
    std::vector<int> cells;
    for (int x = 0; x < 9; ++x) cells.push_back(9 * y + x);
    return cells;
  }
};

// Row 0 is completed by the 5 at (4, 0); column 4 (open at (4, 5)), block 1 (open at (3, 1))
// and the digit 5 (open at (0, 4)) are not.
const std::vector<std::pair<int, int>> kRowOnly = {{4, 0}, {4, 5}, {3, 1}, {0, 4}};

TEST_F(CompletionTest, ACompletedRowGlowsFromItsLastCellOutwardsAndThenNothingMoves) {
  ContinuePuzzle(PuzzleWith(QuestionWithout(kRowOnly)));
  ASSERT_EQ(SolutionAt(4, 0), 5);
  Select(4, 0);
  app->Frames(30);
  Type(5);
  const std::vector<Rgb> start = Board();  // 1/60 s in
  app->Frames(6);
  const std::vector<Rgb> middle = Board();  // 7/60 s in
  app->Frames(13);                          // 20/60 s in: over
  EXPECT_FALSE(AnyMotion());
  const std::vector<Rgb> settled = Board();

  // First the cell that completed it; its neighbours a step later, the row's ends last.
  EXPECT_EQ(Lit(start, settled), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Lit(middle, settled), Row(0));
  // The glow is the primary tint over the cell.
  EXPECT_GT(start[4].b - settled[4].b, start[4].r - settled[4].r);
  // Over: no frame is asked for but the clock's next second.
  const double clockSecond = 1 - std::fmod(manager->GetCostTime(), 1.0);
  EXPECT_GE(app->Scene().NextFrameIn(), clockSecond - 1e-3);
}

TEST_F(CompletionTest, TheLastPlaceOfADigitGlowsOnItsNineCellsAndItsKeyFadesOut) {
  // The 5 at (4, 0) is the last 5; its row (open at (6, 0)), column (open at (4, 5)) and
  // block (open at (3, 1)) stay open.
  ContinuePuzzle(PuzzleWith(QuestionWithout({{4, 0}, {6, 0}, {4, 5}, {3, 1}})));
  Select(4, 0);
  app->Frames(30);
  Type(5);
  app->Frames(5);  // 6/60 s in
  const std::vector<Rgb> middle = Board();
  std::vector<int> fives;
  for (int i = 0; i < 81; ++i)
    if (SolutionAt(i % 9, i / 9) == 5) fives.push_back(i);
  // Those within five cells of (4, 0) glow now (the others begin later).
  std::vector<int> near;
  for (int i : fives)
    if (std::max(std::abs(i % 9 - 4), i / 9) <= 5) near.push_back(i);
  app->Frames(14);
  const std::vector<Rgb> settled = Board();
  std::vector<int> lit = Lit(middle, settled);
  for (int i : near) EXPECT_NE(std::find(lit.begin(), lit.end(), i), lit.end()) << i;
  for (int i : lit) EXPECT_EQ(SolutionAt(i % 9, i / 9), 5) << i << " glows but holds no 5";

  // Over: the digits back to their size, the key gone and taking no tap.
  auto* group = Named("Solver_5").GetComponent<engine::CanvasGroup>();
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(Named(CellName(4, 0) + "/playerAnswer").Transform().localScale.x, 1);
  EXPECT_FALSE(AnyMotion());
}

TEST_F(CompletionTest, TheDigitPulseAndTheKeyFadeAreSeenWhileTheyPlay) {
  ContinuePuzzle(PuzzleWith(QuestionWithout({{4, 0}, {6, 0}, {4, 5}, {3, 1}})));
  Select(4, 0);
  app->Frames(30);
  Type(5);
  app->Frames(2);  // 3/60 s in: the nearest cells near their peak
  EXPECT_GT(Named(CellName(4, 0) + "/playerAnswer").Transform().localScale.x, 1.1f);
  // The key's digit and count go at once (nothing to read on a fading key), its face fades.
  EXPECT_FALSE(Visible("Solver_5/number"));
  EXPECT_FALSE(Visible("Solver_5/leftNumber"));
  app->Frames(3);  // 6/60 s in: the key's face half gone
  const float keyAlpha = Named("Solver_5").GetComponent<engine::CanvasGroup>()->alpha;
  EXPECT_GT(keyAlpha, 0.2f);
  EXPECT_LT(keyAlpha, 0.8f);
  // A completed digit makes no row glow: a cell beside it that is no 5 stays as it was.
  EXPECT_EQ(Named(CellName(5, 0) + "/glow").GetComponent<engine::Image>()->color.a, 0);
}

TEST_F(CompletionTest, TheNextTapIsTakenWhileACompletionPlays) {
  ContinuePuzzle(PuzzleWith(QuestionWithout(kRowOnly)));
  Select(4, 0);
  app->Frames(30);
  Type(5);
  // At once, in the frames the glow runs: another cell selected, its digit put in.
  Select(3, 1);
  EXPECT_TRUE(AnyMotion());
  EXPECT_EQ(manager->GetSelectingCell(), &CellAt(3, 1));
  Type(SolutionAt(3, 1));
  EXPECT_EQ(CellAt(3, 1).playerAnswer, SolutionAt(3, 1));
  EXPECT_TRUE(AnyMotion());  // the row's ends still glow
  // And by the pad, in the same frames the key would take without any glow.
  Select(4, 5);
  Tap("Solver_" + std::to_string(SolutionAt(4, 5)));
  EXPECT_EQ(CellAt(4, 5).playerAnswer, SolutionAt(4, 5));
}

TEST_F(CompletionTest, TheSolvedBoardGlowsWholeAndHoldsAMomentBeforeTheFinishDialog) {
  ContinuePuzzle(PuzzleWith(QuestionWithout({{4, 4}})));
  Select(4, 4);
  app->Frames(30);
  const std::vector<Rgb> before = Board();
  const int digit = SolutionAt(4, 4);
  Type(digit);
  EXPECT_FALSE(finish->showing);
  app->Frames(1);  // 2/60 s in: the glow has reached a cell out, not three
  const std::vector<Rgb> early = Board();
  app->Frames(3);  // 5/60 s in: everywhere (the corners, four out, began at 0.06 s)
  const std::vector<Rgb> middle = Board();
  // Cells by their distance from the last digit, leaving out those of its digit, which are
  // highlighted now as the selection's.
  auto within = [&](const std::vector<int>& cells, int low, int high) {
    std::vector<int> kept;
    for (int i : cells) {
      const int x = i % 9, y = i / 9, d = std::max(std::abs(x - 4), std::abs(y - 4));
      if ((SolutionAt(x, y) != digit || i == 40) && d >= low && d <= high) kept.push_back(i);
    }
    return kept;
  };
  std::vector<int> all(81);
  for (int i = 0; i < 81; ++i) all[i] = i;
  const std::vector<int> earlyLit = Lit(early, before), middleLit = Lit(middle, before);
  EXPECT_EQ(within(earlyLit, 0, 1), within(all, 0, 1));
  EXPECT_TRUE(within(earlyLit, 3, 4).empty());
  EXPECT_EQ(within(middleLit, 0, 4), within(all, 0, 4));

  int frames = 5;
  while (!finish->showing && frames < 60) {
    app->Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 18);  // the board's moment: 0.3 s
  EXPECT_LE(frames, 19);
}

TEST_F(CompletionTest, UnderReducedMotionNothingGlowsAndTheDialogsOpenAtOnce) {
  engine::SetReducedMotionOverride(true);
  ContinuePuzzle(PuzzleWith(QuestionWithout({{4, 0}, {4, 5}, {3, 1}, {0, 4}, {0, 0}})));
  Select(0, 0);
  app->Frames(30);
  Type(SolutionAt(0, 0));  // not yet complete
  Select(4, 0);
  app->Frames(30);
  Type(5);  // completes row 0
  const std::vector<Rgb> start = Board();
  app->Frames(5);
  const std::vector<Rgb> middle = Board();
  app->Frames(20);
  const std::vector<Rgb> settled = Board();
  EXPECT_TRUE(Lit(start, settled).empty());
  EXPECT_TRUE(Lit(middle, settled).empty());
  EXPECT_FALSE(AnyMotion());

  // The pause card opens whole in its first frame.
  Tap("pauseBtn");
  EXPECT_EQ(Named("PausePanel").GetComponent<engine::CanvasGroup>()->alpha, 1);
}

}  // namespace
}  // namespace test
