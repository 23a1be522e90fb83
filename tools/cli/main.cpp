// sudoku-cli: the puzzle tools on the command line (generate, grade, solve,
// count, explain, make-presets). Every command that reads reads the same lines
// on standard input: an 81-character question (1-9 a given, 0 or '.' a blank),
// optionally followed by ',' and its solution, as generate writes them. A bad
// line is reported with its number and its fault on standard error and makes the
// exit code 1; a usage error names its fault and exits with 2.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "model/data/TypeNames.h"
#include "model/data/Types.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/puzzle/SudokuSearch.h"
#include "model/services/LogHelper.h"
#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"
#include "model/solver/Techniques.h"
#include "model/text/Texts.h"

namespace {

using namespace sudoku;

constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;
constexpr int kLinesPerFile = 1000;  // puzzles in one preset list file
constexpr int kMasterMaxGivens = 24;
// A Master list line leaves at least this many cells open where the
// singles-and-subsets grader gets stuck (a Hard line may leave only a few).
constexpr int kMasterMinOpenWhenStuck = 45;

const char* kUsage =
    "usage: sudoku-cli generate LEVEL [COUNT] [--seed N]\n"
    "       sudoku-cli grade [--log] [--rating]\n"
    "       sudoku-cli solve\n"
    "       sudoku-cli count\n"
    "       sudoku-cli explain [--json]\n"
    "       sudoku-cli make-presets LEVEL FILES --out DIR --seed N\n"
    "LEVEL: Newbee, Easy, Middle, Hard or Master\n";

// Returns the exit code, so a caller can report and leave in one `return Usage(...)`.
int Usage(const std::string& why) {
  std::fprintf(stderr, "sudoku-cli: %s\n%s", why.c_str(), kUsage);
  return kExitUsage;
}

// A level by its name only: the model's parser also takes a level's number, which the
// command line never has.
std::optional<GameLevel> ParseLevel(std::string_view text) {
  std::optional<GameLevel> level = ParseGameLevel(text);
  if (level && ToName(*level) != text) return std::nullopt;
  return level;
}

// The whole text must be one number in the range of Int: "", "12x", " 5", "+5" and an overflow are
// refused, and so is "-1" for an unsigned Int. `value` means something only when the result is
// true, since "12x" still stores 12.
template <typename Int>
bool ParseNumber(std::string_view text, Int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Needs at least 81 characters, all digits, with '0' for a blank; anything after them is ignored.
// Character 40 lands in row 4, column 4, counted from 0.
Board ToBoard(std::string_view digits) {
  Board board{};
  for (int i = 0; i < 81; ++i) board[i / 9][i % 9] = digits[i] - '0';
  return board;
}

// True for an empty text, so callers check the length themselves.
bool AllIn(std::string_view text, char low, char high) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return c >= low && c <= high; });
}

// A character as a message shows it: itself when printable, else its code.
std::string Shown(char c) {
  if (c >= ' ' && c <= '~') return std::string("'") + c + "'";
  char code[16];
  // The cast matters where char is signed: a byte such as 0xE7 would otherwise be widened to a
  // negative int and print as 0xFFFFFFE7.
  std::snprintf(code, sizeof code, "byte 0x%02X", static_cast<unsigned char>(c));
  return code;
}

// Expects the normalized form: a '.' would count as a given. Reads exactly 81 characters, so the
// text may be longer but not shorter.
int Givens(std::string_view question) {
  return static_cast<int>(
      std::count_if(question.begin(), question.begin() + 81, [](char c) { return c != '0'; }));
}

void Bad(int lineNumber, const std::string& why) {
  std::fprintf(stderr, "line %d: %s\n", lineNumber, why.c_str());
}

// No line the tools read is longer than a puzzle and its solution; one far longer is
// refused without being kept whole (an endless input of no newline is read through, not held).
constexpr std::size_t kMaxLineBytes = 4096;

