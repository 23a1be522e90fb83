/*
 * Runs the main screen's tabs, the daily calendar and the records, and starts or continues games
 * through SudokuManager. OnStart wires the listeners, brings the shown month into range and calls
 * InitPanel, whose tab handlers copy the calendar cells and record rows from their templates. The
 * calendar works on two shared values: Global::ShowMonthTime is the month drawn,
 * Global::SelectingDateTime the day the start button acts on. The month buttons therefore call
 * RefreshMonthBtn first, to select a day in the new month, and RefreshCalendar after it, to draw
 * the result.
 */
#include "game/ui/UIMainForm.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <string>

#include "engine/Platform.h"
#include "engine/Scene.h"
#include "game/data/PlayerManager.h"
#include "game/services/DBManager.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/OwnPuzzlePanel.h"
#include "game/ui/RecordHistoryView.h"
#include "game/ui/UICalendarItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRecordItem.h"
#include "game/ui/UITipBase.h"
#include "model/data/Constant.h"
#include "model/data/Global.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

// Enough for the longest case in Days: 7 leading days and a month of 31 make 38.
constexpr int kCalendarDays = 42;

void Track(const std::string& eventName) {
  DBManager::GetInstance()->TrackEvent(eventName);
}

void Click() {
  SoundManager::GetInstance()->Play("commonclick");
}

bool IsFinished(const DateTime& day) {
  return PlayerManager::GetInstance()->IsCalendarFinish(day);
}

// Numbers the months in one sequence so that dates compare across years: December 2023 gives 24287
// and January 2024 gives 24288.
int MonthIndex(const DateTime& day) {
  return day.Year() * 12 + day.Month() - 1;
}

// The last month the calendar shows: today's, or the first challenge's when the device's
// clock is set before it.
DateTime LastMonth() {
  const DateTime now = DateTime::Now();
  return MonthIndex(now) < MonthIndex(Global::MinDateTime) ? Global::MinDateTime : now;
}

}  // namespace

void UIMainForm::OnStart() {
  if (NewGameButton) NewGameButton->onClick.AddListener([this] { NewGame(); });
  if (ContinueGameButton) ContinueGameButton->onClick.AddListener([this] { ContinueGame(); });
  if (SettingButton) SettingButton->onClick.AddListener([this] { ShowSetting(); });
  if (OwnPuzzleButton) OwnPuzzleButton->onClick.AddListener([this] { ShowOwnPuzzle(); });
  if (HelpButton) HelpButton->onClick.AddListener([this] { ShowHelp(); });
  if (helpOfferBtn) helpOfferBtn->onClick.AddListener([this] { ShowHelp(); });
  if (HomeToggle) HomeToggle->onValueChanged.AddListener([this](bool on) { OnHomeShow(on); });
  if (DailyChallengeToggle)
    DailyChallengeToggle->onValueChanged.AddListener([this](bool on) { OnDailyChallengeShow(on); });
  if (RecordToggle) RecordToggle->onValueChanged.AddListener([this](bool on) { OnRecordShow(on); });
  if (leftMonth) leftMonth->onClick.AddListener([this] { OnLeftMonthClick(); });
  if (rightMonth) rightMonth->onClick.AddListener([this] { OnRightMonthClick(); });
  if (startDailyBtn) startDailyBtn->onClick.AddListener([this] { OnDailyClick(); });

  // The tab handlers copy their templates only while these lists are empty.
  calendarItems.clear();
  calendarItems.reserve(kCalendarDays);
  recordItems.clear();
  // A toggle's position in this list is the slot index RefreshRecordContent selects.
  toggles = toggleGroup ? toggleGroup->Object().GetComponentsInChildren<engine::Toggle>(true)
                        : std::vector<engine::Toggle*>{};
  for (engine::Toggle* toggle : toggles)
    toggle->onValueChanged.AddListener([this](bool on) { RefreshRecordContent(on); });
  for (engine::Toggle* toggle : {recordStatsToggle, recordHistoryToggle})
    if (toggle) toggle->onValueChanged.AddListener([this](bool on) { RefreshRecordContent(on); });

  // No month outside the challenges' whatever the device's clock says.
  if (MonthIndex(Global::ShowMonthTime) < MonthIndex(Global::MinDateTime) ||
      MonthIndex(Global::ShowMonthTime) > MonthIndex(LastMonth()))
    Global::ShowMonthTime = LastMonth();
  today = DateTime::Now().Date();
  // Selects the day before InitPanel draws the calendar and its start button from it.
  RefreshMonthBtn();
  InitPanel();
}

