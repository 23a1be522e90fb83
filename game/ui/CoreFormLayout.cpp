#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Focus.h"
#include "engine/Style.h"
#include "game/theme/Theme.h"
#include "game/ui/AdaptiveLayout.h"
#include "game/ui/Borad.h"
#include "game/ui/ButtonScale.h"
#include "game/ui/Cell.h"
#include "game/ui/CoreKeyboard.h"
#include "game/ui/HintCard.h"
#include "game/ui/Solver.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/Widgets.h"
#include "model/data/Constant.h"
#include "model/data/Global.h"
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
  GameObject* hintCard;  // in the tools' place (and the pad's) while open
  GameObject* hintTitle;
  engine::Text* hintSentence;  // its words
  GameObject* hintRow;         // its buttons' row
  std::vector<GameObject*> hintButtons;
};

// Shows or hides a group of controls: a hidden one draws nothing (no shadow peeks past the
// card over it) and takes no touch; the keyboard's digits still reach the board through it.
void Shown(GameObject* o, bool shown) {
  if (auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr) {
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
  }
}

bool HintOpen(const CoreLayout& p) {
  return p.hintCard && p.hintCard->ActiveSelf();
}

// The teaching card's insides at `width`: the title a line of its size high, the words under
// it, and the two buttons side by side (one over the other where a caption would not fit
// half the card). Returns the height it needs: the words wrapped there are counted from the
// characters' widths, with a little to spare for breaks between words.
float ArrangeHintCard(const CoreLayout& p, float width) {
  constexpr float kLineHeight = 1.45f;  // the font's line box, in ems
  constexpr float kPad = 40;
  const float scale = engine::Style::GetInstance().TextScale();
  const float titleH = t::BodySize * scale * kLineHeight;
  const float inner = std::max(1.0f, width - 2 * kPad);
  float caption = 0;
  for (GameObject* button : p.hintButtons)
    if (auto* label = button->GetComponentInChildren<engine::Text>())
      caption = std::max(caption, widgets::EmWidth(label->GetText()) * label->fontSize * scale);
  const bool stacked = caption + 2 * 24 > (inner - 24) / 2;
  const float rowH = stacked ? 2 * t::MinTouch + 16 : t::MinTouch;
  auto place = [](GameObject* o, Vec2 min, Vec2 max, Vec2 offMin, Vec2 offMax) {
    o->Transform().anchorMin = min;
    o->Transform().anchorMax = max;
    o->Transform().offsetMin = offMin;
    o->Transform().offsetMax = offMax;
  };
  place(p.hintTitle, {0, 0}, {1, 0}, {kPad, 14}, {-kPad, 14 + titleH});
  place(&p.hintSentence->Object(), {0, 0}, {1, 1}, {kPad, 14 + titleH + 6}, {-kPad, -(rowH + 24)});
  place(p.hintRow, {0, 1}, {1, 1}, {kPad, -(rowH + 16)}, {-kPad, -16});
  for (GameObject* button : p.hintButtons) {
    const bool right = button->Name() == "hintCloseBtn";
    if (stacked)
      place(button, {0, right ? 0.5f : 0.0f}, {1, right ? 1.0f : 0.5f}, {0, right ? 8.0f : 0.0f},
            {0, right ? 0.0f : -8.0f});
    else
      place(button, {right ? 0.5f : 0.0f, 0}, {right ? 1.0f : 0.5f, 1}, {right ? 12.0f : 0.0f, 0},
            {right ? 0.0f : -12.0f, 0});
  }
  const float size = p.hintSentence->fontSize * scale;
  const std::string& words = p.hintSentence->GetText();
  float lines = 0;
  for (std::size_t at = 0; at <= words.size();) {
    std::size_t end = std::min(words.find('\n', at), words.size());
    float em = widgets::EmWidth(std::string_view(words).substr(at, end - at));
    lines += std::max(1.0f, std::ceil(em * size * 1.1f / inner));
    at = end + 1;
  }
  return 14 + titleH + 6 + lines * size * kLineHeight + 8 + rowH + 24;
}

