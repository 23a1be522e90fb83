// The main screen: home, daily challenge and records tabs over a tab bar, and the level picker.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Focus.h"
#include "engine/LayoutGroup.h"
#include "engine/Toggle.h"
#include "game/theme/Theme.h"
#include "game/ui/AdaptiveLayout.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/LogoGrid.h"
#include "game/ui/OwnPuzzlePanel.h"
#include "game/ui/RecordHistoryView.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UICalendarItem.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UILevelItem.h"
#include "game/ui/UIMainForm.h"
#include "game/ui/UIRecordItem.h"
#include "game/ui/Widgets.h"
#include "model/data/Constant.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::TextAnchor;
using widgets::AddAt;
using widgets::AddFill;
using widgets::AddLabel;
using widgets::LabelStyle;
using widgets::Paint;

// The builders place things in a column W wide, counted from the top left. ArrangeMainForm later
// moves them to suit the real room, starting from these designed rectangles.
constexpr float W = theme::ReferenceWidth;
constexpr float M = theme::ScreenMargin;
constexpr float CardW = theme::CardWidth;

// The records tab's slots in rows: the levels, then the daily challenge and the own puzzles.
constexpr int kSlotRows = 2;
constexpr float kSlotRowGap = 12;
constexpr std::size_t SlotRowStart(int row) {
  return row <= 0   ? 0
         : row == 1 ? Constant::GameLevelNames.size()
                    : Constant::GameLevelNames.size() + 2;
}

// A content area over the tab bar.
GameObject& AddTabPanel(GameObject& parent, const std::string& name) {
  GameObject& panel = AddFill(parent, name);
  // A negative bottom offset pulls the panel's lower edge up by the height of the tab bar.
  panel.Transform().offsetMax = {0, -theme::TabBarHeight};
  return panel;
}

void AddScreenTitle(GameObject& panel, const std::string& text) {
  AddLabel(panel, "Title", {M, 0, CardW, theme::HeaderHeight}, text,
           {theme::TitleSize, theme::TextColor, true});
}

engine::Button& AddLargeButton(GameObject& parent, const std::string& name, float top,
                               const std::string& text, bool primary, engine::Text** label) {
  GameObject& o = AddAt(
      parent, name,
      {(W - theme::LargeButtonWidth) / 2, top, theme::LargeButtonWidth, theme::LargeButtonHeight});
  engine::Button& button =
      widgets::MakeButton(o, primary ? theme::Primary : theme::Card, theme::ButtonRadius);
  if (!primary) {
    auto& outline = Paint(AddFill(o, "Outline"), theme::Primary, theme::ButtonRadius);
    outline.outlineWidth = 4;
  }
  engine::Text& caption =
      widgets::Label(AddFill(o, "Label"), text,
                     {theme::ButtonTextSize, primary ? theme::OnPrimary : theme::Primary, true});
  if (label) *label = &caption;
  return button;
}

// A text button of the home screen's top corners: as wide as its caption needs.
float TopButtonWidth(const std::string& caption) {
  return std::max(200.0f, widgets::EmWidth(caption) * theme::BodySize + 60);
}