void UIMainForm::OnUpdate() {
  const DateTime now = DateTime::Now();
  // A time zone changed on the device shows in local time only once it is read again.
  if (now.Minute() != zoneMinute) {
    // zoneMinute starts at -1, so the first frame reads the zone too; after that it is read when
    // the minute changes.
    zoneMinute = now.Minute();
    engine::ReadLocalTimeZoneAgain();
  }
  // Comes after the zone has been read again, so that a date changed by the new zone is noticed in
  // this same frame.
  FollowToday();
  const double toMidnight = static_cast<double>(now.Date().AddDays(1).SecondsSince(now));
  // At 23:59:30 this asks for a frame in 30 seconds, at noon in 60.
  GetScene().RequestFrameIn(std::min(60.0, toMidnight));
}

void UIMainForm::FollowToday() {
  const DateTime now = DateTime::Now().Date();
  if (now == today) return;
  const DateTime before = today;
  today = now;
  const DateTime selected = Global::SelectingDateTime.Date();
  // The selection moves if it was on the old today or now lies in the future, as when a new time
  // zone sets the date back. Another past day the player picked stays selected.
  const bool moveSelection = selected == before || selected > now;
  // The month moves if it is past the last one, or if it was the old today's and the selection
  // moves. When 31 May, selected and shown, turns into 1 June, June is shown and 1 June selected.
  if (MonthIndex(Global::ShowMonthTime) > MonthIndex(LastMonth()) ||
      (moveSelection && UICalendarItem::SameMonth(Global::ShowMonthTime, before)))
    Global::ShowMonthTime = LastMonth();
  if (moveSelection)
    RefreshMonthBtn();  // selects today when its month is shown
  else
    RefreshMonthArrows();
  if (!calendarItems.empty()) RefreshCalendar();
}

void UIMainForm::InitView() {
  SudokuManager* manager = SudokuManager::GetInstance();
  // The level game, else the player's own puzzle.
  const bool canContinue =
      manager && (manager->HaveUnFinishSudoku(GameType::Main, "") ||
                  manager->HaveUnFinishSudoku(GameType::Main, Constant::OwnPuzzle));
  if (ContinueGameButton) ContinueGameButton->Object().SetActive(canContinue);
  // The rules are offered only to a player with no game to continue, and only until the offer has
  // been switched off.
  if (helpOfferBtn)
    helpOfferBtn->Object().SetActive(
        !canContinue && PlayerManager::GetInstance()->IsSettingOpen(Constant::HelpOffer));
  // Back from a daily challenge the calendar must not offer a day that was just finished.
  if (DailyChallengePanel && DailyChallengePanel->ActiveSelf() && !calendarItems.empty())
    RefreshCalendar();
}

// The handlers are called directly as well, so that each panel gets its state. Passing false still
// copies the cells and rows, which are thus ready before their tab is opened.
void UIMainForm::InitPanel() {
  if (HomeToggle) HomeToggle->SetIsOn(true);
  OnHomeShow(true);
  OnDailyChallengeShow(false);
  OnRecordShow(false);
}

void UIMainForm::OnHomeShow(bool state) {
  if (HomePanel) HomePanel->SetActive(state);
  Track(Constant::Click_Home);
}

void UIMainForm::OnRecordShow(bool state) {
  if (RecordPanel) RecordPanel->SetActive(state);
  // The rows are copied once; later calls only refresh them.
  if (recordItems.empty() && recordParent) {
    int row = 0;
    for (const Record& record : Global::records) {
      engine::GameObject* original = record.isTitle ? recordTitle : recordItem;
      // A record whose template is missing is skipped and uses up no row number.
      if (!original) continue;
      engine::GameObject& copy =
          GetScene().Instantiate(*original, *recordParent, "Record_" + std::to_string(row++));
      copy.SetActive(true);
      if (auto* item = copy.GetComponent<UIRecordItem>()) {
        item->Init(record);
        recordItems.push_back(item);
      }
    }
  }
  RefreshRecordContent(false);
  Track(Constant::Click_Record);
}

