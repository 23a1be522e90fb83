#include "game/ui/CoreScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Focus.h"
#include "engine/Slider.h"
#include "game/theme/Theme.h"
#include "game/ui/AdaptiveLayout.h"
#include "game/ui/Borad.h"
#include "game/ui/ButtonScale.h"
#include "game/ui/Cell.h"
#include "game/ui/CoreKeyboard.h"
#include "game/ui/HintCard.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/Solver.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIFinishForm.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/Widgets.h"
#include "model/data/Constant.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace t = theme;

// Where the board and the controls are built; the layout then places them.
constexpr float kStatusTop = 0;
// These offsets hold only until the layout first runs. ArrangeCoreForm then places the groups
// anew, in portrait with the same 20 under the status row and, at full sizes, the same 44 between
// tools and pad.
constexpr float kBoardTop = t::StatusRowHeight + 20;
constexpr float kToolsTop = 0;
constexpr float kPadTop = kToolsTop + t::ToolButtonHeight + 44;

// The objects of the game screen the layout places.
struct CoreLayout {
  GameObject* bar;
  engine::Text* title;
  GameObject* status;
  engine::Text* errors;  // the middle of the status row
  GameObject* shadow;
  GameObject* board;
  GameObject* tools;
  std::vector<GameObject*> toolButtons;
  GameObject* pad;
  std::vector<GameObject*> keys;
  GameObject* hintCard;  // over the tools and the pad while open
};

constexpr float kGap = 24;                              // between the groups of the screen
constexpr float kControlsWidth = 1020;                  // tools and pad in portrait, at most
constexpr float kMinColumn = 3 * t::MinTouch + 2 * 16;  // landscape: three keys across
constexpr float kMaxColumn = 900;
constexpr float kNarrowColumn = 600;  // landscape: too narrow for the status row in thirds
constexpr float kBoardMax = 1440;
constexpr int kToolCount = 6;  // undo, redo, erase, pencil, mark-all, hint

// `count` equal buttons in rows of `perRow`, filling `area` with `gap` between them.
void PlaceGrid(const std::vector<GameObject*>& items, engine::Rect area, int perRow, Vec2 gap,
               Vec2 maxSize) {
  // Rounds up so that a part-filled row counts: 5 items at 3 per row give (5 + 2) / 3 = 2 rows.
  int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
  // Example: keys at 3 per row in an area 900 wide, gap 16, at most 220 wide. Each could have (900
  // - 32) / 3 = 289, is cut to 220, and the gap grows to (900 - 660) / 2 = 120, which puts the
  // columns at 0, 340 and 680.
  float w = std::min(maxSize.x, (area.w - (perRow - 1) * gap.x) / perRow);
  // Spare height is not spread like spare width: rows cut to maxSize.y stay at the top of the area
  // with exactly gap.y between them.
  float h = std::min(maxSize.y, (area.h - (rows - 1) * gap.y) / rows);
  // Rows keep the area's full width: the spare width goes between the buttons.
  float gx = perRow > 1 ? (area.w - perRow * w) / (perRow - 1) : 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    // With 5 items at 3 per row the second row holds 5 - 3 = 2, so it starts half a step, (w + gx)
    // / 2, further right.
    int inRow = std::min<int>(perRow, static_cast<int>(items.size()) - row * perRow);
    // A short last row sits centred under the full ones.
    float left = area.x + (perRow - inRow) * (w + gx) / 2;
    items[i]->Transform().SetTopLeft({left + col * (w + gx), area.y + row * (h + gap.y)}, {w, h});
  }
}

// Places the container in the screen's units and the buttons in the container's, which is why the
// grid area below starts at 0, 0.
void PlaceTools(const CoreLayout& p, engine::Rect area, int perRow) {
  p.tools->Transform().SetTopLeft({area.x, area.y}, {area.w, area.h});
  int rows = (static_cast<int>(p.toolButtons.size()) + perRow - 1) / perRow;
  // Takes off a single gap of 16, which suits the two cases in use: the five tools make one row at
  // 5 per row and two rows at 3 per row.
  float h = rows == 1 ? area.h : std::max(t::MinTouch, (area.h - 16) / rows);
  PlaceGrid(p.toolButtons, {0, 0, area.w, area.h}, perRow, {12, 16}, {t::ToolButtonWidth, h});
  // Has to follow PlaceGrid, as each label is measured from the size its button has just been
  // given. A label 50 high that starts 62 above the bottom edge leaves 12 under it at whatever
  // button height.
  for (GameObject* tool : p.toolButtons) {
    Vec2 size = tool->Transform().SizeDelta();
    if (GameObject* label = tool->Find("label"))
      label->Transform().SetTopLeft({0, size.y - 62}, {size.x, 50});
  }
}

