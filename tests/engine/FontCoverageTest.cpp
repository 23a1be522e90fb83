/*
 * Checks that the default and bold fonts contain every wide character used in the source, the
 * language files and a list of extras, plus printable ASCII. One shared set gathers the
 * characters, and each font is then tested against all of it, so a failure lists everything
 * missing at once.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/Text.h"

namespace {

// Code points of the CJK characters and full-width marks in UTF-8 text.
void CollectWideCharacters(const std::string& s, std::set<char32_t>& out) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A stray byte or a sequence cut off by the end of the text is stepped over one byte at a
    // time, which also keeps the loop below inside the string.
    if (len == 1 || i + len > s.size()) {
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits; each later byte adds six. For 就, E5 B0 B1 gives 5, then
    // 0x170, then 0x5C31.
    char32_t cp = c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    bool wide = (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
                (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x2010 && cp <= 0x206F) || cp == 0xB7 ||
                cp == 0xD7;
    if (wide) out.insert(cp);
  }
}

// Returns the raw bytes, or an empty string if the file cannot be opened.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FontSubset, HasAGlyphForEveryCharacterOfTheGamesTexts) {
  namespace fs = std::filesystem;
  const fs::path root = SUDOKU_SOURCE_DIR;
  std::set<char32_t> needed;
  for (const char* layer : {"model", "game", "app", "engine"}) {
    if (!fs::exists(root / layer)) continue;
    // Whole source files are scanned, so a wide character in a comment needs a glyph too.
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
        CollectWideCharacters(ReadFile(entry.path()), needed);
    }
  }
  for (const auto& entry : fs::directory_iterator(root / "assets/lang"))
    if (entry.path().extension() == ".lang") CollectWideCharacters(ReadFile(entry.path()), needed);
  std::istringstream extra(ReadFile(root / "assets/Fonts/extra-chars.txt"));
  for (std::string line; std::getline(extra, line);)
    if (!line.empty() && line[0] != '#') CollectWideCharacters(line, needed);
  // Guards against passing on an almost empty set.
  ASSERT_GT(needed.size(), 50u);  // the screens' texts were found at all

  ASSERT_EQ(TTF_Init(), 0);
  for (const char* file : {engine::Text::kDefaultFontFile, engine::Text::kBoldFontFile}) {
    std::string path = (root / "assets" / file).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_NE(font, nullptr) << path;
    std::string missing;
    for (char32_t cp : needed)
      if (!TTF_GlyphIsProvided32(font, cp)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(cp));
        missing += buf;
      }
    // ASCII is tested separately because the collector skips single-byte characters.
    for (char32_t cp = 32; cp < 127; ++cp)
      if (!TTF_GlyphIsProvided32(font, cp)) missing += static_cast<char>(cp);
    EXPECT_TRUE(missing.empty()) << file << " lacks " << missing
                                 << "\nrun tools/make-font-subset.sh to cut the subset again";
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

}  // namespace
