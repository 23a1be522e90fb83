// The catalogue of texts: every language file complete and with the reference's placeholders,
// every key used by the code, placeholders filled by name, and the language a locale asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "model/text/Texts.h"

namespace sudoku {
namespace {

// The catalogue is one shared instance, so a language set or added by one test would reach the
// next. Resetting on both sides keeps each test independent of what ran before it in this program.
class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override { TextCatalog::Reset(); }
  void TearDown() override { TextCatalog::Reset(); }
};

// Gives a copy the caller may edit, or an empty string when no built-in file has that code.
std::string FileOf(std::string_view code) {
  for (const LangFile& f : BuiltInLangFiles())
    if (f.code == code) return std::string(f.text);
  return {};
}

// Changes the first match only. A `from` that is not there fails the test, so a case built on
// wording that has since changed in the language file is reported and not run on undamaged text
// unnoticed.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += s + "; ";
  return out;
}

TEST_F(TextsTest, EveryLanguageFileHasEveryKeyOnceWithTheReferencesPlaceholders) {
  // Without this, an empty list would let the loop below pass with nothing checked.
  ASSERT_GE(BuiltInLangFiles().size(), 2u);
  for (const LangFile& file : BuiltInLangFiles()) {
    LangProblems p = TextCatalog::Check(file.text);
    EXPECT_TRUE(p.missing.empty()) << file.code << " lacks " << Join(p.missing);
    EXPECT_TRUE(p.unknown.empty()) << file.code << " has unknown keys " << Join(p.unknown);
    EXPECT_TRUE(p.duplicate.empty()) << file.code << " repeats " << Join(p.duplicate);
    EXPECT_TRUE(p.malformed.empty()) << file.code << " cannot read " << Join(p.malformed);
    EXPECT_TRUE(p.placeholders.empty()) << file.code << ": " << Join(p.placeholders);
    // Check reads the raw file text, while Get asks the loaded catalogue, so both views are
    // tested. The cast relies on Txt values running from 0 to kTxtCount - 1 in the order of
    // kTxtKeys.
    for (std::size_t i = 0; i < kTxtCount; ++i)
      EXPECT_FALSE(TextCatalog::GetInstance().Get(file.code, static_cast<Txt>(i)).empty())
          << file.code << " " << kTxtKeys[i];
  }
}

// Each case damages the English file in one way and names the list of LangProblems that must
// report it.
TEST_F(TextsTest, CheckCatchesADroppedKeyAPlaceholderAStrangerAndARepeat) {
  const std::string en = FileOf("en");
  struct Case {
    std::string file;
    // A pointer to member, so one loop can look at a different list for each case.
    std::vector<std::string> LangProblems::*field;
    std::string names;
  };
  const Case cases[] = {
      {Replace(en, "MainNewGame = New game\n", ""), &LangProblems::missing, "MainNewGame"},
      {Replace(en, "Won: {count}", "Won: many"), &LangProblems::placeholders, "LevelWins"},
      {Replace(en, "{month} {year}", "{month} {yaer}"), &LangProblems::placeholders,
       "CalendarMonth"},
      {en + "MainNewGaem = New game\n", &LangProblems::unknown, "MainNewGaem"},
      {en + "MainNewGame = Play\n", &LangProblems::duplicate, "MainNewGame"},
      {en + "just some words\n", &LangProblems::malformed, "just some words"},
  };
  for (const Case& c : cases) {
    LangProblems p = TextCatalog::Check(c.file);
    EXPECT_FALSE(p.Empty()) << c.names;
    // Must stop the test here when the list is empty, since the next line reads element 0. Exactly
    // one entry also shows that a single slip is not reported twice.
    ASSERT_EQ((p.*c.field).size(), 1u) << c.names;
    // Only the start is compared, because an entry may say more after the key.
    EXPECT_EQ((p.*c.field)[0].substr(0, c.names.size()), c.names);
  }
}

