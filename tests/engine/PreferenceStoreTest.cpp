#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "tests/support/FullDisk.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Finds the copies of damaged databases by their name prefix. Directory iteration has no fixed
// order, so callers count the results or compare them as a set.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.db.damaged-"))
      found.push_back(entry.path());
  return found;
}

// Rows as another program (the sqlite3 tool) sees them.
std::vector<std::pair<std::string, std::string>> RowsOnDisk(const fs::path& file) {
  // A separate read-only connection bypasses the store, so the result doesn't depend on the
  // store's own reading code. It also sees commits that are still in the log. The statement has to
  // be finalized before the close, or SQLite refuses to close the connection.
  sqlite3* db = nullptr;
  std::vector<std::pair<std::string, std::string>> rows;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT name, value FROM prefs ORDER BY name", -1, &statement,
                               nullptr),
            SQLITE_OK);
  while (sqlite3_step(statement) == SQLITE_ROW)
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                      reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  fs::path File() const { return folder.Path() / "prefs.db"; }
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningAndReplaceEarlierOnes) {
  {
    // The inner scope destroys this store before the next one opens, so the values below come from
    // disk and not from memory.
    auto store = engine::PreferenceStore::Open(folder.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
    EXPECT_TRUE(store->SetString("a", "first"));
    EXPECT_TRUE(store->SetString("a", "second"));
    EXPECT_TRUE(store->SetString("empty", ""));
    // The quotes, the newline and the SQL text must come back unchanged, which holds only if the
    // value is never read as part of a statement.
    EXPECT_TRUE(store->SetString("中文", "数独\n'quoted'; DROP TABLE prefs;--"));
  }
  auto store = engine::PreferenceStore::Open(folder.Path());
  EXPECT_EQ(store->GetString("a"), "second");
  EXPECT_EQ(store->GetString("empty", "fallback"), "") << "an empty value is a value";
  EXPECT_EQ(store->GetString("中文"), "数独\n'quoted'; DROP TABLE prefs;--");
  // Four writes leave three rows, because the second write to "a" replaced the first.
  EXPECT_EQ(RowsOnDisk(File()).size(), 3u);
}

TEST_F(PreferenceStoreTest, UsesWriteAheadLogging) {
  auto store = engine::PreferenceStore::Open(folder.Path());
  store->SetString("k", "v");
  // The log file exists while the connection is open; the main file's header says WAL.
  EXPECT_TRUE(fs::exists(folder.Path() / "prefs.db-wal"));
  // Bytes 18 and 19 of a SQLite file hold its write and read format versions, and 2 in both stands
  // for write-ahead logging.
  std::string header = ReadFile(File()).substr(18, 2);
  EXPECT_EQ(header, std::string("\x02\x02", 2));
}

// Closing waits for no checkpoint: the commits stay in the log, and the next open reads them.
TEST_F(PreferenceStoreTest, AClosedStoreKeepsItsLogAndTheNextOpenReadsIt) {
  auto store = engine::PreferenceStore::Open(folder.Path());
  ASSERT_TRUE(store->SetString("k", "v1"));
  // This puts v1 in the main file and leaves v2 and "other" to the log alone. A reopening that
  // ignored the log would therefore return v1 instead of v2.
  ASSERT_TRUE(store->Checkpoint());
  ASSERT_TRUE(store->SetString("k", "v2"));
  ASSERT_TRUE(store->SetString("other", "o"));
  store.reset();
  const fs::path log = folder.Path() / "prefs.db-wal";
  ASSERT_TRUE(fs::exists(log));
  EXPECT_GT(fs::file_size(log), 0u) << "the close checkpointed";
  store = engine::PreferenceStore::Open(folder.Path());
  EXPECT_EQ(store->GetString("k"), "v2");
  EXPECT_EQ(store->GetString("other"), "o");
}

// What lies where prefs.db should be; each is moved aside byte for byte.
struct Damage {
  const char* name;
  std::string (*make)(const fs::path& file);
  friend std::ostream& operator<<(std::ostream& out, const Damage& d) { return out << d.name; }
};

std::string GarbageBytes(const fs::path&) {
  return std::string(5000, '\x5a');
}

// Fills a store with 400 values of 200 characters and then spoils a copy of the main file's bytes.
std::string CorruptPages(const fs::path& file) {
  {
    auto store = engine::PreferenceStore::Open(file.parent_path());
    for (int i = 0; i < 400; ++i)
      store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = ReadFile(file);
  // Starts past the first 4096-byte page, so the file header stays intact and the file still looks
  // like a database. Every seventh byte is overwritten with a value taken from its offset: at
  // 4196, 4196 * 31 = 130076, whose low byte is 28.
  for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
  return bytes;
}

std::string Truncated(const fs::path& file) {
  // Keeps at most 12388 bytes, which is three pages and 100 bytes of a fourth, so the cut falls
  // inside a page. The bytes carry the overwriting from CorruptPages too.
  return CorruptPages(file).substr(0, 4096 * 3 + 100);
}

// Builds a sound SQLite file whose prefs table lacks the name and value columns. Nothing is
// corrupt here, so the store has to notice the wrong layout itself.
std::string WrongTable(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, blob BLOB)", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  return ReadFile(file);
}

class DamagedDatabase : public PreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabase, IsMovedAsideAndTheStoreStartsEmpty) {
  std::string bytes = GetParam().make(File());
  // Some makers leave a log behind. If it stayed, SQLite could replay it over the planted bytes
  // and the damage would not be what the test meant. Removing a file that doesn't exist is no
  // error.
  fs::remove(File().string() + "-wal");
  fs::remove(File().string() + "-shm");
  WriteFile(File(), bytes);

