/*
 * Keeps a local date and time as one count of seconds and derives the calendar fields from it on
 * demand. The public constructor clamps its fields and combines them into that count, while Parse
 * turns bad text away before it gets there. Ymd and Hms split the count back into a date and a
 * time of day for the getters, and so for ToString and AddMonths. Now and SetNowProvider share the
 * mutex-guarded provider; while it is empty, Now falls back to SystemNow.
 */
#include "model/data/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

namespace sudoku {
namespace {

using namespace std::chrono;

// The provider is process-wide state, reset by tests; guarded because Now() may
// be called off the main thread.
std::mutex g_providerMutex;
DateTime::NowProvider g_provider;

// Checks each character first, because from_chars alone would take a minus sign or stop early at
// "1x". Parse asks for 2 or 4 digits, so the value cannot overflow an int.
bool ReadNumber(std::string_view text, std::size_t pos, std::size_t width, int& value) {
  if (pos + width > text.size()) return false;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  std::from_chars(text.data() + pos, text.data() + pos + width, value);
  return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  year = std::clamp(year, static_cast<int>(std::chrono::year::min()),
                    static_cast<int>(std::chrono::year::max()));
  month = std::clamp(month, 1, 12);
  // Needs the year and month already clamped, as the limit depends on both: 31 February 2023
  // becomes the 28th.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  second = std::clamp(second, 0, 59);
  const sys_days date{std::chrono::year{year} / month / day};
  m_Moment = date + hours{hour} + minutes{minute} + seconds{second};
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
         hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const auto last = std::chrono::year{year} / month / std::chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test comes first, so the fixed positions read after it all exist.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
      (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) ||
      !ReadNumber(text, 8, 2, day) || !ReadNumber(text, 11, 2, hour) ||
      !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second)) {
    return std::nullopt;
  }
  // Tested before construction, since the constructor would turn 30 February into the month's last
  // day instead of refusing it.
  if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;
  return DateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::Now() {
  NowProvider provider;
  {
    // Only the copy is made under the lock. The provider runs after its release, so one that
    // itself calls SetNowProvider does not deadlock on this non-recursive mutex.
    std::lock_guard lock(g_providerMutex);
    provider = g_provider;
  }
  return provider ? provider() : SystemNow();
}

void DateTime::SetNowProvider(NowProvider provider) {
  std::lock_guard lock(g_providerMutex);
  g_provider = std::move(provider);
}

void DateTime::ResetNowProvider() {
  SetNowProvider(nullptr);
}

DateTime DateTime::SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm counts years from 1900 and months from 0; a leap second, reported as 60, becomes 59.
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, std::min(local.tm_sec, 59));
}

year_month_day DateTime::Ymd() const {
  // floor rounds towards the past, which matters before 1970: one second before the epoch gives 31
  // December 1969, and Hms gives 23:59:59 rather than a negative time.
  return year_month_day{floor<days>(m_Moment)};
}

hh_mm_ss<seconds> DateTime::Hms() const {
  return hh_mm_ss<seconds>{m_Moment - floor<days>(m_Moment)};
}

int DateTime::Year() const {
  return static_cast<int>(Ymd().year());
}
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(Ymd().month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(Ymd().day()));
}
int DateTime::Hour() const {
  return static_cast<int>(Hms().hours().count());
}
int DateTime::Minute() const {
  return static_cast<int>(Hms().minutes().count());
}
int DateTime::Second() const {
  return static_cast<int>(Hms().seconds().count());
}

int DateTime::DayOfWeek() const {
  return static_cast<int>(weekday{floor<days>(m_Moment)}.c_encoding());
}

DateTime DateTime::Date() const {
  return DateTime(floor<days>(m_Moment));
}

DateTime DateTime::AddSeconds(std::int64_t count) const {
  return DateTime(m_Moment + seconds{count});
}

DateTime DateTime::AddDays(int count) const {
  return DateTime(m_Moment + days{count});
}

// The year_month sum carries into the year, so December 2024 plus one is January 2025. Cutting the
// day to fit means a step cannot always be reversed: 31 January 2024 plus one month is 29
// February, and minus one again is 29 January.
DateTime DateTime::AddMonths(int count) const {
  const year_month_day ymd = Ymd();
  const year_month shifted = year_month{ymd.year(), ymd.month()} + months{count};
  const int year = static_cast<int>(shifted.year());
  const int month = static_cast<int>(static_cast<unsigned>(shifted.month()));
  const int day = std::min(Day(), DaysInMonth(year, month));
  return DateTime(year, month, day, Hour(), Minute(), Second());
}

std::int64_t DateTime::SecondsSince(const DateTime& earlier) const {
  return (m_Moment - earlier.m_Moment).count();
}

std::string DateTime::ToString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                Minute(), Second());
  return text;
}

}  // namespace sudoku
