// The how-to-play screen: a header with the back button, two tabs, and a card for each tab.
// Portrait: header, tabs and card in the phone column. Landscape: header and tabs in a column
// on the left, the card beside them. The card shrinks as a whole when the height is short.

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/Toggle.h"
#include "game/theme/Theme.h"
#include "game/ui/AdaptiveLayout.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UIHelpForm.h"
#include "game/ui/Widgets.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::TextAnchor;
using widgets::AddAt;
using widgets::AddFill;
using widgets::AddLabel;
using widgets::Paint;

constexpr float W = theme::ReferenceWidth;
constexpr float M = theme::ScreenMargin;
constexpr float CardW = theme::CardWidth;
constexpr float kPad = 50;  // text from the card's sides
constexpr float kTextW = CardW - 2 * kPad;
constexpr float kTabW = 360;
constexpr float kTabsTop = theme::HeaderHeight;
// The cards start 30 below the tabs, so a change to the header or touch size moves them along.
constexpr float kCardTop = kTabsTop + theme::MinTouch + 30;
// The rules end at 710 + 140 = 850, which leaves 30 below them. The height is fixed, so added or
// longer paragraphs need it raised by hand.
constexpr float kRulesH = 880;
// The ten shortcut rows end at 610 + 10 * 70 = 1310. An eleventh would end at 1380, past this
// height.
constexpr float kControlsH = 1320;

// Wraps its text from the top of a box of the given height. The box does not grow with the text,
// so a long translation has to fit the height its caller reserves.
engine::Text& Paragraph(GameObject& card, const std::string& name, float top, float height,
                        const std::string& text, float size = theme::BodySize) {
  engine::Text& t = AddLabel(card, name, {kPad, top, kTextW, height}, text,
                             {size, theme::TextColor, false, TextAnchor::UpperLeft});
  t.wrap = true;
  return t;
}

void Heading(GameObject& card, const std::string& name, float top, const std::string& text) {
  AddLabel(card, name, {kPad, top, kTextW, 70}, text,
           {theme::BodySize, theme::TextColor, true, TextAnchor::MiddleLeft});
}

// A row of the board with one cell left to fill, and that cell filled in the player's colour.
void ExampleRow(GameObject& card, float top) {
  // Nine cells of 100 take 900, and the rest of the card's width is split evenly on both sides.
  const float cell = 100, left = (CardW - 9 * cell) / 2;
  // The 0 marks the open cell. The other digits add up to 40 and a full row to 45, so the missing
  // digit is the 5 drawn there; changing a digit here means changing that one too.
  const std::array<int, 9> digits = {3, 8, 1, 0, 9, 2, 7, 4, 6};
  GameObject& row = AddAt(card, "ExampleRow", {left, top, 9 * cell, cell});
  for (int i = 0; i < 9; ++i) {
    GameObject& c = AddAt(row, "Example_" + std::to_string(i), {i * cell, 0, cell, cell});
    Paint(c, digits[i] == 0 ? theme::Selected : theme::Card);
    if (i > 0) Paint(AddAt(c, "line", {0, 0, theme::ThinLineWidth, cell}), theme::ThinLine);
    widgets::Label(
        AddFill(c, "digit"), digits[i] == 0 ? "5" : std::to_string(digits[i]),
        {theme::BoardDigitSize * 0.8f, digits[i] == 0 ? theme::Primary : theme::TextColor});
  }
  // The block lines across the row, and its border.
  for (int k : {3, 6})
    Paint(AddAt(row, "block" + std::to_string(k),
                {k * cell - theme::ThickLineWidth / 2, 0, theme::ThickLineWidth, cell}),
          theme::ThickLine);
  // Added last so that it lies over the cells, whose own paint would otherwise cover the border's
  // inner edge.
  Paint(AddFill(row, "border"), theme::ThickLine).outlineWidth = theme::ThickLineWidth;
}

// Lays out the card at its full size with tops counted from the card's edge; the arrange function
// later moves and scales it as one piece.
GameObject& BuildRules(GameObject& safe) {
  GameObject& card = AddAt(safe, "RulesCard", {M, kCardTop, CardW, kRulesH});
  Paint(card, theme::Card, theme::CardRadius);
  Paragraph(card, "rule1", 40, 140, Tr(Txt::HelpRule1));
  Paragraph(card, "rule2", 180, 140, Tr(Txt::HelpRule2));
  Paragraph(card, "rule3", 320, 140, Tr(Txt::HelpRule3));
  Heading(card, "exampleTitle", 490, Tr(Txt::HelpExampleTitle));
  ExampleRow(card, 580);
  Paragraph(card, "exampleText", 710, 140, Tr(Txt::HelpExample));
  return card;
}