  test::LogCapture log;
  auto store = engine::PreferenceStore::Open(folder.Path());
  ASSERT_TRUE(store->IsPersistent());
  // CorruptPages wrote key1, so a value here would mean that the store still reads the damaged
  // table.
  EXPECT_EQ(store->GetString("key1", "unset"), "unset");
  EXPECT_TRUE(store->SetString("fresh", "start"));

  std::vector<fs::path> aside = AsideFiles(folder.Path());
  ASSERT_EQ(aside.size(), 1u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
  EXPECT_TRUE(ReadFile(aside[0]) == bytes) << "nothing of the damaged file may be lost";
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("moved aside"), std::string::npos) << log.Errors()[0];

  // The replacement database must be a lasting one, so the value written after the rescue is read
  // back through another open.
  store.reset();
  EXPECT_EQ(engine::PreferenceStore::Open(folder.Path())->GetString("fresh"), "start");
}

// The last argument names each case after its damage, which gives test names ending in /Garbage or
// /Truncated instead of a number.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedDatabase,
                         ::testing::Values(Damage{"Garbage", GarbageBytes},
                                           Damage{"CorruptPages", CorruptPages},
                                           Damage{"Truncated", Truncated},
                                           Damage{"WrongTable", WrongTable}),
                         [](const auto& info) { return std::string(info.param.name); });

// A log left by a killed process that is itself garbage: the main file still counts.
TEST_F(PreferenceStoreTest, AGarbageWriteAheadLogIsIgnored) {
  {
    auto first = engine::PreferenceStore::Open(folder.Path());
    first->SetString("kept", "yes");
    first->Checkpoint();  // in the main file
  }
  // Replaces the real log. The value survives only because the checkpoint had already copied it to
  // the main file.
  WriteFile(File().string() + "-wal", std::string(10000, '\x33'));
  auto store = engine::PreferenceStore::Open(folder.Path());
  EXPECT_EQ(store->GetString("kept"), "yes");
  EXPECT_TRUE(store->SetString("more", "too"));
  EXPECT_TRUE(AsideFiles(folder.Path()).empty());
}

