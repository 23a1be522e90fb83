/*
 * Builds a card section of win times as bars, best times and daily streaks, and fills it from the
 * player's stored wins. BuildRecordHistoryView lays out every object once, with empty values, and
 * keeps pointers to them in the component. Refresh then only moves, shows, hides or rewrites those
 * objects for one slot, so the builder must run first. The bar geometry is worked out in both
 * places from the same constants and the stored chart rectangle, and has to stay in step. The
 * static text helpers need no view.
 */
#include "game/ui/RecordHistoryView.h"

#include <algorithm>
#include <string>

#include "game/data/PlayerManager.h"
#include "game/theme/Theme.h"
#include "game/ui/Widgets.h"
#include "model/data/Constant.h"
#include "model/text/Texts.h"

namespace sudoku {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using widgets::AddAt;
using widgets::AddLabel;
using widgets::Paint;

// The card's inside, in design units: a column 50 in from each side.
constexpr float kLeft = 50, kWidth = theme::CardWidth - 2 * kLeft;
constexpr float kHeading = 90, kRow = 95;
constexpr float kChartTop = 20 + kHeading, kChartHeight = 260;
constexpr float kSummaryHeight = 110;  // two lines of a long language
// Each section's top follows from the one above it: the chart starts at 20 + 90 = 110, so this is
// 110 + 260 + 6 + 110 = 486. The 6 is the gap between chart and summary, which the builder repeats
// when it places the summary.
constexpr float kBestTop = kChartTop + kChartHeight + 6 + kSummaryHeight;
constexpr float kStreaksTop = kBestTop + kHeading + history::BestCount * kRow + 4;
// The least bar height keeps a very quick win visible beside a slow one.
constexpr float kBarGap = 16, kLeastBar = 8;

engine::Text& Heading(GameObject& parent, const std::string& name, float top, Txt caption) {
  return AddLabel(parent, name, {kLeft, top, kWidth, kHeading}, Tr(caption),
                  {theme::CaptionSize, theme::SecondaryText, true, TextAnchor::MiddleLeft});
}

// A row of a caption on the left and a value on the right, over a thin line.
std::pair<engine::Text*, engine::Text*> Row(GameObject& parent, const std::string& name, float left,
                                            float top, float captionWidth) {
  GameObject& row = AddAt(parent, name, {0, top, theme::CardWidth, kRow});
  engine::Text& caption =
      AddLabel(row, "title", {left, 0, captionWidth, kRow}, "",
               {theme::BodySize, theme::TextColor, false, TextAnchor::MiddleLeft});
  // The value takes what remains up to the card's right margin, so values line up at the right
  // whatever left and captionWidth are. With left 110 and captionWidth 580 it starts at 700.
  const float valueLeft = left + captionWidth + 10;
  engine::Text& value =
      AddLabel(row, "desc", {valueLeft, 0, kLeft + kWidth - valueLeft, kRow}, "",
               {theme::BodySize, theme::TextColor, true, TextAnchor::MiddleRight});
  // The line lies within the row's own height, in its last 2 units, and spans the full column even
  // when the caption is indented.
  Paint(AddAt(row, name + "Line", {kLeft, kRow - 2, kWidth, 2}), theme::ThinLine);
  return {&caption, &value};
}

std::string Time(int seconds) {
  return Constant::ConvertSecondToTime(seconds);
}

}  // namespace

