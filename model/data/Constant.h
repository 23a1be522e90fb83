#pragma once
// The game's fixed vocabulary: board sizes, the error limit, storage keys,
// analytics names, ad reward names, difficulty names and the time texts.
// Immutable; safe to read from any thread.

#include <array>
#include <string>

#include "model/text/Texts.h"

namespace sudoku {

class Constant {
 public:
  static constexpr int RowNum = 9;
  static constexpr int ColNum = 9;
  static constexpr int BlockNum = 9;
  static constexpr int CellNum = 81;
  static constexpr int MaxErrorNum = 3;  // the wrong entry that loses the game

  // Reward names of the ad offers.
  static inline const std::string MarkAllAds = "Rewarded_Android";
  static inline const std::string TipAds = "Rewarded_Android";
  static inline const std::string ErrorAds = "Rewarded_Android";

  // Storage keys.
  static inline const std::string HardSudokuIndex = "HardSudokuIndex";
  static inline const std::string MasterSudokuIndex = "MasterSudokuIndex";
  static inline const std::string MainSudoku = "MainSudoku";
  static inline const std::string DailySudoku = "DailySudoku";
  // The key suffix of the main game the player entered: saved beside the level game.
  static inline const std::string OwnPuzzle = "Own";
  // Beside a saved game's key: its undo history, selection and pencil mode.
  static inline const std::string PlaySuffix = "Play";
  // The saved game's key of the game on screen when the program stopped; empty for none.
  static inline const std::string OpenGame = "OpenGame";
  static inline const std::string DailyRecord = "DailyRecord";
  static inline const std::string Core_TipCount = "TipCount";
  static inline const std::string Core_MarkAllCount = "MarkAllCount";
  static inline const std::string ContinuousWinTimes = "ContinuousWinTimes";
  static inline const std::string PlayerName = "PlayerName";
  static inline const std::string Record_PlayTimes = "GamePlayTimes";
  static inline const std::string Record_PlayWinTimes = "GamePlayWinTimes";
  static inline const std::string Record_PlayPerfectTimes = "GamePlayPerfectTimes";
  static inline const std::string Record_PlayWinRate = "GamePlayWinRate";
  static inline const std::string Record_PlayContinuousWin = "GamePlayContinuousWin";
  static inline const std::string Record_AvgCostTime = "AvgCostTime";
  static inline const std::string Record_LessCostTime = "LessCostTime";
  // Beside a slot's statistics (RecordHistory): its latest wins and its fastest ones.
  static inline const std::string Record_RecentWins = "RecentWins";
  static inline const std::string Record_BestWins = "BestWins";
  // The days whose daily challenge was won.
  static inline const std::string DailyWonDays = "DailyWonDays";
  static inline const std::string Setting_Sounds = "sounds";
  static inline const std::string Setting_Vibrate = "vibrate";
  static inline const std::string Setting_DarkMode = "darkMode";
  static inline const std::string Setting_LargeText = "largeText";
  static inline const std::string Setting_TeachHints = "teachHints";
  static inline const std::string Setting_DigitFirst = "digitFirst";
  // Whether the main screen still offers the how-to-play page to a new player.
  static inline const std::string HelpOffer = "helpOffer";
  // The language chosen in the settings, a code ("en"); unset: the device's.
  static inline const std::string Setting_Language = "language";

  // Analytics event names.
  static inline const std::string Click_Start = "#event_clickstart";
  static inline const std::string Click_Level = "#event_clicklevel";
  static inline const std::string Click_Continue = "#event_clickcontinue";
  static inline const std::string Click_Setting = "#event_clicksetting";
  static inline const std::string Click_Home = "#event_clickhome";
  static inline const std::string Click_Daily = "#event_clickdaily";
  static inline const std::string Click_Record = "#event_clickrecord";
  static inline const std::string Click_CoreBack = "#event_clickcoreback";
  static inline const std::string Click_MarkAll = "#event_clickmarkall";
  static inline const std::string Click_Tip = "#event_clicktip";
  static inline const std::string OnGameStart = "#event_ongamestart";
  static inline const std::string OnGameFailed = "#event_ongamefailed";
  static inline const std::string OnGameFinish = "#event_ongamefinish";
  static inline const std::string OnRecordChange = "#event_onrecordchange";
  static inline const std::string OnAdShow = "#event_onadshow";
  static inline const std::string OnAdClick = "ad_click";  // the one name without the prefix
  static inline const std::string OnAdClose = "#event_onadclose";
  static inline const std::string OnVideoError = "#event_onvideoerror";
  static inline const std::string OnRewardVerify = "#event_onrewardverify";
  static inline const std::string OnSkippedVideo = "#event_onskipedvideo";
  static inline const std::string OnAdRealClick = "#event_onadrealclick";
  static inline const std::string OnAdShowing = "#event_onadshowing";
  static inline const std::string OnVideoComplete = "#event_onvideocomplete";

  // Analytics property keys.
  static inline const std::string Event_GameLevel = "#gamelevel";
  static inline const std::string Event_GameType = "#gametype";
  static inline const std::string Event_Reason = "#reason";
  static inline const std::string Event_IsWin = "#iswin";
  static inline const std::string Event_CostTime = "#costTime";
  static inline const std::string Event_PlayTimes = "#playTimes";
  static inline const std::string Event_WinTimes = "#winTimes";
  static inline const std::string Event_PerfectTimes = "#perfectTimes";
  static inline const std::string Event_ContinuousWinTimes = "#continuousWinTimes";
  static inline const std::string Event_AvgCostTime = "#avgCostTime";
  static inline const std::string Event_LessCostTimes = "#lessCostTime";

  // The texts of the GameLevel values' display names, in order.
  static constexpr std::array<Txt, 5> GameLevelNames{
      Txt::LevelNewbee, Txt::LevelEasy, Txt::LevelMiddle, Txt::LevelHard, Txt::LevelMaster};

  // Elapsed time for display: MM:SS below an hour, else HH:MM:SS (hours unpadded
  // from 10 on). Negative or not-a-number times show as 00:00.
  static std::string ConvertTime(double time);
  // The stored time format HH:MM:SS, hours as many digits as needed. Negative
  // seconds are written as 0.
  static std::string ConvertSecondToTime(int second);
  // Reads the stored time format, every digit of each part. Empty or damaged
  // text (a part shorter than two digits, a non-digit, an out-of-range total)
  // gives 0; damage is logged.
  static int ConvertTimeToSecond(const std::string& time);
  // The display name of a level in the chosen language; an empty text, logged, outside 0..4.
  static std::string GetGameLevelName(int gameLevel);
};

}  // namespace sudoku