TEST_F(PreferenceStoreTest, TwoDamagedStartsKeepBothCopies) {
  WriteFile(File(), "first damage, first damage, first damage, first damage");
  engine::PreferenceStore::Open(folder.Path()).reset();
  // The first open made a new database, possibly with a log. That log must not be applied to the
  // second damaged file.
  fs::remove(File().string() + "-wal");
  fs::remove(File().string() + "-shm");
  WriteFile(File(), "second damage, second damage, second damage, second one");
  test::LogCapture log;
  engine::PreferenceStore::Open(folder.Path()).reset();
  // A set merges equal contents, so a size of 2 proves that the second copy neither overwrote the
  // first nor duplicated it.
  std::set<std::string> contents;
  for (const auto& path : AsideFiles(folder.Path())) contents.insert(ReadFile(path));
  EXPECT_EQ(contents.size(), 2u);
}

// A file another process holds locked is healthy: it must stay where it is.
TEST_F(PreferenceStoreTest, ABusyDatabaseIsLeftInPlace) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  sqlite3_exec(other,
               "CREATE TABLE prefs(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
               "INSERT INTO prefs VALUES('kept', 'yes');",
               nullptr, nullptr, nullptr);
  // The database is in SQLite's default rollback journal mode, where an exclusive transaction
  // shuts out readers as well as writers. The store therefore can't even look at the table until
  // the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    test::LogCapture log;
    auto store = engine::PreferenceStore::Open(folder.Path());
    // The store falls back to memory instead of treating the lock as damage. It is gone before the
    // lock is released, so the last open starts afresh.
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(AsideFiles(folder.Path()).empty());
  EXPECT_EQ(engine::PreferenceStore::Open(folder.Path())->GetString("kept"), "yes");
}

// Nothing is pretended saved: the store refuses writes, so the game can say so.
TEST_F(PreferenceStoreTest, AnUnusableDataFolderRefusesWrites) {
  WriteFile(folder.Path() / "not-a-folder", "x");
  test::LogCapture log;
  auto store = engine::PreferenceStore::Open(folder.Path() / "not-a-folder" / "data");
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetProblem(), engine::PreferenceStore::Problem::NotAFolder);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_FALSE(store->SetString("k", "v"));
  EXPECT_EQ(store->GetString("k", "none"), "none");
}

// A child saves in a loop and acknowledges each returned SetString through a pipe;
// it is killed with SIGKILL mid-loop. Every acknowledged write must be there.
TEST_F(PreferenceStoreTest, AKilledProcessLosesNoAcknowledgedWrite) {
  int next = 0;
  for (int round = 0; round < 3; ++round) {
    // Declared inside the loop so that the parent's store is closed before the next round's child
    // starts writing.
    std::unique_ptr<engine::PreferenceStore> store;
    test::KilledWriterResult run = test::RunKilledWriter(
        next, 300, [&] { store = engine::PreferenceStore::Open(folder.Path()); },
        [&](int i) {
          return store->SetString("n" + std::to_string(i), "value " + std::to_string(i));
        });
    ASSERT_TRUE(run.killed) << "the child stopped on its own";
    int acknowledged = run.acknowledged;
    // This is the index of the last acknowledged write, not a count: 300 acknowledgements starting
    // at 0 end at 299.
    ASSERT_GE(acknowledged, next + 299);

    store = engine::PreferenceStore::Open(folder.Path());
    // Starts at 0 in each round, so writes from earlier rounds must also survive the later kills.
    // A write beyond the last acknowledged one may or may not be there and is not checked.
    for (int i = 0; i <= acknowledged; ++i)
      ASSERT_EQ(store->GetString("n" + std::to_string(i)), "value " + std::to_string(i))
          << "round " << round << ", write " << i << " of " << acknowledged;
    // If round 0 ends at index 299, round 1 begins at 300 and must reach at least 599.
    next = acknowledged + 1;
  }
}