// The status row in thirds: difficulty and score, errors, time. A column too narrow for three
// keeps difficulty and score on the left half and stacks errors over time on the right.
void PlaceStatus(const CoreLayout& p, bool narrow) {
  engine::GameObject& level = p.status->Child(0);
  engine::GameObject& errors = p.status->Child(1);
  engine::GameObject& time = p.status->Child(2);
  auto set = [](engine::GameObject& o, Vec2 min, Vec2 max) {
    o.Transform().anchorMin = min;
    o.Transform().anchorMax = max;
    o.Transform().offsetMin = o.Transform().offsetMax = {0, 0};
  };
  if (narrow) {
    set(level, {0, 0}, {0.5f, 1});
    set(errors, {0.5f, 0}, {1, 0.5f});
    set(time, {0.5f, 0.5f}, {1, 1});
    p.errors->alignment = engine::TextAnchor::MiddleRight;
    p.errors->wrap = false;
  } else {
    set(level, {0, 0}, {1.0f / 3, 1});
    set(errors, {1.0f / 3, 0}, {2.0f / 3, 1});
    set(time, {2.0f / 3, 0}, {1, 1});
    p.errors->alignment = engine::TextAnchor::MiddleCenter;
    p.errors->wrap = true;
  }
}

// Portrait: bar, status and the board as large as fits from the top; tools over the pad
// centred in the height left under the board. Landscape: the board at the full height on the
// left, and bar, status, tools and pad in a column beside it; spare width is margin.
void ArrangeCoreForm(const CoreLayout& p, const engine::Rect& room) {
  const float m = t::BoardMargin;
  const float toolsH = t::ToolButtonHeight, padH = t::PadKeyHeight;
  if (!layout::Landscape(room)) {
    // On short screens the status row, the keys and the gaps give up height, down to the
    // touch size, before the board goes below a comfortable size.
    const float comfortable = 960;
    auto sideFor = [&](float c) {
      float status = t::StatusRowHeight - 30 * c, keys = 2 * (toolsH - 26 * c) + 44 - 24 * c;
      return room.h - t::TopBarHeight - status - 20 - keys - 2 * (kGap - 12 * c);
    };
    float c = std::clamp((comfortable - sideFor(0)) / (sideFor(1) - sideFor(0)), 0.0f, 1.0f);
    const float statusH = t::StatusRowHeight - 30 * c, keyH = toolsH - 26 * c;
    const float keysGap = 44 - 24 * c, gapC = kGap - 12 * c;
    const float controlsH = 2 * keyH + keysGap;
    float top = t::TopBarHeight + statusH + 20;
    float side = std::min({room.w - 2 * m, room.h - top - controlsH - 2 * gapC, kBoardMax});
    side = std::max(side, 9 * layout::MinGridTouch);
    float x = (room.w - side) / 2;
    float barW = std::min(room.w, std::max(layout::ColumnWidth, side + 2 * m));
    p.bar->Transform().SetTopLeft({(room.w - barW) / 2, 0}, {barW, t::TopBarHeight});
    p.status->Transform().SetTopLeft({x + 12, t::TopBarHeight}, {side - 24, statusH});
    PlaceStatus(p, false);
    p.title->fontSize = t::TitleSize;
    p.title->wrap = false;
    p.board->Transform().SetTopLeft({x, top}, {side, side});
    p.shadow->Transform().SetTopLeft({x, top}, {side, side});  // its layers spread from here
    float controlsW = std::max(side, std::min(room.w - 2 * m, kControlsWidth));
    float cx = (room.w - controlsW) / 2;
    float below = top + side;
    float cy = below + std::max(gapC, (room.h - below - controlsH) / 2);
    PlaceTools(p, {cx, cy, controlsW, keyH}, kToolCount);
    p.pad->Transform().SetTopLeft({cx, cy + keyH + keysGap}, {controlsW, keyH});
    float gap = std::min(8.25f, (controlsW - 9 * layout::MinGridTouch) / 8);
    PlaceGrid(p.keys, {0, 0, controlsW, keyH}, 9, {gap, 0}, {1e9f, keyH});
    if (p.hintCard) p.hintCard->Transform().SetTopLeft({cx, cy}, {controlsW, controlsH});
    return;
  }
  float side = std::min({room.h - 2 * m, room.w - 3 * m - kMinColumn, kBoardMax});
  side = std::max(side, 9 * layout::MinGridTouch);
  float columnW = std::clamp(room.w - 3 * m - side, kMinColumn, kMaxColumn);
  float left = std::max(m, (room.w - side - m - columnW) / 2);
  float top = (room.h - side) / 2;
  p.board->Transform().SetTopLeft({left, top}, {side, side});
  p.shadow->Transform().SetTopLeft({left, top}, {side, side});
  float cx = left + side + m;
  p.bar->Transform().SetTopLeft({cx, top}, {columnW, t::TopBarHeight});
  float y = top + t::TopBarHeight;
  // The tools in one row when it is wide enough, else in two of three; the second row's height
  // comes from the status row and the gap under the tools, as on short portrait screens. A
  // column too narrow for the status row in thirds keeps its height: two lines on each side.
  int perRow = columnW >= kToolCount * t::MinTouch + (kToolCount - 1) * 12 ? kToolCount : 3;
  const bool oneRow = perRow == kToolCount;
  const bool narrow = columnW < kNarrowColumn;
  const float statusH = oneRow || narrow ? t::StatusRowHeight : t::StatusRowHeight - 30;
  p.status->Transform().SetTopLeft({cx, y}, {columnW, statusH});
  PlaceStatus(p, narrow);
  // A bar narrower than the title: a smaller title, on two lines where one has no room.
  p.title->fontSize = narrow ? t::StatusSize : t::TitleSize;
  p.title->wrap = narrow;
  y += statusH + kGap / 2;
  float toolsArea = oneRow ? toolsH : 2 * t::MinTouch + 16;
  PlaceTools(p, {cx, y, columnW, toolsArea}, perRow);
  y += toolsArea + (oneRow ? kGap : kGap / 2);
  float padArea = std::max(3 * t::MinTouch + 32, top + side - y);
  p.pad->Transform().SetTopLeft({cx, y}, {columnW, padArea});
  PlaceGrid(p.keys, {0, 0, columnW, padArea}, 3, {16, 16}, {220, padH});
  float toolsTop = p.tools->Transform().offsetMin.y;
  if (p.hintCard)
    p.hintCard->Transform().SetTopLeft({cx, toolsTop}, {columnW, y + padArea - toolsTop});
}