void BuildHome(UIMainForm& form, GameObject& safe) {
  GameObject& home = AddTabPanel(safe, "HomePanel");
  form.HomePanel = &home;

  const float settingW = TopButtonWidth(Tr(Txt::MainSettings));
  GameObject& setting =
      AddAt(home, "SettingButton", {W - M - settingW, 10, settingW, theme::MinTouch});
  form.SettingButton = &widgets::MakeButton(setting, theme::Transparent, theme::ButtonRadius);
  widgets::Label(AddFill(setting, "Label"), Tr(Txt::MainSettings),
                 {theme::BodySize, theme::Primary});
  GameObject& help =
      AddAt(home, "HelpButton", {M, 10, TopButtonWidth(Tr(Txt::MainHelp)), theme::MinTouch});
  form.HelpButton = &widgets::MakeButton(help, theme::Transparent, theme::ButtonRadius);
  widgets::Label(AddFill(help, "Label"), Tr(Txt::MainHelp), {theme::BodySize, theme::Primary});

  // The game's mark: a 3x3 block of a board with a few digits in it.
  const float logo = 288;
  GameObject& mark = AddAt(home, "Logo", {(W - logo) / 2, 300, logo, logo});
  Paint(mark, theme::Card, theme::CardRadius);
  auto& grid = mark.AddComponent<LogoGrid>();
  const std::array<const char*, 9> digits = {"5", "", "3", "", "9", "", "7", "", "1"};
  for (int i = 0; i < 9; ++i) {
    GameObject& c = AddAt(mark, "Cell" + std::to_string(i), {0, 0, 0, 0});
    if (i == 4) Paint(c, theme::Selected, 0);
    widgets::Label(c, digits[i],
                   {theme::MarkSize * 2.0f, i == 4 ? theme::Primary : theme::TextColor, true})
        .alignInk = true;
    grid.cells[i] = &c;
  }
  for (int k = 0; k < 2; ++k) {
    // append, not "V" + text: GCC 12 warns (-Wrestrict, falsely) on the latter at -O3.
    grid.verticalLines[k] =
        &AddAt(mark, std::string("V").append(std::to_string(k + 1)), {0, 0, 0, 0});
    grid.horizontalLines[k] =
        &AddAt(mark, std::string("H").append(std::to_string(k + 1)), {0, 0, 0, 0});
    Paint(*grid.verticalLines[k], theme::ThinLine);
    Paint(*grid.horizontalLines[k], theme::ThinLine);
  }
  grid.frame = &Paint(AddFill(mark, "Frame"), theme::ThickLine, theme::CardRadius);
  grid.frame->outlineWidth = theme::ThickLineWidth;

  AddLabel(home, "GameName", {M, 640, CardW, 170}, Tr(Txt::MainGameName),
           {theme::HeroTitleSize, theme::TextColor, true});
  AddLabel(home, "Subtitle", {M, 810, CardW, 70}, Tr(Txt::MainSubtitle),
           {theme::BodySize, theme::SecondaryText});

  form.NewGameButton =
      &AddLargeButton(home, "NewGameButton", 1080, Tr(Txt::MainNewGame), true, nullptr);
  form.NewGameButton->Object().AddComponent<engine::Focusable>().preferred = true;
  form.ContinueGameButton =
      &AddLargeButton(home, "ContinueGameButton", 1080 + theme::LargeButtonHeight + 50,
                      Tr(Txt::MainContinue), false, nullptr);
  // A new player has no game to continue: the rules are offered in its place.
  form.helpOfferBtn = &AddLargeButton(home, "helpOfferBtn", 1080 + theme::LargeButtonHeight + 50,
                                      Tr(Txt::MainHelpOffer), false, nullptr);
  // A puzzle from a newspaper or a book: a quieter way in, under the two large buttons.
  GameObject& own =
      AddAt(home, "OwnPuzzleButton",
            {(W - theme::LargeButtonWidth) / 2, 1080 + 2 * (theme::LargeButtonHeight + 50) - 10,
             theme::LargeButtonWidth, theme::MinTouch});
  form.OwnPuzzleButton = &widgets::MakeButton(own, theme::Transparent, theme::ButtonRadius);
  widgets::Label(AddFill(own, "Label"), Tr(Txt::MainOwnPuzzle), {theme::BodySize, theme::Primary});
}

void BuildDayTemplate(UIMainForm& form, GameObject& card) {
  GameObject& cell = AddAt(card, "DayItem", {0, 0, theme::DayCellWidth, theme::DayCellHeight});
  auto& item = cell.AddComponent<UICalendarItem>();
  item.selectBtn = &widgets::MakeButton(cell, theme::Transparent, 0);
  auto circle = [&](const std::string& name, engine::Color color) -> GameObject& {
    GameObject& o =
        widgets::AddAnchored(cell, name, {0.5f, 0.5f}, {theme::DayMark, theme::DayMark});
    Paint(o, color, theme::DayMark / 2);
    return o;
  };
  item.finishGo = &circle("Finished", theme::FinishedDay);
  item.selectGo = &circle("Selected", theme::Primary);
  item.day =
      &widgets::Label(AddFill(cell, "Day"), "", {theme::DayNumberSize, theme::TextColor, true});
  GameObject& dot = widgets::AddAnchored(cell, "Unfinished", {0.5f, 0.5f},
                                         {theme::DayDot, theme::DayDot}, {0, 40});
  Paint(dot, theme::UnfinishedDot, theme::DayDot / 2);
  item.unFinishGo = &dot;
  cell.SetActive(false);
  form.calendarItem = &cell;
}

void BuildDaily(UIMainForm& form, GameObject& safe) {
  GameObject& daily = AddTabPanel(safe, "DailyChallengePanel");
  form.DailyChallengePanel = &daily;
  AddScreenTitle(daily, Tr(Txt::DailyTitle));

  const float gridW = theme::DayCellWidth * 7, gridH = theme::DayCellHeight * 6;
  const float pad = (CardW - gridW) / 2;
  GameObject& card = AddAt(daily, "MonthCard", {M, theme::HeaderHeight, CardW, 300 + gridH});
  Paint(card, theme::Card, theme::CardRadius);

  auto monthButton = [&](const std::string& name, float x, const char* chevron) {
    GameObject& o = AddAt(card, name, {x, 20, theme::MinTouch, theme::MinTouch});
    engine::Button& b = widgets::MakeButton(o, theme::Transparent, theme::ButtonRadius);
    widgets::Label(AddFill(o, "Label"), chevron, {theme::ChevronSize, theme::Primary});
    return &b;
  };
  form.leftMonth = monthButton("leftMonth", 20, "‹");
  form.rightMonth = monthButton("rightMonth", CardW - 20 - theme::MinTouch, "›");
  form.calendarTitle = &AddLabel(card, "calendarTitle", {200, 20, CardW - 400, theme::MinTouch}, "",
                                 {theme::TitleSize, theme::TextColor, true});

  for (int i = 0; i < 7; ++i)
    AddLabel(card, std::string("Week") + std::to_string(i),
             {pad + i * theme::DayCellWidth, 180, theme::DayCellWidth, 80}, Tr(WeekdayName(i)),
             {theme::CaptionSize, theme::SecondaryText});

  GameObject& grid = AddAt(card, "calendarParent", {pad, 270, gridW, gridH});
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = {theme::DayCellWidth, theme::DayCellHeight};
  layout.columns = 7;
  form.calendarParent = &grid;
  BuildDayTemplate(form, card);

  // What the marks of a day mean, under the card.
  const float legendTop = theme::HeaderHeight + 300 + gridH + 30;
  GameObject& legend = AddAt(daily, "Legend", {M, legendTop, CardW, 70});
  auto key = [&](const std::string& name, float x, engine::Color color, float size,
                 const std::string& caption) {
    Paint(AddAt(legend, name, {x, (70 - size) / 2, size, size}), color, size / 2);
    AddLabel(legend, name + "Caption", {x + size + 16, 0, 200, 70}, caption,
             {theme::CaptionSize, theme::SecondaryText, false, TextAnchor::MiddleLeft});
  };
  key("FinishedKey", CardW / 2 - 330, theme::FinishedDay, 44, Tr(Txt::DailyFinished));
  key("UnfinishedKey", CardW / 2 + 60, theme::UnfinishedDot, theme::DayDot,
      Tr(Txt::DailyUnfinished));

  const float buttonTop = legendTop + 70 + 50;
  form.startDailyBtn = &AddLargeButton(daily, "startDailyBtn", buttonTop, Tr(Txt::DailyStart), true,
                                       &form.dailyBtnTxt);
}

