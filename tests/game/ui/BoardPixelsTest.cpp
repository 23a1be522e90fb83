// The board and the home screen's mark as the player sees them, read back from the frame at
// many window shapes: every line drawn, block lines and the border crossing the thin lines
// without gaps, equal cells, digits in the middle of their cells, and pencil marks in a 3x3
// grid clear of the selection outline.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/theme/Theme.h"
#include "tests/game/ui/GameSceneFixture.h"
#include "tests/support/FramePixels.h"

namespace scene_test {
namespace {

using test::FramePixels;
using test::Rgb;
using test::ToRgb;
using Runs = std::vector<std::pair<int, int>>;

// The line colours as drawn: the tests of both looks set the look before reading them.
Rgb kThin, kThick;

SDL_Rect PixelRect(const engine::GameObject& o) {
  engine::Rect r = o.ScreenRect();
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
          static_cast<int>(std::lround(r.y + r.h)) - y0};
}

bool IsLine(Rgb c) {
  return c == kThin || c == kThick;
}

// Columns (vertical) or rows of `area` made of line pixels from one side to the other.
Runs LineRuns(const FramePixels& f, SDL_Rect area, bool vertical, bool (*line)(Rgb)) {
  if (vertical)
    return test::Runs(area.x, area.x + area.w, [&](int x) {
      for (int y = area.y; y < area.y + area.h; ++y)
        if (!line(f.At(x, y))) return false;
      return true;
    });
  return test::Runs(area.y, area.y + area.h, [&](int y) {
    for (int x = area.x; x < area.x + area.w; ++x)
      if (!line(f.At(x, y))) return false;
    return true;
  });
}

// The spans between consecutive line runs, with the area's edges as outer bounds when the
// runs do not touch them.
Runs Gaps(const Runs& lines, int begin, int end) {
  Runs gaps;
  int at = begin;
  for (auto [a, b] : lines) {
    if (a > at) gaps.push_back({at, a});
    at = b;
  }
  if (end > at) gaps.push_back({at, end});
  return gaps;
}

void ExpectEqualWithinAPixel(const Runs& spans, const std::string& what) {
  int lo = 1 << 30, hi = 0;
  for (auto [a, b] : spans) {
    lo = std::min(lo, b - a);
    hi = std::max(hi, b - a);
  }
  EXPECT_LE(hi - lo, 1) << what << " range from " << lo << " to " << hi << " px";
}

// The glyph's bounds must be centred in `cell` within a pixel.
void ExpectInkCentred(const FramePixels& f, SDL_Rect cell, SDL_Rect ink, const std::string& what) {
  ASSERT_GT(ink.w, 0) << what << ": nothing drawn";
  double dx = (ink.x + ink.w / 2.0) - (cell.x + cell.w / 2.0);
  double dy = (ink.y + ink.h / 2.0) - (cell.y + cell.h / 2.0);
  EXPECT_LE(std::fabs(dx), 1.0) << what << " is " << dx << " px off centre across";
  EXPECT_LE(std::fabs(dy), 1.0) << what << " is " << dy << " px off centre down";
  (void)f;
}

struct Shape {
  int width, height;
  friend std::ostream& operator<<(std::ostream& out, const Shape& s) {
    return out << s.width << "x" << s.height;
  }
};

class BoardPixelsTest : public GameSceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    windowSize = {GetParam().width, GetParam().height};
  }

  // kQuestion with a right 4 at (2, 0), a wrong 2 at (3, 0) and every mark at (8, 0).
  void StartGame() {
    Launch();
    theme::Use(look);  // over the stored choice the game started with
    ASSERT_EQ(theme::Current(), look);
    Frames(1);
    kThin = ToRgb(theme::ThinLine);
    kThick = ToRgb(theme::ThickLine);
    StartNewbeeGame();
    Tap("Cell_2_0");
    Tap("Solver_4");
    Tap("Cell_3_0");
    Tap("Solver_2");
    for (int n = 1; n <= 9; ++n) Board()->GetCell(8, 0)->SetPlayerNewMark(n);
    Tap("Cell_0_8");  // away from row 0: no highlight on the cells looked at
    Frames(2);
  }

  SDL_Rect BoardRect() { return PixelRect(*Find("Borad")); }

  theme::Look look;  // of the next StartGame
};

