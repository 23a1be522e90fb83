#pragma once
// The process-wide tables the screens iterate (levels, record rows, setting
// rows) and the daily calendar's dates. Empty until Init(); Init() rebuilds
// everything, so test fixtures call it to start clean. Main thread only.

#include <string>
#include <vector>

#include "model/data/Color.h"
#include "model/data/DateTime.h"
#include "model/data/Types.h"

namespace sudoku {

// One row of the records tab.
struct Record {
  std::string name;      // caption
  bool isTitle = false;  // a section heading
  std::string data;      // storage key prefix of the statistic; empty on heading rows

  friend bool operator==(const Record&, const Record&) = default;
};

// One row of the settings screen.
struct Setting {
  std::string name;         // caption
  std::string data;         // storage key of the on/off setting
  bool onByDefault = true;  // the state before the player first changes it
  // The captions of a row of choices in place of the switch (the look: system, light, dark).
  std::vector<std::string> choices;

  friend bool operator==(const Setting&, const Setting&) = default;
};

class Global {
 public:
  static inline DateTime ShowMonthTime;             // month shown by the daily calendar
  static inline DateTime SelectingDateTime;         // day selected in the daily calendar
  static inline DateTime MinDateTime;               // earliest month the calendar goes back to
  static inline Color NumColor;                     // day numbers of the days up to today
  static inline std::vector<GameLevel> gameLevels;  // its size is also the daily record slot
  static inline std::vector<Record> records;
  static inline int SelectRecordIndex = 0;  // record slot shown by the records tab
  static inline std::vector<Setting> settings;

  // Fills every field; the dates from DateTime::Now().
  static void Init();
  // Fills the captions of the records and settings tables again, in the language the texts
  // use now (a language chosen while the game runs); the dates and choices stay.
  static void FillTexts();
  // The one place a switch's first state is stated: the switches that came first (and any key
  // never written) start on; the look's and the teaching hints' start off. Needs no Init.
  static bool SettingOnByDefault(const std::string& key);
};

}  // namespace sudoku