void BuildRecordTemplates(UIMainForm& form, GameObject& card) {
  const float rowW = CardW;
  auto row = [&](const std::string& name, float height, bool heading) -> GameObject& {
    GameObject& o = AddAt(card, name, {0, 0, rowW, height});
    auto& item = o.AddComponent<UIRecordItem>();
    LabelStyle titleStyle{heading ? float(theme::CaptionSize) : float(theme::BodySize),
                          heading ? theme::SecondaryText : theme::TextColor, heading,
                          TextAnchor::MiddleLeft};
    item.title = &AddLabel(o, "title", {50, 0, rowW / 2, height}, "", titleStyle);
    item.desc = &AddLabel(o, "desc", {rowW / 2, 0, rowW / 2 - 50, height}, "",
                          {theme::BodySize, theme::TextColor, true, TextAnchor::MiddleRight});
    if (!heading) Paint(AddAt(o, "Line", {50, height - 2, rowW - 100, 2}), theme::ThinLine);
    o.SetActive(false);
    return o;
  };
  form.recordTitle = &row("RecordTitle", theme::HeadingRowHeight, true);
  form.recordItem = &row("RecordItem", theme::RowHeight, false);
}

void BuildRecords(UIMainForm& form, GameObject& safe) {
  GameObject& records = AddTabPanel(safe, "RecordPanel");
  form.RecordPanel = &records;
  AddScreenTitle(records, Tr(Txt::RecordsTitle));

  // Two rows of tabs: the five levels, then the daily challenge and the player's own puzzles
  // (seven in one row would be narrower than a finger at 360 wide). In a row each tab is as
  // wide as its caption plus the same padding on every side.
  struct Slot {
    std::string caption;
    float characters;
  };
  std::vector<Slot> slots;
  for (Txt name : Constant::GameLevelNames) slots.push_back({Tr(name), 0});
  slots.push_back({Tr(Txt::RecordsDaily), 0});
  slots.push_back({Tr(Txt::RecordsOwn), 0});
  for (Slot& s : slots) s.characters = widgets::EmWidth(s.caption);
  const float slotH = theme::MinTouch, gap = 8;
  GameObject& group =
      AddAt(records, "RecordToggles",
            {M, theme::HeaderHeight, CardW, kSlotRows * slotH + (kSlotRows - 1) * kSlotRowGap});
  form.toggleGroup = &group.AddComponent<engine::ToggleGroup>();
  for (int row = 0; row < kSlotRows; ++row) {
    const std::size_t first = SlotRowStart(row), end = SlotRowStart(row + 1);
    float characters = 0;
    for (std::size_t i = first; i < end; ++i) characters += slots[i].characters;
    const float n = static_cast<float>(end - first);
    const float pad = (CardW - characters * theme::TabTextSize - gap * (n - 1)) / (2 * n);
    // Captions longer than the row (most languages but Chinese): each tab as wide as its share
    // of the captions, so every word is drawn smaller alike where they must.
    const bool share = pad < 12;
    float left = 0;
    for (std::size_t i = first; i < end; ++i) {
      const std::string& caption = slots[i].caption;
      const float w = share ? (CardW - gap * (n - 1)) * slots[i].characters / characters
                            : slots[i].characters * theme::TabTextSize + 2 * pad;
      engine::Toggle& toggle =
          build::Tab(group, "RecordToggle_" + std::to_string(i),
                     {left, row * (slotH + kSlotRowGap), w, slotH}, caption, *form.toggleGroup);
      left += w + gap;
      toggle.SetIsOnWithoutNotify(i == 0);
    }
  }

  const float listH = 2 * theme::HeadingRowHeight + 7 * theme::RowHeight + 40;
  const float slotsBottom = theme::HeaderHeight + kSlotRows * slotH + (kSlotRows - 1) * kSlotRowGap;

  // The card's two views of the slot, as tabs with a bar under the chosen one.
  GameObject& views = AddAt(records, "RecordViews", {M, slotsBottom + 24, CardW, slotH});
  auto& viewGroup = views.AddComponent<engine::ToggleGroup>();
  const std::array<std::pair<const char*, Txt>, 2> viewTabs = {
      {{"RecordStatsToggle", Txt::RecordsStats}, {"RecordHistoryToggle", Txt::RecordsHistory}}};
  for (std::size_t i = 0; i < viewTabs.size(); ++i) {
    GameObject& o = AddAt(views, viewTabs[i].first, {i * CardW / 2, 0, CardW / 2, slotH});
    Paint(o, theme::Transparent, 0, true);
    widgets::Label(AddFill(o, "Label"), Tr(viewTabs[i].second),
                   {theme::TabTextSize, theme::SecondaryText});
    // The chosen look covers the other, so the two captions (bold and not) never show together.
    GameObject& on = AddFill(o, "On");
    Paint(on, theme::Background);
    widgets::Label(AddFill(on, "Label"), Tr(viewTabs[i].second),
                   {theme::TabTextSize, theme::Primary, true});
    Paint(widgets::AddAnchored(on, "ViewBar", {0.5f, 1}, {160, theme::TabIndicator}),
          theme::Primary, theme::TabIndicator / 2);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.graphic = &on;
    toggle.SetGroup(&viewGroup);
    toggle.SetIsOnWithoutNotify(i == 0);
    (i == 0 ? form.recordStatsToggle : form.recordHistoryToggle) = &toggle;
  }

  GameObject& card = AddAt(records, "RecordCard", {M, slotsBottom + 24 + slotH + 24, CardW, listH});
  Paint(card, theme::Card, theme::CardRadius);
  GameObject& list = AddFill(card, "recordParent");
  auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
  layout.padding.top = 20;
  form.recordParent = &list;
  BuildRecordTemplates(form, card);
  form.historyView = &BuildRecordHistoryView(card);
  form.historyView->Object().SetActive(false);
}

