// The real program on a data folder it may not write: a second copy of the game on a folder in
// use, and every store that cannot open. The player is told, in a lasting note, that progress
// will not be kept and why; what the folder holds is shown and playable; every save says
// 存档失败; and nothing of that run reaches the folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

std::string Notice(const Json& dump) {
  std::vector<std::string> texts = TextsNamed(dump, "storeNoticeText");
  return texts.empty() ? "" : texts.front();
}

// A started Easy game with one right digit in; returns the board as it was left.
Json LeaveAGame(const fs::path& data) {
  GamePlayer player(data);
  Json board = player.StartClassicGame("Easy");
  const int cell = EmptyCells(board).front();
  player.Enter(cell % 9, cell / 9, SolutionAt(board, cell));
  player.Do("frames 5");
  Json left = player.Dump();
  player.Do("tap backBtn\nframes 5");  // left for the main screen, which offers it again
  EXPECT_EQ(player.Quit(), 0);
  return left;
}

// The saved game continued: by 继续游戏, unless the last run left it on screen and it came
// back by itself.
void Continue(GamePlayer& player) {
  if (player.Dump().value("form", "") != "UIForm_Core") player.Do("tap ContinueGameButton");
}

// Continues the saved game, enters the next right digit, and returns the dump that follows.
Json ContinueAndPlay(GamePlayer& player, const Json& saved) {
  Continue(player);
  Json continued = player.WaitFor(Playing, "the saved game continued");
  EXPECT_EQ(continued["cells"], saved["cells"]);
  const int cell = EmptyCells(continued).front();
  player.Enter(cell % 9, cell / 9, SolutionAt(continued, cell));
  player.Do("frames 2");
  return player.Dump();
}

// Two copies of the game on one data folder: the second says the game is open already and
// writes nothing; the first goes on saving; the next start has the first one's game.
TEST(StoreProblemsTest, ASecondCopyOnAFolderInUseTellsThePlayerAndWritesNothing) {
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  const Json saved = LeaveAGame(data);

  GamePlayer first(data);
  first.Do("frames 5");
  EXPECT_EQ(Notice(first.Dump()), "");
  GamePlayer second(data);
  second.Do("frames 5");
  Json shown = second.Dump();
  EXPECT_EQ(Notice(shown), "游戏已在另一个窗口打开，这里的进度不会保存");
  EXPECT_TRUE(HasText(shown, "继续游戏"));  // the saved game is there

  const Json played = ContinueAndPlay(second, saved);
  EXPECT_TRUE(HasText(played, "存档失败"));
  EXPECT_FALSE(HasText(played, "存储空间"));  // the lasting note says why, not the disk
  EXPECT_EQ(second.Quit(), 0);

  const Json kept = ContinueAndPlay(first, saved);
  EXPECT_FALSE(HasText(kept, "存档失败"));
  EXPECT_EQ(first.Quit(), 0);

  GamePlayer next(data);
  Continue(next);
  Json continued = next.WaitFor(Playing, "the first copy's game");
  EXPECT_EQ(continued["cells"], kept["cells"]);
  EXPECT_EQ(Notice(continued), "");
}

struct BrokenFolder {
  const char* name;
  // Breaks the data folder, which holds a saved game; returns the --data-dir to give.
  std::function<fs::path(const fs::path& data)> make;
  const char* notice;
  bool showsSaved;  // the saved game is still offered
};

const BrokenFolder kBroken[] = {
    {"prefs.db a folder",
     [](const fs::path& data) {
       fs::remove_all(data);
       fs::create_directories(data / "prefs.db");
       return data;
     },
     "存档文件打不开，进度不会保存", false},
    {"its log a folder",
     [](const fs::path& data) {
       fs::remove(data / "prefs.db-wal");
       fs::create_directory(data / "prefs.db-wal");
       return data;
     },
     "存档文件打不开，进度不会保存", false},
    {"prefs.db a dangling link",
     [](const fs::path& data) {
       fs::remove_all(data);
       fs::create_directories(data);
       fs::create_symlink(data / "gone" / "prefs.db", data / "prefs.db");
       return data;
     },
     "存档文件打不开，进度不会保存", false},
    {"its log a dangling link",
     [](const fs::path& data) {
       fs::remove(data / "prefs.db-wal");
       fs::create_symlink(data / "gone" / "log", data / "prefs.db-wal");
       return data;
     },
     "存档文件打不开，进度不会保存", false},
    {"a path of 500 bytes",
     [](const fs::path& data) {
       fs::path deep = data;
       while (deep.string().size() < 500) deep /= std::string(60, 'd');
       return deep;
     },
     "存档文件夹的路径太长，进度不会保存", false},
    {"the data path a file",
     [](const fs::path& data) {
       std::ofstream(data.parent_path() / "file") << "x";
       return data.parent_path() / "file";
     },
     "存档位置不是文件夹，进度不会保存", false},
};