// Every line of the board in the current frame, whole and at its place; equal cells.
void ExpectWholePixelGrid(engine::App& app, SDL_Rect board) {
  FramePixels f(app);
  ASSERT_TRUE(f.Valid());
  ASSERT_TRUE(board.x >= 0 && board.y >= 0 && board.x + board.w <= f.Width() &&
              board.y + board.h <= f.Height())
      << "the board is not inside the window";
  for (bool vertical : {true, false}) {
    std::string axis = vertical ? "vertical" : "horizontal";
    Runs lines = LineRuns(f, board, vertical, IsLine);
    ASSERT_EQ(lines.size(), 10u) << axis << " lines found";
    int begin = vertical ? board.x : board.y, end = begin + (vertical ? board.w : board.h);
    EXPECT_EQ(lines.front().first, begin) << "the border is not at the board's edge";
    EXPECT_EQ(lines.back().second, end);
    Runs thin, thick;
    for (std::size_t k = 0; k < lines.size(); ++k) (k % 3 == 0 ? thick : thin).push_back(lines[k]);
    // The border and the block lines are solid: no thin pixel where a thin line crosses them.
    Runs solid = LineRuns(f, board, vertical, [](Rgb c) { return c == kThick; });
    EXPECT_EQ(solid, thick) << axis << " block lines with gaps at their crossings";
    for (auto [a, b] : thin) EXPECT_GE(b - a, 1);
    int thinWidth = thin.front().second - thin.front().first;
    for (auto [a, b] : thin) EXPECT_EQ(b - a, thinWidth) << axis << " thin lines differ";
    int thickWidth = thick.front().second - thick.front().first;
    for (auto [a, b] : thick) EXPECT_EQ(b - a, thickWidth) << axis << " block lines differ";
    EXPECT_GT(thickWidth, thinWidth);
    Runs cells = Gaps(lines, begin, end);
    EXPECT_EQ(cells.size(), 9u);
    ExpectEqualWithinAPixel(cells, axis + " cells");
  }
  Runs columns = Gaps(LineRuns(f, board, true, IsLine), board.x, board.x + board.w);
  Runs rows = Gaps(LineRuns(f, board, false, IsLine), board.y, board.y + board.h);
  Runs both = columns;
  both.insert(both.end(), rows.begin(), rows.end());
  ExpectEqualWithinAPixel(both, "cell widths and heights");
}

TEST_P(BoardPixelsTest, EveryLineIsDrawnAndTheBlockLinesCrossWithoutGaps) {
  StartGame();
  ExpectWholePixelGrid(*app, BoardRect());
}

TEST_P(BoardPixelsTest, AWindowResizedMidGameIsDrawnOnWholePixelsAgain) {
  auto [width, height] = windowSize;
  windowSize = width == 540 ? std::pair{1080, 1920} : std::pair{540, 960};
  StartGame();
  std::string error;
  ASSERT_TRUE(app->Resize(width, height, error)) << error;
  Frames(2);
  ExpectWholePixelGrid(*app, BoardRect());
}