// The next line of standard input, its first kMaxLineBytes kept; false at the end.
bool ReadInputLine(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* in = std::cin.rdbuf();
  bool any = false;
  for (int c; (c = in->sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') return true;
    if (line.size() < kMaxLineBytes)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
  return any;
}

// Reads standard input line by line (LF or CR LF), skipping blank lines, and
// hands each line with its number to `handle`, which returns false for a bad line.
template <typename Handle>
int ForEachLine(Handle handle) {
  std::string line;
  int number = 0;
  int result = 0;
  bool tooLong = false;
  while (ReadInputLine(line, tooLong)) {
    ++number;
    if (tooLong) {
      Bad(number, "longer than " + std::to_string(kMaxLineBytes) + " bytes");
      result = kExitBadInput;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!handle(line, number)) result = kExitBadInput;
  }
  return result;
}

// One input line: the question as 81 digits ('0' a blank) and, when the line
// carries one, its solution.
struct Question {
  std::string digits;
  std::optional<std::string> solution;
};

// The question of a line, or the fault that makes it none.
std::optional<std::string> ReadQuestion(std::string_view line, Question& question) {
  const std::size_t comma = line.find(',');
  // Without a comma `comma` is npos, and substr then takes the whole line.
  std::string_view text = line.substr(0, comma);
  if (text.size() != 81) {
    return "expected 81 characters (1-9 a given, 0 or . a blank) before any ',', got " +
           std::to_string(text.size());
  }
  question.digits.assign(text);
  for (int i = 0; i < 81; ++i) {
    // A reference into the stored copy, so '.' becomes '0' in place while `text` keeps the
    // original character for the message.
    char& c = question.digits[i];
    if (c == '.') c = '0';
    if (c < '0' || c > '9') {
      return "character " + std::to_string(i + 1) + " is " + Shown(text[i]) +
             ", not a digit or '.'";
    }
  }
  // Comes after the character check because ToBoard turns each character into a number without
  // testing it.
  if (!search::FollowsRules(ToBoard(question.digits)))
    return "givens repeat a digit in a row, column or box";
  // Drops what an earlier line may have left in a reused Question.
  question.solution.reset();
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view solution = line.substr(comma + 1);
  if (solution.find(',') != std::string_view::npos) return "more than one ','";
  // The order counts: length, then digits, then the rules, each test relying on the one before it.
  // The range starts at '1', so a solution with a blank is refused.
  bool fits =
      solution.size() == 81 && AllIn(solution, '1', '9') && search::FollowsRules(ToBoard(solution));
  // Each given must stand at the same place in the solution; a blank agrees with any digit. A
  // solution that already failed skips the loop.
  for (int i = 0; fits && i < 81; ++i)
    fits = question.digits[i] == '0' || question.digits[i] == solution[i];
  if (!fits) return "the solution part is not a solution of the question";
  question.solution = std::string(solution);
  return std::nullopt;
}

// Reads a line as ReadQuestion does, reporting a fault under the line's number.
bool ReadLine(const std::string& line, int number, Question& question) {
  // A returned string is the fault, so the optional being set means the line is bad.
  if (auto why = ReadQuestion(line, question)) {
    Bad(number, *why);
    return false;
  }
  return true;
}

// An empty string from LoadPuzzle is not counted and another puzzle is requested, so the loop ends
// once `count` lines are printed. A count of 0 prints nothing.
int Generate(GameLevel level, long count) {
  PuzzleManager manager;
  for (long made = 0; made < count;) {
    std::string p = manager.LoadPuzzle(level, GameType::Main);
    if (p.empty()) continue;
    std::printf("%s\n", p.c_str());
    ++made;
  }
  return 0;
}

// Why a question is no puzzle, by the counter, which settles it at once: no solution (also
// givens that break a rule) or more than one. Nothing for a question with one solution.
std::optional<std::string> NotOneSolution(const std::string& digits) {
  const Board board = ToBoard(digits);
  const int solutions = search::FollowsRules(board) ? PuzzleCreate2::CountSolutions(board, 0) : 0;
  if (solutions == 0) return "the question has no solution";
  if (solutions > 1) return "the question has more than one solution";
  return std::nullopt;
}

// The puzzle string of a line: the question with the solution it carries or, for a
// question alone, the one search finds; nothing after reporting why not.
std::optional<std::string> ReadPuzzle(const std::string& line, int number, SolverManager& solver) {
  Question question;
  if (!ReadLine(line, number, question)) return std::nullopt;
  if (auto why = NotOneSolution(question.digits)) {
    Bad(number, *why);
    return std::nullopt;
  }
  if (question.solution) return question.digits + "," + *question.solution;
  std::string puzzle = solver.SolveSudoku(question.digits);
  if (puzzle.empty()) {
    Bad(number, "the question has no solution");
    return std::nullopt;
  }
  return puzzle;
}

// The flat counterpart of ToBoard. It reads just the first 81 characters, so Explain can pass the
// whole puzzle string for the question.
steps::Digits DigitsOf(std::string_view text) {
  steps::Digits digits{};
  for (int i = 0; i < 81; ++i) digits[i] = text[i] - '0';
  return digits;
}

// Column first, then row, both from 0: cell 23 is [5,2], since 23 % 9 = 5 and 23 / 9 = 2.
std::string CellText(int cell) {
  return std::string("[") + std::to_string(cell % 9) + "," + std::to_string(cell / 9) + "]";
}

const char* KindId(steps::Kind kind) {
  switch (kind) {
    case steps::Kind::Place:
      return "place";
    case steps::Kind::Remove:
      return "remove";
    case steps::Kind::Wrong:
      return "wrong";
    case steps::Kind::Struck:
      return "struck";
    case steps::Kind::Stuck:
      return "stuck";
    case steps::Kind::Solved:
      return "solved";
  }
  return "";
}

const char* HouseId(steps::House house) {
  switch (house) {
    case steps::House::Row:
      return "row";
    case steps::House::Column:
      return "column";
    case steps::House::Block:
      return "block";
    case steps::House::None:
      break;
  }
  return "";
}

// One step as a JSON object; cells as [column, row], groups and digits counted from 1.
std::string StepJson(const steps::Step& step) {
  std::string json = std::string("{\"kind\":\"") + KindId(step.kind) + "\"";
  const bool acts = step.kind == steps::Kind::Place || step.kind == steps::Kind::Remove;
  if (acts) {
    json += std::string(",\"technique\":\"") + TechniqueId(step.technique) + "\",\"name\":\"" +
            TechniqueName(step.technique) + "\"";
  }
  if (step.house != steps::House::None) {
    json += std::string(",\"group\":{\"kind\":\"") + HouseId(step.house) +
            "\",\"index\":" + std::to_string(step.houseIndex + 1) + "}";
  }
  if (step.other != steps::House::None) {
    json += std::string(",\"clears\":{\"kind\":\"") + HouseId(step.other) +
            "\",\"index\":" + std::to_string(step.otherIndex + 1) + "}";
  }
  if (step.target >= 0) json += ",\"target\":" + CellText(step.target);
  if (step.digit > 0) json += ",\"digit\":" + std::to_string(step.digit);
  if (!step.digits.empty()) {
    json += ",\"digits\":[";
    for (size_t i = 0; i < step.digits.size(); ++i)
      json += std::string(i ? "," : "") + std::to_string(step.digits[i]);
    json += "]";
  }
  json += ",\"cells\":[";
  for (size_t i = 0; i < step.cells.size(); ++i)
    json += std::string(i ? "," : "") + CellText(step.cells[i]);
  json += "],\"removes\":[";
  for (size_t i = 0; i < step.removes.size(); ++i) {
    const steps::Removal& r = step.removes[i];
    json += std::string(i ? "," : "") + "[" + std::to_string(r.cell % 9) + "," +
            std::to_string(r.cell / 9) + "," + std::to_string(r.digit) + "]";
  }
  json += "]";
  if (!step.pattern.empty()) {
    json += ",\"pattern\":[";
    for (size_t i = 0; i < step.pattern.size(); ++i) {
      const steps::PatternCandidate& p = step.pattern[i];
      json += std::string(i ? "," : "") + "[" + std::to_string(p.cell % 9) + "," +
              std::to_string(p.cell / 9) + "," + std::to_string(p.digit) + "," +
              std::to_string(static_cast<int>(p.tone)) + "]";
    }
    json += "]";
  }
  if (!step.links.empty()) {
    json += ",\"links\":[";
    for (size_t i = 0; i < step.links.size(); ++i) {
      const steps::Link& l = step.links[i];
      json += std::string(i ? "," : "") + "{\"from\":[" + std::to_string(l.from.cell % 9) + "," +
              std::to_string(l.from.cell / 9) + "," + std::to_string(l.from.digit) + "],\"to\":[" +
              std::to_string(l.to.cell % 9) + "," + std::to_string(l.to.cell / 9) + "," +
              std::to_string(l.to.digit) + "],\"strong\":" + (l.strong ? "true" : "false");
      auto cells = [](const std::vector<int>& list) {
        std::string text = "[";
        for (size_t k = 0; k < list.size(); ++k)
          text += std::string(k ? "," : "") + CellText(list[k]);
        return text + "]";
      };
      if (!l.fromCells.empty()) json += ",\"fromCells\":" + cells(l.fromCells);
      if (!l.toCells.empty()) json += ",\"toCells\":" + cells(l.toCells);
      json += "}";
    }
    json += "]";
  }
  auto houses = [](const std::vector<int>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
      const steps::House kind = list[i] < 9    ? steps::House::Row
                                : list[i] < 18 ? steps::House::Column
                                               : steps::House::Block;
      text += std::string(i ? "," : "") + "{\"kind\":\"" + HouseId(kind) +
              "\",\"index\":" + std::to_string(list[i] % 9 + 1) + "}";
    }
    return text + "]";
  };
  if (!step.baseHouses.empty()) json += ",\"base\":" + houses(step.baseHouses);
  if (!step.coverHouses.empty()) json += ",\"cover\":" + houses(step.coverHouses);
  if (step.variant > 0) json += ",\"variant\":" + std::to_string(step.variant);
  if (step.kind == steps::Kind::Place || step.kind == steps::Kind::Remove) {
    char rating[16];
    std::snprintf(rating, sizeof rating, "%.1f", steps::RateStep(step));
    json += std::string(",\"rating\":") + rating;
  }
  return json + ",\"text\":\"" + steps::Describe(step) + "\"}";
}

// Where a step acts, for the plain listing: "第 3 行第 5 列" for a cell.
std::string StepLine(const steps::Step& step) {
  std::string line = steps::Describe(step);
  if (step.target < 0) return line;
  return Tr(Txt::CliCellPlace, {{"row", std::to_string(step.target / 9 + 1)},
                                {"column", std::to_string(step.target % 9 + 1)}}) +
         "  " + line;
}

// The hardest step of a walk, as RatePuzzle counts it.
steps::Rating RatingOf(const std::vector<steps::Step>& path) {
  steps::Rating rating;
  for (const steps::Step& step : path) {
    rating.solved |= step.kind == steps::Kind::Solved;
    double r = steps::RateStep(step);
    if (r > rating.rating) {
      rating.rating = r;
      rating.hardest = step.technique;
    }
  }
  return rating.solved ? rating : steps::Rating{};
}

// "rating 7.2 Aic", or "rating -" when the steps do not reach the end.
std::string RatingText(const steps::Rating& rating) {
  if (!rating.solved) return "rating -";
  char text[64];
  std::snprintf(text, sizeof text, "rating %.1f %s", rating.rating, TechniqueId(rating.hardest));
  return text;
}

int Grade(bool log, bool rating) {
  PuzzleManager manager;
  SolverManager solver;
  base::LogSink previous;
  if (log) {
    LogHelper::IsShowSolverLog = true;
    previous = base::SetLogSink([](base::LogLevel, std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fputc('\n', stderr);
    });
  }
  int result = ForEachLine([&](const std::string& line, int number) {
    std::optional<std::string> puzzle = ReadPuzzle(line, number, solver);
    if (!puzzle) return false;
    GameLevel grade = manager.GetPuzzleLevel(*puzzle);
    std::fflush(stderr);
    if (rating) {
      std::string_view text(*puzzle);
      steps::Rating r = RatingOf(steps::Explain(DigitsOf(text), DigitsOf(text.substr(82))));
      std::printf("%s %s\n", std::string(ToName(grade)).c_str(), RatingText(r).substr(7).c_str());
    } else {
      std::printf("%s\n", std::string(ToName(grade)).c_str());
    }
    std::fflush(stdout);
    if (log) std::fputs("--\n", stderr);
    return true;
  });
  if (log) base::SetLogSink(std::move(previous));
  return result;
}

int Explain(bool json) {
  PuzzleManager manager;
  SolverManager solver;
  LogHelper::IsShowSolverLog = false;
  return ForEachLine([&](const std::string& line, int number) {
    std::optional<std::string> puzzle = ReadPuzzle(line, number, solver);
    if (!puzzle) return false;
    std::string_view text(*puzzle);
    std::vector<steps::Step> path = steps::Explain(DigitsOf(text), DigitsOf(text.substr(82)));
    const std::string grade(ToName(manager.GetPuzzleLevel(*puzzle)));
    const steps::Rating rating = RatingOf(path);
    if (json) {
      std::string out = "{\"puzzle\":\"" + std::string(text.substr(0, 81)) + "\",\"steps\":[";
      for (size_t i = 0; i < path.size(); ++i) out += std::string(i ? "," : "") + StepJson(path[i]);
      std::printf("%s],\"grade\":\"%s\",\"rating\":%.1f,\"hardest\":\"%s\"}\n", out.c_str(),
                  grade.c_str(), rating.rating, rating.solved ? TechniqueId(rating.hardest) : "");
    } else {
      for (const steps::Step& step : path) std::printf("%s\n", StepLine(step).c_str());
      std::printf("%s\n%s\n\n", grade.c_str(), RatingText(rating).c_str());
    }
    return true;
  });
}

int Solve() {
  SolverManager solver;
  return ForEachLine([&](const std::string& line, int number) {
    Question question;
    if (!ReadLine(line, number, question)) return false;
    if (auto why = NotOneSolution(question.digits)) {
      Bad(number, *why);
      return false;
    }
    std::string puzzle = solver.SolveSudoku(question.digits);
    if (puzzle.empty()) {
      Bad(number, "the question has no solution");
      return false;
    }
    std::printf("%s\n", puzzle.c_str());
    return true;
  });
}

// The count is the answer whatever it is, so only a malformed line affects the exit code.
int Count() {
  return ForEachLine([&](const std::string& line, int number) {
    Question question;
    if (!ReadLine(line, number, question)) return false;
    std::printf("%d\n", PuzzleCreate2::CountSolutions(ToBoard(question.digits), 0));
    return true;
  });
}

// One preset line: a puzzle with one solution that grades Hard; Master lines
// also have at most 24 givens and leave many cells open where the grader stalls.
struct PresetFigures {
  // Running sums over accepted lines, which MakePresets divides by `lines` to get the means.
  long lines = 0, givens = 0, openWhenStuck = 0, searchNodes = 0;
};

// Creates candidates until one passes every test, then adds it to `figures` and returns its
// 81-digit question without the solution. There is no limit on the number of attempts.
std::string PresetLine(GameLevel level, PuzzleManager& manager, PresetFigures& figures) {
  for (;;) {
    std::string p = PuzzleCreate2::Create(manager.GetNum(level));
    int open = 0;
    // Both levels must grade Hard, as Master is no grade of its own here; the call also provides
    // `open` for the tests and sums below.
    if (manager.GetPuzzleLevel(p, open) != GameLevel::Hard) continue;
    std::string question = p.substr(0, 81);
    // Both limits are inclusive: 24 givens with 45 open cells pass, while 25 givens or 44 open
    // cells send the loop round again.
    if (level == GameLevel::Master &&
        (Givens(question) > kMasterMaxGivens || open < kMasterMinOpenWhenStuck)) {
      continue;
    }
    if (PuzzleCreate2::CountSolutions(ToBoard(question), 0) != 1) continue;  // cannot happen
    // Reached only after all the tests, so rejected candidates do not weigh on the means.
    ++figures.lines;
    figures.givens += Givens(question);
    figures.openWhenStuck += open;
    figures.searchNodes += search::SearchNodes(ToBoard(question), 2);
    return question;
  }
}

// Writes `files` numbered lists of kLinesPerFile questions each and then prints the means on
// standard error. It stops at the first file that cannot be written; the files finished before it
// stay.
int MakePresets(GameLevel level, int files, const std::filesystem::path& out, uint64_t seed) {
  if (level != GameLevel::Hard && level != GameLevel::Master) {
    std::fputs("make-presets: LEVEL must be Hard or Master\n", stderr);
    return kExitUsage;
  }
  std::error_code ec;
  // An error is not reported here: a missing folder makes the open below fail, and the stream test
  // catches that.
  std::filesystem::create_directories(out, ec);
  // Must come before the first Create, or the first puzzles would not depend on the given seed.
  PuzzleCreate2::Seed(seed);
  PuzzleManager manager;
  LogHelper::IsShowSolverLog = false;
  const char* word = level == GameLevel::Hard ? "hard" : "master";
  PresetFigures figures;
  for (int file = 1; file <= files; ++file) {
    char name[32];
    // Pads to two digits and grows beyond that: file 7 is hard07.txt, file 123 is hard123.txt.
    std::snprintf(name, sizeof name, "%s%02d.txt", word, file);
    // Binary mode keeps '\n' as a single byte on every platform.
    std::ofstream stream(out / name, std::ios::binary);
    for (int i = 0; i < kLinesPerFile; ++i) stream << PresetLine(level, manager, figures) << '\n';
    if (!stream) {
      std::fprintf(stderr, "make-presets: cannot write %s\n", (out / name).c_str());
      return kExitBadInput;
    }
  }
  // What makes the lists differ, for the record of how they were made.
  double n = static_cast<double>(figures.lines);
  // Run admits 1 or more files, so `n` is at least 1000 here and the divisions are defined.
  std::fprintf(stderr,
               "%s: %ld lines, mean givens %.2f, mean cells open where the grader stalls %.2f, "
               "mean search branch points %.2f\n",
               word, figures.lines, figures.givens / n, figures.openWhenStuck / n,
               figures.searchNodes / n);
  return 0;
}

// The options of a command line; positional words in order.
struct Arguments {
  std::optional<uint64_t> seed;
  std::optional<std::string> outDir;
  bool log = false;
  bool json = false;
  bool rating = false;
  // The views point into argv, which lives as long as the program.
  std::vector<std::string_view> positional;
};

// Why the command does not take an option it was given; nothing when it takes them all.
std::optional<std::string> Unwanted(std::string_view command, const Arguments& a, bool seed,
                                    bool out, bool log, bool json) {
  const std::string of = " is not an option of " + std::string(command);
  if (a.seed && !seed) return "--seed" + of;
  if (a.outDir && !out) return "--out" + of;
  if (a.log && !log) return "--log" + of;
  if (a.json && !json) return "--json" + of;
  if (a.rating && command != "grade") return "--rating" + of;
  return std::nullopt;
}

int Run(const std::vector<std::string_view>& args) {
  if (args.empty()) return Usage("no command given");
  std::string_view command = args[0];
  // Options anywhere after the command; the rest are positional.
  Arguments a;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string option(args[i]);
    if (option == "--seed" || option == "--out") {
      if (i + 1 >= args.size()) return Usage(option + " needs a value");
      std::string_view value = args[++i];
      if (option == "--out") {
        a.outDir = std::string(value);
      } else {
        uint64_t number;
        if (!ParseNumber(value, number))
          return Usage("--seed wants a whole number, got '" + std::string(value) + "'");
        a.seed = number;
      }
    } else if (option == "--log") {
      a.log = true;
    } else if (option == "--json") {
      a.json = true;
    } else if (option == "--rating") {
      a.rating = true;
    } else if (option.starts_with("--")) {
      return Usage("unknown option '" + option + "'");
    } else {
      a.positional.push_back(args[i]);
    }
  }
  const std::string name(command);
  auto extra = [&](std::size_t allowed) -> std::optional<std::string> {
    if (a.positional.size() <= allowed) return std::nullopt;
    return name + " does not take '" + std::string(a.positional[allowed]) + "'";
  };
  auto level = [&](std::string_view text, GameLevel& out) -> std::optional<std::string> {
    if (auto found = ParseLevel(text)) {
      out = *found;
      return std::nullopt;
    }
    return "unknown LEVEL '" + std::string(text) + "'";
  };

  if (command == "generate") {
    if (auto why = Unwanted(command, a, true, false, false, false)) return Usage(*why);
    if (a.positional.empty()) return Usage("generate needs a LEVEL");
    if (auto why = extra(2)) return Usage(*why);
    GameLevel chosen{};
    if (auto why = level(a.positional[0], chosen)) return Usage(*why);
    long count = 1;
    if (a.positional.size() == 2 && (!ParseNumber(a.positional[1], count) || count < 0)) {
      return Usage("COUNT must be a whole number, 0 or more, got '" + std::string(a.positional[1]) +
                   "'");
    }
    if (a.seed) PuzzleCreate2::Seed(*a.seed);
    return Generate(chosen, count);
  }
  if (command == "grade" || command == "solve" || command == "count" || command == "explain") {
    if (auto why = Unwanted(command, a, false, false, command == "grade", command == "explain"))
      return Usage(*why);
    if (auto why = extra(0)) return Usage(*why + " (it reads standard input)");
    if (command == "grade") return Grade(a.log, a.rating);
    if (command == "explain") return Explain(a.json);
    return command == "solve" ? Solve() : Count();
  }
  if (command == "make-presets") {
    if (auto why = Unwanted(command, a, true, true, false, false)) return Usage(*why);
    if (a.positional.size() < 2) return Usage("make-presets needs LEVEL and FILES");
    if (auto why = extra(2)) return Usage(*why);
    GameLevel chosen{};
    if (auto why = level(a.positional[0], chosen)) return Usage(*why);
    int files = 0;
    if (!ParseNumber(a.positional[1], files) || files < 1 || files > 999)
      return Usage("FILES must be a number from 1 to 999, got '" + std::string(a.positional[1]) +
                   "'");
    if (!a.outDir) return Usage("make-presets needs --out DIR");
    if (!a.seed) return Usage("make-presets needs --seed N");
    return MakePresets(chosen, files, *a.outDir, *a.seed);
  }
  return Usage("unknown command '" + name + "'");
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  // explain's sentences in the language of the messages' locale, as the game's.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) {
      sudoku::TextCatalog::GetInstance().SetLanguage(sudoku::LanguageForLocale(value));
      break;
    }
  return Run(std::vector<std::string_view>(argv + 1, argv + argc));
}