void PrintTo(const BrokenFolder& broken, std::ostream* out) {
  *out << broken.name;
}

class BrokenFolderTest : public ::testing::TestWithParam<BrokenFolder> {};

// Whatever stands in the store's way, the game plays, says why nothing is kept, and says
// 存档失败 when it saves.
TEST_P(BrokenFolderTest, TheGamePlaysAndSaysWhyNothingIsKept) {
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  const Json saved = LeaveAGame(data);
  const fs::path given = GetParam().make(data);

  GamePlayer player(given);
  player.Do("frames 5");
  Json shown = player.Dump();
  EXPECT_EQ(Notice(shown), GetParam().notice);
  EXPECT_EQ(HasText(shown, "继续游戏"), GetParam().showsSaved);
  Json board = player.StartClassicGame("Easy");
  ASSERT_TRUE(Playing(board));
  EXPECT_EQ(Notice(board), GetParam().notice);  // lasting, on the game screen too
  const int cell = EmptyCells(board).front();
  player.Enter(cell % 9, cell / 9, SolutionAt(board, cell));
  player.Do("frames 2");
  EXPECT_TRUE(HasText(player.Dump(), "存档失败"));
  EXPECT_EQ(player.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenFolderTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenFolder>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Another program holds the database's write lock: the game shows what it holds, plays, and
// says that nothing is kept.
TEST(StoreProblemsTest, ADatabaseLockedByAnotherProgramIsShownAndNotWritten) {
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  const Json saved = LeaveAGame(data);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    GamePlayer player(data);
    player.Do("frames 5");
    Json shown = player.Dump();
    EXPECT_EQ(Notice(shown), "存档被其他程序占用，进度不会保存");
    EXPECT_TRUE(HasText(ContinueAndPlay(player, saved), "存档失败"));
    EXPECT_EQ(player.Quit(), 0);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  GamePlayer next(data);
  Continue(next);
  EXPECT_EQ(next.WaitFor(Playing, "the saved game")["cells"], saved["cells"]);
}

// A data folder the player may read but not write (root writes anywhere, so the game runs as
// nobody then): the saved game and the records are shown, play goes on, nothing is written.
TEST(StoreProblemsTest, AReadOnlyFolderShowsTheSavedGameAndRecordsAndWritesNothing) {
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  LeaveAGame(data);
  const Json saved = LeaveAGame(data);  // the game it replaced is counted: a record to show
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions(folder.Path(), fs::perms::owner_all | readable | enterable);
  fs::permissions(data, readable | enterable);
  for (const auto& entry : fs::directory_iterator(data)) fs::permissions(entry.path(), readable);
  std::map<fs::path, fs::file_time_type> before;
  for (const auto& entry : fs::directory_iterator(data))
    before[entry.path()] = fs::last_write_time(entry.path());

  GameStart start;
  if (geteuid() == 0)
    start.launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  {
    GamePlayer player(data, start);
    player.Do("frames 5");
    Json shown = player.Dump();
    EXPECT_EQ(Notice(shown), "存档文件夹只读，进度不会保存") << player.Game().Errors();
    EXPECT_TRUE(HasText(shown, "继续游戏"));
    Json records = player.OpenRecords(1);
    EXPECT_EQ(RecordValue(records, "游戏局数"), "1");
    player.Do("tap HomeToggle\nframes 10");
    EXPECT_TRUE(HasText(ContinueAndPlay(player, saved), "存档失败"));
    EXPECT_EQ(player.Quit(), 0);
  }
  std::map<fs::path, fs::file_time_type> after;
  for (const auto& entry : fs::directory_iterator(data))
    after[entry.path()] = fs::last_write_time(entry.path());
  EXPECT_EQ(after, before);
  fs::permissions(data, fs::perms::owner_all);
}

}  // namespace
}  // namespace test
