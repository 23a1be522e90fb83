#pragma once
// The engine-level command-line options shared by every program built on the engine:
//   --headless  --script FILE|-  --size WxH  --safe-area TOP,BOTTOM  --seed N
//   --now YYYY-MM-DDTHH:MM:SS  --reduced-motion
// The program parses its own options from what is left over.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;
  std::string script;  // empty: none; "-": standard input
  int width = 540, height = 960;
  int safeTop = 0, safeBottom = 0;
  std::optional<std::uint64_t> seed;
  std::optional<std::time_t> now;  // local date and time the program starts at
  // Motion off whatever the system says (the desktop cannot ask it): HostPrefersReducedMotion.
  bool reducedMotion = false;
  std::string title = "Sudoku";
};

// Takes the engine options out of `args` (program name excluded), leaving the others in order.
// Returns false with a message in `error` on a malformed engine option.
bool ParseEngineOptions(std::vector<std::string>& args, AppOptions& options, std::string& error);

// "YYYY-MM-DDTHH:MM:SS" as local time; nullopt when malformed or not a real date.
std::optional<std::time_t> ParseLocalDateTime(const std::string& text);

// The usage lines of the engine options, for a program's --help.
const char* EngineOptionsUsage();

}  // namespace engine
