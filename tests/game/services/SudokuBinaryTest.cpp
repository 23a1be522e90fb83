// Runs the real game program headless with a script, as a player's driver would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// The code stays at -1 when the pipe can't be opened or the process did not end by exiting, so
// such a run can't be mistaken for an exit status, which lies between 0 and 255.
struct ProgramRun {
  int code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

class SudokuBinaryTest : public ::testing::Test {
 protected:
  ProgramRun Sudoku(const std::string& arguments, const std::string& script) {
    std::ofstream(folder.Path() / "script.txt") << script;
    return Shell(Program() + " --headless --data-dir '" + (folder.Path() / "data").string() +
                 "' --script '" + (folder.Path() / "script.txt").string() + "' " + arguments);
  }
  static std::string Program() { return std::string(SUDOKU_BINARY_DIR) + "/bin/sudoku"; }
  // A copy of the program beside its own assets folder, which links to the shipped assets
  // except for the folder `own` (left empty, to be filled by the test); returns the program.
  std::filesystem::path ProgramWithOwnAssets(const std::string& own) {
    namespace fs = std::filesystem;
    const fs::path bin = folder.Path() / "bin";
    fs::create_directories(bin / "assets" / own);
    fs::copy_file(Program(), bin / "sudoku");
    for (const fs::directory_entry& entry : fs::directory_iterator(ShippedAssets()))
      if (entry.path().filename() != own)
        fs::create_directory_symlink(entry.path(), bin / "assets" / entry.path().filename());
    return bin / "sudoku";
  }
  static std::filesystem::path ShippedAssets() {
    return std::filesystem::path(SUDOKU_SOURCE_DIR) / "assets";
  }
  // Runs a shell command line, its standard error kept apart.
  ProgramRun Shell(const std::string& commandLine) {
    const auto errFile = folder.Path() / "stderr.txt";
    const std::string command = commandLine + " 2>'" + errFile.string() + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      run.out.append(buffer.data(), n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    return run;
  }
  // The last line of standard output, as JSON.
  static nlohmann::json LastDump(const ProgramRun& run) {
    std::istringstream lines(run.out);
    std::string line, last;
    while (std::getline(lines, line))
      if (!line.empty() && line.front() == '{') last = line;
    return nlohmann::json::parse(last, nullptr, false);
  }

  test::TempFolder folder;
};

TEST_F(SudokuBinaryTest, AScriptStartsANewbeeGameThroughThePickerAndDumpsTheBoard) {
  ProgramRun run = Sudoku("--now 2024-03-15T10:00:00 --seed 3",
                          "frames 2\n"
                          "dump\n"
                          "tap NewGameButton\n"
                          "frames 20\n"
                          "tap Level_Newbee\n"
                          "seconds 6\n"
                          "dump\n");
  ASSERT_EQ(run.code, 0) << run.err;
  nlohmann::json first =
      nlohmann::json::parse(run.out.substr(0, run.out.find('\n')), nullptr, false);
  EXPECT_EQ(first["form"], "UIForm_Main");
  EXPECT_FALSE(first.contains("puzzle"));

  nlohmann::json dump = LastDump(run);
  ASSERT_TRUE(dump.is_object()) << run.out;
  EXPECT_EQ(dump["form"], "UIForm_Core");
  EXPECT_TRUE(dump["dialogs"].empty());  // the loading dialog has closed
  EXPECT_EQ(dump["level"], "Newbee");
  EXPECT_EQ(dump["type"], "Main");
  EXPECT_EQ(dump["extra"], "");
  ASSERT_EQ(dump["puzzle"].get<std::string>().size(), 163u);
  ASSERT_EQ(dump["cells"].size(), 81u);
  const std::string question = dump["puzzle"].get<std::string>().substr(0, 81);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(dump["cells"][i].get<int>(), question[i] - '0') << i;
  EXPECT_EQ(dump["errors"], 0);
  EXPECT_EQ(dump["tips"], 4);
  EXPECT_EQ(dump["markAll"], 2);
  EXPECT_TRUE(dump["selected"].is_array());
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "prefs.db"));

  // The end of the run kept the game with its clock; the next run continues it.
  ProgramRun again = Sudoku("--now 2024-03-15T11:00:00",
                            "frames 2\n"
                            "dump\n");
  ASSERT_EQ(again.code, 0) << again.err;
  nlohmann::json continued = LastDump(again);
  EXPECT_EQ(continued["puzzle"], dump["puzzle"]);
  EXPECT_GE(continued["time"].get<double>(), dump["time"].get<double>());
  EXPECT_GT(continued["time"].get<double>(), 1.0);
}