// Saves that never stop (a long game, months of play) keep the log near its mark, and a
// checkpoint empties it.
TEST_F(PreferenceStoreTest, TheLogStaysWithinItsBoundAndACheckpointEmptiesIt) {
  auto store = engine::PreferenceStore::Open(folder.Path());
  const fs::path log = folder.Path() / "prefs.db-wal";
  // 32 bytes of header, then frames of a 4096-byte page and 24 bytes; a commit may finish a
  // few pages past the mark before the checkpoint that follows it.
  const std::uintmax_t bound = 32 + (engine::PreferenceStore::MaxLogPages + 8) * (4096 + 24);
  std::uintmax_t largest = 0;
  for (int i = 0; i < 1500; ++i) {
    // Seven keys are overwritten in turn, so the table stays small while each commit still adds to
    // the log. The letter differs from the one the key held before, so each save is a real change.
    ASSERT_TRUE(store->SetString("game" + std::to_string(i % 7), std::string(1500, 'a' + i % 26)));
    largest = std::max(largest, fs::file_size(log));
  }
  EXPECT_LE(largest, bound);
  EXPECT_TRUE(store->Checkpoint());
  EXPECT_EQ(fs::file_size(log), 0u);
  store = engine::PreferenceStore::Open(folder.Path());
  // The last index divisible by 7 below 1500 is 1498, and 1498 % 26 is 16, so the surviving value
  // consists of the letter q.
  EXPECT_EQ(store->GetString("game0"), std::string(1500, 'a' + 1498 % 26));
}

// A disk with no room left refuses the log its shared memory. That is no damage: a store with
// values is read as it is and takes writes again once there is room; a first start leaves
// nothing aside either.
TEST_F(PreferenceStoreTest, AStoreOpenedOnAFullDiskStaysWhereItIs) {
  for (bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "a store with values" : "a first start");
    test::TempFolder data;
    // The temporary store closes at the end of the statement and leaves the value in the log,
    // which the open on a full disk then has to read.
    if (existing) engine::PreferenceStore::Open(data.Path())->SetString("kept", "yes");
    std::unique_ptr<engine::PreferenceStore> store;
    {
      test::LogCapture log;
      test::FullDisk full;
      store = engine::PreferenceStore::Open(data.Path());
      EXPECT_EQ(store->GetString("kept", "none"), existing ? "yes" : "none");
      // The && skips the write for a store held in memory, where it would succeed. A first start
      // thus logs only its failed opening, while an existing store logs the refused write as well.
      EXPECT_FALSE(store->IsPersistent() && store->SetString("later", "1"));
      EXPECT_EQ(log.Errors().size(), existing ? 2u : 1u);  // the opening, then the write
    }
    EXPECT_TRUE(AsideFiles(data.Path()).empty());
    if (store->IsPersistent()) {
      EXPECT_TRUE(store->SetString("later", "1"));
    }
    // Room on the disk doesn't turn a memory store into a persistent one. After a failed first
    // start, only the new open below gets a file.
    EXPECT_EQ(store->IsPersistent(), existing);
    store.reset();  // it keeps the file locked
    store = engine::PreferenceStore::Open(data.Path());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetString("kept", "none"), existing ? "yes" : "none");
    EXPECT_EQ(store->GetString("later", "none"), existing ? "1" : "none");
  }
}

