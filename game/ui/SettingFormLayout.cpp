// The settings screen: a header with the back button and a card of switch rows.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/LayoutGroup.h"
#include "game/theme/Theme.h"
#include "game/ui/AdaptiveLayout.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UISettingForm.h"
#include "game/ui/UISettingItem.h"
#include "game/ui/Widgets.h"
#include "model/data/Global.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

using engine::GameObject;
using widgets::AddAt;
using widgets::AddFill;
using widgets::AddLabel;
using widgets::Paint;

// W is the design width that the title and the centred column are measured against; M and CardW
// place the card in it.
constexpr float W = theme::ReferenceWidth;
constexpr float M = theme::ScreenMargin;
constexpr float CardW = theme::CardWidth;

// Six rows and the title fit a landscape screen's height, each still a finger's height.
constexpr float RowH = theme::MinTouch + 1;

GameObject& BuildRowTemplate(GameObject& parent) {
  const float h = RowH;
  GameObject& row = AddAt(parent, "SettingItem", {0, 0, CardW, h});
  auto& item = row.AddComponent<UISettingItem>();
  item.clickBtn = &widgets::MakeButton(row, theme::Transparent, theme::CardRadius);
  item.title =
      &AddLabel(row, "title", {50, 0, CardW / 2, h}, "",
                {theme::BodySize, theme::TextColor, false, engine::TextAnchor::MiddleLeft});
  GameObject& track = AddAt(row, "Track",
                            {CardW - 50 - theme::SwitchWidth, (h - theme::SwitchHeight) / 2,
                             theme::SwitchWidth, theme::SwitchHeight});
  Paint(track, theme::SwitchOff, theme::SwitchHeight / 2);
  GameObject& knob =
      widgets::AddAnchored(track, "Knob", {0.5f, 0.5f}, {theme::SwitchKnob, theme::SwitchKnob});
  Paint(knob, theme::Card, theme::SwitchKnob / 2);
  const float travel = theme::SwitchWidth - theme::SwitchHeight;
  knob.Transform().SetAnchoredPosition({-travel / 2, 0});
  item.track = &track;
  // The look's three choices as one segmented pill at the right, each a whole touch target;
  // the first is the widest for its four characters. The caption's side is a button of its own.
  constexpr float kWidths[UISettingItem::kChoices] = {210, theme::MinTouch, theme::MinTouch};
  constexpr float kChoiceH = theme::MinTouch;
  float choicesW = 0;
  for (float w : kWidths) choicesW += w;
  GameObject& choices =
      AddAt(row, "Choices", {CardW - 40 - choicesW, (h - kChoiceH) / 2, choicesW, kChoiceH});
  Paint(choices, theme::PadGray, kChoiceH / 2);
  float x = 0;
  for (int i = 0; i < UISettingItem::kChoices; ++i) {
    GameObject& choice =
        AddAt(choices, "Choice_" + std::to_string(i), {x, 0, kWidths[i], kChoiceH});
    item.choiceBtns[i] = &widgets::MakeButton(choice, theme::Transparent, kChoiceH / 2);
    item.choiceFaces[i] = choice.GetComponent<engine::Image>();
    item.choiceTexts[i] = &AddLabel(choice, "text", {0, 0, kWidths[i], kChoiceH}, "",
                                    {theme::CaptionSize, theme::TextColor});
    x += kWidths[i];
  }
  item.choiceRow = &choices;
  choices.SetActive(false);
  GameObject& titleHit = AddAt(row, "TitleHit", {0, 0, CardW - 60 - choicesW, h});
  item.titleBtn = &widgets::MakeButton(titleHit, theme::Transparent, theme::CardRadius);
  titleHit.SetActive(false);
  item.animator = &row.AddComponent<engine::Animator>();
  UISettingItem::AddSwitchStates(*item.animator, "Track/Knob", "Track", travel, theme::SwitchOff,
                                 theme::Primary);
  row.SetActive(false);
  return row;
}

}  // namespace

