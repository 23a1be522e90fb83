#pragma once
// Everything the game remembers about the player: statistics per record slot
// (0..4 the main levels, 5 the daily challenge), the hint and mark-all counters,
// the on/off settings, the finished days of the daily challenge and the positions
// in the preset puzzle lists. Nothing is kept in memory: every call reads and
// writes the encrypted store (StorageManager).
//
// Integers are stored as decimal text (anything unreadable counts as 0), times as
// HH:MM:SS, settings as "true"/"True"/"False". A day of the daily challenge is
// tagged YYYYMMDD (GetDailyTag).
//
// Created on first use; creating it on a store without a player name writes the
// name with every first-launch value that is missing, all in one transaction. Thread: main thread
// only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/theme/Theme.h"
#include "model/data/DateTime.h"
#include "model/data/RecordHistory.h"
#include "model/data/Types.h"

namespace sudoku {

class PuzzleData;

class PlayerManager {
 public:
  static constexpr int DailySlot = 5;  // after the five main levels
  static constexpr int OwnSlot = 6;    // the puzzles the player entered
  static int SlotOf(const PuzzleData& game);

  static PlayerManager* GetInstance();
  static void ResetInstance();  // test fixtures

  void InitData();  // writes the first-launch values, in one transaction
  // Every first-launch key with its value, in the order they are written.
  static std::vector<std::pair<std::string, std::string>> FirstLaunchValues();

  int GetSudokuIndex(GameLevel gameLevel);            // Hard and Master only; 0 for the others
  void SetSudokuIndex(GameLevel gameLevel, int num);  // Hard and Master only

  // Records one ended (or abandoned) game in its slot's statistics and reports it. A game
  // given a second chance is not counted again: only its win is recorded, never as perfect.
  // A win also joins the slot's history (dated today) and, for a daily challenge, its day the
  // won days; all in the statistics' one transaction.
  void SaveSudokuRecord(const PuzzleData& puzzleData);

  // The slot's history: its latest wins, oldest first (empty on a store from before it).
  std::vector<Win> GetRecentWins(int slot);
  // Its fastest wins, fastest first; on a store from before the history the best time of
  // the statistics, with no day.
  std::vector<Win> GetBestWins(int slot);
  // The days whose daily challenge was won, sorted. A store from before the list: the
  // finished days whose game is solved or was cleared, as the game does with a won one.
  std::vector<std::string> GetWonDailyDays();
  history::Streaks GetDailyStreaks();  // as of today

  // The daily challenge's finished days.
  bool IsCalendarFinish(const DateTime& dateTime);
  void SetCalendarFinish(const std::string& extra);  // extra: the game's daily tag
  // "20240115" for 15 January 2024: the suffix of the daily keys and a daily game's extraInfo.
  static std::string GetDailyTag(const DateTime& dateTime);

  // A setting never written counts as its default (Global::SettingOnByDefault).
  bool IsSettingOpen(const std::string& name);
  // The look chosen in the settings (dark, larger text); dark follows the system's preference
  // (engine::HostPrefersDark, light where it cannot be told) until the player chooses.
  theme::Look GetLook();
  // The three-way choice of the dark look, stored under Setting_DarkMode as "System" (also
  // when never written), "False" or "True": a store of the earlier on/off switch reads as the
  // light or the dark choice.
  enum class LookChoice { System, Light, Dark };
  LookChoice GetLookChoice();
  void SetLookChoice(LookChoice choice);
  void SetIsOpen(const std::string& name, bool state);
  // The language the player chose in the settings ("zh", "en"), or "" to follow the device.
  std::string GetLanguage();
  void SetLanguage(const std::string& code);

  std::string GetRecord(const std::string& name);  // the stored text; "" when absent
  // The shortest winning time of the game's slot, in whole seconds; 0 before the first win.
  int GetBestSeconds(const PuzzleData& game);
  static int WholeSeconds(double costTime);  // a game's time as the records count it
  // A stored win rate as every screen shows it, two decimals ("0%" -> "0.00%"); text that is
  // not a rate is shown as it is.
  static std::string ShownWinRate(const std::string& stored);

  bool CanFreeMarkAll();
  int MarkAllCount();  // free uses left, never below zero
  void CostMarkAllCount();
  void GetMarkAllReward();
  int GetTipCount();
  void CostTipCount();
  void GetTipAdsReward();

  float GetWinRate(GameLevel gameLevel);  // wins / plays of a main level; 0 without plays

 private:
  PlayerManager();  // the first-launch check
  int GetInt(const std::string& key);
  void SaveInt(const std::string& key, long long value);  // saturated to the int range

  static inline std::unique_ptr<PlayerManager> m_Instance;
};

}  // namespace sudoku
