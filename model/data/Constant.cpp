/*
 * Turns seconds into clock texts and back, and looks up level names. There are two text forms:
 * ConvertTime's for display, which leaves out the hours below one hour, and ConvertSecondToTime's
 * for storage, which keeps them and is the form ConvertTimeToSecond reads. Bad input does not
 * throw: times fall back to 0 and an unknown level to an empty text.
 */
#include "model/data/Constant.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "base/Log.h"

namespace sudoku {
namespace {

std::string TwoDigits(std::int64_t value) {
  // Room for the longest 64-bit number, 20 characters with its sign, and the terminator. The width
  // of 2 pads but never cuts, so 100 hours stay "100".
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

}  // namespace

std::string Constant::ConvertTime(double time) {
  // Clamp before the conversion: a number beyond the int64 range is undefined to convert.
  double seconds = std::floor(time);
  // Written as a negated test so that not-a-number, for which every comparison is false, becomes 0
  // as well.
  if (!(seconds >= 0)) seconds = 0;
  if (seconds > 9.0e15) seconds = 9.0e15;
  const auto t = static_cast<std::int64_t>(seconds);
  if (t < 3600) return TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
  return TwoDigits(t / 3600) + ":" + TwoDigits(t % 3600 / 60) + ":" + TwoDigits(t % 60);
}

std::string Constant::ConvertSecondToTime(int second) {
  const std::int64_t s = second < 0 ? 0 : second;
  return TwoDigits(s / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
}

int Constant::ConvertTimeToSecond(const std::string& time) {
  if (time.empty()) return 0;
  constexpr std::int64_t kMultipliers[] = {3600, 60, 1};
  // 596523 hours is already beyond the int range; more digits would only overflow.
  constexpr std::size_t kMaxDigits = 9;
  std::int64_t total = 0;
  std::size_t partIndex = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(time.find(':', start), time.size());
    const std::string_view part(time.data() + start, end - start);
    bool damaged = part.size() < 2 || part.size() > kMaxDigits;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < part.size() && !damaged; ++i) {
      if (part[i] < '0' || part[i] > '9') damaged = true;
      value = value * 10 + (part[i] - '0');
    }
    if (damaged) {
      base::LogError("Damaged time text: " + time);
      return 0;
    }
    // Parts count from the left, hours first: "01:02:03" is 3600 + 120 + 3 = 3723. A two-part
    // "02:05" therefore reads as hours and minutes, 7500, not as ConvertTime's minutes and
    // seconds. Parts after the third must still be digits but add nothing.
    if (partIndex < 3) total += value * kMultipliers[partIndex];
    ++partIndex;
    if (end == time.size()) break;
    start = end + 1;
  }
  if (total > std::numeric_limits<int>::max()) {
    base::LogError("Time text out of range: " + time);
    return 0;
  }
  return static_cast<int>(total);
}

std::string Constant::GetGameLevelName(int gameLevel) {
  if (gameLevel < 0 || gameLevel >= static_cast<int>(GameLevelNames.size())) {
    base::LogError("GetGameLevelName: no level " + std::to_string(gameLevel));
    return {};
  }
  return Tr(GameLevelNames[gameLevel]);
}

}  // namespace sudoku