UISettingForm& BuildSettingForm(GameObject& canvas) {
  GameObject& root = AddFill(canvas, "UISettingForm");
  Paint(root, theme::Background, 0, true);
  auto& form = root.AddComponent<UISettingForm>();
  form.formType = FormType::UIForm_Setting;

  GameObject& safe = AddFill(root, "SafeArea");
  safe.AddComponent<UICanvasSafeArea>();
  // The back button as on the game screen.
  GameObject& back = AddAt(safe, "backBtn",
                           {12, (theme::HeaderHeight - theme::IconButtonSize) / 2,
                            theme::IconButtonSize, theme::IconButtonSize});
  form.backBtn = &widgets::MakeButton(back, theme::Transparent, theme::IconButtonSize / 2);
  build::Icon(back, "Icons/back.svg", theme::TopIconSize, theme::TextColor);
  GameObject& title = AddLabel(safe, "Title", {200, 0, W - 400, theme::HeaderHeight},
                               Tr(Txt::SettingsTitle), {theme::TitleSize, theme::TextColor, true})
                          .Object();

  const float rows = static_cast<float>(Global::settings.size());
  GameObject& card =
      AddAt(safe, "SettingCard", {M, theme::HeaderHeight + 20, CardW, (rows + 1) * RowH});
  Paint(card, theme::Card, theme::CardRadius);
  GameObject& list = AddFill(card, "listTrans");
  auto& rowsGroup = list.AddComponent<engine::VerticalLayoutGroup>();
  form.listTrans = &list;
  form.settingItem = &BuildRowTemplate(card);

  // The language, the card's last row: its caption on the left, the chosen language's name and
  // a chevron on the right.
  GameObject& row = AddAt(card, "Setting_language", {0, rows * RowH, CardW, RowH});
  form.languageBtn = &widgets::MakeButton(row, theme::Transparent, theme::CardRadius);
  AddLabel(row, "title", {50, 0, CardW / 2 - 50, RowH}, Tr(Txt::LanguageSetting),
           {theme::BodySize, theme::TextColor, false, engine::TextAnchor::MiddleLeft});
  form.languageValue =
      &AddLabel(row, "value", {CardW / 2, 0, CardW / 2 - 110, RowH}, "",
                {theme::BodySize, theme::Primary, false, engine::TextAnchor::MiddleRight});
  AddLabel(row, "chevron", {CardW - 100, 0, 60, RowH}, "›",
           {theme::ChevronSize, theme::SecondaryText});

  // The phone column, centred on wider screens; gaps shrink on short ones.
  std::vector<layout::Stacked> items;
  for (std::size_t i = 0; i < safe.ChildCount(); ++i)
    items.push_back({&safe.Child(i), safe.Child(i).Transform().Resolve({0, 0, W, 1920})});
  // On a screen too short for the header over one column of rows: the card two phone columns
  // wide when the screen is wide enough (the language row closing the shorter column), else
  // the header beside the card, in the gutter on its left.
  const int count = static_cast<int>(Global::settings.size());
  safe.AddComponent<AdaptiveLayout>().arrange = [items, count, &card, &rowsGroup, &row, &back,
                                                 &title](const engine::Rect& room) {
    float bottom = 0;
    for (const auto& item : items) bottom = std::max(bottom, item.design.Bottom());
    std::vector<layout::Stacked> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.design.y < b.design.y; });
    layout::StackVertically(sorted, {(room.w - W) / 2, 0}, room.h, bottom + 40);
    rowsGroup.columns = 1;
    row.Transform().SetTopLeft({0, count * RowH}, {CardW, RowH});
    if (room.h >= theme::HeaderHeight + (count + 1) * RowH + 20) return;
    if (room.w >= 2 * CardW + 2 * M) {
      rowsGroup.columns = 2;
      const int left = (count + 1) / 2, right = count - left;
      const int tall = right < left ? left : left + 1;
      const float top = std::max(0.0f, std::min(theme::HeaderHeight, room.h - tall * RowH));
      card.Transform().SetTopLeft({(room.w - 2 * CardW) / 2, top}, {2 * CardW, tall * RowH});
      if (right < left)
        row.Transform().SetTopLeft({CardW, right * RowH}, {CardW, RowH});
      else
        row.Transform().SetTopLeft({0, left * RowH}, {CardW, RowH});
      return;
    }
    const float cardX = std::max(2 * theme::IconButtonSize, (room.w - CardW) / 2);
    const float cardH = (count + 1) * RowH;
    card.Transform().SetTopLeft({cardX, std::max(0.0f, (room.h - cardH) / 2)}, {CardW, cardH});
    back.Transform().SetTopLeft({12, (theme::HeaderHeight - theme::IconButtonSize) / 2},
                                {theme::IconButtonSize, theme::IconButtonSize});
    title.Transform().SetTopLeft({0, theme::HeaderHeight}, {cardX - 20, theme::HeaderHeight});
  };
  return form;
}

}  // namespace sudoku
