/*
 * Splits a program's arguments into engine options, which are written to AppOptions, and the rest,
 * which are handed back in order. ParseEngineOptions walks the list once and stops at the first
 * malformed value with a message. The helpers are strict: a value must be consumed whole, so
 * trailing characters make it fail.
 */
#include "engine/Options.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// from_chars takes a leading minus but no plus sign or spaces, and reports overflow through ec.
// The end check refuses "12x", where parsing stops early.
bool ParseInt(const std::string& s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first separator: "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is
// not a whole number.
bool ParsePair(const std::string& s, char sep, long long& a, long long& b) {
  auto pos = s.find(sep);
  return pos != std::string::npos && ParseInt(s.substr(0, pos), a) &&
         ParseInt(s.substr(pos + 1), b);
}

}  // namespace

std::optional<std::time_t> ParseLocalDateTime(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The final %c catches trailing text: six conversions mean that nothing followed the seconds.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  // %d skips spaces and accepts short numbers, so " 2024-1-05T10:00:00" gets through the test
  // above with 19 characters and six fields. The fixed separator positions refuse it.
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // Negative: mktime works out itself whether daylight saving applies.
  tm.tm_isdst = -1;
  // mktime rewrites its argument, so it gets a copy and tm keeps what was typed. Only the date is
  // compared afterwards; 10:75 would become 11:15 on the same date, hence the separate limits on
  // minutes and seconds.
  std::tm check = tm;
  std::time_t t = std::mktime(&check);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime normalises 2024-02-30 to March: refuse dates that do not exist.
  if (check.tm_year != tm.tm_year || check.tm_mon != tm.tm_mon || check.tm_mday != tm.tm_mday ||
      h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  return t;
}

bool ParseEngineOptions(std::vector<std::string>& args, AppOptions& options, std::string& error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances i past the value, so the loop doesn't see it as an option; a still refers to the
    // option's name.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--reduced-motion") {
      options.reducedMotion = true;
    } else if (a == "--script") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--script needs a file or -";
        return false;
      }
      options.script = v;
    } else if (a == "--size") {
      long long w, h;
      if (!value(v)) return false;
      // ParsePair must be tested first: if it fails, w and h may be unset, and || stops before
      // reading them.
      if (!ParsePair(v, 'x', w, h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
        error = "--size wants WxH (64..16384), got '" + v + "'";
        return false;
      }
      options.width = static_cast<int>(w);
      options.height = static_cast<int>(h);
    } else if (a == "--safe-area") {
      long long t, b;
      if (!value(v)) return false;
      if (!ParsePair(v, ',', t, b) || t < 0 || b < 0 || t > 16384 || b > 16384) {
        error = "--safe-area wants TOP,BOTTOM in pixels, got '" + v + "'";
        return false;
      }
      options.safeTop = static_cast<int>(t);
      options.safeBottom = static_cast<int>(b);
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return false;
      if (!ParseInt(v, n) || n < 0) {
        error = "--seed wants a non-negative integer, got '" + v + "'";
        return false;
      }
      options.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--now") {
      if (!value(v)) return false;
      options.now = ParseLocalDateTime(v);
      if (!options.now) {
        error = "--now wants YYYY-MM-DDTHH:MM:SS, got '" + v + "'";
        return false;
      }
    } else {
      rest.push_back(a);
    }
  }
  // Reached only on success; an early return leaves args whole, though options already read stay
  // set.
  args = std::move(rest);
  return true;
}

// The default size repeats AppOptions' width and height; change them together.
const char* EngineOptionsUsage() {
  return "  --headless                 no window or sound card; fixed 1/60 s frames\n"
         "  --script FILE|-            run automation commands from FILE or standard input\n"
         "  --size WxH                 window size in pixels (default 540x960)\n"
         "  --safe-area TOP,BOTTOM     simulated screen insets in pixels\n"
         "  --seed N                   reproducible random sources\n"
         "  --now YYYY-MM-DDTHH:MM:SS  the local date and time it sees, moving on with game time\n"
         "  --reduced-motion           animations end at once, as the system's preference asks\n";
}

}  // namespace engine