// A key with a soft shadow under a rounded face; the face catches the pointer.
engine::Button& KeyButton(GameObject& o, Color face, float radius, engine::Image** faceOut) {
  GameObject& shadow = widgets::AddFill(o, "shadow");
  shadow.Transform().offsetMin = {0, 4};
  shadow.Transform().offsetMax = {0, 6};
  widgets::Paint(shadow, t::Shadow, radius);
  GameObject& bg = widgets::AddFill(o, "bg");
  auto& image = bg.AddComponent<engine::Image>(face, radius);
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  o.AddComponent<ButtonScale>();
  if (faceOut) *faceOut = &image;
  return button;
}

// A round button without a face holding one icon (the top bar's back and pause).
engine::Button& IconButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 offset,
                           const std::string& sprite) {
  GameObject& o =
      widgets::AddAnchored(parent, name, anchor, {t::IconButtonSize, t::IconButtonSize}, offset);
  engine::Button& button = widgets::MakeButton(o, Color::Clear(), t::IconButtonSize / 2);
  build::Icon(o, sprite, t::TopIconSize, t::TextColor);
  return button;
}

// A pill with one word at the top-right of a tool button.
GameObject& Pill(GameObject& parent, const std::string& name, const std::string& text, Color color,
                 float width) {
  return build::Badge(parent, name, text, color, width);
}

// The object comes back along with the button so that BuildCoreForm can hang pills and badges on
// it.
struct Tool {
  engine::Button* button;
  GameObject* object;
};

Tool ToolButton(GameObject& row, const std::string& name, int index, const std::string& sprite,
                const std::string& label) {
  float gap = (t::BoardSize - kToolCount * t::ToolButtonWidth) / (kToolCount - 1);
  GameObject& o = widgets::AddAt(
      row, name, {index * (t::ToolButtonWidth + gap), 0, t::ToolButtonWidth, t::ToolButtonHeight});
  engine::Button& button = KeyButton(o, t::Card, t::ButtonRadius, nullptr);
  build::Icon(o, sprite, t::ToolIconSize, t::TextColor, {0, -22});
  // The label may reach into the gaps beside its button: a longer word than the Chinese two.
  GameObject& text = widgets::AddAt(o, "label", {-gap / 2, 108, t::ToolButtonWidth + gap, 50});
  widgets::Label(text, label, {t::ToolLabelSize, t::SecondaryText});
  return {&button, &o};
}

Cell& BuildCell(GameObject& block, int x, int y) {
  // The cell's rectangle, its outlines and its marks are set on whole pixels by the board and
  // the cell every frame.
  GameObject& o =
      widgets::AddAt(block, "Cell_" + std::to_string(x) + "_" + std::to_string(y), {0, 0, 0, 0});
  auto& image = o.AddComponent<engine::Image>(Color::Clear());
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  button.pressedTint = Color::White();

  auto& animator = o.AddComponent<engine::Animator>();
  Color off = t::ConflictFlash;
  off.a = 0;
  Color ringOff = t::WrongDigit;
  ringOff.a = 0;
  engine::AnimationClip flash;
  flash.length = t::ConflictFlashTime;
  // The flash is told by a ring as well as by its colour.
  flash.tracks = {engine::AnimationTrack::Colour(off, t::ConflictFlash, t::ConflictFlashTime / 2,
                                                 engine::Ease::OutQuad, "flash")
                      .Then(t::ConflictFlashTime, off),
                  engine::AnimationTrack::Colour(ringOff, t::WrongDigit, t::ConflictFlashTime / 2,
                                                 engine::Ease::OutQuad, "flashRing")
                      .Then(t::ConflictFlashTime, ringOff)};
  animator.AddState("show", std::move(flash));

  auto& cell = o.AddComponent<Cell>();
  cell.clickBtn = &button;
  cell.related = &widgets::AddFill(o, "related");
  widgets::Paint(*cell.related, t::Related);
  cell.selected = &widgets::AddFill(o, "selected");
  widgets::Paint(*cell.selected, t::Selected);
  // Over the highlights: a wrong digit stays marked when it shares the selected digit.
  cell.wrongTint = &widgets::AddFill(o, "wrongTint");
  widgets::Paint(*cell.wrongTint, t::WrongCell);
  widgets::Paint(widgets::AddFill(o, "flash"), off);
  cell.flashRing = &widgets::AddFill(o, "flashRing");
  widgets::Paint(*cell.flashRing, ringOff).outlineWidth = t::SelectedOutline;
  cell.outline = &widgets::AddFill(o, "outline");
  widgets::Paint(*cell.outline, t::Primary).outlineWidth = t::SelectedOutline;
  cell.related->SetActive(false);
  cell.wrongTint->SetActive(false);
  cell.selected->SetActive(false);
  cell.outline->SetActive(false);

  cell.markTrans = &widgets::AddFill(o, "markTrans");
  for (int i = 0; i < 9; ++i) {
    GameObject& markObject =
        widgets::AddAt(*cell.markTrans, "Mark_" + std::to_string(i + 1), {0, 0, 0, 0});
    auto& mark = markObject.AddComponent<Mark>();
    mark.selected = &widgets::AddFill(markObject, "selected");
    widgets::Paint(*mark.selected, t::MarkHighlight, t::MarkHighlightRadius);
    mark.selected->SetActive(false);
    mark.num = &widgets::Label(widgets::AddFill(markObject, "num"), "", {t::MarkSize, t::MarkText});
    mark.num->alignInk = true;
    cell.marks.push_back(&mark);
  }
  cell.number =
      &widgets::Label(widgets::AddFill(o, "number"), "", {t::BoardDigitSize, t::TextColor});
  cell.number->alignInk = true;
  cell.playerAnswer =
      &widgets::Label(widgets::AddFill(o, "playerAnswer"), "", {t::BoardDigitSize, t::Primary});
  cell.playerAnswer->alignInk = true;
  cell.wrongMark = &widgets::AddAt(o, "wrongMark", {0, 0, 0, 0});
  widgets::Paint(*cell.wrongMark, t::WrongDigit);
  cell.wrongMark->SetActive(false);
  cell.hintMark = &widgets::AddAnchored(o, "hintMark", {1, 0}, {14, 14}, {-8, 8});
  widgets::Paint(*cell.hintMark, t::Primary, 7);
  cell.hintMark->SetActive(false);
  return cell;
}

