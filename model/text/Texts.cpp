/*
 * Parses the language files into one table of texts per language, indexed by Txt, and looks texts
 * up in the table of the chosen language. The catalogue is built on first use: its constructor
 * passes each built-in file to AddLanguage, which checks it, starts from a copy of the Chinese
 * texts and lays the file's entries over them. Because that fallback is copied at load time,
 * Chinese has to be loaded before the others. Tr fills placeholders at each call, and the locale
 * functions at the end pick a language code for SetLanguage.
 */
#include "model/text/Texts.h"

#include <algorithm>
#include <cctype>

#include "base/Log.h"

namespace sudoku {
namespace {

// The one holder of the catalogue. It is empty before first use and after Reset(), and Check can
// look into it without causing a catalogue to be built.
std::unique_ptr<TextCatalog>& Instance() {
  static std::unique_ptr<TextCatalog> instance;
  return instance;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // Carriage returns are stripped at the end only, which lets files with Windows line breaks parse
  // the same.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool IsKeyName(std::string_view s) {
  // The cast matters: bytes of UTF-8 text can be negative as char, which the <cctype> functions do
  // not accept.
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// The position in kTxtKeys serves as the index into a table's texts, so it must match the value of
// the Txt.
int KeyIndex(std::string_view key) {
  auto it = std::find(kTxtKeys.begin(), kTxtKeys.end(), key);
  return it == kTxtKeys.end() ? -1 : static_cast<int>(it - kTxtKeys.begin());
}

std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept as it is; before any
    // character but n and s the backslash is just dropped.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      out += c == 'n' ? '\n' : c == 's' ? ' ' : c;  // "\n" a line break, "\s" a space
    } else {
      out += s[i];
    }
  }
  return out;
}

struct Entry {
  std::string key;
  std::string text;
};

// The entries of a file in order, with what does not parse.
std::vector<Entry> Parse(std::string_view file, LangProblems& problems) {
  std::vector<Entry> entries;
  std::size_t start = 0;
  while (start < file.size()) {
    std::size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = Trim(file.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    // Only the first equals sign splits the line: "A = b=c" gives key A with the text "b=c".
    std::size_t eq = line.find('=');
    std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
    if (eq == std::string_view::npos || !IsKeyName(key)) {
      problems.malformed.emplace_back(line);
      continue;
    }
    // Trimmed before unescaping, so a space written as \s at either end of a text survives.
    entries.push_back({std::string(key), Unescape(Trim(line.substr(eq + 1)))});
  }
  return entries;
}

// The distinct names: a translation may use a placeholder more or fewer times than Chinese.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

TextCatalog& TextCatalog::GetInstance() {
  auto& instance = Instance();
  // The constructor is private, so std::make_unique could not call it. The holder stays empty
  // until the constructor has returned.
  if (!instance) instance.reset(new TextCatalog());
  return *instance;
}

void TextCatalog::Reset() {
  // Destroys every table, so references obtained from Tr or Get dangle afterwards; the next
  // GetInstance() builds anew.
  Instance().reset();
}

TextCatalog::TextCatalog() {
  // Chinese first: every other language falls back to it.
  std::vector<LangFile> files = BuiltInLangFiles();
  // Works on a copy of the list; the languages after Chinese keep their order.
  std::stable_partition(files.begin(), files.end(),
                        [](const LangFile& f) { return f.code == "zh"; });
  for (const LangFile& file : files) {
    LangProblems problems = AddLanguage(std::string(file.code), file.text);
    if (!problems.Empty())
      base::LogError("Language file " + std::string(file.code) + ".lang has problems");
  }
  m_Current = m_Languages.empty() ? nullptr : m_Languages.front().get();
}

std::vector<std::string> TextCatalog::Languages() const {
  std::vector<std::string> codes;
  for (const auto& language : m_Languages) codes.push_back(language->code);
  return codes;
}

bool TextCatalog::Has(std::string_view code) const {
  return Find(code) != nullptr;
}

bool TextCatalog::SetLanguage(std::string_view code) {
  const Table* language = Find(code);
  if (!language) return false;
  // Tables are held by unique_ptr, so this pointer stays good when m_Languages grows.
  m_Current = language;
  return true;
}

LangProblems TextCatalog::AddLanguage(std::string code, std::string_view fileText) {
  LangProblems problems = Check(fileText);
  auto language = std::make_unique<Table>();
  language->code = code;
  language->texts.resize(kTxtCount);
  // Null while Chinese itself is first loaded; a key it lacks then stays an empty text.
  const Table* reference = Find("zh");
  for (std::size_t i = 0; i < kTxtCount; ++i)
    if (reference) language->texts[i] = reference->texts[i];
  // Check has already reported the malformed lines, so this second parse drops them.
  LangProblems ignored;
  for (Entry& entry : Parse(fileText, ignored)) {
    int index = KeyIndex(entry.key);
    // Unknown keys are skipped, and of a key given twice the last text wins.
    if (index >= 0) language->texts[index] = std::move(entry.text);
  }
  if (Table* existing = Find(code)) {
    // Replaced in place: whoever holds one of its texts keeps a valid string until Reset().
    existing->texts = std::move(language->texts);
  } else {
    m_Languages.push_back(std::move(language));
  }
  return problems;
}

const std::string& TextCatalog::Get(Txt key) const {
  static const std::string kNone;
  if (!m_Current) return kNone;
  return m_Current->texts[static_cast<std::size_t>(key)];
}

const std::string& TextCatalog::Get(std::string_view code, Txt key) const {
  static const std::string kNone;
  const Table* language = Find(code);
  return language ? language->texts[static_cast<std::size_t>(key)] : kNone;
}

std::vector<std::string> TextCatalog::Placeholders(std::string_view text) {
  std::vector<std::string> names;
  // The search resumes just after the opening brace, not after the closing one: in "{ {name}" the
  // first try, " {name", is no key name, and the second finds name.
  for (std::size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    std::string_view name = text.substr(open + 1, close - open - 1);
    if (IsKeyName(name)) names.emplace_back(name);
  }
  return names;
}

LangProblems TextCatalog::Check(std::string_view fileText) {
  LangProblems problems;
  std::vector<Entry> entries = Parse(fileText, problems);
  std::vector<bool> seen(kTxtCount, false);
  const Table* reference = nullptr;
  // Must not call GetInstance(): the constructor gets here through AddLanguage while the holder is
  // still empty, and would start building another catalogue without end. In that phase the
  // reference is parsed from the built-in Chinese file below.
  if (Instance()) reference = Instance()->Find("zh");
  std::vector<Entry> referenceEntries;
  if (!reference)
    for (const LangFile& f : BuiltInLangFiles())
      if (f.code == "zh") referenceEntries = Parse(f.text, problems);
  for (const Entry& entry : entries) {
    int index = KeyIndex(entry.key);
    if (index < 0) {
      problems.unknown.push_back(entry.key);
      continue;
    }
    // Each repeat is reported, so a key given three times is listed twice.
    if (seen[index]) problems.duplicate.push_back(entry.key);
    seen[index] = true;
    std::string referenceText;
    if (reference) {
      referenceText = reference->texts[index];
    } else {
      for (const Entry& r : referenceEntries)
        if (r.key == entry.key) referenceText = r.text;
    }
    // Compared as sorted sets, since a translation may need another word order.
    if (Sorted(Placeholders(entry.text)) != Sorted(Placeholders(referenceText)))
      problems.placeholders.push_back(entry.key + ": " + entry.text);
  }
  for (std::size_t i = 0; i < kTxtCount; ++i)
    if (!seen[i]) problems.missing.emplace_back(kTxtKeys[i]);
  return problems;
}

TextCatalog::Table* TextCatalog::Find(std::string_view code) {
  for (auto& language : m_Languages)
    if (language->code == code) return language.get();
  return nullptr;
}

const TextCatalog::Table* TextCatalog::Find(std::string_view code) const {
  for (const auto& language : m_Languages)
    if (language->code == code) return language.get();
  return nullptr;
}

const std::string& Tr(Txt key) {
  return TextCatalog::GetInstance().Get(key);
}

std::string Tr(Txt key, std::initializer_list<TextArg> args) {
  const std::string& text = Tr(key);
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('{', i);
    if (open == std::string::npos) break;
    std::size_t close = text.find('}', open);
    // An unclosed brace ends the filling; the rest of the text is appended unchanged after the
    // loop.
    if (close == std::string::npos) break;
    std::string_view name(text.data() + open + 1, close - open - 1);
    const TextArg* arg = nullptr;
    // Without a break, the last of several values for the same name wins.
    for (const TextArg& a : args)
      if (a.first == name) arg = &a;
    out.append(text, i, open - i);
    if (arg) {
      out.append(arg->second);
    } else {
      out.append(text, open, close + 1 - open);
    }
    // Moves past the placeholder in the source text, so braces inside a filled-in value are not
    // expanded again. "{n} of {m}" with only n = 3 becomes "3 of {m}".
    i = close + 1;
  }
  out.append(text, i, std::string::npos);
  return out;
}