// A full disk refuses a write of several pairs as a whole, and the store works again once
// there is room.
TEST_F(PreferenceStoreTest, OnAFullDiskSeveralPairsAreWrittenAllOrNone) {
  auto store = engine::PreferenceStore::Open(folder.Path());
  ASSERT_TRUE(store->SetString("kept", "1"));
  // Moves the old value into the main file before the disk fills up.
  ASSERT_TRUE(store->Checkpoint());
  // The large value needs several pages and stands between two small ones, so a partial write
  // would show up as a changed "kept".
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"kept", "2"}, {"big", std::string(20000, 'b')}, {"small", "s"}};
  {
    test::LogCapture log;
    test::FullDisk full;
    EXPECT_FALSE(store->SetStrings(pairs));
    EXPECT_FALSE(store->SetString("small", "s"));
    EXPECT_EQ(store->GetString("kept"), "1");
    EXPECT_EQ(store->GetString("big", "none"), "none");
    EXPECT_EQ(store->GetString("small", "none"), "none");
    EXPECT_EQ(log.Errors().size(), 1u);  // one line for the run of failures
  }
  // The same store object has to recover here without being reopened.
  EXPECT_TRUE(store->SetStrings(pairs));
  store = engine::PreferenceStore::Open(folder.Path());
  EXPECT_EQ(store->GetString("kept"), "2");
  EXPECT_EQ(store->GetString("big").size(), 20000u);
  EXPECT_EQ(store->GetString("small"), "s");
}

using Problem = engine::PreferenceStore::Problem;

// A store with `kept` = "yes" in its file (checkpointed: nothing of it only in the log).
void KeepOneValue(const fs::path& dataDir) {
  auto store = engine::PreferenceStore::Open(dataDir);
  ASSERT_TRUE(store->SetString("kept", "yes"));
  ASSERT_TRUE(store->Checkpoint());
}

// Every way a store cannot be the folder's writer: it says which, shows what it can read of
// the folder, refuses every write (so nothing is taken for saved) and leaves the files alone.
struct Unopenable {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;  // returns the data folder to open
  Problem problem;
  bool readable;  // what the folder held is still shown
};

const Unopenable kUnopenable[] = {
    {"prefs.db a folder",
     [](const fs::path& f) {
       fs::create_directories(f / "data" / "prefs.db");
       return f / "data";
     },
     Problem::Unopenable, false},
    {"its log a folder",
     [](const fs::path& f) {
       KeepOneValue(f / "data");
       fs::remove(f / "data" / "prefs.db-wal");
       fs::create_directory(f / "data" / "prefs.db-wal");
       return f / "data";
     },
     Problem::Unopenable, true},
    {"prefs.db a dangling link",
     [](const fs::path& f) {
       fs::create_directory(f / "data");
       fs::create_symlink(f / "gone" / "prefs.db", f / "data" / "prefs.db");
       return f / "data";
     },
     Problem::Unopenable, false},
    {"its log a dangling link",
     [](const fs::path& f) {
       KeepOneValue(f / "data");
       fs::remove(f / "data" / "prefs.db-wal");
       fs::create_symlink(f / "gone" / "log", f / "data" / "prefs.db-wal");
       return f / "data";
     },
     Problem::Unopenable, true},
    {"a path of 500 bytes",
     [](const fs::path& f) {
       fs::path deep = f;
       while (deep.string().size() < 500) deep /= std::string(60, 'd');
       return deep;
     },
     Problem::PathTooLong, false},
    {"the data path a file",
     [](const fs::path& f) {
       WriteFile(f / "file", "x");
       return f / "file";
     },
     Problem::NotAFolder, false},
};

void PrintTo(const Unopenable& store, std::ostream* out) {
  *out << store.name;
}

class UnopenableStore : public ::testing::TestWithParam<Unopenable> {};