Borad& BuildBoard(GameObject& content, CoreKeyboard& keys) {
  // A shadow as square as the board whose edge fades: faint layers, each a little wider, add up
  // towards the middle.
  GameObject& shadowObject = widgets::AddAt(
      content, "boardShadow", {t::BoardMargin, kBoardTop, t::BoardSize, t::BoardSize});
  for (int i = 1; i <= 3; ++i) {
    GameObject& layer = widgets::AddFill(shadowObject, "layer" + std::to_string(i));
    const float spread = 2.0f * i;
    layer.Transform().offsetMin = {-spread, spread - 2};
    layer.Transform().offsetMax = {spread, spread + 4};
    widgets::Paint(layer, t::Shadow);
  }
  GameObject& o =
      widgets::AddAt(content, "Borad", {t::BoardMargin, kBoardTop, t::BoardSize, t::BoardSize});
  widgets::Paint(o, t::Card);
  // One stop for the keyboard: the arrows and digits act on the selection, as CoreKeyboard says.
  auto& stop = o.AddComponent<engine::Focusable>();
  stop.preferred = true;
  stop.passesKeys = true;
  auto& borad = o.AddComponent<Borad>();
  for (int i = 0; i < 9; ++i) {
    int bx = 3 * (i % 3), by = 3 * (i / 3);
    GameObject& blockObject = widgets::AddAt(o, "Block_" + std::to_string(i), {0, 0, 0, 0});
    auto& block = blockObject.AddComponent<Block>();
    for (int a = 0; a < 9; ++a) {
      int x = bx + a % 3, y = by + a / 3;
      Cell& cell = BuildCell(blockObject, x, y);
      block.cells[a] = &cell;
      keys.cells[x][y] = &cell;
    }
    borad.blocks[i] = &block;
  }
  // Lines over the cells: thin between cells, then thick between blocks and round the border,
  // drawn over the thin ones so the crossings have no gaps.
  GameObject& lines = widgets::AddFill(o, "lines");
  for (bool thick : {false, true})
    for (int c = 0; c <= 9; ++c) {
      if ((c % 3 == 0) != thick) continue;
      Color color = thick ? t::ThickLine : t::ThinLine;
      // append, not "v" + text: GCC 12 warns (-Wrestrict, falsely) on the latter at -O3.
      GameObject& v =
          widgets::AddAt(lines, std::string("v").append(std::to_string(c)), {0, 0, 0, 0});
      GameObject& h =
          widgets::AddAt(lines, std::string("h").append(std::to_string(c)), {0, 0, 0, 0});
      widgets::Paint(v, color);
      widgets::Paint(h, color);
      borad.verticalLines[c] = &v;
      borad.horizontalLines[c] = &h;
    }
  return borad;
}

