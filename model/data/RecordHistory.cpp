/*
 * Converts the win lists and the won days between stored text and vectors, and updates them. The
 * functions share no state: a caller parses the text, passes the vector through an Add function,
 * which returns the changed copy, and writes it back. DayOf decides what counts as a real day for
 * both formats. The list of days has to stay sorted and free of duplicates, because AddDay
 * searches it by halves and DailyStreaks compares neighbours.
 */
#include "model/data/RecordHistory.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace sudoku::history {
namespace {

// The parts are views into the text, which must outlive them. An empty text gives no parts and a
// trailing separator adds none, so "a,b," gives two, but "a,,b" gives an empty one in the middle.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

// Digits only, no sign, within an int.
std::optional<int> Number(std::string_view text) {
  // Ten characters are enough for the largest int, 2147483647; a larger ten-digit number passes
  // here and from_chars refuses it.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<DateTime> DayOf(std::string_view tag) {
  if (tag.size() != 8 ||
      !std::all_of(tag.begin(), tag.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // The digit test above guarantees that these short numbers parse, so they are dereferenced
  // unchecked.
  const int year = *Number(tag.substr(0, 4)), month = *Number(tag.substr(4, 2)),
            day = *Number(tag.substr(6, 2));
  if (year < 1 || !DateTime::IsValid(year, month, day)) return std::nullopt;
  return DateTime(year, month, day);
}

// Zero padding makes text order equal date order for four-digit years, which the sorted day list
// relies on.
std::string TagOf(const DateTime& day) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "%04d%02d%02d", day.Year(), day.Month(), day.Day());
  return tag;
}

std::vector<Win> ParseWins(std::string_view text) {
  std::vector<Win> wins;
  for (std::string_view entry : Split(text, ',')) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view day = entry.substr(0, colon);
    const std::optional<int> seconds = Number(entry.substr(colon + 1));
    // A "-" day is kept as an empty one, while an impossible date such as 20250230 drops its
    // entry.
    if (!seconds || (day != "-" && !DayOf(day))) continue;
    wins.push_back({day == "-" ? std::string() : std::string(day), *seconds});
  }
  return wins;
}

std::string WriteWins(const std::vector<Win>& wins) {
  std::string text;
  for (const Win& win : wins) {
    if (!text.empty()) text += ',';
    text += (win.day.empty() ? std::string("-") : win.day) + ':' + std::to_string(win.seconds);
  }
  return text;
}

std::vector<Win> AddRecent(std::vector<Win> recent, const Win& win) {
  recent.push_back(win);
  if (recent.size() > RecentCount)
    recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(RecentCount));
  return recent;
}

std::vector<Win> SortBest(std::vector<Win> best) {
  // Stability settles ties for the earlier win: with 90, 100 and 110 kept, a new 110 added by
  // AddBest sorts fourth and is cut.
  std::stable_sort(best.begin(), best.end(),
                   [](const Win& a, const Win& b) { return a.seconds < b.seconds; });
  if (best.size() > BestCount) best.resize(BestCount);
  return best;
}

std::vector<Win> AddBest(std::vector<Win> best, const Win& win) {
  best.push_back(win);
  return SortBest(std::move(best));
}

std::optional<std::vector<std::string>> ParseDays(std::string_view text) {
  if (!text.starts_with("1;")) return std::nullopt;
  std::vector<std::string> days;
  for (std::string_view tag : Split(text.substr(2), ','))
    if (DayOf(tag)) days.emplace_back(tag);
  // Stored text may be out of order or repeat a day, so the order AddDay and DailyStreaks need is
  // restored here.
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

std::string WriteDays(const std::vector<std::string>& days) {
  std::string text = "1;";
  for (std::size_t i = 0; i < days.size(); ++i) text += (i ? "," : "") + days[i];
  return text;
}

std::vector<std::string> AddDay(std::vector<std::string> days, const std::string& tag) {
  if (!DayOf(tag)) return days;
  auto at = std::lower_bound(days.begin(), days.end(), tag);
  if (at == days.end() || *at != tag) days.insert(at, tag);
  return days;
}

Streaks DailyStreaks(const std::vector<std::string>& days, const DateTime& today, bool todayOpen) {
  Streaks streaks;
  const std::string todayTag = TagOf(today), yesterdayTag = TagOf(today.Date().AddDays(-1));
  int run = 0;
  std::optional<DateTime> previous;
  for (const std::string& tag : days) {
    const std::optional<DateTime> day = DayOf(tag);
    if (!day) continue;
    // A run grows only when this day directly follows the last one. For wins on 10, 11 and 13
    // March the runs are 1, 2, 1, so the longest is 2; on the 14th, current is 1 while that day is
    // open and 0 once it is lost.
    run = previous && previous->AddDays(1) == *day ? run + 1 : 1;
    previous = day;
    streaks.longest = std::max(streaks.longest, run);
    if (tag == todayTag || (todayOpen && tag == yesterdayTag)) streaks.current = run;
  }
  return streaks;
}

}  // namespace sudoku::history