RecordHistoryView& BuildRecordHistoryView(GameObject& card) {
  GameObject& root = widgets::AddFill(card, "HistoryView");
  auto& view = root.AddComponent<RecordHistoryView>();

  Heading(root, "RecentTitle", 20, Txt::HistoryRecent);
  view.chart = {kLeft, kChartTop, kWidth, kChartHeight};
  GameObject& chart = AddAt(root, "HistoryChart", view.chart);
  const float slot = kWidth / history::RecentCount;
  for (std::size_t i = 0; i < history::RecentCount; ++i) {
    // Half the gap goes on either side of a bar. The bar starts at the least height, standing on
    // the chart's bottom edge, until Refresh sizes it.
    GameObject& bar =
        AddAt(chart, "Bar_" + std::to_string(i),
              {i * slot + kBarGap / 2, kChartHeight - kLeastBar, slot - kBarGap, kLeastBar});
    Paint(bar, theme::Primary, 8);
    // The index in this list is the index into the recent wins in Refresh, so the bars must be
    // added from left to right.
    view.bars.push_back(&bar);
  }
  Paint(AddAt(root, "Baseline", {kLeft, kChartTop + kChartHeight, kWidth, 2}), theme::ThickLine);
  view.summary = &AddLabel(
      root, "HistorySummary", {kLeft, kChartTop + kChartHeight + 6, kWidth, kSummaryHeight}, "",
      {theme::CaptionSize, theme::SecondaryText, false, TextAnchor::MiddleLeft});
  view.summary->wrap = true;

  Heading(root, "BestTitle", kBestTop, Txt::HistoryBest);
  for (std::size_t i = 0; i < history::BestCount; ++i) {
    const float top = kBestTop + kHeading + i * kRow;
    // The caption is indented by 60 to leave room for the rank, which is added to the same row
    // through the day label's parent.
    auto [day, time] = Row(root, "Best_" + std::to_string(i), kLeft + 60, top, 580);
    AddLabel(*day->Object().Parent(), "rank", {kLeft, 0, 60, kRow}, std::to_string(i + 1),
             {theme::BodySize, theme::SecondaryText, true, TextAnchor::MiddleLeft});
    view.bestDays[i] = day;
    view.bestTimes[i] = time;
  }

  // The streaks have a parent of their own so that Refresh can hide the whole section at once.
  // Positions inside it are relative to its top.
  GameObject& streaks =
      AddAt(root, "Streaks", {0, kStreaksTop, theme::CardWidth, kHeading + 2 * kRow});
  view.streaks = &streaks;
  Heading(streaks, "StreakTitle", 0, Txt::HistoryStreak);
  // Only the value labels are kept in the view; the two captions are set here and Refresh leaves
  // them alone.
  auto current = Row(streaks, "CurrentStreak", kLeft, kHeading, 560);
  current.first->SetText(Tr(Txt::HistoryStreakCurrent));
  view.currentStreak = current.second;
  auto longest = Row(streaks, "LongestStreak", kLeft, kHeading + kRow, 560);
  longest.first->SetText(Tr(Txt::HistoryStreakLongest));
  view.longestStreak = longest.second;
  return view;
}

