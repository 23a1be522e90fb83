#pragma once
// The catalogue of every text a player sees. Each language is one file, assets/lang/<code>.lang,
// embedded by the build (cmake/Texts.cmake); zh.lang, the game's own language, is the reference
// whose keys make the enum Txt. A line is `Key = text`; `{name}` is a placeholder filled by
// Tr(key, {{"name", value}}); `\n` is a line break; lines starting with # are comments.
// A key a translation lacks falls back to Chinese (a test keeps every file complete).
// The catalogue is made on first use and only read afterwards; the language is chosen on the
// main thread before the screens are built. Reset() brings back the built-in files, Chinese.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/text/TextKeys.h"

namespace sudoku {

// One language file as the build embeds it.
struct LangFile {
  std::string_view code;  // "zh", "en": the file's name
  std::string_view text;  // its contents
};
const std::vector<LangFile>& BuiltInLangFiles();

// What is wrong with a language file measured against the reference (all empty: nothing).
struct LangProblems {
  std::vector<std::string> missing;       // keys of zh.lang the file lacks
  std::vector<std::string> unknown;       // keys zh.lang does not have
  std::vector<std::string> duplicate;     // keys given twice
  std::vector<std::string> malformed;     // lines that are no `Key = text`
  std::vector<std::string> placeholders;  // "Key: {name}" where its placeholders differ

  bool Empty() const {
    return missing.empty() && unknown.empty() && duplicate.empty() && malformed.empty() &&
           placeholders.empty();
  }
};

// A value for one placeholder: {"digit", "7"}.
using TextArg = std::pair<std::string_view, std::string_view>;

class TextCatalog {
 public:
  static TextCatalog& GetInstance();
  static void Reset();  // the built-in languages again, Chinese chosen

  // The codes of the languages there are, the game's own (zh) first.
  std::vector<std::string> Languages() const;
  bool Has(std::string_view code) const;
  // Chooses the language of every text from now on; false (nothing changes) for an unknown code.
  bool SetLanguage(std::string_view code);
  const std::string& Language() const { return m_Current->code; }

  // Adds (or replaces) a language from the text of its file, as the build would embed it.
  LangProblems AddLanguage(std::string code, std::string_view fileText);

  const std::string& Get(Txt key) const;
  const std::string& Get(std::string_view code, Txt key) const;  // "" for an unknown code

  // The placeholders of a text, in order of appearance: "{cell} {digit}" -> cell, digit.
  static std::vector<std::string> Placeholders(std::string_view text);
  // Checks a file's text against the reference's keys and placeholders.
  static LangProblems Check(std::string_view fileText);

 private:
  struct Table {
    std::string code;
    std::vector<std::string> texts;  // by Txt; a missing key holds the Chinese text
  };
  TextCatalog();
  Table* Find(std::string_view code);
  const Table* Find(std::string_view code) const;

  std::vector<std::unique_ptr<Table>> m_Languages;
  const Table* m_Current = nullptr;
};

// The text of a key in the chosen language.
const std::string& Tr(Txt key);
// The text with its placeholders filled; a placeholder without a value stays as written.
std::string Tr(Txt key, std::initializer_list<TextArg> args);

// A language's own name ("中文", "English"), for choosing it; "" for an unknown code.
const std::string& LanguageDisplayName(std::string_view code);

// The calendar's names: month 1..12, day of the week 0 (Sunday) .. 6.
Txt MonthName(int month);
Txt WeekdayName(int day);

// The language a locale name asks for ("en_US.UTF-8" -> "en"): a language the catalogue has by
// the name's first part; any other language English; the POSIX locale ("C", "C.UTF-8",
// "POSIX") or an empty name Chinese, the game's own language.
std::string LanguageForLocale(std::string_view locale);
// The same for a list of preferred languages, as a browser gives them ("en-GB", "zh-CN"): the
// first one that is not empty decides.
std::string LanguageForPreferences(const std::vector<std::string>& languages);

}  // namespace sudoku