// Sits at the same place as the rules card, so one of the two must be inactive at any time.
GameObject& BuildControls(GameObject& safe) {
  GameObject& card = AddAt(safe, "ControlsCard", {M, kCardTop, CardW, kControlsH});
  Paint(card, theme::Card, theme::CardRadius);
  Heading(card, "touchTitle", 30, Tr(Txt::HelpTouchTitle));
  Paragraph(card, "touchText", 100, 200, Tr(Txt::HelpTouch));
  Heading(card, "keysTitle", 310, Tr(Txt::HelpKeysTitle));
  Paragraph(card, "keysText", 380, 140, Tr(Txt::HelpKeys));
  Heading(card, "shortcutsTitle", 530, Tr(Txt::HelpShortcutsTitle));
  const std::array<std::pair<std::string, std::string>, 10> keys = {{
      {"N", Tr(Txt::ShortcutNewGame)},
      {"1 – 9", Tr(Txt::ShortcutDigit)},
      {Tr(Txt::KeyArrows), Tr(Txt::ShortcutMove)},
      {"Backspace / Delete", Tr(Txt::ShortcutErase)},
      {"N", Tr(Txt::ShortcutNotes)},
      {"Ctrl+Z", Tr(Txt::ShortcutUndo)},
      {"Ctrl+Y", Tr(Txt::ShortcutRedo)},
      {"H", Tr(Txt::ShortcutHint)},
      {Tr(Txt::KeySpace), Tr(Txt::ShortcutPause)},
      {"Esc", Tr(Txt::ShortcutBack)},
  }};
  const float rowH = 70;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The first row starts at 610 and the last, with i = 9, at 1240.
    const float top = 610 + i * rowH;
    const std::string n = std::to_string(i);
    AddLabel(card, "key" + n, {kPad, top, 420, rowH}, keys[i].first,
             {theme::BodySize, theme::TextColor, true, TextAnchor::MiddleLeft});
    // The key column is 420 wide, so starting at 440 leaves a gap of 20, and the width taken off
    // keeps the right padding.
    AddLabel(card, "does" + n, {kPad + 440, top, kTextW - 440, rowH}, keys[i].second,
             {theme::BodySize, theme::SecondaryText, false, TextAnchor::MiddleLeft});
  }
  return card;
}

}  // namespace