// The argument is ignored and the state read from the toggles, so the slot toggles, the statistics
// and history toggles and OnRecordShow can share this method. The first slot toggle that is on
// wins; -1 means none is.
void UIMainForm::RefreshRecordContent(bool /*state*/) {
  Global::SelectRecordIndex = -1;
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    if (toggles[i]->IsOn()) {
      Global::SelectRecordIndex = static_cast<int>(i);
      break;
    }
  }
  for (UIRecordItem* item : recordItems) item->Refresh();
  const bool history = ShowsHistory();
  if (recordParent) recordParent->SetActive(!history);
  if (historyView) {
    historyView->Object().SetActive(history);
    if (history) historyView->Refresh(Global::SelectRecordIndex);
  }
}

bool UIMainForm::ShowsHistory() const {
  return recordHistoryToggle && recordHistoryToggle->IsOn();
}

void UIMainForm::NewGame() {
  Click();
  // Who starts a game has found the game: the offer of the rules goes.
  PlayerManager* player = PlayerManager::GetInstance();
  if (player->IsSettingOpen(Constant::HelpOffer)) player->SetIsOpen(Constant::HelpOffer, false);
  if (levelPanel) levelPanel->Show();
  Track(Constant::Click_Start);
}

void UIMainForm::OnKey(const engine::InputEvent& e) {
  if (e.type != engine::InputEvent::Type::KeyDown) return;
  // Ctrl, Num Lock and Caps Lock are masked out, so Ctrl+N counts with Caps Lock on, while Shift
  // or Alt leaves a bit set and the key is ignored.
  const bool newGame = e.key == "N" && (e.modifiers & ~(KMOD_CTRL | KMOD_NUM | KMOD_CAPS)) == 0;
  const bool back = e.key == "Escape" && OnOtherTab();
  if (!newGame && !back) return;
  // From here on the key is dropped when the form is hidden or when the level picker, the
  // own-puzzle panel or a tip is open over it. Without these checks a new game could be opened
  // from behind a dialog.
  if (canvasGroup == nullptr || canvasGroup->alpha <= 0 || !canvasGroup->blocksRaycasts) return;
  if (levelPanel && levelPanel->canvasGroup && levelPanel->canvasGroup->blocksRaycasts) return;
  if (ownPuzzlePanel && ownPuzzlePanel->IsOpen()) return;
  for (UITipBase* tip : UIManager::GetInstance()->tipList)
    if (tip->showing) return;
  // HomeToggle needs no null check in the other branch: back is true only if OnOtherTab found the
  // toggle.
  if (newGame)
    NewGame();
  else
    HomeToggle->SetIsOn(true);  // back from another tab: home, as the back gesture expects
}

bool UIMainForm::OnOtherTab() const {
  return HomeToggle != nullptr && !HomeToggle->IsOn();
}

void UIMainForm::ContinueGame() {
  Click();
  // Takes the games in the order InitView checks them: with both unfinished, the level game (empty
  // tag) is continued before the player's own puzzle.
  if (SudokuManager* manager = SudokuManager::GetInstance())
    manager->ContinueGame(GameType::Main, manager->HaveUnFinishSudoku(GameType::Main, "")
                                              ? std::string()
                                              : Constant::OwnPuzzle);
  Track(Constant::Click_Continue);
}

void UIMainForm::ShowOwnPuzzle() {
  Click();
  if (ownPuzzlePanel) ownPuzzlePanel->Show();
}

void UIMainForm::ShowHelp() {
  Click();
  UIManager::GetInstance()->Show(FormType::UIForm_Help);
}

void UIMainForm::ShowSetting() {
  Click();
  UIManager::GetInstance()->Show(FormType::UIForm_Setting);
  Track(Constant::Click_Setting);
}

// ---- Daily challenge calendar ----

void UIMainForm::OnDailyChallengeShow(bool state) {
  if (DailyChallengePanel) DailyChallengePanel->SetActive(state);
  if (calendarItems.empty() && calendarItem && calendarParent) {
    for (int i = 0; i < kCalendarDays; ++i) {
      engine::GameObject& copy =
          GetScene().Instantiate(*calendarItem, *calendarParent, "Day_" + std::to_string(i));
      copy.SetActive(true);
      if (auto* item = copy.GetComponent<UICalendarItem>()) {
        // Gives a cell the means to have the whole grid and the start button redrawn, not just
        // itself.
        item->action = [this] { RefreshCalendar(); };
        calendarItems.push_back(item);
      }
    }
  }
  RefreshCalendar();
  Track(Constant::Click_Daily);
}