void BuildTabBar(UIMainForm& form, GameObject& safe) {
  GameObject& bar = safe.AddChild("TabBar");
  bar.Transform().anchorMin = {0, 1};
  bar.Transform().anchorMax = {1, 1};
  bar.Transform().offsetMin = {0, -theme::TabBarHeight};
  bar.Transform().offsetMax = {0, 0};
  Paint(bar, theme::Card, 0, true);
  auto& group = bar.AddComponent<engine::ToggleGroup>();
  const std::array<std::pair<Txt, engine::Toggle**>, 3> tabs = {
      {{Txt::TabHome, &form.HomeToggle},
       {Txt::TabDaily, &form.DailyChallengeToggle},
       {Txt::TabRecords, &form.RecordToggle}}};
  const std::array<const char*, 3> names = {"HomeToggle", "DailyChallengeToggle", "RecordToggle"};
  const float tabW = W / tabs.size();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    GameObject& o = AddAt(bar, names[i], {i * tabW, 0, tabW, theme::TabBarHeight});
    Paint(o, theme::Transparent, 0, true);
    widgets::Label(AddFill(o, "Label"), Tr(tabs[i].first),
                   {theme::TabTextSize, theme::SecondaryText});
    // The chosen look covers the other, so the two captions (bold and not) never show together.
    GameObject& on = AddFill(o, "On");
    Paint(on, theme::Card);
    widgets::Label(on, Tr(tabs[i].first), {theme::TabTextSize, theme::Primary, true});
    // Placed by the layout: over the caption under a wide screen, beside it on the rail.
    Paint(AddAt(on, "Bar", {0, 0, 0, 0}), theme::Primary, theme::TabIndicator / 2);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.graphic = &on;
    toggle.SetGroup(&group);
    *tabs[i].second = &toggle;
  }
  // Drawn over the tabs, whose chosen look would cover it.
  Paint(AddAt(bar, "Line", {0, 0, W, 2}), theme::ThinLine);
}

// The design of a panel built in the phone column: its children's rectangles, from the top.
std::vector<layout::Stacked> Design(GameObject& panel) {
  // Records where the children stand as built. It has to run after the panel's builder and before
  // the first arrangement, which moves them.
  std::vector<layout::Stacked> items;
  for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
    GameObject& child = panel.Child(i);
    items.push_back({&child, child.Transform().Resolve({0, 0, W, 1920})});
  }
  // Children are in drawing order, which need not be their order down the page; they are sorted by
  // their top edge for stacking.
  std::sort(items.begin(), items.end(),
            [](const auto& a, const auto& b) { return a.design.y < b.design.y; });
  return items;
}

// The lowest edge in the design plus a margin of 40, taken as the full height of the column.
float DesignBottom(const std::vector<layout::Stacked>& items) {
  float bottom = 0;
  for (const auto& s : items) bottom = std::max(bottom, s.design.Bottom());
  return bottom + 40;
}

// A stacked design in the phone column centred in `area`.
void PlaceColumn(GameObject& panel, const std::vector<layout::Stacked>& items, Rect area) {
  // The panel itself goes to the area's corner, so its children are placed from 0: in an area 120
  // wider than W the column starts at 60.
  panel.Transform().SetTopLeft({area.x, area.y}, {area.w, area.h});
  layout::StackVertically(items, {(area.w - W) / 2, 0}, area.h, DesignBottom(items));
}