TEST_P(BoardPixelsTest, DigitsSitInTheMiddleOfTheirCellsAndAWrongOneIsUnderlined) {
  StartGame();
  FramePixels f(*app);
  ASSERT_TRUE(f.Valid());
  SDL_Rect board = BoardRect();
  Runs columns = Gaps(LineRuns(f, board, true, IsLine), board.x, board.x + board.w);
  Runs rows = Gaps(LineRuns(f, board, false, IsLine), board.y, board.y + board.h);
  ASSERT_EQ(columns.size(), 9u);
  ASSERT_EQ(rows.size(), 9u);
  auto cellRect = [&](int x, int y) {
    return SDL_Rect{columns[x].first, rows[y].first, columns[x].second - columns[x].first,
                    rows[y].second - rows[y].first};
  };
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      if (session_test::kQuestion[9 * y + x] == '0') continue;
      SDL_Rect cell = cellRect(x, y);
      SDL_Rect ink = test::InkBounds(f, cell, f.At(cell.x, cell.y));
      ExpectInkCentred(f, cell, ink,
                       "the given digit at " + std::to_string(x) + "," + std::to_string(y));
    }
  SDL_Rect right = cellRect(2, 0);
  ExpectInkCentred(f, right, test::InkBounds(f, right, f.At(right.x, right.y)),
                   "the player's digit");

  // The wrong digit: its cell tinted, the digit centred, an underline of its own below it.
  SDL_Rect wrong = cellRect(3, 0);
  Rgb tint = f.At(wrong.x, wrong.y);
  EXPECT_EQ(tint, ToRgb(theme::WrongCell));
  Runs inkRows = test::Runs(wrong.y, wrong.y + wrong.h, [&](int y) {
    for (int x = wrong.x; x < wrong.x + wrong.w; ++x)
      if (test::Distance(f.At(x, y), tint) > 150) return true;
    return false;
  });
  ASSERT_EQ(inkRows.size(), 2u) << "expected the digit and, apart from it, its underline";
  SDL_Rect digit{wrong.x, inkRows[0].first, wrong.w, inkRows[0].second - inkRows[0].first};
  SDL_Rect digitInk = test::InkBounds(f, digit, tint);
  ExpectInkCentred(f, {wrong.x, wrong.y, wrong.w, wrong.h}, digitInk, "the wrong digit");
  SDL_Rect bar{wrong.x, inkRows[1].first, wrong.w, inkRows[1].second - inkRows[1].first};
  SDL_Rect barInk = test::InkBounds(f, bar, tint);
  EXPECT_EQ(f.At(barInk.x + barInk.w / 2, barInk.y), ToRgb(theme::WrongDigit));
  EXPECT_GE(barInk.w, digitInk.w / 2) << "the underline is too short to see";
  EXPECT_LT(barInk.y + barInk.h, wrong.y + wrong.h) << "the underline touches the cell's edge";

  // Selecting a given 2 lights up every 2: the wrong one keeps its tint.
  Tap("Cell_6_6");
  FramePixels lit(*app);
  EXPECT_EQ(lit.At(wrong.x, wrong.y), ToRgb(theme::WrongCell));
  EXPECT_EQ(lit.At(right.x, right.y), ToRgb(theme::Card)) << "the right 4 is not lit";
}

