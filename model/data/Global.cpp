/*
 * Fills the static tables and dates that the screens read. Init sets the dates, colour and levels,
 * then calls FillTexts, which replaces the record and setting rows whole and can also run alone
 * after a change of language. The first state of each setting row comes from SettingOnByDefault.
 */
#include "model/data/Global.h"

#include "model/data/Constant.h"
#include "model/text/Texts.h"

namespace sudoku {

void Global::Init() {
  ShowMonthTime = DateTime::Now();
  // Copied rather than asked from the clock again, so both dates agree even around midnight.
  SelectingDateTime = ShowMonthTime;
  MinDateTime = DateTime(2024, 1, 1);
  NumColor = Color::FromBytes(50, 50, 50, 255);
  gameLevels = {GameLevel::Newbee, GameLevel::Easy, GameLevel::Middle, GameLevel::Hard,
                GameLevel::Master};
  FillTexts();
  SelectRecordIndex = 0;
}

void Global::FillTexts() {
  records = {
      {Tr(Txt::RecordGames), true, ""},
      {Tr(Txt::RecordPlayed), false, Constant::Record_PlayTimes},
      {Tr(Txt::RecordWon), false, Constant::Record_PlayWinTimes},
      {Tr(Txt::RecordPerfect), false, Constant::Record_PlayPerfectTimes},
      {Tr(Txt::RecordStreak), false, Constant::Record_PlayContinuousWin},
      {Tr(Txt::RecordWinRate), false, Constant::Record_PlayWinRate},
      {Tr(Txt::RecordTimes), true, ""},
      {Tr(Txt::RecordBestTime), false, Constant::Record_LessCostTime},
      {Tr(Txt::RecordAverageTime), false, Constant::Record_AvgCostTime},
  };
  auto row = [](Txt caption, const std::string& key) {
    return Setting{Tr(caption), key, SettingOnByDefault(key)};
  };
  // The dark mode row is written out because it alone has choices; the row helper leaves that list
  // empty.
  settings = {
      row(Txt::SettingSounds, Constant::Setting_Sounds),
      row(Txt::SettingVibrate, Constant::Setting_Vibrate),
      {Tr(Txt::SettingDarkMode),
       Constant::Setting_DarkMode,
       SettingOnByDefault(Constant::Setting_DarkMode),
       {Tr(Txt::LookSystem), Tr(Txt::LookLight), Tr(Txt::LookDark)}},
      row(Txt::SettingLargeText, Constant::Setting_LargeText),
      row(Txt::SettingTeachHints, Constant::Setting_TeachHints),
      row(Txt::SettingDigitFirst, Constant::Setting_DigitFirst),
  };
}

// Works by exclusion: a new switch that should start off must be added here, or it starts on.
bool Global::SettingOnByDefault(const std::string& key) {
  return key != Constant::Setting_DarkMode && key != Constant::Setting_LargeText &&
         key != Constant::Setting_TeachHints && key != Constant::Setting_DigitFirst;
}

}  // namespace sudoku