// Gives null for an unknown name. Put accepts that, but callers that read the result directly need
// the object to exist. The pointer is into `items` and lasts as long as that vector is left
// unchanged.
const layout::Stacked* Item(const std::vector<layout::Stacked>& items, const std::string& name) {
  for (const auto& s : items)
    if (s.object->Name() == name) return &s;
  return nullptr;
}

// A negative width keeps the designed one; the height is the designed one in either case.
void Put(const layout::Stacked* s, float x, float y, float w = -1) {
  if (s) s->object->Transform().SetTopLeft({x, y}, {w < 0 ? s->design.w : w, s->design.h});
}

// What the main screen's layout places: the three tab panels (as designed in the phone
// column) and the tab bar.
struct MainLayout {
  GameObject* home;
  GameObject* daily;
  GameObject* records;
  GameObject* bar;
  std::vector<layout::Stacked> homeItems, dailyItems, recordItems;
  std::vector<GameObject*> tabs, tabMarks, recordToggles;
  std::vector<float> recordToggleWidths;    // as built: each as wide as its caption needs
  std::vector<float> recordCaptionWidths;   // a caption's width with a little room about it
  std::vector<layout::Stacked> legendKeys;  // the legend's marks and captions, as designed
  engine::GridLayoutGroup* days;
};

// The legend's marks and captions about the middle of its width, closer on narrow ones.
// Each caption keeps its distance to its own mark (mark, caption, mark, caption).
void PlaceLegend(const MainLayout& p, float width) {
  float f = std::min(1.0f, width / 700);
  float markX = 0;
  for (std::size_t i = 0; i < p.legendKeys.size(); ++i) {
    const auto& key = p.legendKeys[i];
    float x = i % 2 == 0 ? width / 2 + (key.design.x - CardW / 2) * f
                         : markX + key.design.x - p.legendKeys[i - 1].design.x;
    if (i % 2 == 0) markX = x;
    key.object->Transform().SetTopLeft({x, key.design.y}, {key.design.w, key.design.h});
  }
}

constexpr float kRailWidth = 280;
constexpr float kTabMark = 96;  // the length of the chosen tab's mark

// The records card's two view tabs side by side in `width`.
void PlaceViewTabs(GameObject& views, float width) {
  for (std::size_t i = 0; i < views.ChildCount(); ++i)
    views.Child(i).Transform().SetTopLeft({i * width / 2, 0}, {width / 2, theme::MinTouch});
}

// The slots [first, end) side by side in a row `width` wide at `top`: each a finger wide, and
// what is left shared as built (a longer caption, a wider slot).
void PlaceSlotRow(const MainLayout& p, std::size_t first, std::size_t end, float left, float top,
                  float width) {
  const float least = theme::MinTouch + 8;
  float extra = 0;
  for (std::size_t i = first; i < end; ++i)
    extra += std::max(0.0f, p.recordToggleWidths[i] + 8 - least);
  const float n = static_cast<float>(end - first);
  const float spare = width - least * n;
  for (std::size_t i = first; i < end; ++i) {
    const float mine = std::max(0.0f, p.recordToggleWidths[i] + 8 - least);
    const float slotW = least + (extra > 0 ? spare * mine / extra : spare / n);
    p.recordToggles[i]->Transform().SetTopLeft({left + 4, top}, {slotW - 8, theme::MinTouch});
    left += slotW;
  }
}

