#pragma once
// The main screen (UIForm_Main): three tabs switched by toggles — Home (new game through the
// level picker, continue, settings), the daily challenge calendar, and the records per slot.
// Its objects are built and wired by BuildMainForm (MainFormLayout.h); the calendar cells and
// record rows are copied from templates when their tab is first shown, at start-up.
// The tabs redraw on their own events, and the calendar also when the screen is shown again
// on its tab and when the date changes (midnight, a new time zone) while the game runs: each
// frame compares today's date with the one the calendar was drawn for, and a frame is asked
// for at the next midnight (at least once a minute, to notice a new zone) however idle the
// game is. Frame thread.

#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "game/ui/UIFormBase.h"
#include "model/data/DateTime.h"

namespace sudoku {

class LevelPanel;
class OwnPuzzlePanel;
class RecordHistoryView;
class UICalendarItem;
class UIRecordItem;

class UIMainForm : public UIFormBase {
 public:
  engine::Toggle* HomeToggle = nullptr;
  engine::GameObject* HomePanel = nullptr;
  engine::Toggle* DailyChallengeToggle = nullptr;
  engine::GameObject* DailyChallengePanel = nullptr;
  engine::Toggle* RecordToggle = nullptr;
  engine::GameObject* RecordPanel = nullptr;
  engine::Button* NewGameButton = nullptr;
  engine::Button* ContinueGameButton = nullptr;
  engine::Button* SettingButton = nullptr;
  engine::Button* OwnPuzzleButton = nullptr;  // a puzzle of the player's own
  OwnPuzzlePanel* ownPuzzlePanel = nullptr;
  engine::Button* HelpButton = nullptr;    // how to play
  engine::Button* helpOfferBtn = nullptr;  // the same, offered until the first game or a look
  LevelPanel* levelPanel = nullptr;
  engine::GameObject* calendarItem = nullptr;    // template day cell (UICalendarItem)
  engine::GameObject* calendarParent = nullptr;  // lays the cells out six rows of seven
  std::vector<UICalendarItem*> calendarItems;
  engine::Text* calendarTitle = nullptr;
  engine::Button* leftMonth = nullptr;
  engine::Button* rightMonth = nullptr;
  engine::Button* startDailyBtn = nullptr;
  engine::Text* dailyBtnTxt = nullptr;
  engine::ToggleGroup* toggleGroup = nullptr;  // the records tab's slot toggles
  engine::GameObject* recordItem = nullptr;    // template statistic row (UIRecordItem)
  engine::GameObject* recordParent = nullptr;
  engine::GameObject* recordTitle = nullptr;  // template heading row (UIRecordItem)
  std::vector<UIRecordItem*> recordItems;
  std::vector<engine::Toggle*> toggles;
  // The records card shows the slot's statistics or its history.
  engine::Toggle* recordStatsToggle = nullptr;
  engine::Toggle* recordHistoryToggle = nullptr;
  RecordHistoryView* historyView = nullptr;
  bool ShowsHistory() const;

  void OnStart() override;
  void OnUpdate() override;
  void InitView() override;

  void InitPanel();
  void NewGame();
  void ContinueGame();
  void ShowSetting();
  void ShowHelp();
  void ShowOwnPuzzle();
  void OnHomeShow(bool state);
  bool OnOtherTab() const;  // the daily challenge or records tab is shown, not home
  void OnRecordShow(bool state);
  void RefreshRecordContent(bool state);

  // The daily challenge calendar.
  void OnDailyChallengeShow(bool state);
  void RefreshCalendar();
  static std::vector<DateTime> Days(const DateTime& month);
  void RefreshMonthBtn();
  void OnLeftMonthClick();
  void OnRightMonthClick();
  void OnDailyClick();
  // Moves the calendar on when today is no longer the day it was drawn for: a selected today
  // becomes the new today (in its month), a shown month that is now in the future goes back
  // to today's, and the month buttons follow.
  void FollowToday();

 private:
  // While shown: N or Ctrl+N a new game; Escape (back) from another tab goes home.
  void OnKey(const engine::InputEvent& e) override;
  static bool AtFirstMonth();  // the shown month is MinDateTime's month (or earlier)
  // The shown month is the last one: today's, and never one before MinDateTime's.
  static bool AtCurrentMonth();
  void RefreshMonthArrows();

  DateTime today;       // the date the calendar was last drawn for
  int zoneMinute = -1;  // the minute the local time zone was last read again
};

// The main screen's objects under `canvas`, wired to the form (MainFormLayout.cpp).
UIMainForm& BuildMainForm(engine::GameObject& canvas);

}  // namespace sudoku