const std::string& LanguageDisplayName(std::string_view code) {
  return TextCatalog::GetInstance().Get(code, Txt::LanguageName);
}

Txt MonthName(int month) {
  static constexpr Txt kMonths[] = {Txt::Month1, Txt::Month2,  Txt::Month3,  Txt::Month4,
                                    Txt::Month5, Txt::Month6,  Txt::Month7,  Txt::Month8,
                                    Txt::Month9, Txt::Month10, Txt::Month11, Txt::Month12};
  // Out-of-range months take the nearest end: 0 gives Month1 and 13 gives Month12.
  return kMonths[std::clamp(month, 1, 12) - 1];
}

Txt WeekdayName(int day) {
  static constexpr Txt kDays[] = {Txt::Weekday0, Txt::Weekday1, Txt::Weekday2, Txt::Weekday3,
                                  Txt::Weekday4, Txt::Weekday5, Txt::Weekday6};
  return kDays[std::clamp(day, 0, 6)];
}

std::string LanguageForLocale(std::string_view locale) {
  // "language[_territory][.codeset][@modifier]"
  std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
  // Tested before lowercasing, so only the exact spellings "C" and "POSIX" count as the POSIX
  // locale.
  if (language.empty() || language == "C" || language == "POSIX") return "zh";
  std::string code;
  for (char c : language) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return TextCatalog::GetInstance().Has(code) ? code : "en";
}

std::string LanguageForPreferences(const std::vector<std::string>& languages) {
  for (const std::string& preferred : languages)
    if (!preferred.empty()) {
      std::string code = LanguageForLocale(preferred);
      // An unsupported preference already came back as "en", so it ends the search here and later
      // entries are not tried: "fr", "zh-CN" gives English if the catalogue has no "fr".
      if (code == "en" || TextCatalog::GetInstance().Has(code)) return code;
    }
  return "zh";
}

}  // namespace sudoku