// Portrait: the phone column centred over a tab bar across the whole width; gaps shrink on
// short screens. Landscape: the tabs as a rail on the left and each tab in two panes beside it.
void ArrangeMainForm(const MainLayout& p, const Rect& room) {
  const float tabH = theme::TabBarHeight;
  const float slotGap = 12;
  Rect content;
  if (!layout::Landscape(room)) {
    p.bar->Transform().SetTopLeft({0, room.h - tabH}, {room.w, tabH});
    float tabW = room.w / p.tabs.size();
    for (std::size_t i = 0; i < p.tabs.size(); ++i)
      p.tabs[i]->Transform().SetTopLeft({i * tabW, 0}, {tabW, tabH});
    if (GameObject* line = p.bar->Find("Line")) line->Transform().SetTopLeft({0, 0}, {room.w, 2});
    // The chosen tab's mark over its caption.
    for (GameObject* mark : p.tabMarks)
      mark->Transform().SetTopLeft({(tabW - kTabMark) / 2, 0}, {kTabMark, theme::TabIndicator});
    content = {0, 0, room.w, room.h - tabH};
    PlaceLegend(p, CardW);
    PlaceColumn(*p.home, p.homeItems, content);
    // The two text buttons of the top belong to the screen's corners, not the phone column.
    for (const char* name : {"HelpButton", "SettingButton"})
      if (const auto* corner = Item(p.homeItems, name)) {
        const float y = corner->object->Transform().offsetMin.y;
        Put(corner, name[0] == 'H' ? M : content.w - M - corner->design.w, y);
      }
    // A short screen first takes height from the title and then from the rows of days.
    std::vector<layout::Stacked> daily = p.dailyItems;
    float fixed = 0;
    for (const auto& item : daily) fixed += item.design.h;
    float over = std::max(0.0f, fixed + 20 - content.h);
    float titleCut = std::min(50.0f, over), dayCut = std::min(24.0f, (over - titleCut) / 6);
    for (auto& item : daily) {
      if (item.object->Name() == "Title") item.design.h -= titleCut;
      if (item.object->Name() == "MonthCard") item.design.h -= 6 * dayCut;
    }
    p.days->cellSize.y = theme::DayCellHeight - dayCut;
    p.days->Object().Transform().SetSizeDelta({p.days->cellSize.x * 7, p.days->cellSize.y * 6});
    PlaceColumn(*p.daily, daily, content);
    // Slots side by side over the card, row by row, each a finger wide and what is left of
    // its row shared as built (a longer caption, a wider slot).
    for (int row = 0; row < kSlotRows; ++row)
      PlaceSlotRow(p, SlotRowStart(row), SlotRowStart(row + 1), 0,
                   row * (theme::MinTouch + kSlotRowGap), CardW);
    Put(Item(p.recordItems, "RecordToggles"), M, 0, CardW);
    PlaceViewTabs(*Item(p.recordItems, "RecordViews")->object, CardW);
    PlaceColumn(*p.records, p.recordItems, content);
    const auto* card = Item(p.recordItems, "RecordCard");
    float cardTop = card->object->Transform().offsetMin.y;
    float k = std::clamp((content.h - cardTop - 20) / card->design.h, 0.5f, 1.0f);
    card->object->Transform().pivot = {0.5f, 0};
    card->object->Transform().localScale = {k, k, 1};
    return;
  }
  // The rail: the tabs stacked in the middle of the height, a line on its inner side.
  p.bar->Transform().SetTopLeft({0, 0}, {kRailWidth, room.h});
  float top = (room.h - p.tabs.size() * tabH) / 2;
  for (std::size_t i = 0; i < p.tabs.size(); ++i)
    p.tabs[i]->Transform().SetTopLeft({0, top + i * tabH}, {kRailWidth, tabH});
  if (GameObject* line = p.bar->Find("Line"))
    line->Transform().SetTopLeft({kRailWidth - 2, 0}, {2, room.h});
  // The chosen tab's mark beside its caption, on the rail's inner edge.
  for (GameObject* mark : p.tabMarks)
    mark->Transform().SetTopLeft({kRailWidth - theme::TabIndicator, (tabH - kTabMark) / 2},
                                 {theme::TabIndicator, kTabMark});
  content = {kRailWidth, 0, room.w - kRailWidth, room.h};
  for (GameObject* panel : {p.home, p.daily, p.records})
    panel->Transform().SetTopLeft({content.x, content.y}, {content.w, content.h});
  const float paneW = std::min(CardW, (content.w - 3 * M) / 2);
  const float leftX = (content.w - 2 * paneW - M) / 2, rightX = leftX + paneW + M;

  // Home: the mark and the name on the left, the buttons on the right, both centred.
  const auto& h = p.homeItems;
  Put(Item(h, "SettingButton"), content.w - M - Item(h, "SettingButton")->design.w, 10);
  Put(Item(h, "HelpButton"), M, 10);
  float markH = 288 + 40 + 170 + 70;
  float y = (room.h - markH) / 2;
  Put(Item(h, "Logo"), leftX + (paneW - 288) / 2, y);
  Put(Item(h, "GameName"), leftX, y + 288 + 40, paneW);
  Put(Item(h, "Subtitle"), leftX, y + 288 + 40 + 170, paneW);
  float buttonW = std::min(theme::LargeButtonWidth, paneW);
  // The two large buttons centred on the mark and the name beside them; the quieter own-puzzle
  // button hangs under them.
  float buttonsTop = y + markH / 2 - (2 * theme::LargeButtonHeight + 50) / 2;
  Put(Item(h, "NewGameButton"), rightX + (paneW - buttonW) / 2, buttonsTop, buttonW);
  Put(Item(h, "ContinueGameButton"), rightX + (paneW - buttonW) / 2,
      buttonsTop + theme::LargeButtonHeight + 50, buttonW);
  Put(Item(h, "helpOfferBtn"), rightX + (paneW - buttonW) / 2,
      buttonsTop + theme::LargeButtonHeight + 50, buttonW);
  Put(Item(h, "OwnPuzzleButton"), rightX + (paneW - buttonW) / 2,
      buttonsTop + 2 * theme::LargeButtonHeight + 50 + 40, buttonW);

  // Daily: the month on the left; title, legend and the start button on the right.
  p.days->cellSize.y = theme::DayCellHeight;
  p.days->Object().Transform().SetSizeDelta({p.days->cellSize.x * 7, p.days->cellSize.y * 6});
  const auto& d = p.dailyItems;
  const auto* month = Item(d, "MonthCard");
  float monthW = month->design.w, monthH = month->design.h;
  float dLeft = std::max(M, (content.w - monthW - M - paneW) / 2);
  float dRight = dLeft + monthW + M;
  float dPaneW = std::min(paneW, content.w - dRight - M);
  Put(month, dLeft, std::max(0.0f, (room.h - monthH) / 2));
  float dTop = (room.h - (theme::HeaderHeight + 70 + 50 + theme::LargeButtonHeight)) / 2;
  Put(Item(d, "Title"), dRight, dTop, dPaneW);
  Put(Item(d, "Legend"), dRight, dTop + theme::HeaderHeight, dPaneW);
  PlaceLegend(p, dPaneW);
  float startW = std::min(theme::LargeButtonWidth, dPaneW);
  Put(Item(d, "startDailyBtn"), dRight + (dPaneW - startW) / 2,
      dTop + theme::HeaderHeight + 70 + 50, startW);

  // Records: title and the slots two by two on the left (the levels, then the daily
  // challenge and the own puzzles); the card on the right.
  const auto& r = p.recordItems;
  float columnW = 200;
  for (float w : p.recordCaptionWidths) columnW = std::max(columnW, w);
  columnW = std::min(columnW, 320.0f);
  const float slotsW = 2 * columnW + slotGap, titleH = 120;
  std::vector<std::pair<std::size_t, std::size_t>> rows;
  for (int row = 0; row < kSlotRows; ++row)
    for (std::size_t i = SlotRowStart(row); i < SlotRowStart(row + 1); i += 2)
      rows.emplace_back(i, std::min(i + 2, SlotRowStart(row + 1)));
  const float count = static_cast<float>(rows.size());
  const float rGap = std::clamp(
      (room.h - 40 - titleH - 24 - theme::MinTouch - count * theme::MinTouch) / (count - 1), 4.0f,
      slotGap);
  const float slotsH = count * theme::MinTouch + (count - 1) * rGap;
  const float viewsGap = 24, viewsH = theme::MinTouch;
  // Centred, 20 from the top where there is room for it, never past the bottom.
  const float rSpare = room.h - titleH - slotsH - viewsGap - viewsH;
  float rTop = std::max(std::min(20.0f, rSpare), rSpare / 2);
  const auto* card = Item(r, "RecordCard");
  float k = std::min(
      {1.0f, (room.h - 2 * 20) / card->design.h, (content.w - slotsW - 3 * M) / card->design.w});
  float rLeft = std::max(M, (content.w - slotsW - M - card->design.w * k) / 2);
  Item(r, "Title")->object->Transform().SetTopLeft({rLeft, rTop}, {slotsW, titleH});
  Item(r, "RecordToggles")
      ->object->Transform()
      .SetTopLeft({rLeft, rTop + titleH}, {slotsW, slotsH});
  if (const auto* views = Item(r, "RecordViews")) {
    views->object->Transform().SetTopLeft({rLeft, rTop + titleH + slotsH + viewsGap},
                                          {slotsW, viewsH});
    PlaceViewTabs(*views->object, slotsW);
  }
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const float y = row * (theme::MinTouch + rGap);
    const std::size_t n = rows[row].second - rows[row].first;
    const float w = n == 1 ? slotsW : columnW;
    for (std::size_t i = rows[row].first; i < rows[row].second; ++i)
      p.recordToggles[i]->Transform().SetTopLeft({(i - rows[row].first) * (columnW + slotGap), y},
                                                 {w, theme::MinTouch});
  }
  card->object->Transform().pivot = {0.5f, 0};
  card->object->Transform().localScale = {k, k, 1};
  Put(card, rLeft + slotsW + M - card->design.w * (1 - k) / 2,
      std::max(20.0f, (room.h - card->design.h * k) / 2));
}

}  // namespace