// Builds the nine digit keys and registers key n as keys.pad[n - 1], so typing a digit clicks the
// same button a finger would. Each key is a direct child of the pad, which the layout later relies
// on when it collects the keys.
void BuildPad(GameObject& controls, CoreKeyboard& keys) {
  GameObject& pad =
      widgets::AddAt(controls, "Pad", {t::BoardMargin, kPadTop, t::BoardSize, t::PadKeyHeight});
  float gap = (t::BoardSize - 9 * t::PadKeyWidth) / 8;
  for (int n = 1; n <= 9; ++n) {
    GameObject& o =
        widgets::AddAt(pad, "Solver_" + std::to_string(n),
                       {(n - 1) * (t::PadKeyWidth + gap), 0, t::PadKeyWidth, t::PadKeyHeight});
    o.AddComponent<engine::CanvasGroup>();
    engine::Image* face = nullptr;
    engine::Button& button = KeyButton(o, t::Card, t::ButtonRadius, &face);
    auto& solver = o.AddComponent<Solver>();
    solver.ConfigNumber = n;
    solver.clickBtn = &button;
    solver.bg = face;
    // The digit and count boxes are laid out for a key of PadKeyWidth by PadKeyHeight.
    // BuildCoreForm names that same size when it makes the key's contents relative, so the two
    // must change together.
    solver.number = &widgets::Label(widgets::AddAt(o, "number", {0, 12, t::PadKeyWidth, 104}), "",
                                    {t::PadDigitSize, t::Primary});
    solver.leftNumber =
        &widgets::Label(widgets::AddAt(o, "leftNumber", {0, 112, t::PadKeyWidth, 44}), "",
                        {t::PadCountSize, t::TextColor});
    keys.pad[n - 1] = &solver;
  }
}

// A full-screen dialog: a dim layer catching every touch and a centred card, with the look's
// open and close motion. Returns the card; the dialog object is `*root`.
GameObject& DialogShell(GameObject& parent, const std::string& name, Vec2 cardSize,
                        GameObject** root) {
  GameObject& o = widgets::AddFill(parent, name);
  o.AddComponent<engine::Image>(t::Dim);
  // The dialog object is left active, so these two settings are what keep it closed at first: it
  // is transparent, and its full-screen dim layer does not take touches meant for the screen
  // below.
  auto& group = o.AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  auto& animator = o.AddComponent<engine::Animator>();
  // The name given here must be that of the card created on the next line, as the motion is tied
  // to the child by name.
  UITipBase::AddDefaultStates(animator, "Card");
  GameObject& card = widgets::AddAnchored(o, "Card", {0.5f, 0.5f}, cardSize);
  card.AddComponent<engine::Image>(t::Card, t::CardRadius);  // catches touches on the card
  *root = &o;
  return card;
}

engine::Text& DialogTitle(GameObject& card, const std::string& text, float top) {
  GameObject& o = widgets::AddAt(card, "heading", {0, top, t::DialogWidth, 90});
  return widgets::Label(o, text, {t::DialogTitleSize, t::TextColor, true});
}

// The labels a dialog copies into its own component, which lets the pause and finish dialogs share
// one way of building the row.
struct Summary {
  engine::Text* level;
  engine::Text* error;
  engine::Text* time;
};

// Difficulty, errors and time side by side, each a caption over its value.
Summary SummaryRow(GameObject& card, float top) {
  constexpr float kHeight = 150;
  float column = (t::DialogWidth - 2 * t::DialogPadding) / 3;
  GameObject& row = widgets::AddAt(
      card, "summary", {t::DialogPadding, top, t::DialogWidth - 2 * t::DialogPadding, kHeight});
  widgets::Paint(row, t::Background, t::ButtonRadius);
  Summary s{};
  s.level = &widgets::Label(widgets::AddAt(row, "Level", {0, 0, column, kHeight}), "",
                            {t::BodySize, t::TextColor});
  s.error = &widgets::Label(widgets::AddAt(row, "Error", {column, 0, column, kHeight}), "",
                            {t::BodySize, t::TextColor});
  s.level->wrap = true;
  s.error->wrap = true;
  GameObject& timeColumn = widgets::AddAt(row, "TimeColumn", {2 * column, 0, column, kHeight});
  // Two lines of the body size, like the other two labels: the caption, then the value.
  widgets::Label(widgets::AddAt(timeColumn, "caption", {0, 12, column, 63}), Tr(Txt::SummaryTime),
                 {t::BodySize, t::TextColor});
  s.time = &widgets::Label(widgets::AddAt(timeColumn, "Time", {0, 75, column, 63}), "",
                           {t::BodySize, t::TextColor});
  return s;
}

// The left edge that centres a button of kButtonWidth on the card. The width is spelled out here
// because the constant is declared after this function, so a change to one needs the same change
// in the other.
float ButtonLeft() {
  return (t::DialogWidth - t::LargeButtonMinWidth - 120) / 2;
}
constexpr float kButtonWidth = t::LargeButtonMinWidth + 120;

}  // namespace

