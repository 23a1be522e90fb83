#pragma once
// Field readers shared by the saved-game reader and writer: strict, locale-free
// and never throwing.

#include <charconv>
#include <string_view>
#include <system_error>

namespace sudoku::text_fields {

// A whole field that is a decimal int (an optional '-' and digits, nothing else).
inline bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc{} && ptr == end;
}

// "true" in any letter case, as the saved game's flags are read.
inline bool IsTrueText(std::string_view text) {
  constexpr std::string_view kTrue = "true";
  if (text.size() != kTrue.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kTrue[i]) return false;
  }
  return true;
}

}  // namespace sudoku::text_fields
