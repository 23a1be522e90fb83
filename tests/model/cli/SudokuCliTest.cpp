// Drives the sudoku-cli program as a user would: standard input in, standard
// output, standard error and the exit code out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "model/puzzle/PuzzleCreate2.h"
#include "tests/model/game/PuzzleFixture.h"
#include "tests/support/TempFolder.h"

namespace sudoku {
namespace {

// Run leaves code at -1 when the program did not exit normally. Both streams are kept as lines
// without their newlines, so a silent stream is an empty vector.
struct Result {
  int code = -1;
  std::vector<std::string> out, err;
};

// getline drops the '\n' but keeps a '\r', and a blank line becomes an empty string, which the
// explain test searches for. A file that cannot be opened gives no lines, the same as an empty
// one.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets its own folder for the redirected streams. The helpers call PuzzleCreate2 inside
// the test process, so what the program prints can be compared with what the library computes.
class SudokuCliTest : public ::testing::Test {
 protected:
  // The arguments are pasted unquoted into a shell command, so they and the folder's path must be
  // plain words without spaces. Every call overwrites the same three files, which is why the
  // output is copied into the Result before returning.
  Result Run(const std::string& args, const std::string& input = "") {
    // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before
    // the command reads it.
    std::ofstream(folder.Path() / "in") << input;
    std::string command = std::string(SUDOKU_BINARY_DIR) + "/bin/sudoku-cli " + args + " < " +
                          (folder.Path() / "in").string() + " > " +
                          (folder.Path() / "out").string() + " 2> " +
                          (folder.Path() / "err").string();
    // std::system waits for the command to end, so both output files are complete when they are
    // read. It returns a wait status, not the exit code itself.
    int status = std::system(command.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadLines(folder.Path() / "out");
    r.err = ReadLines(folder.Path() / "err");
    return r;
  }
  // Reads the first 81 characters row by row, so index 9 lands in b[1][0]. They must be digits,
  // with '0' for a blank: a '.' would become -2. SolveSudoku fills the board in place.
  static std::string SolveFirst(const std::string& question) {
    Board b{};
    for (int i = 0; i < 81; ++i) b[i / 9][i % 9] = question[i] - '0';
    PuzzleCreate2::SolveSudoku(b);
    return PuzzleCreate2::BoardToString(b);
  }
  // Takes the same digits as SolveFirst and ignores whatever follows the 81st, so a whole
  // "question,answer" line can be passed too.
  static int Count(const std::string& question) {
    Board b{};
    for (int i = 0; i < 81; ++i) b[i / 9][i % 9] = question[i] - '0';
    return PuzzleCreate2::CountSolutions(b, 0);
  }
  test::TempFolder folder;
};

TEST_F(SudokuCliTest, GenerateGivesUniquePuzzlesOfTheLevelReproducibly) {
  Result a = Run("generate Middle 4 --seed 5");
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(a.out.size(), 4u);
  std::string input;
  for (const std::string& p : a.out) {
    // 81 question digits, a comma and 81 answer digits make 163, so the answer starts at index 82.
    ASSERT_EQ(p.size(), 163u);
    EXPECT_EQ(Count(p.substr(0, 81)), 1);
    // With exactly one solution, whichever the solver finds first has to be the printed answer.
    EXPECT_EQ(p.substr(82), SolveFirst(p.substr(0, 81)));
    input += p + "\n";
  }
  // The same seed must give the same puzzles in the same order, since the vectors are compared
  // element by element.
  EXPECT_EQ(Run("generate Middle 4 --seed 5").out, a.out);
  EXPECT_EQ(Run("grade", input).out, std::vector<std::string>(4, "Middle"));
  Result master = Run("generate Master 2 --seed 1");
  // The grader's word need not be the level asked for: both of these Master puzzles are graded
  // Hard.
  EXPECT_EQ(Run("grade", master.out[0] + "\n" + master.out[1] + "\n").out,
            std::vector<std::string>(2, "Hard"));
  // Without a COUNT, one puzzle is made.
  EXPECT_EQ(Run("generate Newbee --seed 3").out.size(), 1u);
}

TEST_F(SudokuCliTest, GradeWithLogWritesTheSolverLinesAndASeparatorPerPuzzle) {
  std::string easy = test_puzzle::kQuestion;  // a question: the CLI finds the solution
  // The same puzzle twice: first the bare question, then question and answer with a Windows line
  // end, whose '\r' must not count as part of the line.
  Result r = Run("grade --log", easy + "\n" + test_puzzle::kPuzzle + "\r\n");
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.out, (std::vector<std::string>{"Easy", "Easy"}));
  ASSERT_GT(r.err.size(), 4u);
  int separators = 0;
  for (const std::string& line : r.err) {
    // The comparison adds 1 for a separator line and 0 for any other.
    separators += line == "--";
    EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  }
  EXPECT_EQ(separators, 2);
  EXPECT_EQ(r.err.back(), "--");
  // Both runs of the same puzzle log the same lines.
  auto firstEnd = std::find(r.err.begin(), r.err.end(), "--");
  // The log has the form "lines, --, lines, --". The first range stops before the first separator;
  // the second starts after it and leaves out the closing one, which the check on back() has
  // confirmed.
  EXPECT_EQ(std::vector<std::string>(r.err.begin(), firstEnd),
            std::vector<std::string>(firstEnd + 1, r.err.end() - 1));
  // A technique that finds nothing is logged as an ordinary line: the run still exits with 0 and
  // no line carries [error].
  EXPECT_EQ(r.err.front(), "FullHouse Solve Failed!");
  EXPECT_TRUE(Run("grade", easy + "\n").err.empty());
}

TEST_F(SudokuCliTest, SolveAndCount) {
  std::string empty(81, '0');
  Result solved = Run("solve", test_puzzle::kQuestion + "\n");
  ASSERT_EQ(solved.code, 0);
  EXPECT_EQ(solved.out, std::vector<std::string>{test_puzzle::kPuzzle});
  std::string none = "12345678" + std::string(73, '0');
  // Index 17 is row 1, column 8. Row 0 holds 1 to 8 and needs a 9 at index 8, but this 9 in the
  // same column forbids it. No digit is repeated, yet there is no solution.
  none[17] = '9';
  Result counted = Run("count", test_puzzle::kQuestion + "\n" + empty + "\n" + none + "\n");
  EXPECT_EQ(counted.code, 0);
  // The empty grid has far more than two solutions, but the answer is 2: read it as "more than
  // one", not as a total.
  EXPECT_EQ(counted.out, (std::vector<std::string>{"1", "2", "0"}));
}

// The counter decides first: a question without a solution, or with more than one, is
// answered at once with its reason by every command that needs the solution (the first
// line below takes the plain search many seconds to exhaust).
TEST_F(SudokuCliTest, QuestionsWithoutOneSolutionAreRefusedWithTheirReason) {
  const std::string slow =
      "000000000000000000005300070000701530000000000000503017000000000000000000000000000";
  const std::string empty(81, '0');
  // The two refused lines come first, so the line numbers in the messages are fixed and the last
  // line shows that reading goes on after a refusal.
  const std::string input = slow + "\n" + empty + "\n" + test_puzzle::kQuestion + "\n";
  for (const char* command : {"solve", "grade", "explain"}) {
    // Adds the command's name to any failure inside this turn of the loop.
    SCOPED_TRACE(command);
    Result r = Run(command, input);
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.err.size(), 2u);
    EXPECT_EQ(r.err[0], "line 1: the question has no solution");
    EXPECT_EQ(r.err[1], "line 2: the question has more than one solution");
    EXPECT_FALSE(r.out.empty());  // the good line is still answered
  }
  // For count, none and several are answers rather than faults, so they go to standard output.
  EXPECT_EQ(Run("count", slow + "\n" + empty + "\n").out, (std::vector<std::string>{"0", "2"}));
}

// A line far longer than any puzzle is refused by its length alone; the next is read.
TEST_F(SudokuCliTest, AnOverlongLineIsRefusedAndReadPast) {
  Result r = Run("count", std::string(100000, '1') + "\n" + test_puzzle::kQuestion + "\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, std::vector<std::string>{"1"});
  // A single message shows that the rest of the long line was thrown away, not taken for further
  // lines.
  ASSERT_EQ(r.err.size(), 1u);
  EXPECT_EQ(r.err[0], "line 1: longer than 4096 bytes");
}

TEST_F(SudokuCliTest, EveryReaderTakesDotsForBlanksAndGeneratesOwnLines) {
  std::string dotted = test_puzzle::kQuestion;
  std::replace(dotted.begin(), dotted.end(), '0', '.');
  const std::string input = dotted + "\n" + test_puzzle::kPuzzle + "\n";
  EXPECT_EQ(Run("solve", input).out, std::vector<std::string>(2, test_puzzle::kPuzzle));
  EXPECT_EQ(Run("count", input).out, std::vector<std::string>(2, "1"));
  EXPECT_EQ(Run("grade", input).out, std::vector<std::string>(2, "Easy"));
  Result generated = Run("generate Middle 2 --seed 9");
  ASSERT_EQ(generated.out.size(), 2u);
  Result solved = Run("solve", generated.out[0] + "\n" + generated.out[1] + "\n");
  EXPECT_EQ(solved.code, 0);
  // Solving a line that already carries its answer prints the same line again, so the output of
  // generate and solve can be fed back in.
  EXPECT_EQ(solved.out, generated.out);
  EXPECT_EQ(Run("count", generated.out[0] + "\n").out, std::vector<std::string>{"1"});
}

TEST_F(SudokuCliTest, BadLinesAreNamedAndMakeTheExitCodeNonZero) {
  Result r =
      Run("count", test_puzzle::kQuestion + "\nnot a puzzle\n\n" + std::string(80, '0') + "\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, std::vector<std::string>{"1"});
  ASSERT_EQ(r.err.size(), 2u);
  // rfind with position 0 can match only at the very start, so this is a "starts with" test.
  EXPECT_EQ(r.err[0].rfind("line 2:", 0), 0u) << r.err[0];
  EXPECT_EQ(r.err[1].rfind("line 4:", 0), 0u) << r.err[1];

  std::string none = "12345678" + std::string(73, '0');
  none[17] = '9';
  Result s = Run("solve", none + "\n" + test_puzzle::kQuestion + "\n");
  EXPECT_EQ(s.code, 1);
  EXPECT_EQ(s.out, std::vector<std::string>{test_puzzle::kPuzzle});
  EXPECT_EQ(s.err.size(), 1u);

  std::string wrong = test_puzzle::kAnswer;
  // The answer keeps its 81 digits and each row its nine, but the two columns now repeat a digit,
  // so only a check against the rules or the givens can refuse it.
  std::swap(wrong[2], wrong[3]);
  Result g = Run("grade", test_puzzle::kQuestion + "," + wrong + "\n");
  EXPECT_EQ(g.code, 1);
  EXPECT_TRUE(g.out.empty());
}

TEST_F(SudokuCliTest, EveryReaderNamesTheFaultOfEachBadLine) {
  std::string letter = test_puzzle::kQuestion;
  letter[4] = 'x';
  std::string wrong = test_puzzle::kAnswer;
  std::swap(wrong[2], wrong[3]);
  // Each row pairs a line with a part of the message it must cause. Positions in messages count
  // from 1, so letter[4] is character 5, and a byte that cannot be printed is shown in hex.
  const std::pair<std::string, std::string> bad[] = {
      {"not a puzzle", "got 12"},
      {std::string(80, '0'), "got 80"},
      {letter, "character 5 is 'x'"},
      {test_puzzle::kQuestion.substr(0, 80) + "\x01", "character 81 is byte 0x01"},
      {"11" + std::string(79, '0'), "givens repeat a digit"},
      {test_puzzle::kQuestion + "," + wrong, "not a solution of the question"},
      {test_puzzle::kQuestion + "," + test_puzzle::kAnswer.substr(1), "not a solution"},
      {test_puzzle::kPuzzle + ",1", "more than one ','"},
  };
  std::string input;
  for (const auto& [line, fault] : bad) input += line + "\n";
  for (const char* command : {"solve", "count", "grade", "explain"}) {
    Result r = Run(command, input);
    EXPECT_EQ(r.code, 1) << command;
    EXPECT_TRUE(r.out.empty()) << command;
    // One message per bad line, in input order: the loop below relies on it when it matches bad[i]
    // with line i + 1.
    ASSERT_EQ(r.err.size(), std::size(bad)) << command;
    for (std::size_t i = 0; i < std::size(bad); ++i) {
      EXPECT_EQ(r.err[i].rfind("line " + std::to_string(i + 1) + ": ", 0), 0u) << r.err[i];
      EXPECT_NE(r.err[i].find(bad[i].second), std::string::npos) << command << ": " << r.err[i];
    }
  }
}

TEST_F(SudokuCliTest, EveryUsageErrorNamesItsFault) {
  const std::pair<const char*, const char*> usages[] = {
      {"", "no command"},
      {"frobnicate", "unknown command 'frobnicate'"},
      {"generate", "needs a LEVEL"},
      {"generate Expert", "unknown LEVEL 'Expert'"},
      {"generate Easy x", "COUNT"},
      {"generate Easy 2 3", "does not take '3'"},
      {"generate Easy --log", "--log is not an option of generate"},
      {"generate Easy --seed x", "--seed wants a whole number"},
      {"count --seed", "--seed needs a value"},
      {"count --seed 3", "--seed is not an option of count"},
      {"solve extra", "does not take 'extra'"},
      {"grade --json", "--json is not an option of grade"},
      {"explain --log", "--log is not an option of explain"},
      {"count --fast", "unknown option '--fast'"},
      {"make-presets Hard", "needs LEVEL and FILES"},
      {"make-presets Hard 0 --out x --seed 1", "FILES"},
      {"make-presets Hard 1 --seed 1", "needs --out"},
      {"make-presets Hard 1 --out x", "needs --seed"},
  };
  for (const auto& [args, fault] : usages) {
    Result r = Run(args);
    // Code 2 means the command line was wrong; code 1 is for faults in the input lines.
    EXPECT_EQ(r.code, 2) << args;
    ASSERT_FALSE(r.err.empty()) << args;
    EXPECT_EQ(r.err[0].rfind("sudoku-cli: ", 0), 0u) << args << ": " << r.err[0];
    EXPECT_NE(r.err[0].find(fault), std::string::npos) << args << ": " << r.err[0];
  }
}

TEST_F(SudokuCliTest, ExplainListsTheStepsThenTheGradeInWordsOrJson) {
  const std::string hard =
      "050000629072000080000000000007400050060380000000010200608900371300000400000002000";
  // The first line leaves the solution to the program, the second brings its own, so both ways in
  // are covered.
  const std::string input = test_puzzle::kQuestion + "\n" + hard + "," + SolveFirst(hard) + "\n";
  Result text = Run("explain", input);
  ASSERT_EQ(text.code, 0);
  // Each puzzle: its steps, its grade, its rating, a blank line.
  auto blank = std::find(text.out.begin(), text.out.end(), "");
  ASSERT_NE(blank, text.out.end());
  // Counting back from the blank line: the rating is one line before it, the grade two, and the
  // closing step three.
  EXPECT_EQ(*(blank - 3), "已经全部填完了");
  EXPECT_TRUE(*(blank - 2) == "Easy" || *(blank - 2) == "Middle");
  EXPECT_EQ((blank - 1)->rfind("rating ", 0), 0u) << *(blank - 1);
  EXPECT_NE(text.out[0].find("第 "), std::string::npos);

  Result json = Run("explain --json", input);
  ASSERT_EQ(json.code, 0);
  // One JSON object per line and puzzle, so out[1] is the hard one.
  ASSERT_EQ(json.out.size(), 2u);
  nlohmann::json second = nlohmann::json::parse(json.out[1]);
  EXPECT_EQ(second["puzzle"], hard);
  EXPECT_EQ(second["grade"], "Hard");
  const nlohmann::json& first = second["steps"][0];
  EXPECT_EQ(first["kind"], "place");
  // A step's text must begin with its name, so the two cannot drift apart.
  EXPECT_EQ(first["text"].get<std::string>().rfind(first["name"].get<std::string>(), 0), 0u);
  EXPECT_EQ(second["steps"].back()["kind"], "solved");
  EXPECT_GT(second["rating"].get<double>(), 2.0);
  EXPECT_TRUE(second["hardest"].is_string());

  // The rating beside the grade: the grade stays the grader's, the rating the hardest step's.
  Result rated = Run("grade --rating", hard + "\n");
  ASSERT_EQ(rated.code, 0);
  ASSERT_EQ(rated.out.size(), 1u);
  char hardest[32] = {};
  char level[16] = {};
  double rating = 0;
  // The widths 15 and 31 leave room for the closing zero in buffers of 16 and 32. A %s stops at
  // white space, so the hardest step's name must be one word.
  ASSERT_EQ(std::sscanf(rated.out[0].c_str(), "%15s %lf %31s", level, &rating, hardest), 3);
  EXPECT_STREQ(level, "Hard");
  // Here the question came without its solution, and the rating must still equal the one explain
  // gave for the line with it.
  EXPECT_DOUBLE_EQ(rating, second["rating"].get<double>());
  EXPECT_EQ(hardest, second["hardest"].get<std::string>());
  // An option that belongs to another command is a usage error, while a short puzzle line is an
  // input error.
  EXPECT_EQ(Run("explain --rating").code, 2);
  EXPECT_EQ(Run("explain --log").code, 2);
  EXPECT_EQ(Run("explain", "12345\n").code, 1);
}

TEST_F(SudokuCliTest, MakePresetsWritesReproducibleLists) {
  std::string out = (folder.Path() / "lists").string();
  ASSERT_EQ(Run("make-presets Hard 1 --out " + out + " --seed 9").code, 0);
  std::vector<std::string> lines = ReadLines(folder.Path() / "lists" / "hard01.txt");
  ASSERT_EQ(lines.size(), 1000u);
  // Moving the first list away forces the second run to write a new file; otherwise the comparison
  // could pass on the old one.
  std::filesystem::rename(folder.Path() / "lists" / "hard01.txt", folder.Path() / "first.txt");
  ASSERT_EQ(Run("make-presets Hard 1 --out " + out + " --seed 9").code, 0);
  EXPECT_EQ(ReadLines(folder.Path() / "lists" / "hard01.txt"), lines);
  for (size_t i = 0; i < lines.size(); i += 97) EXPECT_EQ(Count(lines[i]), 1) << i;
}

}  // namespace
}  // namespace sudoku