constexpr float kGap = 24;                              // between the groups of the screen
constexpr float kControlsWidth = 1020;                  // tools and pad in portrait, at most
constexpr float kMinColumn = 3 * t::MinTouch + 2 * 16;  // landscape: three keys across
constexpr float kMaxColumn = 900;
constexpr float kNarrowColumn = 600;  // landscape: too narrow for the status row in thirds
constexpr float kBoardMax = 1440;
// The game's title between the top bar's two icons' glyphs, a little apart.
constexpr float kTitleInset = 12 + (t::IconButtonSize + t::TopIconSize) / 2 + 12;
constexpr int kToolCount = 6;         // undo, redo, erase, pencil, mark-all, hint
constexpr float kToolIconLift = -22;  // a tool's icon sits this far above its button's centre

// `count` equal buttons in rows of `perRow`, filling `area` with `gap` between them.
void PlaceGrid(const std::vector<GameObject*>& items, engine::Rect area, int perRow, Vec2 gap,
               Vec2 maxSize) {
  int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
  float w = std::min(maxSize.x, (area.w - (perRow - 1) * gap.x) / perRow);
  float h = std::min(maxSize.y, (area.h - (rows - 1) * gap.y) / rows);
  // Rows keep the area's full width: the spare width goes between the buttons.
  float gx = perRow > 1 ? (area.w - perRow * w) / (perRow - 1) : 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    int inRow = std::min<int>(perRow, static_cast<int>(items.size()) - row * perRow);
    // A short last row sits centred under the full ones.
    float left = area.x + (perRow - inRow) * (w + gx) / 2;
    items[i]->Transform().SetTopLeft({left + col * (w + gx), area.y + row * (h + gap.y)}, {w, h});
  }
}

// A pad key's digit over its count; on a key much wider than tall (landscape's short rows)
// the digit takes the key's height and the count its lower right corner, where it is apart
// from the digit at every text size.
constexpr float kWideKey = 1.25f;  // a key this much wider than tall is a wide one
void PlaceKeyFaces(const std::vector<GameObject*>& keys) {
  auto set = [](GameObject* o, Vec2 min, Vec2 max) {
    if (o == nullptr) return;
    o->Transform().anchorMin = min;
    o->Transform().anchorMax = max;
    o->Transform().offsetMin = o->Transform().offsetMax = {0, 0};
  };
  for (GameObject* key : keys) {
    Vec2 size = key->Transform().SizeDelta();
    const bool wide = size.x >= kWideKey * size.y;
    if (wide) {
      set(key->Find("number"), {0.2f, 0.04f}, {0.8f, 0.96f});
      set(key->Find("leftNumber"), {0.72f, 0.5f}, {0.96f, 0.94f});
    } else {
      constexpr float h = t::PadKeyHeight;
      set(key->Find("number"), {0, 6 / h}, {1, 108 / h});
      set(key->Find("leftNumber"), {0, 114 / h}, {1, 158 / h});
    }
  }
}

void PlaceTools(const CoreLayout& p, engine::Rect area, int perRow) {
  p.tools->Transform().SetTopLeft({area.x, area.y}, {area.w, area.h});
  int rows = (static_cast<int>(p.toolButtons.size()) + perRow - 1) / perRow;
  float h = rows == 1 ? area.h : std::max(t::MinTouch, (area.h - 16) / rows);
  PlaceGrid(p.toolButtons, {0, 0, area.w, area.h}, perRow, {12, 16}, {t::ToolButtonWidth, h});
  // The label under the icon, reaching into the gaps beside its button; a word too long for
  // one line wraps onto two, between the icon and the button's bottom.
  for (GameObject* tool : p.toolButtons) {
    Vec2 size = tool->Transform().SizeDelta();
    GameObject* label = tool->Find("label");
    if (!label) continue;
    const float top = size.y / 2 + kToolIconLift + t::ToolIconSize / 2 + 2;
    label->Transform().SetTopLeft({-6, top}, {size.x + 12, size.y - 2 - top});
    if (auto* text = label->GetComponent<engine::Text>()) text->wrap = true;
  }
}

// How wide the status row's texts are drawn, in canvas units: the level and score (the longer
// of its two lines, for the longest level name and a four-digit score), the mistakes (the whole
// line, and its longest word where it may wrap) and the time. Measured from the catalogue, so a
// longer language gets the room it needs.
struct StatusWidths {
  float level = 0, errors = 0, errorsWord = 0, time = 0;
};

