/*
 * Plays made-up games through PlayerManager and compares the results with the exact text kept in
 * the store, so both the arithmetic and the stored format are fixed here. A test builds a board
 * with MakeBoard, hands it to SaveSudokuRecord, and reads the outcome back through the getters,
 * StorageManager or the fixture's map of one statistics slot. Slots 0 to 4 follow the game level
 * from Newbee to Master, slot 5 takes daily games, and own puzzles have a slot of their own. The
 * managers are shared instances and the clock is a global provider, so the clock must be set
 * before the first Player() call, which writes the first-launch values.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/EncryptionHelper.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/DBManager.h"
#include "model/data/Constant.h"
#include "model/game/PuzzleData.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"

namespace {

using sudoku::Constant;
using sudoku::DateTime;
using sudoku::GameLevel;
using sudoku::GameType;
using sudoku::PlayerManager;
using sudoku::PuzzleData;

// The question and its solution, 81 digits each, joined by a comma; 0 marks an open cell. There
// are 30 given digits, which leaves 51 cells to fill.
const std::string Puzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079,"
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The defaults describe a perfect win of 100 seconds, so a test names just the fields it cares
// about. With won left true and errors at 0, a game raises the perfect count as well as the wins.
struct Game {
  GameLevel level = GameLevel::Easy;
  GameType type = GameType::Main;
  bool won = true;
  float seconds = 100.0f;
  int errors = 0;
};

// A board that is solved (every open cell holds its solution) or left half done.
PuzzleData MakeBoard(const Game& game) {
  PuzzleData board;
  // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns void.
  EXPECT_TRUE(board.InitPuzzle(Puzzle));
  int open = 0;
  for (int index = 0; index < 81; ++index) {
    sudoku::CellData* cell = board.GetCell(index);
    if (cell->question != 0) continue;
    // The counter moves only for a lost game, since a won one short-circuits. Of the 51 open cells
    // the 2nd, 4th and so on are filled, 25 in all, which leaves 26 empty. No field set below says
    // won or lost, so these empty cells are what makes the game a loss.
    if (game.won || ++open % 2 == 0) cell->SetPlayerAnswer(cell->answer);
  }
  board.gameLevel = game.level;
  board.gameType = game.type;
  board.costTime = game.seconds;
  board.errorNum = game.errors;
  // A daily board carries the day of its challenge. RecordOn replaces this tag when a test plays
  // another day.
  if (game.type == GameType::Daily) board.extraInfo = "20240115";
  return board;
}

class PlayerManagerTest : public test::PlayerDataFixture {
 protected:
  // A first launch stores the current time as the player's name, so the clock has to stand still
  // before a test first asks for Player().
  void SetUp() override {
    PlayerDataFixture::SetUp();
    DateTime::SetNowProvider([] { return DateTime(2024, 1, 15, 9, 30, 0); });
  }

  // Fetched anew at each use rather than kept in a field, so a test can reset the instances
  // halfway and go on calling this.
  PlayerManager& Player() { return *PlayerManager::GetInstance(); }
  sudoku::StorageManager& Storage() { return *sudoku::StorageManager::GetInstance(); }
  std::string Get(const std::string& key) { return Storage().Get(key); }
  void Record(const Game& game) { Player().SaveSudokuRecord(MakeBoard(game)); }

  // The expected content of a slot, in the shape Slot() returns, with keys that carry no slot
  // number. The parameters are all strings, so two swapped ones still compile: the order is plays,
  // wins, perfect games, rate, best streak, average, shortest time.
  static std::map<std::string, std::string> Stats(const std::string& plays, const std::string& wins,
                                                  const std::string& perfect,
                                                  const std::string& rate, const std::string& best,
                                                  const std::string& avg,
                                                  const std::string& least) {
    return {{"GamePlayTimes", plays},
            {"GamePlayWinTimes", wins},
            {"GamePlayPerfectTimes", perfect},
            {"GamePlayWinRate", rate},
            {"GamePlayContinuousWin", best},
            {"AvgCostTime", avg},
            {"LessCostTime", least}};
  }

  // Plain keys in the order they were first written (SQLite keeps insertion order in rowid).
  std::vector<std::string> KeysInWriteOrder() {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    // A second connection sees what has been committed to the file, not what the storage manager
    // may still hold in memory; the full-disk test depends on that. Opened read-only, it cannot
    // create a missing file either.
    sqlite3_open_v2((dataFolder.Path() / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM prefs ORDER BY rowid", -1, &statement, nullptr);
    // If the open or the prepare failed, the statement is null and the step returns an error
    // instead of a row, so the result is empty. Names are stored encrypted; one that cannot be
    // read stays in the list under a marker, so a comparison fails instead of passing over it.
    while (sqlite3_step(statement) == SQLITE_ROW)
      keys.push_back(sudoku::EncryptionHelper::Decrypt(
                         reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                         .value_or("<undecryptable>"));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return keys;
  }

  // A snapshot for comparing before and after: the keys come from the file, the values through the
  // storage manager. The map sorts by key, so a changed write order would not show here.
  std::map<std::string, std::string> AllPairs() {
    std::map<std::string, std::string> pairs;
    for (const std::string& key : KeysInWriteOrder()) pairs[key] = Get(key);
    return pairs;
  }
};

TEST_F(PlayerManagerTest, AFreshInstallationStartsWithTheFirstLaunchValues) {
  PlayerManager& player = Player();
  EXPECT_EQ(player.GetTipCount(), 4);
  EXPECT_TRUE(player.CanFreeMarkAll());
  EXPECT_TRUE(player.IsSettingOpen(Constant::Setting_Sounds));
  EXPECT_TRUE(player.IsSettingOpen(Constant::Setting_Vibrate));
  EXPECT_EQ(player.GetSudokuIndex(GameLevel::Hard), 0);
  EXPECT_EQ(player.GetSudokuIndex(GameLevel::Master), 0);
  // The name is the pinned clock's time in ISO form.
  EXPECT_EQ(Get("PlayerName"), "2024-01-15T09:30:00");
  EXPECT_EQ(Get("ContinuousWinTimes"), "0");
  EXPECT_EQ(Get("sounds"), "true");
  for (int slot = 0; slot <= 5; ++slot)
    EXPECT_EQ(Slot(slot), Stats("0", "0", "0", "0%", "0", "00:00:00", "00:00:00")) << slot;
}

TEST_F(PlayerManagerTest, FirstLaunchWritesEveryKeyInItsOrder) {
  Player();
  std::vector<std::string> expected = {"PlayerName",   "HardSudokuIndex",   "MasterSudokuIndex",
                                       "sounds",       "vibrate",           "TipCount",
                                       "MarkAllCount", "ContinuousWinTimes"};
  // The slot is the outer loop, so the seven keys of slot 0 come before the first key of slot 1.
  // Comparing whole lists also catches an extra or a missing key.
  for (int slot = 0; slot <= 5; ++slot)
    for (const char* key :
         {"GamePlayTimes", "GamePlayWinRate", "GamePlayWinTimes", "GamePlayPerfectTimes",
          "GamePlayContinuousWin", "AvgCostTime", "LessCostTime"})
      expected.push_back(key + std::to_string(slot));
  EXPECT_EQ(KeysInWriteOrder(), expected);
}

TEST_F(PlayerManagerTest, ALaterLaunchWritesNothing) {
  // Moves some values away from their first-launch state; otherwise a launch that wrote the
  // defaults again could go unnoticed.
  Player().CostTipCount();
  Record({.level = GameLevel::Hard, .won = true, .seconds = 300});
  std::map<std::string, std::string> before = AllPairs();
  Restart();
  // With another date on the clock, a name written a second time would differ from the snapshot.
  DateTime::SetNowProvider([] { return DateTime(2025, 6, 1); });
  Player();
  EXPECT_EQ(AllPairs(), before);
  EXPECT_EQ(Player().GetTipCount(), 3);
}

TEST_F(PlayerManagerTest, NothingIsKeptInMemory) {
  Player();
  // Saved behind PlayerManager's back, after it was created. A getter that answered from a copy
  // would still say 4.
  Storage().Save(Constant::Core_TipCount, "9");
  Storage().Save(Constant::Setting_Sounds, "False");
  EXPECT_EQ(Player().GetTipCount(), 9);
  EXPECT_FALSE(Player().IsSettingOpen(Constant::Setting_Sounds));
}

TEST_F(PlayerManagerTest, AFirstWonGameFillsItsSlot) {
  Record({.level = GameLevel::Easy, .won = true, .seconds = 125.7f, .errors = 0});
  // The time is cut to whole seconds, not rounded: 125.7 becomes 125, which is 2 minutes 5.
  EXPECT_EQ(Slot(1), Stats("1", "1", "1", "100.00%", "1", "00:02:05", "00:02:05"));
  EXPECT_EQ(Get("ContinuousWinTimes"), "1");
  EXPECT_EQ(Slot(0), Stats("0", "0", "0", "0%", "0", "00:00:00", "00:00:00"));
}

TEST_F(PlayerManagerTest, ALostGameCountsButKeepsTheWinsAndEndsTheStreak) {
  Record({.level = GameLevel::Middle, .won = true, .seconds = 200, .errors = 0});
  Record({.level = GameLevel::Middle, .won = true, .seconds = 100, .errors = 1});
  Record({.level = GameLevel::Middle, .won = false, .seconds = 50, .errors = 3});
  // Two wins in three plays give 66.67%, and the win with an error is not perfect. The average
  // covers the wins alone, (200 + 100) / 2 = 150 s, and the lost game's 50 s does not become the
  // shortest time. The best streak stays 2 while the running one, checked next, falls to 0.
  EXPECT_EQ(Slot(2), Stats("3", "2", "1", "66.67%", "2", "00:02:30", "00:01:40"));
  EXPECT_EQ(Get("ContinuousWinTimes"), "0");
}

TEST_F(PlayerManagerTest, ALossThenAWinInAFreshSlot) {
  Record({.level = GameLevel::Newbee, .won = false, .seconds = 30});
  // After the loss the slot's times are still zero, which means no win yet. The 600 s must replace
  // them: taking the smaller value would keep 0, and averaging over both plays would give 5
  // minutes.
  Record({.level = GameLevel::Newbee, .won = true, .seconds = 600});
  EXPECT_EQ(Slot(0), Stats("2", "1", "1", "50.00%", "1", "00:10:00", "00:10:00"));
}

TEST_F(PlayerManagerTest, TheStreakSpansAllSlots) {
  Record({.level = GameLevel::Easy, .won = true});
  Record({.level = GameLevel::Hard, .won = true});
  // The running streak is shared: the Easy win makes it 1 and the Hard win 2. Slot 3 therefore
  // shows a best of 2 after a single win of its own, while slot 1 keeps the 1 it had at its last
  // game.
  EXPECT_EQ(Slot(3)["GamePlayContinuousWin"], "2");
  EXPECT_EQ(Slot(1)["GamePlayContinuousWin"], "1");
  Record({.level = GameLevel::Hard, .won = false});
  EXPECT_EQ(Slot(3)["GamePlayContinuousWin"], "2") << "the best streak stays";
}

TEST_F(PlayerManagerTest, AverageIsTruncatedAndTheShortestTimeKept) {
  Record({.level = GameLevel::Master, .seconds = 100});
  Record({.level = GameLevel::Master, .seconds = 100});
  Record({.level = GameLevel::Master, .seconds = 131.9f});  // (2 x 100 + 131) / 3 = 110.33
  EXPECT_EQ(Slot(4)["AvgCostTime"], "00:01:50");
  EXPECT_EQ(Slot(4)["LessCostTime"], "00:01:40");
  Record({.level = GameLevel::Master, .seconds = 7300});
  // The stored average is whole seconds, so the third of a second cut before is gone from this
  // sum. 1907 s is 31 minutes 47.
  EXPECT_EQ(Slot(4)["AvgCostTime"], "00:31:47");  // (3 x 110 + 7300) / 4 = 1907.5 s
  EXPECT_EQ(Slot(4)["LessCostTime"], "00:01:40");
}

TEST_F(PlayerManagerTest, DailyGamesAreRecordedInSlotFiveWhateverTheirLevel) {
  Record({.level = GameLevel::Hard, .type = GameType::Daily, .won = true, .seconds = 90});
  EXPECT_EQ(Slot(5), Stats("1", "1", "1", "100.00%", "1", "00:01:30", "00:01:30"));
  // Hard would be slot 3; the game type decides before the level does.
  EXPECT_EQ(Slot(3)["GamePlayTimes"], "0");
}

TEST_F(PlayerManagerTest, TheRecordChangeEventCarriesTheSlotAndTheNewFigures) {
  // Built before the games and alive while they are recorded. Its settings point at the test's
  // data folder, where analytics.jsonl is read below.
  sudoku::DBManager tracker(sudoku::DBManager::SettingsFrom(Deployment(), dataFolder.Path(), 1));
  Record({.level = GameLevel::Easy, .won = true, .seconds = 125.7f});
  Record({.level = GameLevel::Master, .type = GameType::Daily, .won = false, .seconds = 40.2f});

  std::ifstream in(dataFolder.Path() / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // Fatal, because both lines are indexed next.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "#event_onrecordchange");
  // The properties are a string holding JSON text, not a nested object, so the order of the keys
  // and the spacing are compared too.
  EXPECT_EQ(lines[0]["properties"],
            R"({"#gamelevel":1,"#iswin":true,"#costTime":125,"#playTimes":1,"#winTimes":1,)"
            R"("#perfectTimes":1,"#continuousWinTimes":1,"#avgCostTime":125,"#lessCostTime":125})");
  // The level reported is the slot, 5, and not the board's Master. The slot has no win yet, so its
  // average and shortest time are 0 although 40 s were played.
  EXPECT_EQ(lines[1]["properties"],
            R"({"#gamelevel":5,"#iswin":false,"#costTime":40,"#playTimes":1,"#winTimes":0,)"
            R"("#perfectTimes":0,"#continuousWinTimes":0,"#avgCostTime":0,"#lessCostTime":0})");
}

TEST_F(PlayerManagerTest, DamagedStatisticsRestartFromZeroWithoutStoppingTheGame) {
  Player();
  // Different kinds of damage: text that is no number, a time with too few parts, a time without
  // digits and, below, an entry that cannot be decrypted. Each has to read as zero for the slot to
  // end like a fresh one.
  Storage().Save("GamePlayTimes2", "many");
  Storage().Save("AvgCostTime2", "1:2");
  Storage().Save("LessCostTime2", "ab:cd:ef");
  // An entry that is no cipher text of ours at all.
  Storage().Store().SetString(Storage().Encode("GamePlayWinTimes2"), "garbage!");
  // Starts after the damage is in place, so the errors it holds come from recording the game.
  test::LogCapture log;
  Record({.level = GameLevel::Middle, .won = true, .seconds = 61});
  EXPECT_EQ(Slot(2), Stats("1", "1", "1", "100.00%", "1", "00:01:01", "00:01:01"));
  EXPECT_FALSE(log.Errors().empty());
}

TEST_F(PlayerManagerTest, NegativeStatisticsRestartFromZero) {
  const char* const keys[] = {"GamePlayTimes1", "GamePlayWinTimes1", "GamePlayPerfectTimes1",
                              "GamePlayContinuousWin1", "ContinuousWinTimes"};
  // Adding one to -1 would give 0 plays and 0 wins, and the lowest int has no positive
  // counterpart. Both must count as zero, so that one win leaves exactly 1.
  for (const char* value : {"-1", "-2147483648"}) {
    SCOPED_TRACE(value);
    Player();
    for (const char* key : keys) Storage().Save(key, value);
    // An average without a valid number of wins behind it must not weigh in: the result is 100 s,
    // not a mix with 50.
    Storage().Save("AvgCostTime1", "00:00:50");
    Record({.level = GameLevel::Easy, .won = true, .seconds = 100});
    EXPECT_EQ(Slot(1), Stats("1", "1", "1", "100.00%", "1", "00:01:40", "00:01:40"));
    EXPECT_EQ(Get("ContinuousWinTimes"), "1");
  }
}

TEST_F(PlayerManagerTest, WinsNeverExceedPlaysNorPerfectGamesWins) {
  Player();
  Storage().Save("GamePlayTimes1", "1");
  // Impossible figures are cut down before the new game is added: with 1 play, the 1000 wins
  // become 1 and the 5000 perfect games 1. The perfect win then makes all three 2, and the loss
  // after it gives 2 / 3 = 66.67%.
  Storage().Save("GamePlayWinTimes1", "1000");
  Storage().Save("GamePlayPerfectTimes1", "5000");
  EXPECT_EQ(Player().GetWinRate(GameLevel::Easy), 1.0f);
  Record({.level = GameLevel::Easy, .won = true, .seconds = 100});
  EXPECT_EQ(Slot(1)["GamePlayTimes"], "2");
  EXPECT_EQ(Slot(1)["GamePlayWinTimes"], "2");
  EXPECT_EQ(Slot(1)["GamePlayPerfectTimes"], "2");
  EXPECT_EQ(Slot(1)["GamePlayWinRate"], "100.00%");
  Record({.level = GameLevel::Easy, .won = false});
  EXPECT_EQ(Slot(1)["GamePlayWinRate"], "66.67%");
}

TEST_F(PlayerManagerTest, StoredIntegersReadAsDecimalOrZero) {
  // White space around the number and a single sign are accepted. Anything else reads as 0, and so
  // does a value just past either end of the int range, which is not clamped. The lowest int is
  // written as a subtraction because 2147483648 does not fit an int literal.
  const std::pair<const char*, int> cases[] = {
      {"7", 7},
      {" 7 ", 7},
      {"+3", 3},
      {"-2", -2},
      {"\t12\n", 12},
      {"7x", 0},
      {"", 0},
      {"1.5", 0},
      {"++1", 0},
      {"+-1", 0},
      {"- 1", 0},
      {"0x10", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", 0},
  };
  // Gets the first launch over with, so that its own tip count is not written in the middle of the
  // cases.
  Player();
  for (const auto& [text, value] : cases) {
    Storage().Save(Constant::Core_TipCount, text);
    EXPECT_EQ(Player().GetTipCount(), value) << '"' << text << '"';
  }
}

TEST_F(PlayerManagerTest, CountersMoveByTheirStepsWithoutBounds) {
  PlayerManager& player = Player();
  player.CostTipCount();
  player.GetTipAdsReward();
  // 4 at the start, less 1 for the tip, plus 2 for the advertisement.
  EXPECT_EQ(player.GetTipCount(), 5);
  player.CostMarkAllCount();
  player.CostMarkAllCount();
  EXPECT_FALSE(player.CanFreeMarkAll());
  // The count began at 2 and was already used up. Spending does not stop at zero, so whoever
  // spends must ask CanFreeMarkAll first.
  player.CostMarkAllCount();
  EXPECT_EQ(Get("MarkAllCount"), "-1");
  player.GetMarkAllReward();
  player.GetMarkAllReward();
  EXPECT_TRUE(player.CanFreeMarkAll());
  Storage().Save(Constant::Core_TipCount, "2147483647");
  player.GetTipAdsReward();
  EXPECT_EQ(Get("TipCount"), "2147483647") << "saturates instead of wrapping";
}

TEST_F(PlayerManagerTest, SettingsReadOnUnlessStoredOtherwise) {
  // Empty text counts as never set and reads as on; otherwise only "true" in any letter case is
  // on. Both spellings occur in practice: a first launch writes "true", while SetIsOpen writes
  // "True".
  const std::pair<const char*, bool> cases[] = {
      {"", true},       {"true", true},   {"True", true}, {"TRUE", true},
      {"False", false}, {"false", false}, {"yes", false}, {"1", false},
  };
  Player();
  for (const auto& [text, open] : cases) {
    Storage().Save(Constant::Setting_Vibrate, text);
    EXPECT_EQ(Player().IsSettingOpen(Constant::Setting_Vibrate), open) << '"' << text << '"';
  }
  EXPECT_TRUE(Player().IsSettingOpen("neverWritten"));
  // These three are the exception to the rule that a setting without a stored value is on.
  for (const std::string& off :
       {Constant::Setting_DarkMode, Constant::Setting_LargeText, Constant::Setting_TeachHints})
    EXPECT_FALSE(Player().IsSettingOpen(off)) << off << " starts off";
  Player().SetIsOpen(Constant::Setting_Sounds, false);
  EXPECT_EQ(Get("sounds"), "False");
  Player().SetIsOpen(Constant::Setting_Sounds, true);
  EXPECT_EQ(Get("sounds"), "True");
}

TEST(ShownWinRate, EveryRateWithTwoDecimalsAndOtherTextAsItIs) {
  // A number followed by one percent sign is limited to 0 to 100 and given two decimals, so
  // "100000%" shows as 100.00% and "-5%" as 0.00%. Text of another form, "nan%" included, is
  // passed through.
  const std::pair<const char*, const char*> cases[] = {
      {"0%", "0.00%"},     {"50%", "50.00%"}, {"33.33%", "33.33%"},   {"100.00%", "100.00%"},
      {"12.5%", "12.50%"}, {"", ""},          {"abc", "abc"},         {"50", "50"},
      {"50%%", "50%%"},    {"nan%", "nan%"},  {"100000%", "100.00%"}, {"-5%", "0.00%"},
  };
  for (const auto& [stored, shown] : cases)
    EXPECT_EQ(sudoku::PlayerManager::ShownWinRate(stored), shown) << '"' << stored << '"';
}

TEST_F(PlayerManagerTest, WinRateOfAMainLevel) {
  // With no plays the rate is 0, not the result of 0 / 0.
  EXPECT_EQ(Player().GetWinRate(GameLevel::Hard), 0.0f);
  Record({.level = GameLevel::Hard, .won = true});
  Record({.level = GameLevel::Hard, .won = false});
  Record({.level = GameLevel::Hard, .won = true});
  EXPECT_FLOAT_EQ(Player().GetWinRate(GameLevel::Hard), 0.6666667f);
  EXPECT_EQ(Slot(3)["GamePlayWinRate"], "66.67%");
}

TEST_F(PlayerManagerTest, PresetPositionsExistForHardAndMasterOnly) {
  Player();
  // Counted beforehand to show that setting an index for Easy is ignored altogether and leaves no
  // stray key behind.
  size_t keys = KeysInWriteOrder().size();
  Player().SetSudokuIndex(GameLevel::Easy, 7);
  EXPECT_EQ(Player().GetSudokuIndex(GameLevel::Easy), 0);
  EXPECT_EQ(KeysInWriteOrder().size(), keys);
  Player().SetSudokuIndex(GameLevel::Hard, 12);
  Player().SetSudokuIndex(GameLevel::Master, 3);
  EXPECT_EQ(Player().GetSudokuIndex(GameLevel::Hard), 12);
  EXPECT_EQ(Player().GetSudokuIndex(GameLevel::Master), 3);
  EXPECT_EQ(Get("HardSudokuIndex"), "12");
}

// Month and day are padded to two digits. Without that, 15 January and 5 November 2024 would both
// give "2024115", and finishing one would mark the other.
TEST_F(PlayerManagerTest, EveryDayHasItsOwnTagAndFinishedRecord) {
  const std::pair<DateTime, std::string> tags[] = {
      {DateTime(2024, 1, 15), "20240115"},
      {DateTime(2024, 11, 5), "20241105"},
      {DateTime(2025, 3, 3, 23, 59, 59), "20250303"},
  };
  for (const auto& [date, tag] : tags) EXPECT_EQ(PlayerManager::GetDailyTag(date), tag);

  Player().SetCalendarFinish(PlayerManager::GetDailyTag(DateTime(2024, 1, 15)));
  // The time of day plays no part in the tag.
  EXPECT_TRUE(Player().IsCalendarFinish(DateTime(2024, 1, 15, 18, 0, 0)));
  EXPECT_FALSE(Player().IsCalendarFinish(DateTime(2024, 11, 5)))
      << "15 January and 5 November must not share a record";
  EXPECT_EQ(Get("DailyRecord20240115"), "true");
}

// A player whose name went missing or cannot be read is given a new one; every statistic,
// counter and index still there stays, and only what is missing gets its first value.
TEST_F(PlayerManagerTest, ALostPlayerNameIsWrittenAgainAndOnlyTheMissingValuesAreFilledIn) {
  for (const char* damage : {"DELETE FROM prefs WHERE name = ?1",
                             "UPDATE prefs SET value = 'not a cipher text' WHERE name = ?1"}) {
    // The second round needs an empty store. The instances go first, so that neither manager
    // outlives the files it works with.
    sudoku::StorageManager::ResetInstance();
    PlayerManager::ResetInstance();
    std::filesystem::remove_all(dataFolder.Path());
    Restart();
    Player().CostTipCount();
    Player().SetSudokuIndex(GameLevel::Hard, 17);
    Record({.level = GameLevel::Hard, .won = true, .seconds = 300});
    Storage().Save("GamePlayTimes0", "");  // one value gone as well: it reads as unset
    const auto hard = Slot(3);

    // Another program damages the name while the game is not running.
    Restart();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder.Path() / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, damage, -1, &statement, nullptr), SQLITE_OK);
    // The cipher uses a fixed key and IV, so the same name encrypts to the same text and can be
    // looked up in its encrypted form.
    const std::string name = sudoku::EncryptionHelper::Encrypt("PlayerName");
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Confirms that the damage took hold. It asks the storage manager alone, because a call to
    // Player() would already write a new name.
    ASSERT_EQ(Get("PlayerName"), "") << damage;

    DateTime::SetNowProvider([] { return DateTime(2025, 6, 1, 8, 0, 0); });
    Player();
    EXPECT_EQ(Get("PlayerName"), "2025-06-01T08:00:00") << damage;
    // 3 is the count after the spent tip; a full first launch would have put it back to 4.
    EXPECT_EQ(Player().GetTipCount(), 3) << damage;
    EXPECT_EQ(Player().GetSudokuIndex(GameLevel::Hard), 17) << damage;
    EXPECT_EQ(Slot(3), hard) << damage;
    EXPECT_EQ(Get("GamePlayTimes0"), "0") << damage;
    DateTime::SetNowProvider([] { return DateTime(2024, 1, 15, 9, 30, 0); });
  }
}

// The name and the first-launch values go to disk together: on a full disk none of them
// (the game plays on with them), once there is room all of them.
TEST_F(PlayerManagerTest, TheFirstLaunchIsWrittenAllAtOnceOrNotAtAll) {
  {
    test::FullDisk full;
    // The first-launch values are served although none reached the disk.
    EXPECT_EQ(Player().GetTipCount(), 4);
    EXPECT_TRUE(KeysInWriteOrder().empty());
  }
  // The values were held back, not dropped: once the disk has room again, one flush writes the
  // whole set of 8 general keys and 6 slots of 7.
  EXPECT_TRUE(Storage().Flush());
  EXPECT_EQ(KeysInWriteOrder().size(), 8u + 6 * 7);
  EXPECT_EQ(KeysInWriteOrder().front(), "PlayerName");
}

using sudoku::Win;

class RecordHistoryStoreTest : public PlayerManagerTest {
 protected:
  // The day is when the game is played and the tag is the day its challenge belongs to; the two
  // may differ. A lost daily game is marked finished as well, so a finished day alone does not
  // mean a won one.
  void RecordOn(const DateTime& day, const Game& game, const std::string& tag = "") {
    // Captured by value, since the provider is still called after this function has returned.
    DateTime::SetNowProvider([day] { return day; });
    PuzzleData board = MakeBoard(game);
    if (!tag.empty()) board.extraInfo = tag;
    Player().SaveSudokuRecord(board);
    if (game.type == GameType::Daily) Player().SetCalendarFinish(board.extraInfo);
  }
  void Today(const DateTime& day) {
    DateTime::SetNowProvider([day] { return day; });
  }
};

TEST_F(RecordHistoryStoreTest, WinsAcrossDaysAreKeptDatedLatestAndFastestAndLossesAreNot) {
  for (int i = 0; i < 23; ++i)
    RecordOn(DateTime(2024, 3, 1 + i, 20, 0, 0), {.level = GameLevel::Hard, .seconds = 300.9f - i});
  RecordOn(DateTime(2024, 3, 24, 20, 0, 0), {.level = GameLevel::Hard, .won = false});
  RecordOn(DateTime(2024, 3, 25, 20, 0, 0), {.level = GameLevel::Hard, .seconds = 278});

  const std::vector<Win> recent = Player().GetRecentWins(3);
  ASSERT_EQ(recent.size(), 20u);
  // 24 wins were recorded and 20 are kept, so the list begins with 5 March: 300.9 - 4 = 296.9, cut
  // to 296.
  EXPECT_EQ(recent.front(), (Win{"20240305", 296}));  // the first four dropped
  EXPECT_EQ(recent[18], (Win{"20240323", 278}));
  EXPECT_EQ(recent.back(), (Win{"20240325", 278}));  // the loss of the 24th is not a time
  // Equal times keep the earlier win in front: 278 s on the 23rd comes before 278 s on the 25th.
  EXPECT_EQ(Player().GetBestWins(3),
            (std::vector<Win>{{"20240323", 278}, {"20240325", 278}, {"20240322", 279}}));
  EXPECT_EQ(Get("LessCostTime3"), "00:04:38");  // the statistics agree
  // Other slots have none; the own puzzles have their own.
  EXPECT_TRUE(Player().GetRecentWins(2).empty());
  PuzzleData own = MakeBoard({.level = GameLevel::Middle, .seconds = 61});
  // The mark for own puzzles outranks the level: this Middle board goes to the own slot, and slot
  // 2 stays empty.
  own.extraInfo = Constant::OwnPuzzle;
  Player().SaveSudokuRecord(own);
  EXPECT_EQ(Player().GetRecentWins(PlayerManager::OwnSlot), (std::vector<Win>{{"20240325", 61}}));
  EXPECT_TRUE(Player().GetRecentWins(2).empty());
}

TEST_F(RecordHistoryStoreTest, AStoreFromBeforeTheHistoryReadsItsRecordsAsTheyWere) {
  // What an older game left: statistics, finished days and their saved games, no history.
  Player();
  const std::map<std::string, std::string> old = {
      {"GamePlayTimes1", "7"},      {"GamePlayWinTimes1", "5"}, {"LessCostTime1", "00:03:20"},
      {"AvgCostTime1", "00:05:00"}, {"GamePlayTimes5", "4"},    {"GamePlayWinTimes5", "3"}};
  for (const auto& [key, value] : old) Storage().Save(key, value);
  PuzzleData lost = MakeBoard({.type = GameType::Daily, .won = false});
  PuzzleData solved = MakeBoard({.type = GameType::Daily, .won = true});
  // Won 10, 11 (its game kept solved, as an older game did), 13 and 14 March; lost the 12th.
  for (const char* day : {"20240310", "20240311", "20240312", "20240313", "20240314"})
    Storage().Save(Constant::DailyRecord + day, "true");
  // Only these two days have a saved game. A finished day counts as won when its saved game is
  // solved or absent, so the unsolved board of the 12th is what rules that day out.
  Storage().Save(Constant::DailySudoku + "20240311", solved.Serialize());
  Storage().Save(Constant::DailySudoku + "20240312", lost.Serialize());
  Today(DateTime(2024, 3, 15, 8, 0, 0));

  EXPECT_TRUE(Player().GetRecentWins(1).empty());
  EXPECT_EQ(Player().GetBestWins(1), (std::vector<Win>{{"", 200}}));  // its best time, undated
  EXPECT_TRUE(Player().GetBestWins(0).empty());
  EXPECT_EQ(Player().GetWonDailyDays(),
            (std::vector<std::string>{"20240310", "20240311", "20240313", "20240314"}));
  // On the 15th, with that day still open, the run of the 13th and 14th is current. The 10th and
  // 11th make a run of the same length, so the longest is 2 too.
  EXPECT_EQ(Player().GetDailyStreaks(), (sudoku::history::Streaks{2, 2}));
  // Looking back must not convert anything: the old figures stay as they are and no list of won
  // days is written until a daily game is won.
  for (const auto& [key, value] : old) EXPECT_EQ(Get(key), value) << "reading changed " << key;
  EXPECT_EQ(Get(Constant::DailyWonDays), "");

  // The first wins keep the old best time beside the new ones, and today's challenge joins
  // the days looked back on.
  RecordOn(DateTime(2024, 3, 15, 9, 0, 0), {.level = GameLevel::Easy, .seconds = 250});
  EXPECT_EQ(Player().GetBestWins(1), (std::vector<Win>{{"", 200}, {"20240315", 250}}));
  EXPECT_EQ(Get("GamePlayWinTimes1"), "6");
  RecordOn(DateTime(2024, 3, 15, 9, 30, 0), {.type = GameType::Daily, .seconds = 90}, "20240315");
  EXPECT_EQ(Get(Constant::DailyWonDays), "1;20240310,20240311,20240313,20240314,20240315");
  // The new win on the 15th extends the 13th and 14th to three days.
  EXPECT_EQ(Player().GetDailyStreaks(), (sudoku::history::Streaks{3, 3}));
}

TEST_F(RecordHistoryStoreTest, DailyStreaksFollowTheWonDaysAndTheCalendar) {
  // Won 1 to 3 March, lost the 4th, won the 5th and (played later) the 6th.
  RecordOn(DateTime(2024, 3, 1, 9, 0, 0), {.type = GameType::Daily}, "20240301");
  RecordOn(DateTime(2024, 3, 2, 9, 0, 0), {.type = GameType::Daily}, "20240302");
  RecordOn(DateTime(2024, 3, 3, 9, 0, 0), {.type = GameType::Daily}, "20240303");
  EXPECT_EQ(Player().GetDailyStreaks(), (sudoku::history::Streaks{3, 3}));
  Today(DateTime(2024, 3, 4, 9, 0, 0));
  EXPECT_EQ(Player().GetDailyStreaks(), (sudoku::history::Streaks{3, 3})) << "today still open";
  // A day that is still open does not break the run, but a lost one does at once; the longest run
  // of 3 is kept.
  RecordOn(DateTime(2024, 3, 4, 9, 0, 0), {.type = GameType::Daily, .won = false}, "20240304");
  EXPECT_EQ(Player().GetDailyStreaks(), (sudoku::history::Streaks{0, 3})) << "today lost";
  // Played on the 7th for the challenges of the 5th and 6th. The win counts for the challenge's
  // day, so these two form a run that reaches yesterday.
  RecordOn(DateTime(2024, 3, 7, 9, 0, 0), {.type = GameType::Daily}, "20240305");
  RecordOn(DateTime(2024, 3, 7, 9, 5, 0), {.type = GameType::Daily}, "20240306");
  EXPECT_EQ(Player().GetDailyStreaks(), (sudoku::history::Streaks{2, 3})) << "up to yesterday";
  Today(DateTime(2024, 3, 8, 9, 0, 0));
  EXPECT_EQ(Player().GetDailyStreaks(), (sudoku::history::Streaks{0, 3})) << "yesterday missed";
  EXPECT_EQ(Get(Constant::DailyWonDays), "1;20240301,20240302,20240303,20240305,20240306");
}

TEST_F(RecordHistoryStoreTest, DamagedHistoryIsIgnoredAndWrittenAfreshByTheNextWin) {
  Player();
  // Entries are judged one by one: the negative time and the malformed ones drop out, and the two
  // good wins around them survive.
  Storage().Save("RecentWins2", "20240301:100,rubbish,:,20240302:-4,20240303:90");
  Storage().Save("BestWins2", ";;;");
  Storage().Save("LessCostTime2", "00:01:30");
  // Neither a short text nor 30 February is a day, which leaves the 1st.
  Storage().Save(Constant::DailyWonDays, "1;2024,abc,20240230,20240301");
  // An entry that is no cipher text of ours at all.
  Storage().Store().SetString(Storage().Encode("RecentWins3"), "garbage!");
  test::LogCapture log;
  Today(DateTime(2024, 3, 2, 9, 0, 0));
  EXPECT_EQ(Player().GetRecentWins(2), (std::vector<Win>{{"20240301", 100}, {"20240303", 90}}));
  // Nothing in the best list is usable, so the shortest time of the statistics, 1:30 or 90 s,
  // stands in without a date.
  EXPECT_EQ(Player().GetBestWins(2), (std::vector<Win>{{"", 90}}));
  EXPECT_TRUE(Player().GetRecentWins(3).empty());
  EXPECT_EQ(Player().GetWonDailyDays(), std::vector<std::string>{"20240301"});
  EXPECT_EQ(Player().GetDailyStreaks(), (sudoku::history::Streaks{1, 1}));

  RecordOn(DateTime(2024, 3, 4, 9, 0, 0), {.level = GameLevel::Middle, .seconds = 80});
  EXPECT_EQ(Get("RecentWins2"), "20240301:100,20240303:90,20240304:80");
  // An undated win is stored with a dash for its day. The old 90 s is thus carried into the new
  // list, behind the faster 80.
  EXPECT_EQ(Get("BestWins2"), "20240304:80,-:90");
  RecordOn(DateTime(2024, 3, 4, 9, 0, 0), {.level = GameLevel::Hard, .seconds = 70});
  EXPECT_EQ(Get("RecentWins3"), "20240304:70");
}

}  // namespace
