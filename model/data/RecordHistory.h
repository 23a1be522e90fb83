#pragma once
// What the records keep beside a slot's statistics: the times of its latest wins (the records
// tab draws them as a chart), its fastest wins, each with the day it was won, and the days
// whose daily challenge was won (the daily streaks). All of it is stored as text and read
// back leniently: an entry that does not parse is dropped, never an error, so a damaged value
// loses only what is damaged.
//
// Wins: "20250315:125,20250316:98" (day tag, ':' and whole seconds; "-" for a day not known,
// a best time kept from before the history). Days: "1;20240310,20240311", sorted, each once;
// the "1;" says the list was written, so an empty list is not an old store's missing one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data/DateTime.h"

namespace sudoku {

struct Win {
  std::string day;  // the daily tag of the day it was won ("20250315"); "" when not known
  int seconds = 0;
  friend bool operator==(const Win&, const Win&) = default;
};

namespace history {

inline constexpr std::size_t RecentCount = 20;  // wins the chart shows
inline constexpr std::size_t BestCount = 3;     // fastest wins kept

// A day's tag as the game writes it, or nothing for text that is not a real day.
std::optional<DateTime> DayOf(std::string_view tag);
std::string TagOf(const DateTime& day);  // "20250315"

std::vector<Win> ParseWins(std::string_view text);
std::string WriteWins(const std::vector<Win>& wins);
// The latest wins with `win` last, the oldest dropped past RecentCount.
std::vector<Win> AddRecent(std::vector<Win> recent, const Win& win);
// Fastest first, an equal time after the earlier one, at most BestCount.
std::vector<Win> SortBest(std::vector<Win> best);
std::vector<Win> AddBest(std::vector<Win> best, const Win& win);

// Nothing when the text was never written (empty), else the sorted days of the list.
std::optional<std::vector<std::string>> ParseDays(std::string_view text);
std::string WriteDays(const std::vector<std::string>& days);
std::vector<std::string> AddDay(std::vector<std::string> days, const std::string& tag);

struct Streaks {
  int current = 0;  // won days in a row up to today (or yesterday while today is still open)
  int longest = 0;
  friend bool operator==(const Streaks&, const Streaks&) = default;
};
// `days` sorted tags of won days; `todayOpen`: today's challenge is neither won nor lost yet.
Streaks DailyStreaks(const std::vector<std::string>& days, const DateTime& today, bool todayOpen);

}  // namespace history
}  // namespace sudoku