StatusWidths MeasureStatus() {
  StatusWidths w;
  for (GameLevel level : Global::gameLevels)
    w.level = std::max(
        w.level,
        widgets::LongestEmWidth(
            Tr(Txt::GameLevel,
               {{"level", Constant::GetGameLevelName(static_cast<int>(level))}, {"score", "8888"}}),
            "\n"));
  const std::string errors =
      Tr(Txt::GameErrors, {{"errors", "3"}, {"max", std::to_string(Constant::MaxErrorNum)}});
  w.errors = widgets::LongestEmWidth(errors);
  // Wrapped, it takes two lines at most: its longest word, or about half of it.
  w.errorsWord = std::max(widgets::LongestEmWidth(errors, " \n"), 0.55f * w.errors);
  w.time = widgets::EmWidth("00:00:00");
  const float em = t::StatusSize * engine::Style::GetInstance().TextScale();
  for (float* v : {&w.level, &w.errors, &w.errorsWord, &w.time}) *v *= em;
  return w;
}

// A landscape column too narrow for the status row in thirds keeps difficulty and score on the
// left half and errors over time on the right, where their texts fit; else (longer texts, also
// in a wider column that cannot hold them in a row) the four lines stack, the row twice as tall.
bool StatusStacks(float width, bool narrow) {
  const StatusWidths w = MeasureStatus();
  if (narrow) return w.level > width / 2 || std::max(w.errors, w.time) > width / 2;
  // A row in columns draws its texts smaller, down to 70 %; the estimate is kept generous.
  return (w.level + w.errorsWord + w.time) * 0.8f > width;
}

// The title's size in a narrow bar `width` wide: the status size, or the caption size where a
// word of a title (classic or daily) would not fit on a line of its own (the estimate generous).
int NarrowTitleSize(float width) {
  float word = 0;
  for (Txt title : {Txt::GameClassic, Txt::GameDaily})
    word = std::max(word, widgets::LongestEmWidth(Tr(title), " \n"));
  const float scale = engine::Style::GetInstance().TextScale();
  return word * t::StatusSize * scale * 0.8f > width ? t::CaptionSize : t::StatusSize;
}