TEST_P(BoardPixelsTest, PencilMarksFormAThreeByThreeGridClearOfTheSelectionOutline) {
  StartGame();
  SDL_Rect board = BoardRect();
  SDL_Rect cell;
  SDL_Rect ink;
  {
    FramePixels f(*app);
    Runs columns = Gaps(LineRuns(f, board, true, IsLine), board.x, board.x + board.w);
    Runs rows = Gaps(LineRuns(f, board, false, IsLine), board.y, board.y + board.h);
    ASSERT_EQ(columns.size(), 9u);
    ASSERT_EQ(rows.size(), 9u);
    cell = {columns[8].first, rows[0].first, columns[8].second - columns[8].first,
            rows[0].second - rows[0].first};
    Rgb paper = f.At(cell.x, cell.y);
    ink = test::InkBounds(f, cell, paper, 60);
    ASSERT_GT(ink.w, 0);
    // Three bands of marks each way, with clear pixels between them.
    auto bands = [&](bool across) {
      return test::Runs(across ? cell.x : cell.y, across ? cell.x + cell.w : cell.y + cell.h,
                        [&](int i) {
                          for (int j = 0; j < (across ? cell.h : cell.w); ++j) {
                            Rgb c = across ? f.At(i, cell.y + j) : f.At(cell.x + j, i);
                            if (test::Distance(c, paper) > 60) return true;
                          }
                          return false;
                        })
          .size();
    };
    EXPECT_EQ(bands(true), 3u);
    EXPECT_EQ(bands(false), 3u);
  }
  int left = ink.x - cell.x, right = cell.x + cell.w - (ink.x + ink.w);
  int top = ink.y - cell.y, bottom = cell.y + cell.h - (ink.y + ink.h);
  EXPECT_LE(std::abs(top - bottom), 2) << "top " << top << " px, bottom " << bottom << " px";
  EXPECT_LE(std::abs(left - right), 2) << "left " << left << " px, right " << right << " px";

  Tap("Cell_8_0");
  FramePixels f(*app);
  const Rgb primary = ToRgb(theme::Primary);
  int ring = 0;
  while (ring < cell.w / 2 && f.At(cell.x + ring, cell.y + cell.h / 2) == primary) ++ring;
  ASSERT_GT(ring, 0) << "no selection outline";
  for (int margin : {left, right, top, bottom})
    EXPECT_GT(margin, ring) << "the marks touch the " << ring << " px selection outline";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardPixelsTest,
                         ::testing::Values(Shape{360, 640}, Shape{400, 800}, Shape{540, 960},
                                           Shape{720, 1280}, Shape{1080, 1920}, Shape{1080, 2340},
                                           Shape{1536, 2048}, Shape{800, 600}, Shape{1280, 720},
                                           Shape{1920, 1080}, Shape{2048, 1536}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// Red-green colour blindness: the picture as a deuteranope sees it (Machado, Oliveira and
// Fernandes' matrix for full deuteranopia, applied to linear RGB).
Rgb AsDeuteranope(Rgb c) {
  auto linear = [](int v) {
    double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  auto encode = [](double l) {
    l = std::clamp(l, 0.0, 1.0);
    double s = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(s * 255));
  };
  double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  return {encode(0.367322 * r + 0.860646 * g - 0.227968 * b),
          encode(0.280085 * r + 0.672501 * g + 0.047413 * b),
          encode(-0.011820 * r + 0.042940 * g + 0.968881 * b)};
}

// The rows of `cell` holding pixels that stand apart from its background, seen as a
// deuteranope sees them.
Runs SeenInkRows(const FramePixels& f, SDL_Rect cell) {
  Rgb paper = AsDeuteranope(f.At(cell.x, cell.y));
  return test::Runs(cell.y, cell.y + cell.h, [&](int y) {
    for (int x = cell.x; x < cell.x + cell.w; ++x)
      if (test::Distance(AsDeuteranope(f.At(x, y)), paper) > 150) return true;
    return false;
  });
}

class ColourBlindPixelsTest : public BoardPixelsTest {
 protected:
  void ExpectWrongDigitAndFlashStandApart();
};

TEST_P(ColourBlindPixelsTest, AWrongDigitAndTheConflictFlashStandApartWithoutRedAndGreen) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark look" : "light look");
    look.dark = dark;
    ExpectWrongDigitAndFlashStandApart();
  }
}