UICoreForm& BuildCoreForm(GameObject& parent) {
  GameObject& root = widgets::AddFill(parent, "UICoreForm");
  root.SetActive(false);  // wired first, woken once complete
  widgets::Paint(root, t::Background, 0, true);
  GameObject& safe = widgets::AddFill(root, "SafeArea");
  safe.AddComponent<UICanvasSafeArea>();

  auto& keys = root.AddComponent<CoreKeyboard>();
  auto& form = root.AddComponent<UICoreForm>();
  form.formType = FormType::UIForm_Core;
  keys.form = &form;

  // Top bar: back, title, pause.
  GameObject& bar = safe.AddChild("TopBar");
  bar.Transform().SetTopLeft({0, 0}, {1080, t::TopBarHeight});
  form.backBtn = &IconButton(bar, "backBtn", {0, 0.5f}, {12, 0}, "Icons/back.svg");
  // The title between the two icons' glyphs, a little apart: a narrow bar draws it smaller.
  GameObject& title = widgets::AddFill(bar, "title");
  constexpr float kTitleInset = 12 + (t::IconButtonSize + t::TopIconSize) / 2 + 12;
  title.Transform().offsetMin.x = kTitleInset;
  title.Transform().offsetMax.x = -kTitleInset;
  form.title = &widgets::Label(title, Tr(Txt::GameClassic), {t::TitleSize, t::TextColor, true});
  form.pauseBtn = &IconButton(bar, "pauseBtn", {1, 0.5f}, {-12, 0}, "Icons/pause.svg");

  // Everything below the bar is placed by the layout (see ArrangeCoreForm) from the room the
  // safe area leaves; the containers fill it, so their children are placed in its units.
  GameObject& body = widgets::AddFill(safe, "Body");
  GameObject& content = widgets::AddFill(body, "Content");
  GameObject& below = widgets::AddFill(body, "Below");
  GameObject& controls = widgets::AddFill(below, "Controls");
  controls.Transform().Stretch();

  // Status row: difficulty and score, errors, time.
  GameObject& status = widgets::AddAt(
      content, "Status", {t::BoardMargin + 12, kStatusTop, t::BoardSize - 24, t::StatusRowHeight});
  float third = (t::BoardSize - 24) / 3;
  form.levelTxt =
      &widgets::Label(widgets::AddAt(status, "levelTxt", {0, 0, third, t::StatusRowHeight}), "",
                      {t::StatusSize, t::SecondaryText, false, TextAnchor::MiddleLeft});
  form.scoreNum =
      &widgets::Label(widgets::AddAt(status, "scoreNum", {third, 0, third, t::StatusRowHeight}), "",
                      {t::StatusSize, t::SecondaryText});
  form.scoreNum->wrap = true;  // "Mistakes" over its count where one line has no room
  form.costTime =
      &widgets::Label(widgets::AddAt(status, "costTime", {2 * third, 0, third, t::StatusRowHeight}),
                      "", {t::StatusSize, t::SecondaryText, false, TextAnchor::MiddleRight});

  form.borad = &BuildBoard(content, keys);
  // Tools: undo, redo, erase, pencil (with its switch), mark-all (switch and ad badge), hint (count
  // and ad badge).
  GameObject& tools = widgets::AddAt(
      controls, "Tools", {t::BoardMargin, kToolsTop, t::BoardSize, t::ToolButtonHeight});
  form.undoBtn = ToolButton(tools, "undoBtn", 0, "Icons/undo.svg", Tr(Txt::ToolUndo)).button;
  form.redoBtn = ToolButton(tools, "redoBtn", 1, "Icons/redo.svg", Tr(Txt::ToolRedo)).button;
  form.clearBtn = ToolButton(tools, "clearBtn", 2, "Icons/erase.svg", Tr(Txt::ToolErase)).button;
  Tool mark = ToolButton(tools, "markBtn", 3, "Icons/pencil.svg", Tr(Txt::ToolNotes));
  form.markBtn = mark.button;
  form.markGo = &Pill(*mark.object, "markGo", Tr(Txt::PillOn), t::Primary, t::PillWidth);
  form.unMarkGo = &Pill(*mark.object, "unMarkGo", Tr(Txt::PillOff), t::PillOff, t::PillWidth);
  Tool markAll = ToolButton(tools, "markAllBtn", 4, "Icons/markall.svg", Tr(Txt::ToolMarkAll));
  form.markAllBtn = markAll.button;
  form.markAllGo = &Pill(*markAll.object, "markAllGo", Tr(Txt::PillOn), t::Primary, t::PillWidth);
  form.unMarkAllGo =
      &Pill(*markAll.object, "unMarkAllGo", Tr(Txt::PillOff), t::PillOff, t::PillWidth);
  form.markAllAds = &Pill(*markAll.object, "markAllAds", Tr(Txt::BadgeAd), t::Badge, t::BadgeWidth);
  Tool tip = ToolButton(tools, "tipBtn", 5, "Icons/hint.svg", Tr(Txt::ToolHint));
  form.tipBtn = tip.button;
  GameObject& count = Pill(*tip.object, "tipCount", "", t::Primary, t::BadgeHeight + 8);
  form.tipNum = count.GetComponentInChildren<engine::Text>();
  form.tipNum->Object().SetName("tipNum");
  form.tipAds = &Pill(*tip.object, "tipAds", Tr(Txt::BadgeAd), t::Badge, t::BadgeWidth);
  form.markGo->SetActive(false);
  form.markAllGo->SetActive(false);
  form.markAllAds->SetActive(false);
  form.tipAds->SetActive(false);

  BuildPad(controls, keys);
  BuildHintCard(form, *form.borad, controls);

  // A short note below the top bar, over the status row; it takes no touch.
  GameObject& note =
      widgets::AddAnchored(safe, "toolNote", {0.5f, 0}, {900, 110}, {0, t::TopBarHeight + 20});
  widgets::Paint(note, t::TextColor, t::ButtonRadius);
  engine::Text& noteText =
      widgets::AddLabel(note, "toolNoteText", {24, 0, 852, 110}, "", {t::BodySize, t::Card});
  noteText.wrap = true;
  note.SetActive(false);
  form.toolNote = &root.AddComponent<ToolNote>();
  form.toolNote->note = &note;
  form.toolNote->text = &noteText;

  CoreLayout parts;
  parts.bar = &bar;
  parts.title = form.title;
  parts.status = &status;
  parts.errors = form.scoreNum;
  parts.shadow = content.Find("boardShadow");
  parts.board = &form.borad->Object();
  parts.tools = &tools;
  for (std::size_t i = 0; i < tools.ChildCount(); ++i) parts.toolButtons.push_back(&tools.Child(i));
  parts.pad = controls.Find("Pad");
  parts.hintCard = controls.Find("HintCard");
  for (std::size_t i = 0; i < parts.pad->ChildCount(); ++i) {
    parts.keys.push_back(&parts.pad->Child(i));
    layout::MakeRelative(parts.pad->Child(i), {t::PadKeyWidth, t::PadKeyHeight});
  }
  layout::MakeRelative(status, {t::BoardSize - 24, t::StatusRowHeight});
  safe.AddComponent<AdaptiveLayout>().arrange = [parts](const engine::Rect& room) {
    ArrangeCoreForm(parts, room);
  };

  root.SetActive(true);
  return form;
}