// The status row: difficulty and score, errors, time, in thirds where their texts fit, else
// each as wide as its text asks; in a narrow column as StatusStacks says.
void PlaceStatus(const CoreLayout& p, bool narrow, bool stacked) {
  engine::GameObject& level = p.status->Child(0);
  engine::GameObject& errors = p.status->Child(1);
  engine::GameObject& time = p.status->Child(2);
  auto set = [](engine::GameObject& o, Vec2 min, Vec2 max) {
    o.Transform().anchorMin = min;
    o.Transform().anchorMax = max;
    o.Transform().offsetMin = o.Transform().offsetMax = {0, 0};
  };
  auto* clock = time.GetComponent<engine::Text>();
  if (stacked) {
    set(level, {0, 0}, {1, 0.5f});
    set(errors, {0, 0.5f}, {1, 0.75f});
    set(time, {0, 0.75f}, {1, 1});
    p.errors->alignment = engine::TextAnchor::MiddleLeft;
    p.errors->wrap = false;
    if (clock) clock->alignment = engine::TextAnchor::MiddleLeft;
    return;
  }
  if (clock) clock->alignment = engine::TextAnchor::MiddleRight;
  if (narrow) {
    set(level, {0, 0}, {0.5f, 1});
    set(errors, {0.5f, 0}, {1, 0.5f});
    set(time, {0.5f, 0.5f}, {1, 1});
    p.errors->alignment = engine::TextAnchor::MiddleRight;
    p.errors->wrap = false;
    return;
  }
  const StatusWidths w = MeasureStatus();
  const float third = p.status->Transform().SizeDelta().x / 3;
  float a = 1.0f / 3, b = 2.0f / 3;
  if (w.level > third || w.errorsWord > third || w.time > third) {
    const float sum = w.level + w.errorsWord + w.time;
    a = w.level / sum;
    b = a + w.errorsWord / sum;
  }
  set(level, {0, 0}, {a, 1});
  set(errors, {a, 0}, {b, 1});
  set(time, {b, 0}, {1, 1});
  if (a != 1.0f / 3) {  // texts drawn smaller to fill their columns keep apart
    constexpr float kApart = 12;
    level.Transform().offsetMax.x = -kApart;
    errors.Transform().offsetMin.x = kApart;
    errors.Transform().offsetMax.x = -kApart;
    time.Transform().offsetMin.x = kApart;
  }
  p.errors->alignment = engine::TextAnchor::MiddleCenter;
  p.errors->wrap = true;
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
    // A tall screen has height to spare under a board as wide as it can be: the keys grow a
    // little, and the rest goes in three equal parts over the status row, between the board
    // and the tools, and under the pad.
    float spare = std::max(0.0f, room.h - top - side - controlsH - 2 * gapC);
    const float toolGrow = std::min(spare / 10, 0.15f * keyH);
    const float padGrow = std::min(spare / 10, 0.2f * keyH);
    const float share = (spare - toolGrow - padGrow) / 3;
    top += share;
    float x = (room.w - side) / 2;
    float barW = std::min(room.w, std::max(layout::ColumnWidth, side + 2 * m));
    p.bar->Transform().SetTopLeft({(room.w - barW) / 2, 0}, {barW, t::TopBarHeight});
    p.status->Transform().SetTopLeft({x + 12, t::TopBarHeight + share}, {side - 24, statusH});
    PlaceStatus(p, false, false);
    p.title->fontSize = t::TitleSize;
    p.title->wrap = false;
    p.board->Transform().SetTopLeft({x, top}, {side, side});
    p.shadow->Transform().SetTopLeft({x, top}, {side, side});  // its layers spread from here
    float controlsW = std::max(side, std::min(room.w - 2 * m, kControlsWidth));
    float cx = (room.w - controlsW) / 2;
    const float cy = top + side + gapC + share;
    const float toolH = keyH + toolGrow, padKeyH = keyH + padGrow;
    PlaceTools(p, {cx, cy, controlsW, toolH}, kToolCount);
    p.pad->Transform().SetTopLeft({cx, cy + toolH + keysGap}, {controlsW, padKeyH});
    float gap = std::min(8.25f, (controlsW - 9 * layout::MinGridTouch) / 8);
    PlaceGrid(p.keys, {0, 0, controlsW, padKeyH}, 9, {gap, 0}, {1e9f, padKeyH});
    PlaceKeyFaces(p.keys);
    if (p.hintCard) {
      p.hintCard->Transform().SetTopLeft({cx, cy}, {controlsW, toolH + keysGap + padKeyH});
      ArrangeHintCard(p, controlsW);
    }
    Shown(p.tools, !HintOpen(p));
    Shown(p.pad, !HintOpen(p));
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
  const bool stacked = StatusStacks(columnW, narrow);
  const float statusH = stacked            ? 2 * t::StatusRowHeight
                        : oneRow || narrow ? t::StatusRowHeight
                                           : t::StatusRowHeight - 30;
  p.status->Transform().SetTopLeft({cx, y}, {columnW, statusH});
  PlaceStatus(p, narrow, stacked);
  // A bar narrower than the title: a smaller title; on two lines where one has no room.
  p.title->fontSize = narrow ? NarrowTitleSize(columnW - 2 * kTitleInset) : t::TitleSize;
  p.title->wrap = true;
  y += statusH + kGap / 2;
  // Two rows of tools grow taller where the pad keeps its least height, so a label too long
  // for one line has room for two under its icon.
  const float toolsTop = y;
  const float least = 2 * t::MinTouch + 16, padLeast = 3 * t::MinTouch + 32;
  const float grow =
      oneRow ? 0 : std::clamp(top + side - y - least - kGap / 2 - padLeast, 0.0f, 80.0f);
  float toolsArea = oneRow ? toolsH : least + grow;
  PlaceTools(p, {cx, y, columnW, toolsArea}, perRow);
  y += toolsArea + (oneRow ? kGap : kGap / 2);
  float padArea = std::max(padLeast, top + side - y);
  const float padBottom = y + padArea;
  // An open teaching card takes the tools' place, as tall as its words need, and the pad
  // moves up under it while its keys keep room enough; a card too tall for that leaves the
  // pad out, and below it is only the background.
  const bool hint = HintOpen(p);
  const float card =
      p.hintCard ? std::clamp(ArrangeHintCard(p, columnW), toolsArea, padBottom - toolsTop) : 0;
  // The keys under it as PlaceGrid would make them: wide ones (the count beside the digit) may
  // be as low as a packed grid's keys, narrow ones keep a finger's height for both lines.
  const float keyW = std::min(220.0f, (columnW - 32) / 3);
  const float keyH = std::min(padH, (padBottom - (toolsTop + card + kGap / 2) - 32) / 3);
  const bool padUnder =
      hint && keyH >= layout::MinGridTouch && (keyW >= kWideKey * keyH || keyH >= t::MinTouch);
  if (padUnder) {
    y = toolsTop + card + kGap / 2;
    padArea = padBottom - y;
  }
  p.pad->Transform().SetTopLeft({cx, y}, {columnW, padArea});
  PlaceGrid(p.keys, {0, 0, columnW, padArea}, 3, {16, 16}, {220, padH});
  PlaceKeyFaces(p.keys);
  if (p.hintCard) p.hintCard->Transform().SetTopLeft({cx, toolsTop}, {columnW, card});
  Shown(p.tools, !hint);
  Shown(p.pad, !hint || padUnder);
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
  build::Icon(o, sprite, t::ToolIconSize, t::TextColor, {0, kToolIconLift});
  // The label may reach into the gaps beside its button: a longer word than the Chinese two.
  GameObject& text = widgets::AddAt(o, "label", {-gap / 2, 108, t::ToolButtonWidth + gap, 50});
  widgets::Label(text, label, {t::ToolLabelSize, t::SecondaryText});
  return {&button, &o};
}