LevelPanel& BuildLevelPanel(GameObject& parent) {
  GameObject& panelObject = AddFill(parent, "LevelPanel");
  auto& group = panelObject.AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  Paint(panelObject, theme::Dim, 0, true);
  auto& panel = panelObject.AddComponent<LevelPanel>();
  panel.canvasGroup = &group;

  // The sheet reaches below the screen's edge so that only its top corners show rounded.
  const float overhang = theme::CardRadius;
  GameObject& sheet = widgets::AddAnchored(panelObject, "Sheet", {0.5f, 1},
                                           {W, theme::SheetHeight + overhang}, {0, overhang});
  Paint(sheet, theme::Card, theme::CardRadius, true);
  // The title centred between the close button and as much room on the other side.
  const float closeW = 200;
  AddLabel(sheet, "Title", {M + closeW + 20, 20, CardW - 2 * (closeW + 20), theme::HeaderHeight},
           Tr(Txt::PickerTitle), {theme::DialogTitleSize, theme::TextColor, true});
  GameObject& close = AddAt(sheet, "closeBtn", {W - M - closeW, 28, closeW, theme::MinTouch});
  panel.closeBtn = &widgets::MakeButton(close, theme::Transparent, theme::ButtonRadius);
  widgets::Label(AddFill(close, "Label"), Tr(Txt::PickerClose), {theme::BodySize, theme::Primary});

  const float rowGap = 24;
  GameObject& list =
      AddAt(sheet, "levelParent", {M + 30, 200, CardW - 60, 5 * (theme::LevelRowHeight + rowGap)});
  list.AddComponent<engine::VerticalLayoutGroup>().spacing = rowGap;
  panel.levelParent = &list;

  GameObject& row = AddAt(sheet, "LevelItem", {0, 0, CardW - 60, theme::LevelRowHeight});
  auto& item = row.AddComponent<UILevelItem>();
  item.clickBtn = &widgets::MakeButton(row, theme::Related, theme::ButtonRadius);
  row.AddComponent<engine::Focusable>().preferred = true;  // keys start at the first level
  const float rowW = CardW - 60;
  item.title = &AddLabel(row, "title", {50, 0, 300, theme::LevelRowHeight}, "",
                         {theme::ButtonTextSize, theme::TextColor, true, TextAnchor::MiddleLeft});
  item.playTimes =
      &AddLabel(row, "playTimes", {rowW - 540, 30, 420, 55}, "",
                {theme::CaptionSize, theme::SecondaryText, false, TextAnchor::MiddleRight});
  item.useTime =
      &AddLabel(row, "useTime", {rowW - 540, 85, 420, 55}, "",
                {theme::CaptionSize, theme::SecondaryText, false, TextAnchor::MiddleRight});
  AddLabel(row, "Chevron", {rowW - 90, 0, 60, theme::LevelRowHeight}, "›",
           {theme::ChevronSize, theme::Primary});
  row.SetActive(false);
  panel.levelItem = &row;

  // The sheet grows by the bottom inset, so its rows stay above it, and on short screens its
  // rows get lower, down to the touch size. Its bottom edge stays put: the slide moves it.
  layout::MakeRelative(row, {rowW, theme::LevelRowHeight});
  auto& fit = panelObject.AddComponent<AdaptiveLayout>();
  fit.arrange = [&panelObject, &sheet, &list](const Rect& room) {
    layout::Insets insets = layout::ScreenInsets(panelObject);
    const float head = 200, foot = 30, overhang = theme::CardRadius;
    float rowH = theme::LevelRowHeight, gap = 24;
    float room5 = room.h - insets.top - 20 - head - foot - insets.bottom - overhang;
    if (5 * (rowH + gap) > room5) {
      gap = 12;
      rowH = std::max(theme::MinTouch, room5 / 5 - gap);
    }
    float height = std::max(theme::SheetHeight, head + 5 * (rowH + gap) + foot);
    height =
        std::min(height, head + 5 * (rowH + gap) + foot + std::max(0.0f, room5 - 5 * (rowH + gap)));
    sheet.Transform().SetSizeDelta({W, height + insets.bottom + overhang});
    list.GetComponent<engine::VerticalLayoutGroup>()->spacing = gap;
    // The list stacks them from their heights: given as they are, so that every pass reads
    // the same (not a sum and difference of floats that moves by a rounding each time).
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
      engine::RectTransform& t = list.Child(i).Transform();
      t.offsetMin.y = 0;
      t.offsetMax.y = rowH;
    }
  };

  auto& animator = panelObject.AddComponent<engine::Animator>();
  LevelPanel::AddSlideStates(animator, "Sheet", theme::SheetHeight + overhang);
  panel.animator = &animator;
  return panel;
}