PausePanel& BuildPausePanel(GameObject& parent) {
  GameObject* root = nullptr;
  GameObject& card = DialogShell(parent, "PausePanel", {t::DialogWidth, 780}, &root);
  DialogTitle(card, Tr(Txt::PauseTitle), 50);
  Summary s = SummaryRow(card, 170);
  auto& panel = root->AddComponent<PausePanel>();
  panel.tipType = TipType::UITip_Pause;
  panel.Level = s.level;
  panel.Error = s.error;
  panel.Time = s.time;
  panel.ResumeBtn =
      &build::LargeButton(card, "ResumeBtn", Tr(Txt::PauseResume),
                          {ButtonLeft(), 380, kButtonWidth, t::LargeButtonHeight}, true);
  panel.RestartBtn =
      &build::LargeButton(card, "RestartBtn", Tr(Txt::PauseRestart),
                          {ButtonLeft(), 570, kButtonWidth, t::LargeButtonHeight}, false);
  // In the buttons' place once RestartBtn is pressed; the safe answer first and filled.
  constexpr float kInner = t::DialogWidth - 2 * t::DialogPadding;
  GameObject& confirm = widgets::AddAt(card, "RestartConfirm", {0, 350, t::DialogWidth, 430});
  widgets::Label(widgets::AddAt(confirm, "question", {t::DialogPadding, 20, kInner, 80}),
                 Tr(Txt::RestartQuestion), {t::DialogValueSize, t::TextColor, true});
  widgets::Label(widgets::AddAt(confirm, "detail", {t::DialogPadding, 95, kInner, 120}),
                 Tr(Txt::RestartWarning), {t::BodySize, t::SecondaryText})
      .wrap = true;
  const float half = (kInner - 30) / 2;
  panel.RestartCancelBtn =
      &build::LargeButton(confirm, "RestartCancelBtn", Tr(Txt::RestartCancel),
                          {t::DialogPadding, 220, half, t::LargeButtonHeight}, true);
  panel.RestartConfirmBtn =
      &build::LargeButton(confirm, "RestartConfirmBtn", Tr(Txt::RestartConfirm),
                          {t::DialogPadding + half + 30, 220, half, t::LargeButtonHeight}, false);
  // The keys land on the safe answer; Return says yes, as the question's keys have it.
  panel.RestartCancelBtn->Object().AddComponent<engine::Focusable>().preferred = true;
  panel.RestartConfirmBtn->Object().AddComponent<engine::Focusable>().isDefault = true;
  panel.RestartConfirm = &confirm;
  confirm.SetActive(false);
  return panel;
}

UIFinishForm& BuildFinishForm(GameObject& parent) {
  GameObject* root = nullptr;
  GameObject& card = DialogShell(parent, "UIFinishForm", {t::DialogWidth, 940}, &root);
  DialogTitle(card, Tr(Txt::FinishTitle), 50);
  widgets::Label(widgets::AddAt(card, "subtitle", {0, 150, t::DialogWidth, 60}),
                 Tr(Txt::FinishSubtitle), {t::BodySize, t::SecondaryText});
  Summary s = SummaryRow(card, 250);
  auto& form = root->AddComponent<UIFinishForm>();
  form.tipType = TipType::UITip_Finish;
  form.Level = s.level;
  form.Error = s.error;
  form.Time = s.time;
  // The level's best time, with the note when this game beat it.
  constexpr float kInner = t::DialogWidth - 2 * t::DialogPadding;
  GameObject& best = widgets::AddAt(card, "best", {t::DialogPadding, 430, kInner, 70});
  form.Best = &widgets::Label(widgets::AddAt(best, "Best", {0, 0, kInner - 200, 70}), "",
                              {t::BodySize, t::TextColor, true, TextAnchor::MiddleLeft});
  GameObject& note = widgets::AddAt(best, "NewRecord", {kInner - 180, 5, 180, 60});
  widgets::Paint(note, t::Badge, 30);
  widgets::Label(widgets::AddFill(note, "text"), Tr(Txt::FinishNewRecord),
                 {t::CaptionSize, t::OnPrimary, true});
  form.NewRecord = &note;
  note.SetActive(false);
  // The puzzle's rating beside the techniques it took.
  form.Rating = &widgets::Label(widgets::AddAt(card, "Rating", {t::DialogPadding, 510, kInner, 56}),
                                "", {t::CaptionSize, t::TextColor, true, TextAnchor::MiddleLeft});
  GameObject& used = widgets::AddAt(card, "Techniques", {t::DialogPadding, 570, kInner, 120});
  form.Techniques =
      &widgets::Label(used, "", {t::CaptionSize, t::SecondaryText, false, TextAnchor::UpperLeft});
  form.Techniques->wrap = true;
  // The next game first, then home.
  const float half = (kInner - 30) / 2;
  form.nextGameBtn = &build::LargeButton(card, "nextGameBtn", Tr(Txt::FinishNextGame),
                                         {t::DialogPadding, 730, half, t::LargeButtonHeight}, true);
  form.nextGameText = form.nextGameBtn->Object().GetComponentInChildren<engine::Text>();
  form.homeBtn =
      &build::LargeButton(card, "homeBtn", Tr(Txt::FinishHome),
                          {t::DialogPadding + half + 30, 730, half, t::LargeButtonHeight}, false);
  form.nextGameBtn->Object().AddComponent<engine::Focusable>().preferred = true;
  form.homeBtn->Object().AddComponent<engine::Focusable>().cancel = true;  // Escape: home
  return form;
}