TEST_P(UnopenableStore, SaysWhyShowsWhatItCanAndRefusesEveryWrite) {
  test::TempFolder folder;
  const fs::path data = GetParam().make(folder.Path());
  test::LogCapture log;
  auto store = engine::PreferenceStore::Open(data);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetProblem(), GetParam().problem);
  EXPECT_EQ(store->HasSnapshot(), GetParam().readable);
  EXPECT_EQ(store->GetString("kept", "none"), GetParam().readable ? "yes" : "none");
  EXPECT_FALSE(store->SetString("later", "1"));
  EXPECT_FALSE(
      store->SetStrings(std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(store->GetString("later", "none"), "none");
  EXPECT_EQ(log.Errors().size(), 2u);  // why it cannot open, and the first refused write
  std::error_code ec;
  if (fs::is_directory(data, ec)) {
    EXPECT_TRUE(AsideFiles(data).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnopenableStore, ::testing::ValuesIn(kUnopenable),
                         [](const ::testing::TestParamInfo<Unopenable>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(PreferenceStoreTest, ADatabaseLockedByAnotherProgramIsReportedAsSuch) {
  KeepOneValue(folder.Path());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    test::LogCapture log;
    auto store = engine::PreferenceStore::Open(folder.Path());
    EXPECT_EQ(store->GetProblem(), Problem::Locked);
    EXPECT_FALSE(store->SetString("later", "1"));
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  auto store = engine::PreferenceStore::Open(folder.Path());
  EXPECT_EQ(store->GetProblem(), Problem::None);
  EXPECT_EQ(store->GetString("later", "none"), "none");
}

// One writer a folder: a second store on it, while the first lives, shows what the first has
// committed and writes nothing; once the first is gone the folder takes a writer again, even
// after a writer that was killed.
TEST_F(PreferenceStoreTest, ASecondStoreOnAFolderInUseOnlyReadsIt) {
  auto first = engine::PreferenceStore::Open(folder.Path());
  ASSERT_TRUE(first->SetString("game", "A's"));
  {
    test::LogCapture log;
    auto second = engine::PreferenceStore::Open(folder.Path());
    EXPECT_EQ(second->GetProblem(), Problem::InUse);
    EXPECT_TRUE(second->HasSnapshot());
    EXPECT_EQ(second->GetString("game"), "A's");
    EXPECT_FALSE(second->SetString("game", "B's"));
    EXPECT_TRUE(first->SetString("game", "A's again"));
  }
  first.reset();
  auto next = engine::PreferenceStore::Open(folder.Path());
  EXPECT_EQ(next->GetProblem(), Problem::None);
  EXPECT_EQ(next->GetString("game"), "A's again");
  next.reset();

  test::KilledWriterResult run = test::RunKilledWriter(
      0, 50, [&] { next = engine::PreferenceStore::Open(folder.Path()); },
      [&](int i) { return next->SetString("n", std::to_string(i)); });
  ASSERT_TRUE(run.killed);
  EXPECT_EQ(engine::PreferenceStore::Open(folder.Path())->GetProblem(), Problem::None);
}

// A folder the player may read but not write (root may write anywhere: the check runs as
// nobody then): the store shows what the folder holds and refuses every write.
TEST_F(PreferenceStoreTest, AReadOnlyFolderIsShownAndNotWritten) {
  const fs::path data = folder.Path() / "data";
  KeepOneValue(data);
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
    std::error_code ec;
    fs::permissions(data / file,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, ec);
  }
  const auto before = fs::last_write_time(data / "prefs.db");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    auto store = engine::PreferenceStore::Open(data);
    int code = store->GetProblem() != Problem::ReadOnly ? 11
               : store->GetString("kept") != "yes"      ? 12
               : store->SetString("later", "1")         ? 13
                                                        : 0;
    store.reset();
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(data, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: cannot become nobody, 11: not read-only, "
                                       "12: the value is not shown, 13: a write was taken";
  EXPECT_EQ(fs::last_write_time(data / "prefs.db"), before);
}

// The browser's other tab took the data over: the store writes nothing more from then on.
TEST_F(PreferenceStoreTest, AStoreWhoseDataAnotherTabTookWritesNoMore) {
  auto store = engine::PreferenceStore::Open(folder.Path());
  ASSERT_TRUE(store->SetString("game", "before"));
  engine::SetHostStoreTaken(true);
  const Problem problem = store->GetProblem();
  const bool written = store->SetString("game", "after");
  engine::SetHostStoreTaken(false);
  EXPECT_EQ(problem, Problem::MovedAway);
  EXPECT_FALSE(written);
  EXPECT_EQ(store->GetString("game"), "before");
}

}  // namespace
