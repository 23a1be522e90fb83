// Feeds arbitrary text to the readers of the records' history (wins and won days), as a
// damaged store would hand it over. Neither may crash; what they keep is well formed, and
// written again it reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/data/RecordHistory.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace sudoku::history;

  const std::vector<sudoku::Win> wins = ParseWins(text);
  for (const sudoku::Win& win : wins) {
    Check(win.seconds >= 0);
    Check(win.day.empty() || DayOf(win.day).has_value());
  }
  Check(ParseWins(WriteWins(wins)) == wins);
  const std::vector<sudoku::Win> best = SortBest(wins);
  Check(best.size() <= BestCount);
  for (std::size_t i = 1; i < best.size(); ++i) Check(best[i - 1].seconds <= best[i].seconds);
  Check(AddRecent(wins, {"", 1}).size() <= RecentCount);

  if (const auto days = ParseDays(text)) {
    for (std::size_t i = 1; i < days->size(); ++i) Check((*days)[i - 1] < (*days)[i]);
    Check(ParseDays(WriteDays(*days)) == days);
    const Streaks s = DailyStreaks(*days, sudoku::DateTime(2025, 6, 1), true);
    Check(s.current >= 0 && s.current <= s.longest && s.longest <= static_cast<int>(days->size()));
  }
  return 0;
}