UIFailForm& BuildFailForm(GameObject& parent) {
  GameObject* root = nullptr;
  GameObject& card = DialogShell(parent, "UIFailForm", {t::DialogWidth, 660}, &root);
  DialogTitle(card, Tr(Txt::FailTitle), 50);
  widgets::Label(widgets::AddAt(card, "subtitle", {0, 140, t::DialogWidth, 60}),
                 Tr(Txt::FailErrors, {{"errors", std::to_string(Constant::MaxErrorNum)},
                                      {"max", std::to_string(Constant::MaxErrorNum)}}),
                 {t::BodySize, t::ErrorText});
  auto& form = root->AddComponent<UIFailForm>();
  form.tipType = TipType::UITip_Failed;
  form.continueBtn =
      &build::LargeButton(card, "continueBtn", Tr(Txt::FailRevive),
                          {ButtonLeft(), 250, kButtonWidth, t::LargeButtonHeight}, true);
  build::Badge(form.continueBtn->Object(), "ads", Tr(Txt::BadgeAd), t::Badge, t::BadgeWidth);
  form.newGameBtn =
      &build::LargeButton(card, "newGameBtn", Tr(Txt::FailNewGame),
                          {ButtonLeft(), 440, kButtonWidth, t::LargeButtonHeight}, false);
  return form;
}

UILoadingPanel& BuildLoadingPanel(GameObject& parent) {
  GameObject* root = nullptr;
  GameObject& card = DialogShell(parent, "UILoadingPanel", {t::DialogWidth, 340}, &root);
  auto& panel = root->AddComponent<UILoadingPanel>();
  panel.tipType = TipType::UITip_Loading;
  // Left-aligned in a fixed box, so the dots grow without moving the words.
  GameObject& descBox = widgets::AddAt(card, "desc", {(t::DialogWidth - 330) / 2, 70, 380, 90});
  panel.desc = &widgets::Label(descBox, Tr(Txt::Loading) + ".",
                               {t::DialogValueSize, t::TextColor, true, TextAnchor::MiddleLeft});
  GameObject& track = widgets::AddAt(
      card, "slider",
      {t::DialogPadding, 210, t::DialogWidth - 2 * t::DialogPadding, t::ProgressBarHeight});
  widgets::Paint(track, t::PadGray, t::ProgressBarHeight / 2);
  auto& slider = track.AddComponent<engine::Slider>();
  GameObject& fill = widgets::AddFill(track, "fill");
  widgets::Paint(fill, t::Primary, t::ProgressBarHeight / 2);
  slider.fillRect = &fill;
  panel.slider = &slider;
  // In place of the words and the bar when loading ends without a game.
  GameObject& failure = widgets::AddAt(
      card, "loadFailure", {t::DialogPadding, 60, t::DialogWidth - 2 * t::DialogPadding, 220});
  panel.failure = &widgets::Label(failure, "", {t::BodySize, t::TextColor, false});
  panel.failure->wrap = true;
  failure.SetActive(false);
  return panel;
}

// The core form is built first so that the dialogs, its later siblings on the canvas, draw over
// it.
void BuildGameScreens(GameObject& canvas) {
  UICoreForm& core = BuildCoreForm(canvas);
  // Set only after BuildCoreForm has already activated the form, so nothing that runs on waking
  // may count on the pause dialog.
  core.pausePanel = &BuildPausePanel(canvas);
  BuildFinishForm(canvas);
  UIFailForm& fail = BuildFailForm(canvas);
  LevelPanel& picker = BuildLevelPanel(canvas);
  picker.Object().SetName("FailLevelPanel");  // the main screen's is "LevelPanel"
  // The fail dialog opens the picker through this function. The callback is stored before Show so
  // that the picker never opens with the one from an earlier call. The captured reference is to a
  // component in the scene, so it stays valid after this function returns for as long as that
  // object exists.
  fail.levelPanel = [&picker](std::function<void()> callback) {
    picker.callback = std::move(callback);
    picker.Show();
  };
  BuildLoadingPanel(canvas);
}

}  // namespace sudoku
