/*
 * Translates the shared enumerations to and from text through one table of names for each. A
 * table's index is the enumerator's value, so ToName is a range-checked lookup by NameAt, and the
 * Parse functions cast back the index that IndexOf finds.
 */
#include "model/data/TypeNames.h"

#include <array>
#include <charconv>

namespace sudoku {
namespace {

// The order must match the values of GameLevel; a level added there needs its name at the same
// position here and a larger array size.
constexpr std::array<std::string_view, 5> kGameLevelNames{"Newbee", "Easy", "Middle", "Hard",
                                                          "Master"};
constexpr std::array<std::string_view, 2> kGameTypeNames{"Main", "Daily"};
constexpr std::array<std::string_view, 4> kDataTypeNames{"None", "Block", "Col", "Row"};

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
  return value >= 0 && value < static_cast<int>(N) ? names[value] : std::string_view{};
}

// The index of text in names, by name or by decimal value.
template <std::size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == text) return static_cast<int>(i);
  }
  int value = -1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Requires the whole text to be the number, so "3x" is refused; "-1" does parse and falls to the
  // range test below.
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  if (value < 0 || value >= static_cast<int>(N)) return std::nullopt;
  return value;
}

}  // namespace

std::string_view ToName(GameLevel level) {
  return NameAt(kGameLevelNames, static_cast<int>(level));
}
std::string_view ToName(GameType type) {
  return NameAt(kGameTypeNames, static_cast<int>(type));
}
std::string_view ToName(DataType type) {
  return NameAt(kDataTypeNames, static_cast<int>(type));
}

std::optional<GameLevel> ParseGameLevel(std::string_view text) {
  auto index = IndexOf(kGameLevelNames, text);
  if (!index) return std::nullopt;
  // IndexOf returns only 0..4 for this table, so the cast yields a defined level.
  return static_cast<GameLevel>(*index);
}

std::optional<GameType> ParseGameType(std::string_view text) {
  auto index = IndexOf(kGameTypeNames, text);
  if (!index) return std::nullopt;
  return static_cast<GameType>(*index);
}

}  // namespace sudoku