// The catalogue's keys the browser's page names (web/*.js, web/*.html, the packaging step,
// which writes every Page..., A11y... and Manifest... text into the page and the manifests), by
// file.
std::map<std::string, std::set<std::string>> PageKeys() {
  namespace fs = std::filesystem;
  const fs::path root = SUDOKU_SOURCE_DIR;
  std::vector<fs::path> files = {root / "scripts/web-package.mjs"};
  for (const auto& entry : fs::directory_iterator(root / "web")) {
    auto ext = entry.path().extension();
    if (ext == ".js" || ext == ".html" || ext == ".webmanifest") files.push_back(entry.path());
  }
  // A capital must follow the prefix and a word must start there: PageTitle matches, while Pages
  // and HomePageTitle do not.
  const std::regex name(R"(\b((?:Page|A11y|Manifest)[A-Z][A-Za-z0-9]*)\b)");
  std::map<std::string, std::set<std::string>> out;
  for (const fs::path& path : files) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    // The iterator points into `text`, which therefore has to be a named string that outlives the
    // loop. A default-built iterator marks the end.
    for (std::sregex_iterator m(text.begin(), text.end(), name), end; m != end; ++m)
      out[path.filename().string()].insert((*m)[1]);
  }
  return out;
}

TEST_F(TextsTest, EveryTextThePageNamesIsInTheCatalogue) {
  std::set<std::string> keys(kTxtKeys.begin(), kTxtKeys.end());
  const auto named = PageKeys();
  for (const auto& [file, names] : named)
    for (const std::string& key : names)
      EXPECT_TRUE(keys.count(key)) << file << " names " << key << ", which the catalogue lacks";
  // The screen reader's words are the catalogue's, not the mirror's own.
  ASSERT_TRUE(named.count("a11y.js"));
  // The names are kept in a set, so a key used several times counts once towards the 20.
  EXPECT_GE(named.at("a11y.js").size(), 20u);
}

// The reverse of the test above: it starts from the catalogue and looks for keys that neither the
// C++ folders nor the page name.
TEST_F(TextsTest, EveryKeyIsUsedByTheCode) {
  namespace fs = std::filesystem;
  const fs::path root = SUDOKU_SOURCE_DIR;
  std::set<std::string> used;
  // Only the spelling Txt::Name counts as a use. A key reached solely by casting a number to Txt
  // would be reported as unused.
  const std::regex use(R"(Txt::([A-Za-z][A-Za-z0-9_]*))");
  for (const char* folder : {"model", "game", "app", "engine", "tools"})
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream s;
      s << in.rdbuf();
      const std::string text = s.str();
      for (std::sregex_iterator m(text.begin(), text.end(), use), end; m != end; ++m)
        used.insert((*m)[1]);
    }
  // The page's own texts, the screen reader's and the manifest's (the packaging step writes
  // them into the page and the manifests).
  for (const auto& [file, keys] : PageKeys()) used.insert(keys.begin(), keys.end());
  for (std::string_view key : kTxtKeys)
    EXPECT_TRUE(used.count(std::string(key))) << key << " is in the catalogue but no code uses it";
}

TEST_F(TextsTest, NoChineseTextIsWrittenInTheCodeButInTheCatalogue) {
  namespace fs = std::filesystem;
  const fs::path root = SUDOKU_SOURCE_DIR;
  // Log lines are for developers, and the widget gallery shows the engine's widgets to them.
  const std::set<std::string> exempt = {"game/services/ZindleAdsManager.cpp",
                                        "game/scene/WidgetGallery.cpp"};
  // Matches a quoted literal on one line that holds a three-byte UTF-8 character from U+4000 to
  // U+9FFF, the range around the common Chinese characters. For example 月 is E6 9C 88 and matches,
  // while é is C3 A9 and does not.
  const std::regex literal("\"[^\"]*[\xE4-\xE9][\x80-\xBF][\x80-\xBF][^\"]*\"");
  for (const char* folder : {"model", "game", "app", "engine", "tools"})
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      // Relative to the source root, so that it can be compared with the paths in `exempt`.
      const std::string name = fs::relative(entry.path(), root).string();
      if (exempt.count(name)) continue;
      std::ifstream in(entry.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        // Comments may hold Chinese, so they are cut off before the search.
        std::size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        if (line.find("Log") != std::string::npos) continue;  // a log line
        EXPECT_FALSE(std::regex_search(line, literal))
            << name << ":" << number << " writes a player's text in the code: " << line;
      }
    }
}