TEST_F(SudokuBinaryTest, TheDateGivenByNowMovesOnWithGameTime) {
  // Five seconds before April, and a tab change ten seconds later: the analytics events carry
  // the game's local time.
  ProgramRun run = Sudoku("--now 2024-03-31T23:59:55",
                          "frames 1\n"
                          "seconds 10\n"
                          "tap DailyChallengeToggle\n");
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream in(folder.Path() / "data" / "analytics.jsonl");
  std::vector<std::string> times;
  for (std::string line; std::getline(in, line);)
    times.push_back(nlohmann::json::parse(line)["time"]);
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.front(), "2024-03-31T23:59:55");
  // Ten seconds after 23:59:55 is 00:00:05 on the next day. The first 17 characters end before the
  // seconds, so the exact frame of the tap doesn't matter.
  EXPECT_EQ(times.back().substr(0, 17), "2024-04-01T00:00:");
}

// Midnight at the end of a month in a running game: the open calendar moves to the new month
// at once, and 开始游戏 plays the new day's challenge.
TEST_F(SudokuBinaryTest, TheDailyTabFollowsMidnightInARunningGame) {
  ProgramRun run = Sudoku("--now 2024-03-31T23:59:50 --seed 2",
                          "frames 2\n"
                          "tap DailyChallengeToggle\n"
                          "seconds 15\n"
                          "dump\n"
                          "tap startDailyBtn\n"
                          "seconds 6\n"
                          "dump\n");
  ASSERT_EQ(run.code, 0) << run.err;
  nlohmann::json calendar = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
  bool titled = false;
  for (const nlohmann::json& text : calendar["texts"])
    if (text["name"] == "calendarTitle") titled = text["text"] == "2024年4月";
  EXPECT_TRUE(titled) << calendar["texts"].dump();
  nlohmann::json game = LastDump(run);
  EXPECT_EQ(game["type"], "Daily");
  EXPECT_EQ(game["extra"], "20240401");
}

TEST_F(SudokuBinaryTest, ExitCodesTellBadUsageAFailedCommandAndAStartUpFailureApart) {
  EXPECT_EQ(Sudoku("--ads maybe", "").code, 2);
  EXPECT_EQ(Sudoku("--no-such-option", "").code, 2);
  // The date has the right form but names a day that doesn't exist, so checking the shape of the
  // text alone would let it through.
  EXPECT_EQ(Sudoku("--now 2024-02-30T10:00:00", "").code, 2);

  std::ofstream(folder.Path() / "broken.json") << "{ not json";
  ProgramRun broken = Sudoku("--config '" + (folder.Path() / "broken.json").string() + "'", "");
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.find("deployment settings"), std::string::npos) << broken.err;
  ProgramRun missing = Sudoku("--config '" + (folder.Path() / "none.json").string() + "'", "");
  EXPECT_EQ(missing.code, 1);
  // No run so far in this test has created the database, so a file here would mean that start-up
  // had gone on past the bad settings.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data" / "prefs.db"));  // stopped early

  ProgramRun failed = Sudoku("", "tap NoSuchButton\n");
  EXPECT_EQ(failed.code, 3);
  EXPECT_NE(failed.err.find("NoSuchButton"), std::string::npos) << failed.err;
}

// Settings and scripts come only from regular files of bounded size, lines of bounded length;
// each fault is named, and what the program quotes of a bad line is a short excerpt.
TEST_F(SudokuBinaryTest, BadSettingsAndScriptsFailAtOnceNamingTheFault) {
  const std::string folderArg = "'" + folder.Path().string() + "'";
  struct Case {
    std::string arguments;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"--config " + folderArg, 1, "not a regular file"},
      {"--config /dev/zero", 1, "not a regular file"},
  };
  for (const Case& c : cases) {
    ProgramRun run = Sudoku(c.arguments, "");
    EXPECT_EQ(run.code, c.code) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const std::string start =
      Program() + " --headless --data-dir '" + (folder.Path() / "data").string() + "' --script ";
  const Case scripts[] = {
      {start + folderArg, 3, "not a regular file"},
      {start + "/dev/zero", 3, "not a regular file"},
      {start + "'" + (folder.Path() / "none.txt").string() + "'", 3, "no such file"},
      {"head -c 200000 /dev/zero | " + start + "-", 3, "script line 1: longer than"},
  };
  for (const Case& c : scripts) {
    ProgramRun run = Shell(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // A long bad option is quoted by its beginning only.
  ProgramRun option = Shell(Program() + " --ads " + std::string(20000, 'y'));
  EXPECT_EQ(option.code, 2);
  EXPECT_NE(option.err.find("got 'yyyy"), std::string::npos) << option.err.substr(0, 200);
  EXPECT_LT(option.err.size(), 2000u);
  // Standard input still works; a long unknown command is quoted by its beginning only.
  ProgramRun unknown =
      Shell("(echo 'frames 1'; printf 'x%.0s' $(seq 20000); echo) | " + start + "-");
  EXPECT_EQ(unknown.code, 3);
  EXPECT_NE(unknown.err.find("script line 2: unknown command 'xxxx"), std::string::npos)
      << unknown.err.substr(0, 200);
  EXPECT_LT(unknown.err.size(), 300u);
}

// Without its regular font the game does not start as a blank screen: it names the file.
TEST_F(SudokuBinaryTest, AMissingFontIsReportedAtTheStart) {
  // The program finds its assets next to itself: a copy beside a folder lacking one font.
  const std::filesystem::path program = ProgramWithOwnAssets("Fonts");
  std::filesystem::copy_file(ShippedAssets() / "Fonts" / "NotoSansSC-Bold.otf",
                             program.parent_path() / "assets/Fonts/NotoSansSC-Bold.otf");
  ProgramRun run = Shell("'" + program.string() + "' --headless --data-dir '" +
                         (folder.Path() / "data").string() + "' --script /dev/null");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("NotoSansSC-Regular.otf"), std::string::npos) << run.err;
}

// Whoever makes the data folder and its files, they are the player's alone; without a home
// the game says where it writes.
TEST_F(SudokuBinaryTest, DataFoldersAndFilesArePrivateAndAHomelessRunSaysWhereItWrites) {
  namespace fs = std::filesystem;
  const std::string script = "'" + (folder.Path() / "script.txt").string() + "'";
  std::ofstream(folder.Path() / "script.txt") << "frames 2\ntap DailyChallengeToggle\n";
  const fs::path named = folder.Path() / "named" / "deeper";
  ASSERT_EQ(
      Shell(Program() + " --headless --data-dir '" + named.string() + "' --script " + script).code,
      0);
  const fs::path work = folder.Path() / "work";
  fs::create_directories(work);
  ProgramRun homeless = Shell("cd '" + work.string() + "' && env -u HOME XDG_DATA_HOME= '" +
                              Program() + "' --headless --script " + script);
  ASSERT_EQ(homeless.code, 0) << homeless.err;
  EXPECT_NE(homeless.err.find((work / "data").string()), std::string::npos) << homeless.err;
  for (const fs::path& data : {named, work / "data"}) {
    const fs::perms mask = fs::perms::all;
    EXPECT_EQ(fs::status(data).permissions() & mask, fs::perms::owner_all) << data;
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
      ++files;
      EXPECT_EQ(entry.status().permissions() & mask, fs::perms::owner_read | fs::perms::owner_write)
          << entry.path();
    }
    EXPECT_GE(files, 2) << data;  // the store and the analytics file at least
  }
  EXPECT_EQ(fs::status(folder.Path() / "named").permissions() & fs::perms::all,
            fs::perms::owner_all);
}

