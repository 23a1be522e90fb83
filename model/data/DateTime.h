#pragma once
// A local calendar date and time to the second, with the calendar arithmetic
// the daily challenge needs. A plain value; Now() may be called from any thread.
//
// Now() asks a replaceable provider, so the app can start the game's clock at a
// fixed moment (--now) and tests can pin the date.

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sudoku {

class DateTime {
 public:
  using NowProvider = std::function<DateTime()>;

  DateTime() = default;  // 1970-01-01 00:00:00
  // Fields out of range are clamped: month to 1..12, day to the month's days,
  // hour 0..23, minute and second 0..59.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

  // "YYYY-MM-DDTHH:MM:SS" (also with a space instead of 'T'); nothing when the text
  // is not exactly that or names no real moment.
  static std::optional<DateTime> Parse(std::string_view text);

  static DateTime Now();                             // local time from the current provider
  static void SetNowProvider(NowProvider provider);  // an empty provider restores the system clock
  static void ResetNowProvider();                    // the system clock again (test fixtures)
  static DateTime SystemNow();  // the device's local time, ignoring the provider

  int Year() const;
  int Month() const;      // 1..12
  int Day() const;        // 1..31
  int Hour() const;       // 0..23
  int Minute() const;     // 0..59
  int Second() const;     // 0..59
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday

  DateTime Date() const;  // the same day at 00:00:00
  DateTime AddSeconds(std::int64_t seconds) const;
  DateTime AddDays(int days) const;
  DateTime AddMonths(int months) const;  // the day is clamped to the new month's last day
  std::int64_t SecondsSince(const DateTime& earlier) const;  // negative when earlier is later

  std::string ToString() const;  // "YYYY-MM-DDTHH:MM:SS"

  // By the count, not by the time points: some standard libraries (the browser build's) have
  // no <=> for them yet.
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.m_Moment.time_since_epoch().count() <=> b.m_Moment.time_since_epoch().count();
  }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Moment == b.m_Moment; }

 private:
  explicit DateTime(std::chrono::sys_seconds moment) : m_Moment(moment) {}
  std::chrono::year_month_day Ymd() const;
  std::chrono::hh_mm_ss<std::chrono::seconds> Hms() const;

  // The local wall-clock reading, kept on the sys_seconds scale without a zone.
  std::chrono::sys_seconds m_Moment{};
};

}  // namespace sudoku
