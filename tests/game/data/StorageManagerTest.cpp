/*
 * Checks a store of encrypted name and value pairs from two sides: through the shared
 * StorageManager instance, as the game uses it, and through a separate SQLite connection, a dump
 * or the raw file bytes, as an outsider sees it. The tests work on the fixture's data folder, and
 * those that need another starting state drop the instance and open a new store there. Where a
 * test is about what lasts, Restart() stands between the save and the read, so that memory alone
 * cannot satisfy it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "game/data/EncryptionHelper.h"
#include "game/data/StorageManager.h"
#include "tests/support/FullDisk.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"

namespace {

using sudoku::StorageManager;

class StorageManagerTest : public test::PlayerDataFixture {
 protected:
  // Fetches the instance anew at each call, so a test that resets it midway still reaches the
  // current one.
  StorageManager& Storage() { return *StorageManager::GetInstance(); }
  std::filesystem::path Database() const { return dataFolder.Path() / "prefs.db"; }

  // Every stored pair, read by another connection as any program would see it.
  std::map<std::string, std::string> StoredPairs() const {
    std::map<std::string, std::string> pairs;
    sqlite3* db = nullptr;
    sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, value FROM prefs", -1, &statement, nullptr);
    // Without a file or a prefs table the prepare leaves the statement null; stepping that gives
    // an error code and no row, so the map comes back empty.
    while (sqlite3_step(statement) == SQLITE_ROW)
      pairs[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return pairs;
  }
};

TEST_F(StorageManagerTest, AKeyNeverSavedReadsEmpty) {
  EXPECT_EQ(Storage().Get("TipCount"), "");
}

TEST_F(StorageManagerTest, TheEmptyTextIsStoredAsOnePaddingBlock) {
  ASSERT_TRUE(Storage().Save("sounds", ""));
  EXPECT_EQ(Storage().Get("sounds"), "");
  std::map<std::string, std::string> pairs = StoredPairs();
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs.begin()->first, Storage().Encode("sounds"));
  // Padding fills an empty text up to one block of 16 bytes, and Base64 writes 16 bytes as 6
  // groups of 4, which makes 24 characters. A size of 0 would mean that the text was stored
  // unencrypted.
  EXPECT_EQ(pairs.begin()->second.size(), 24u);
}

TEST_F(StorageManagerTest, ChineseKeysAndValuesSurviveARestart) {
  // The texts mix multi-byte characters with %, | and #, so a length counted in characters or a
  // separator taken as syntax would show up after the restart.
  Storage().Save("中级记录", "胜率 33.33%");
  Storage().Save("MainSudoku", "0|1|2#数独");
  Restart();
  EXPECT_EQ(Storage().Get("中级记录"), "胜率 33.33%");
  EXPECT_EQ(Storage().Get("MainSudoku"), "0|1|2#数独");
}

TEST_F(StorageManagerTest, SavingAKeyAgainReplacesItsOneEntry) {
  Storage().Save("TipCount", "4");
  Storage().Save("TipCount", "3");
  EXPECT_EQ(Storage().Get("TipCount"), "3");
  // One row is possible only if the stored name depends on the key alone; a name that varied from
  // call to call would leave the 4 beside the 3.
  EXPECT_EQ(StoredPairs().size(), 1u);
}

// The expected name is a fixed text and not a call to Encode, which would agree with itself even
// after a change of key or encoding. Such a change would leave the entries of existing players
// unfindable.
TEST_F(StorageManagerTest, TheSameKeyAlwaysMapsToTheSameStoredName) {
  Storage().Save("TipCount", "4");
  Restart();
  Storage().Save("TipCount", "5");
  std::map<std::string, std::string> pairs = StoredPairs();
  ASSERT_EQ(pairs.size(), 1u);
  // The name a fresh install of any version gives this key with the shipped settings.
  EXPECT_EQ(pairs.begin()->first, "cL4p4R4/h8LmeJuI0nwZJA==");
}

TEST_F(StorageManagerTest, TheDatabaseShowsNoReadableKeyOrValue) {
  const std::pair<std::string, std::string> saved[] = {
      {"TipCount", "4"},
      {"GamePlayWinRate3", "33.33%"},
      {"sounds", "true"},
      {"PlayerName", "2026-12-23 04:18:34"},
      {"DailyRecord20240115", "true"},
      {"MainSudoku", "PLAINSAVEDGAMEMARKER"},
  };
  for (const auto& [key, value] : saved) Storage().Save(key, value);

  for (const auto& [name, value] : StoredPairs()) {
    for (const auto& [key, plain] : saved) {
      EXPECT_EQ(name.find(key), std::string::npos);
      EXPECT_NE(value, plain);
    }
  }
  // The raw files, main database and write-ahead log alike, hold no plain text either.
  for (const char* file : {"prefs.db", "prefs.db-wal"}) {
    std::ifstream in(dataFolder.Path() / file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A value as short as "4" is no use here, since it can turn up by chance in encoded text.
    for (const char* plain : {"TipCount", "PLAINSAVEDGAMEMARKER", "GamePlayWinRate", "33.33%"})
      EXPECT_EQ(bytes.find(plain), std::string::npos) << file << " holds " << plain;
  }
}

// The sqlite3 tool is what a curious player would use.
TEST_F(StorageManagerTest, TheSqliteToolShowsOnlyCipherText) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 tool";
  Storage().Save("TipCount", "SECRETVALUE4");
  std::string command = "sqlite3 '" + Database().string() + "' .dump";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string dump;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) dump.append(buffer, n);
  pclose(pipe);
  // The known stored name has to be present, or an empty dump from a failed command would pass the
  // two checks for absence below.
  EXPECT_NE(dump.find("cL4p4R4/h8LmeJuI0nwZJA=="), std::string::npos) << dump;
  EXPECT_EQ(dump.find("TipCount"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("SECRETVALUE4"), std::string::npos) << dump;
}

TEST_F(StorageManagerTest, AnUndecryptableValueReadsAsUnsetAndIsLoggedOnce) {
  const std::string name = Storage().Encode("TipCount");
  // Three kinds of damage: text with spaces that is no Base64, 22 characters that lack their
  // padding to 24, and well-formed Base64 whose content is expected to fail in decryption.
  const std::string damaged[] = {"not base64 at all", "cIK6U+cLjAgmNVfQxOH1Xw",
                                 "X7rrGRYnbCEbHvpOFsYCLw=="};
  for (const std::string& value : damaged) {
    // Each value gets a new instance, so nothing remembered from the one before, be it a cached
    // value or an error already logged, can affect the count of one.
    StorageManager::ResetInstance();
    StorageManager::UseStore(engine::PreferenceStore::Open(dataFolder.Path()));
    // Goes to the store beneath the encryption, under the encoded name, so that Get meets the
    // damaged text itself.
    ASSERT_TRUE(Storage().Store().SetString(name, value));
    test::LogCapture log;
    EXPECT_EQ(Storage().Get("TipCount"), "") << value;
    EXPECT_EQ(Storage().Get("TipCount"), "") << value;
    ASSERT_EQ(log.Errors().size(), 1u) << value;
    EXPECT_EQ(log.Errors()[0].find("TipCount"), std::string::npos) << "keys stay unreadable";
  }
  // The next save repairs the entry.
  Storage().Save("TipCount", "2");
  EXPECT_EQ(Storage().Get("TipCount"), "2");
}

TEST_F(StorageManagerTest, WithoutAStoreTheDataLivesInMemoryAndTheLogSaysSo) {
  StorageManager::ResetInstance();
  test::LogCapture log;
  Storage().Save("TipCount", "4");
  EXPECT_EQ(Storage().Get("TipCount"), "4");
  EXPECT_EQ(log.Errors().size(), 1u);
  // Passes when there is no database file, and also when there is one without entries.
  EXPECT_FALSE(std::filesystem::exists(Database()) && !StoredPairs().empty());
}

TEST_F(StorageManagerTest, WithoutAKeyNothingIsWrittenInTheClear) {
  sudoku::EncryptionHelper::Reset();
  test::LogCapture log;
  // With the helper reset, Save has to refuse instead of falling back to plain text. The single
  // error expected below covers this save and the read after it.
  EXPECT_FALSE(Storage().Save("TipCount", "4"));
  EXPECT_EQ(Storage().Get("TipCount"), "");
  EXPECT_TRUE(StoredPairs().empty());
  EXPECT_EQ(log.Errors().size(), 1u);
}

// The game saving in a loop is killed outright; every save it had finished survives.
TEST_F(StorageManagerTest, AKilledGameLosesNoFinishedSave) {
  StorageManager::ResetInstance();  // no connection may cross the fork
  test::KilledWriterResult run = test::RunKilledWriter(
      0, 200, [&] { StorageManager::UseStore(engine::PreferenceStore::Open(dataFolder.Path())); },
      [](int i) {
        // Both a fresh key and a rewrite of one key, as statistics updates do.
        return StorageManager::GetInstance()->Save("GamePlayTimes" + std::to_string(i % 6),
                                                   std::to_string(i)) &&
               StorageManager::GetInstance()->Save("MainSudoku" + std::to_string(i),
                                                   "game " + std::to_string(i));
      });
  ASSERT_TRUE(run.killed) << "the child stopped on its own";
  int acknowledged = run.acknowledged;
  ASSERT_GE(acknowledged, 199);

  Restart();
  // The numbers start at 0 and include the last acknowledged one, so 199 means 200 games to find.
  for (int i = 0; i <= acknowledged; ++i)
    ASSERT_EQ(Storage().Get("MainSudoku" + std::to_string(i)), "game " + std::to_string(i)) << i;
  // The latest acknowledged value of each rewritten key, or the one in flight after it.
  for (int slot = 0; slot < 6; ++slot) {
    // The largest number up to acknowledged that belongs to this slot: for 200 and slot 5, (200 -
    // 5) % 6 is 3, which gives 197. Adding 6 keeps the remainder from going negative: for 2 and
    // slot 5 it becomes 3, and last is -1, a slot not yet acknowledged.
    int last = acknowledged - ((acknowledged - slot) % 6 + 6) % 6;
    if (last < 0) continue;
    std::string stored = Storage().Get("GamePlayTimes" + std::to_string(slot));
    // The kill can fall between a save and its acknowledgement. After 200 the write in flight is
    // 201, so slot 3 may hold 201 instead of 195.
    EXPECT_TRUE(stored == std::to_string(last) || stored == std::to_string(last + 6)) << stored;
  }
}

// On a full disk a save fails, the player is to be told (the count), the game reads what it
// saved, and the write goes to disk with the next save or the flush at exit.
TEST_F(StorageManagerTest, ASaveRefusedByAFullDiskIsReadBackCountedAndWrittenLater) {
  // The first case saves a different key, which shows that one successful save also takes the
  // earlier refused writes to disk.
  const std::vector<std::pair<std::string, std::function<bool()>>> retries = {
      {"the next save", [&] { return Storage().Save("sounds", "True"); }},
      {"the flush at exit", [&] { return Storage().Flush(); }},
  };
  for (const auto& [name, retry] : retries) {
    // The instance goes before its folder does, so that no connection stays open on deleted files.
    StorageManager::ResetInstance();
    std::filesystem::remove_all(dataFolder.Path());
    Restart();
    // This value is on disk before space runs out, so the refused saves cover both a new entry and
    // a rewrite. A 4 read at the end would mean that the rewrite was lost.
    ASSERT_TRUE(Storage().Save("TipCount", "4"));
    ASSERT_TRUE(Storage().Flush());
    {
      test::FullDisk full;
      test::LogCapture log;
      EXPECT_FALSE(Storage().Save("MainSudoku", "game 1")) << name;
      EXPECT_FALSE(Storage().Save("TipCount", "3")) << name;
      EXPECT_EQ(Storage().FailedSaves(), 2) << name;
      EXPECT_TRUE(Storage().HasUnsavedWrites()) << name;
      EXPECT_EQ(Storage().Get("MainSudoku"), "game 1") << name;
      EXPECT_EQ(Storage().Get("TipCount"), "3") << name;
      EXPECT_FALSE(log.Errors().empty()) << name;
    }
    EXPECT_TRUE(retry()) << name;
    EXPECT_FALSE(Storage().HasUnsavedWrites()) << name;
    // Up to here Get may answer from memory; after the restart the values have to come from disk.
    Restart();
    EXPECT_EQ(Storage().Get("MainSudoku"), "game 1") << name;
    EXPECT_EQ(Storage().Get("TipCount"), "3") << name;
  }
}

}  // namespace