Color Faded(Color c) {
  c.a = 0;
  return c;
}

// "glowD" and "pulseD" for each distance D from the completing digit: the cell's glow, and
// for "pulse" its digit growing and back, beginning D steps late (Cell::PlayCompletion).
void AddCompletionStates(engine::Animator& animator) {
  using engine::AnimationTrack;
  const Color off = Faded(t::CompletionTint);
  for (int d = 0; d <= t::CompletionReach; ++d) {
    const float start = d * t::CompletionStep, peak = start + t::CompletionGlow * 0.4f,
                end = start + t::CompletionGlow;
    engine::AnimationClip glow;
    glow.length = end;
    glow.tracks = {AnimationTrack::Colour(off, off, start, engine::Ease::OutQuad, "glow")
                       .Then(peak, t::CompletionTint)
                       .Then(end, off)};
    engine::AnimationClip pulse = glow;
    for (const char* digit : {"number", "playerAnswer"})
      pulse.tracks.push_back(AnimationTrack::Number(AnimationTrack::Property::Scale, 1, 1, start,
                                                    engine::Ease::OutQuad, digit)
                                 .Then(peak, t::CompletionPulse)
                                 .Then(end, 1));
    animator.AddState("glow" + std::to_string(d), std::move(glow));
    animator.AddState("pulse" + std::to_string(d), std::move(pulse));
  }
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
  flash.motion = false;  // it points at the cell that refused the digit
  animator.AddState("show", std::move(flash));
  AddCompletionStates(animator);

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
  widgets::Paint(widgets::AddFill(o, "glow"), Faded(t::CompletionTint));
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

// A pad key whose digit is complete: its digit and count go at once (Solver), its face fades
// out ("done"); "shown" puts it back whole at once.
void AddDigitDoneStates(engine::Animator& animator) {
  using engine::AnimationTrack;
  const float fade = t::DigitDoneFade;
  engine::AnimationClip done;
  done.length = fade;
  done.tracks = {
      AnimationTrack::Number(AnimationTrack::Property::Alpha, 1, 0, fade, engine::Ease::OutQuad)};
  animator.AddState("done", std::move(done));
  engine::AnimationClip shown;
  shown.tracks = {AnimationTrack::Number(AnimationTrack::Property::Alpha, 1, 1, 0)};
  animator.AddState("shown", std::move(shown));
}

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
    // Where the layout puts them (PlaceKeyFaces).
    solver.number = &widgets::Label(widgets::AddAt(o, "number", {0, 0, 0, 0}), "",
                                    {t::PadDigitSize, t::Primary});
    solver.leftNumber = &widgets::Label(widgets::AddAt(o, "leftNumber", {0, 0, 0, 0}), "",
                                        {t::PadCountSize, t::TextColor});
    solver.animator = &o.AddComponent<engine::Animator>();
    AddDigitDoneStates(*solver.animator);
    keys.pad[n - 1] = &solver;
  }
}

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
  parts.hintTitle = parts.hintCard->Find("hintTitle");
  parts.hintSentence = parts.hintCard->Find("hintText")->GetComponent<engine::Text>();
  parts.hintRow = parts.hintCard->Find("hintButtons");
  for (std::size_t i = 0; i < parts.hintRow->ChildCount(); ++i)
    parts.hintButtons.push_back(&parts.hintRow->Child(i));
  tools.AddComponent<engine::CanvasGroup>();
  parts.pad->AddComponent<engine::CanvasGroup>();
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

}  // namespace sudoku