UIMainForm& BuildMainForm(GameObject& canvas) {
  GameObject& root = AddFill(canvas, "UIMainForm");
  Paint(root, theme::Background, 0, true);
  auto& form = root.AddComponent<UIMainForm>();
  form.formType = FormType::UIForm_Main;

  GameObject& safe = AddFill(root, "SafeArea");
  safe.AddComponent<UICanvasSafeArea>();
  BuildHome(form, safe);
  BuildDaily(form, safe);
  BuildRecords(form, safe);
  BuildTabBar(form, safe);
  form.levelPanel = &BuildLevelPanel(root);
  form.ownPuzzlePanel = &BuildOwnPuzzlePanel(root);

  MainLayout p;
  p.home = form.HomePanel;
  p.daily = form.DailyChallengePanel;
  p.records = form.RecordPanel;
  p.bar = safe.Find("TabBar");
  p.homeItems = Design(*p.home);
  p.dailyItems = Design(*p.daily);
  p.recordItems = Design(*p.records);
  for (engine::Toggle* t : {form.HomeToggle, form.DailyChallengeToggle, form.RecordToggle}) {
    p.tabs.push_back(&t->Object());
    layout::MakeRelative(t->Object(), {W / 3, theme::TabBarHeight});
    p.tabMarks.push_back(t->Object().Find("On/Bar"));
  }
  GameObject& slots = *p.records->Find("RecordToggles");
  for (std::size_t i = 0; i < slots.ChildCount(); ++i) {
    p.recordToggles.push_back(&slots.Child(i));
    p.recordToggleWidths.push_back(
        slots.Child(i).Transform().Resolve({0, 0, CardW, theme::MinTouch}).w);
    const auto* label = slots.Child(i).Find("Label")->GetComponent<engine::Text>();
    p.recordCaptionWidths.push_back(widgets::EmWidth(label->GetText()) * theme::TabTextSize + 72);
  }
  p.days = form.calendarParent->GetComponent<engine::GridLayoutGroup>();
  GameObject* legend = p.daily->Find("Legend");
  for (std::size_t i = 0; i < legend->ChildCount(); ++i)
    p.legendKeys.push_back(
        {&legend->Child(i), legend->Child(i).Transform().Resolve({0, 0, CardW, 70})});
  safe.AddComponent<AdaptiveLayout>().arrange = [p](const Rect& room) { ArrangeMainForm(p, room); };
  return form;
}

}  // namespace sudoku