TEST_F(TextsTest, PlaceholdersAreFilledByNameInAnyOrder) {
  TextCatalog& catalog = TextCatalog::GetInstance();
  // Chinese is the language after a reset. Its text puts the year first although the month is
  // passed first, so values go by name and not by position.
  EXPECT_EQ(Tr(Txt::CalendarMonth, {{"month", Tr(MonthName(3))}, {"year", "2025"}}), "2025年3月");
  ASSERT_TRUE(catalog.SetLanguage("en"));
  EXPECT_EQ(Tr(Txt::CalendarMonth, {{"year", "2025"}, {"month", Tr(MonthName(3))}}), "March 2025");
  // A value that is missing leaves its placeholder to be seen; one too many is ignored.
  EXPECT_EQ(Tr(Txt::LevelWins, {}), "Won: {count}");
  EXPECT_EQ(Tr(Txt::LevelWins, {{"count", "4"}, {"time", "x"}}), "Won: 4");
  // A refused language leaves the current one in place.
  EXPECT_FALSE(catalog.SetLanguage("xx"));
  EXPECT_EQ(catalog.Language(), "en");
  // Repeats are kept in order of appearance, and braces around words with spaces are not a
  // placeholder.
  EXPECT_EQ(TextCatalog::Placeholders("{a} and {b}, {a} again {not a name}"),
            (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(TextsTest, AnAddedLanguageIsOneFileAndFallsBackToChineseForWhatItLacks) {
  TextCatalog& catalog = TextCatalog::GetInstance();
  // The file has just two keys, so problems are reported, yet the language is still added and can
  // be chosen.
  LangProblems p =
      catalog.AddLanguage("fr", "LanguageName = Français\nMainNewGame = Nouvelle partie\n");
  EXPECT_FALSE(p.missing.empty());
  ASSERT_TRUE(catalog.SetLanguage("fr"));
  EXPECT_EQ(Tr(Txt::MainNewGame), "Nouvelle partie");
  // The French file lacks this key, and the fallback is Chinese, not English.
  EXPECT_EQ(Tr(Txt::MainContinue), "继续游戏");
  EXPECT_EQ(catalog.Languages(), (std::vector<std::string>{"zh", "en", "fr"}));
  // The answer depends on the languages present: fr_CA gives fr while French is added, and en once
  // the reset has removed it.
  EXPECT_EQ(LanguageForLocale("fr_CA.UTF-8"), "fr");
  TextCatalog::Reset();
  EXPECT_EQ(TextCatalog::GetInstance().Language(), "zh");
  EXPECT_EQ(LanguageForLocale("fr_CA.UTF-8"), "en");
}

TEST_F(TextsTest, TheLocaleChoosesChineseForZhAndThePosixLocaleAndEnglishForTheRest) {
  // Covers names with a region, an encoding or a modifier, and both the underscore and the hyphen
  // as separator.
  const std::pair<const char*, const char*> cases[] = {
      {"", "zh"},
      {"C", "zh"},
      {"C.UTF-8", "zh"},
      {"POSIX", "zh"},
      {"zh_CN.UTF-8", "zh"},
      {"zh_TW", "zh"},
      {"zh", "zh"},
      {"en_US.UTF-8", "en"},
      {"en_GB", "en"},
      {"de_DE.UTF-8", "en"},
      {"ja_JP.eucJP", "en"},
      {"fr_FR@euro", "en"},
      {"zh-CN", "zh"},
      {"en-US", "en"},
  };
  for (auto [locale, language] : cases) EXPECT_EQ(LanguageForLocale(locale), language) << locale;
  // No preference at all gives Chinese; otherwise the first usable entry decides, whatever follows
  // it.
  EXPECT_EQ(LanguageForPreferences({}), "zh");
  EXPECT_EQ(LanguageForPreferences({"en-US", "zh-CN"}), "en");
  EXPECT_EQ(LanguageForPreferences({"zh-TW", "en"}), "zh");
  // An empty entry is passed over here, so de decides and gives English. On its own, an empty
  // locale gives Chinese, as in the table above.
  EXPECT_EQ(LanguageForPreferences({"", "de"}), "en");
}

}  // namespace
}  // namespace sudoku