void ColourBlindPixelsTest::ExpectWrongDigitAndFlashStandApart() {
  StartGame();
  SDL_Rect board = BoardRect();
  auto cellRect = [&](const FramePixels& f, int x, int y) {
    Runs columns = Gaps(LineRuns(f, board, true, IsLine), board.x, board.x + board.w);
    Runs rows = Gaps(LineRuns(f, board, false, IsLine), board.y, board.y + board.h);
    return SDL_Rect{columns[x].first, rows[y].first, columns[x].second - columns[x].first,
                    rows[y].second - rows[y].first};
  };
  {
    FramePixels f(*app);
    SDL_Rect right = cellRect(f, 2, 0), wrong = cellRect(f, 3, 0);
    // The tint: its cell is not the paper of a right one.
    EXPECT_GE(test::Distance(AsDeuteranope(f.At(wrong.x, wrong.y)),
                             AsDeuteranope(f.At(right.x, right.y))),
              30);
    // The underline: a shape the right digit lacks, whatever its colour looks like.
    EXPECT_EQ(SeenInkRows(f, right).size(), 1u);
    EXPECT_EQ(SeenInkRows(f, wrong).size(), 2u);
  }

  // Row 0 already shows a 5 at (0, 0): the pad refuses it at (2, 0) and flashes that cell.
  Tap("Cell_2_0");
  Tap("Solver_5", 0);
  Frames(static_cast<int>(theme::ConflictFlashTime / 2 * 60));  // the flash at its height
  FramePixels f(*app);
  SDL_Rect flashing = cellRect(f, 0, 0), plain = cellRect(f, 1, 8);
  auto edgeAgainstInside = [&](SDL_Rect c) {
    return test::Distance(AsDeuteranope(f.At(c.x, c.y + c.h / 2)),
                          AsDeuteranope(f.At(c.x + c.w / 5, c.y + c.h / 5)));
  };
  EXPECT_EQ(edgeAgainstInside(plain), 0);
  EXPECT_GT(edgeAgainstInside(flashing), 150) << "the flash has no ring of its own";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColourBlindPixelsTest,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 1920}, Shape{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// The home screen's mark: two thin lines each way from frame to frame, equal cells, centred
// digits.
class LogoPixelsTest : public BoardPixelsTest {};

TEST_P(LogoPixelsTest, TheMarksLinesMeetItsFrameAndItsDigitsAreCentred) {
  Launch();
  kThin = ToRgb(theme::ThinLine);
  kThick = ToRgb(theme::ThickLine);
  Frames(10);
  FramePixels f(*app);
  ASSERT_TRUE(f.Valid());
  SDL_Rect logo = PixelRect(*Find("Logo"));
  int frame = 0;
  while (frame < logo.w / 2 && f.At(logo.x + frame, logo.y + logo.h / 2) == kThick) ++frame;
  ASSERT_GT(frame, 0) << "no frame";
  SDL_Rect inside{logo.x + frame, logo.y + frame, logo.w - 2 * frame, logo.h - 2 * frame};
  std::vector<Runs> cells;
  for (bool vertical : {true, false}) {
    Runs lines = LineRuns(f, inside, vertical, [](Rgb c) { return c == kThin; });
    ASSERT_EQ(lines.size(), 2u) << (vertical ? "vertical" : "horizontal") << " lines";
    int begin = vertical ? inside.x : inside.y;
    cells.push_back(Gaps(lines, begin, begin + (vertical ? inside.w : inside.h)));
    ASSERT_EQ(cells.back().size(), 3u);
    ExpectEqualWithinAPixel(cells.back(), "the mark's cells");
  }
  for (int i : {0, 2, 4, 6, 8}) {  // the cells holding digits
    auto [x0, x1] = cells[0][i % 3];
    auto [y0, y1] = cells[1][i / 3];
    SDL_Rect cell{x0, y0, x1 - x0, y1 - y0};
    Rgb paper = f.At(cell.x + cell.w / 2, cell.y + 1);
    // Looked for away from the cell's edges, where the frame's round corners reach in.
    int away = cell.w / 6;
    SDL_Rect middle{cell.x + away, cell.y + away, cell.w - 2 * away, cell.h - 2 * away};
    ExpectInkCentred(f, cell, test::InkBounds(f, middle, paper), "digit " + std::to_string(i));
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LogoPixelsTest,
                         ::testing::Values(Shape{360, 640}, Shape{540, 960}, Shape{1080, 1920},
                                           Shape{1536, 2048}, Shape{800, 600}, Shape{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace scene_test