// Creates the whole screen in its portrait places, wires the form's fields and leaves the rules
// tab selected. The AdaptiveLayout component then gets a function that places the same objects for
// the room it is given, so turning the screen rebuilds nothing.
UIHelpForm& BuildHelpForm(GameObject& canvas) {
  GameObject& root = AddFill(canvas, "UIHelpForm");
  Paint(root, theme::Background, 0, true);
  auto& form = root.AddComponent<UIHelpForm>();
  form.formType = FormType::UIForm_Help;

  // The background is painted on the root, outside this object, so it can fill the whole canvas
  // while the content keeps to the safe area.
  GameObject& safe = AddFill(root, "SafeArea");
  safe.AddComponent<UICanvasSafeArea>();
  GameObject& back = AddAt(safe, "backBtn",
                           {12, (theme::HeaderHeight - theme::IconButtonSize) / 2,
                            theme::IconButtonSize, theme::IconButtonSize});
  form.backBtn = &widgets::MakeButton(back, theme::Transparent, theme::IconButtonSize / 2);
  build::Icon(back, "Icons/back.svg", theme::TopIconSize, theme::TextColor);
  GameObject& title = AddAt(safe, "Title", {200, 0, W - 400, theme::HeaderHeight});
  widgets::Label(title, Tr(Txt::HelpTitle), {theme::TitleSize, theme::TextColor, true});

  GameObject& tabs = AddAt(safe, "HelpTabs",
                           {(W - 2 * kTabW - 20) / 2, kTabsTop, 2 * kTabW + 20, theme::MinTouch});
  auto& group = tabs.AddComponent<engine::ToggleGroup>();
  form.rulesToggle = &build::Tab(tabs, "HelpRulesToggle", {0, 0, kTabW, theme::MinTouch},
                                 Tr(Txt::HelpRulesTab), group);
  form.controlsToggle =
      &build::Tab(tabs, "HelpControlsToggle", {kTabW + 20, 0, kTabW, theme::MinTouch},
                  Tr(Txt::HelpControlsTab), group);
  // Set without notifying because the panels are assigned only in the next lines.
  form.rulesToggle->SetIsOnWithoutNotify(true);
  form.rulesPanel = &BuildRules(safe);
  form.controlsPanel = &BuildControls(safe);
  // Matches the rules tab chosen above; otherwise both cards would show over each other at first.
  form.controlsPanel->SetActive(false);

  GameObject* rules = form.rulesPanel;
  GameObject* controls = form.controlsPanel;
  // This function outlives the builder. The captured references name objects of the tree, not
  // locals, and the two panel pointers are copied, so all of them stay valid as long as those
  // objects do.
  safe.AddComponent<AdaptiveLayout>().arrange = [&back, &title, &tabs, rules,
                                                 controls](const Rect& room) {
    // Places a card at its unscaled size and shrinks it by `k` about its top left corner. The
    // pivot has to be that corner, or the scaled card would drift from the place worked out below.
    auto place = [](GameObject& card, float x, float y, float h, float k) {
      card.Transform().pivot = {0, 0};
      card.Transform().localScale = {k, k, 1};
      card.Transform().SetTopLeft({x, y}, {CardW, h});
    };
    // Both cards are placed on each pass, the hidden one too, so switching tabs needs no new
    // layout.
    const std::array<std::pair<GameObject*, float>, 2> cards = {
        {{rules, kRulesH}, {controls, kControlsH}}};
    // Beside the back button in landscape, a long title takes two lines.
    if (auto* text = title.GetComponent<engine::Text>()) text->wrap = layout::Landscape(room);
    if (!layout::Landscape(room)) {
      // Centres the phone column in the room; everything in portrait is offset by this x.
      const float x = (room.w - W) / 2;
      back.Transform().SetTopLeft({x + 12, (theme::HeaderHeight - theme::IconButtonSize) / 2},
                                  {theme::IconButtonSize, theme::IconButtonSize});
      title.Transform().SetTopLeft({x + 200, 0}, {W - 400, theme::HeaderHeight});
      tabs.Transform().SetTopLeft({x + (W - 2 * kTabW - 20) / 2, kTabsTop},
                                  {2 * kTabW + 20, theme::MinTouch});
      // Child 0 is the rules tab and child 1 the controls tab, by the order they were built in.
      // They are set again here because landscape stacks them.
      tabs.Child(0).Transform().SetTopLeft({0, 0}, {kTabW, theme::MinTouch});
      tabs.Child(1).Transform().SetTopLeft({kTabW + 20, 0}, {kTabW, theme::MinTouch});
      for (auto [card, h] : cards) {
        // With 660 left under the tabs, the controls card of 1320 gets 0.5 and the rules card of
        // 880 gets 0.75. A card is never enlarged.
        const float k = std::min(1.0f, (room.h - kCardTop - 20) / h);
        // Scaling keeps the left edge, so half of the lost width is added to x: at 0.5 that is a
        // quarter of CardW on each side.
        place(*card, x + M + CardW * (1 - k) / 2, kCardTop, h, k);
      }
      return;
    }
    // Landscape: the header and the tabs one under the other on the left.
    const float columnW = kTabW + 2 * M;
    // The width left over once the column, a full card and its right margin are in. Half of it
    // goes to the left to centre the pair; in a narrower room it is 0 and the card shrinks
    // instead.
    const float spare = std::max(0.0f, room.w - columnW - CardW - M);
    const float left = spare / 2;
    back.Transform().SetTopLeft({left + 12, (theme::HeaderHeight - theme::IconButtonSize) / 2},
                                {theme::IconButtonSize, theme::IconButtonSize});
    title.Transform().SetTopLeft({left + 12 + theme::IconButtonSize, 0},
                                 {columnW - 12 - theme::IconButtonSize, theme::HeaderHeight});
    // Two tabs one under the other with 20 between them, hence twice the touch height plus 20.
    tabs.Transform().SetTopLeft({left + M, kTabsTop}, {kTabW, 2 * theme::MinTouch + 20});
    tabs.Child(0).Transform().SetTopLeft({0, 0}, {kTabW, theme::MinTouch});
    tabs.Child(1).Transform().SetTopLeft({0, theme::MinTouch + 20}, {kTabW, theme::MinTouch});
    const float cardX = left + columnW;
    for (auto [card, h] : cards) {
      // The smallest of three limits: full size, the height less 20 above and below, and the width
      // right of the column less the margin. In a room 700 high with width to spare, the rules
      // card gets 660 / 880 = 0.75.
      const float k = std::min({1.0f, (room.h - 40) / h, (room.w - cardX - M) / CardW});
      // Centred in the height. When the height sets the scale, as in that example, the card is 660
      // high and starts at 20; when the width sets it, the space above and below grows.
      place(*card, cardX, std::max(20.0f, (room.h - h * k) / 2), h, k);
    }
  };
  return form;
}

}  // namespace sudoku