// A Hard list without one good line: picking Hard says so over the main screen, and the game
// in progress is neither discarded nor counted: 继续游戏 continues it.
TEST_F(SudokuBinaryTest, ADamagedPresetListIsToldAndTheGameInProgressStays) {
  const std::filesystem::path program = ProgramWithOwnAssets("Puzzle");
  const std::filesystem::path lists = program.parent_path() / "assets" / "Puzzle";
  for (const char* name : {"hard01.txt", "master01.txt"}) {
    std::ofstream out(lists / name);
    for (int i = 0; i < 1000; ++i) out << std::string(81, i % 2 ? '0' : 'x') << "\n";
  }
  std::ofstream(folder.Path() / "script.txt") << "frames 2\n"
                                                 "tap NewGameButton\n"
                                                 "frames 20\n"
                                                 "tap Level_Newbee\n"
                                                 "seconds 6\n"
                                                 "dump\n"
                                                 "tap backBtn\n"
                                                 "frames 20\n"
                                                 "tap NewGameButton\n"
                                                 "frames 20\n"
                                                 "tap Level_Hard\n"
                                                 "until 数独加载失败 5\n"
                                                 "seconds 4\n"
                                                 "dump\n"
                                                 "tap ContinueGameButton\n"
                                                 "frames 2\n"
                                                 "dump\n";
  ProgramRun run = Shell("'" + program.string() + "' --headless --seed 4 --data-dir '" +
                         (folder.Path() / "data").string() + "' --script '" +
                         (folder.Path() / "script.txt").string() + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[1]["form"], "UIForm_Main");
  EXPECT_TRUE(dumps[1]["dialogs"].empty());  // the message has gone again
  EXPECT_EQ(dumps[2]["form"], "UIForm_Core");
  EXPECT_EQ(dumps[2]["puzzle"], dumps[0]["puzzle"]);
  EXPECT_EQ(dumps[2]["level"], "Newbee");
  EXPECT_NE(run.err.find("damaged Hard preset puzzle(s) skipped"), std::string::npos) << run.err;
}

TEST_F(SudokuBinaryTest, WithoutADisplayAndWithoutHeadlessTheGameSaysSoAndExitsWithOne) {
  // The command is built here because the Sudoku helper always adds --headless, the very option
  // this test must leave out.
  const auto errFile = folder.Path() / "stderr.txt";
  // No display of any kind, and no driver asked for: SDL would fall back to drawing nowhere.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                              std::string(SUDOKU_BINARY_DIR) + "/bin/sudoku' --data-dir '" +
                              (folder.Path() / "data").string() + "' 2>'" + errFile.string() +
                              "' </dev/null";
  const int status = std::system(command.c_str());
  // std::system also returns a wait status. WEXITSTATUS has a meaning only if the process exited,
  // hence the assertion first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(errFile);
  const std::string err{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