// Lists the days for the grid, from the Sunday before the 1st. A month beginning on a Wednesday
// (3) gets three days of the month before and has its 1st at index 3; one beginning on a Sunday
// has it at index 7.
std::vector<DateTime> UIMainForm::Days(const DateTime& month) {
  DateTime first(month.Year(), month.Month(), 1);
  int w = first.DayOfWeek();
  if (w == 0) w = 7;  // a month beginning on Sunday starts with a whole row before it
  std::vector<DateTime> days;
  days.reserve(kCalendarDays);
  for (int i = 0; i < kCalendarDays; ++i) days.push_back(first.AddDays(i - w));
  return days;
}

void UIMainForm::RefreshCalendar() {
  const DateTime& shown = Global::ShowMonthTime;
  if (calendarTitle)
    calendarTitle->SetText(Tr(Txt::CalendarMonth, {{"year", std::to_string(shown.Year())},
                                                   {"month", Tr(MonthName(shown.Month()))}}));
  std::vector<DateTime> days = Days(shown);
  // Bounded by both lists, as a copy without a UICalendarItem adds no cell.
  for (std::size_t i = 0; i < days.size() && i < calendarItems.size(); ++i)
    calendarItems[i]->RefreshDay(days[i], shown);
  if (dailyBtnTxt)
    dailyBtnTxt->SetText(Tr(UICalendarItem::HaveUnFinishDaily(Global::SelectingDateTime)
                                ? Txt::DailyContinue
                                : Txt::DailyStart));
  // A day still to come (only a device clock before the first challenge leaves one selected)
  // has nothing to start either.
  if (startDailyBtn)
    startDailyBtn->Object().SetActive(!IsFinished(Global::SelectingDateTime) &&
                                      Global::SelectingDateTime <= DateTime::Now());
}

bool UIMainForm::AtFirstMonth() {
  return MonthIndex(Global::ShowMonthTime) <= MonthIndex(Global::MinDateTime);
}

bool UIMainForm::AtCurrentMonth() {
  return MonthIndex(Global::ShowMonthTime) >= MonthIndex(LastMonth());
}

// Selects the latest unfinished day of the shown month, starting from today in the current month
// and from the last day in another. With the 30th and 29th finished it selects the 28th. If all
// are finished it stops at the 1st, and RefreshCalendar then hides the start button.
void UIMainForm::RefreshMonthBtn() {
  const DateTime& shown = Global::ShowMonthTime;
  // Today in the current month, whatever day of it the month buttons left behind.
  DateTime day = UICalendarItem::SameMonth(shown, DateTime::Now())
                     ? DateTime::Now()
                     : DateTime(shown.Year(), shown.Month(),
                                DateTime::DaysInMonth(shown.Year(), shown.Month()));
  while (IsFinished(day) && day.Day() > 1) day = day.AddDays(-1);
  Global::SelectingDateTime = day;
  RefreshMonthArrows();
}

void UIMainForm::RefreshMonthArrows() {
  if (leftMonth) leftMonth->Object().SetActive(!AtFirstMonth());
  if (rightMonth) rightMonth->Object().SetActive(!AtCurrentMonth());
}

void UIMainForm::OnLeftMonthClick() {
  // Keeps the month in range even if the call does not come from the arrow, which is hidden at
  // this end.
  if (AtFirstMonth()) return;
  Click();
  // The day of the month left in ShowMonthTime does not matter, since the calendar reads only its
  // year and month.
  Global::ShowMonthTime = Global::ShowMonthTime.AddMonths(-1);
  RefreshMonthBtn();
  RefreshCalendar();
}

void UIMainForm::OnRightMonthClick() {
  if (AtCurrentMonth()) return;
  Click();
  Global::ShowMonthTime = Global::ShowMonthTime.AddMonths(1);
  RefreshMonthBtn();
  RefreshCalendar();
}

void UIMainForm::OnDailyClick() {
  Click();
  // A finished day is not played again, even if the button was still showing.
  if (IsFinished(Global::SelectingDateTime)) return;
  SudokuManager* manager = SudokuManager::GetInstance();
  if (!manager) return;
  // The tag ties a game to its day. The lookup, the continue and the start must use the same one,
  // or an unfinished challenge would not be found again.
  std::string tag = PlayerManager::GetDailyTag(Global::SelectingDateTime);
  if (manager->HaveUnFinishSudoku(GameType::Daily, tag))
    manager->ContinueGame(GameType::Daily, tag);
  else
    manager->StartGame(GameLevel::Newbee, GameType::Daily, tag);
}

}  // namespace sudoku
