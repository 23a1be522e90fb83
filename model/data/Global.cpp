/*
 * Fills the shared tables and calendar dates in one call. Each field is assigned as a whole, so a
 * repeated call replaces the rows instead of appending, and references to old rows must not be
 * kept across it.
 */
#include "model/data/Global.h"

#include "model/data/Constant.h"

namespace sudoku {

void Global::Init() {
  ShowMonthTime = DateTime::Now();
  // Copied rather than asked again, so both dates agree even if midnight passes during the call.
  SelectingDateTime = ShowMonthTime;
  MinDateTime = DateTime(2024, 1, 1);
  NumColor = Color::FromBytes(50, 50, 50, 255);
  gameLevels = {GameLevel::Newbee, GameLevel::Easy, GameLevel::Middle, GameLevel::Hard,
                GameLevel::Master};
  records = {
      {"游戏", true, ""},
      {"游戏局数", false, Constant::Record_PlayTimes},
      {"胜利局数", false, Constant::Record_PlayWinTimes},
      {"无错胜场", false, Constant::Record_PlayPerfectTimes},
      {"连胜场数", false, Constant::Record_PlayContinuousWin},
      {"胜率", false, Constant::Record_PlayWinRate},
      {"时间", true, ""},
      {"最短耗时", false, Constant::Record_LessCostTime},
      {"平局耗时", false, Constant::Record_AvgCostTime},
  };
  SelectRecordIndex = 0;
  // Rows without a third value take onByDefault = true, so sound and vibration start on and the
  // other three start off.
  settings = {
      {"声音", Constant::Setting_Sounds},
      {"震动", Constant::Setting_Vibrate},
      {"深色模式", Constant::Setting_DarkMode, false},
      {"大字号", Constant::Setting_LargeText, false},
      {"提示先讲思路", Constant::Setting_TeachHints, false},
  };
}

}  // namespace sudoku