// Redraws everything for the given slot. A slot below 0 or above OwnSlot is not looked up: it
// gives empty lists, so the bars hide and the texts fall back to their no-win wording.
void RecordHistoryView::Refresh(int slot) {
  PlayerManager* player = PlayerManager::GetInstance();
  const bool known = slot >= 0 && slot <= PlayerManager::OwnSlot;
  const std::vector<Win> recent = known ? player->GetRecentWins(slot) : std::vector<Win>{};

  int slowest = 0, fastest = 0;
  // The sum is wider than int, so adding up many times cannot overflow before the division.
  long long total = 0;
  for (const Win& win : recent) {
    slowest = std::max(slowest, win.seconds);
    fastest = fastest == 0 ? win.seconds : std::min(fastest, win.seconds);
    total += win.seconds;
  }
  // The same width as the builder's slot, taken here from the stored chart; the parameter named
  // slot is the record slot instead.
  const float column = chart.w / static_cast<float>(history::RecentCount);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const bool shown = i < recent.size();
    bars[i]->SetActive(shown);
    if (!shown) continue;
    // Heights are relative to the slowest win: with a slowest of 600 s, a win of 300 s gets 0.5 *
    // 260 = 130 units, and one of 6 s would get 2.6 and is raised to 8. The test on slowest avoids
    // dividing by zero.
    const float share = slowest > 0 ? static_cast<float>(recent[i].seconds) / slowest : 0.0f;
    const float h = std::max(kLeastBar, share * chart.h);
    // The top is measured downwards, so chart.h - h keeps the bar's foot on the baseline as its
    // height changes.
    bars[i]->Transform().SetTopLeft({i * column + kBarGap / 2, chart.h - h}, {column - kBarGap, h});
  }
  if (summary) {
    // The empty case must be chosen first, since the average divides by the number of wins. That
    // division drops the fraction: 100 s and 101 s average to 100 s.
    summary->SetText(recent.empty()
                         ? Tr(Txt::HistoryNoWins)
                         : Tr(Txt::HistorySummary,
                              {{"best", Time(fastest)},
                               {"average", Time(static_cast<int>(
                                               total / static_cast<long long>(recent.size())))},
                               {"slowest", Time(slowest)}}));
  }

  const std::vector<Win> best = known ? player->GetBestWins(slot) : std::vector<Win>{};
  // Every row is rewritten, so rows beyond the stored wins lose what an earlier slot left in them.
  for (std::size_t i = 0; i < history::BestCount; ++i) {
    if (!bestDays[i] || !bestTimes[i]) continue;
    const bool has = i < best.size();
    bestDays[i]->SetText(has ? ShownDate(best[i].day) : Tr(Txt::HistoryNone));
    bestTimes[i]->SetText(has ? Time(best[i].seconds) : "");
  }

  // For other slots the section is hidden and its texts are left as they were; they are written
  // anew whenever the daily slot is shown.
  const bool daily = slot == PlayerManager::DailySlot;
  if (streaks) streaks->SetActive(daily);
  if (daily) {
    const history::Streaks s = player->GetDailyStreaks();
    if (currentStreak) currentStreak->SetText(ShownDays(s.current));
    if (longestStreak) longestStreak->SetText(ShownDays(s.longest));
  }
}

// Joins the times in the order given, with a separator before each but the first. One win has its
// own sentence, which takes no count.
std::string RecordHistoryView::Spoken(const std::vector<Win>& wins) {
  if (wins.empty()) return Tr(Txt::HistoryChartEmpty);
  std::string times;
  for (std::size_t i = 0; i < wins.size(); ++i) {
    if (i > 0) times += Tr(Txt::HistoryListSeparator);
    times += SpokenTime(wins[i].seconds);
  }
  if (wins.size() == 1) return Tr(Txt::HistoryChartSpokenOne, {{"times", times}});
  return Tr(Txt::HistoryChartSpoken, {{"count", std::to_string(wins.size())}, {"times", times}});
}

// Negative times count as 0. From an hour up the hours are spoken too: 3725 gives 1, 2 and 5,
// while 125 gives only 2 minutes and 5 seconds.
std::string RecordHistoryView::SpokenTime(int seconds) {
  seconds = std::max(0, seconds);
  const std::string h = std::to_string(seconds / 3600), m = std::to_string(seconds % 3600 / 60),
                    s = std::to_string(seconds % 60);
  return seconds >= 3600 ? Tr(Txt::TimeSpokenHours, {{"hours", h}, {"minutes", m}, {"seconds", s}})
                         : Tr(Txt::TimeSpokenMinutes, {{"minutes", m}, {"seconds", s}});
}

// A tag that DayOf cannot turn into a date gives the undated text. The parts go in by name, so
// each language can order them its own way.
std::string RecordHistoryView::ShownDate(const std::string& day) {
  const std::optional<DateTime> date = history::DayOf(day);
  if (!date) return Tr(Txt::HistoryUndated);
  return Tr(Txt::HistoryDate, {{"year", std::to_string(date->Year())},
                               {"month", Tr(MonthName(date->Month()))},
                               {"day", std::to_string(date->Day())}});
}

// Only a count of exactly 1 takes the singular text; 0 takes the plural.
std::string RecordHistoryView::ShownDays(int count) {
  return Tr(count == 1 ? Txt::HistoryOneDay : Txt::HistoryDays, {{"count", std::to_string(count)}});
}

}  // namespace sudoku
