#include <gtest/gtest.h>

#include <string>

#include "engine/Style.h"
#include "engine/Text.h"
#include "game/theme/Theme.h"
#include "game/ui/UICalendarItem.h"
#include "game/ui/UIMainForm.h"
#include "model/data/Global.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class CalendarTest : public GameSceneTest {
 protected:
  void LaunchOnDailyTab(const DateTime& now) {
    Launch(now);
    Tap("DailyChallengeToggle");
  }
  UIMainForm& Form() { return *Component<UIMainForm>("UIMainForm"); }
  UICalendarItem& Cell(int i) { return *Component<UICalendarItem>("Day_" + std::to_string(i)); }
  // The grid position of a day of the shown month.
  int IndexOf(int day) {
    for (int i = 0; i < 42; ++i)
      if (Cell(i).day->GetText() == std::to_string(day)) return i;
    return -1;
  }
  void TapDay(int day) { Tap("Day_" + std::to_string(IndexOf(day))); }
  std::string Title() { return Form().calendarTitle->GetText(); }
  void Finish(const DateTime& day) {
    PlayerManager::GetInstance()->SetCalendarFinish(PlayerManager::GetDailyTag(day));
  }
  // The device's clock (or its time zone) moves to `now` while the game runs.
  void ClockMovesTo(const DateTime& now) {
    DateTime::SetNowProvider([now] { return now; });
    Frames(1);
  }
};

TEST(CalendarDays, FortyTwoDaysFromTheLastSundayBeforeTheFirst) {
  struct Case {
    DateTime month;
    DateTime first;  // the grid's first day
  } cases[] = {
      {DateTime(2024, 9, 20), DateTime(2024, 8, 25)},   // begins on a Sunday: a whole row before
      {DateTime(2024, 1, 31), DateTime(2023, 12, 31)},  // begins on a Monday: one day before
      {DateTime(2024, 2, 29), DateTime(2024, 1, 28)},   // leap February, begins on a Thursday
      {DateTime(2025, 2, 1), DateTime(2025, 1, 26)},    // February of a common year, a Saturday
      {DateTime(2024, 6, 15), DateTime(2024, 5, 26)},   // begins on a Saturday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month.ToString());
    auto days = UIMainForm::Days(c.month);
    ASSERT_EQ(days.size(), 42u);
    EXPECT_EQ(days.front(), c.first);
    EXPECT_EQ(days.front().DayOfWeek(), 0);
    for (std::size_t i = 1; i < days.size(); ++i) EXPECT_EQ(days[i], days[i - 1].AddDays(1));
    EXPECT_LT(days.front(), DateTime(c.month.Year(), c.month.Month(), 1));
  }
}

TEST_F(CalendarTest, TheGridNumbersOnlyTheShownMonthAndGreysFutureDays) {
  LaunchOnDailyTab(DateTime(2024, 3, 15, 10, 0, 0));
  EXPECT_EQ(Title(), "2024年3月");
  // March 2024 begins on a Friday: five days of February first.
  EXPECT_EQ(Cell(4).day->GetText(), "");
  EXPECT_EQ(Cell(5).day->GetText(), "1");
  EXPECT_EQ(Cell(35).day->GetText(), "31");
  EXPECT_EQ(Cell(36).day->GetText(), "");
  EXPECT_EQ(engine::Style::GetInstance().Resolve(Cell(IndexOf(14)).day->color),
            engine::Color::FromBytes(50, 50, 50));
  EXPECT_EQ(Cell(IndexOf(16)).day->color, theme::FutureDay);
  EXPECT_TRUE(Cell(IndexOf(15)).selectGo->ActiveSelf());  // today
  EXPECT_EQ(Cell(IndexOf(15)).day->color, theme::OnPrimary);

  TapDay(16);  // the future: refused
  EXPECT_EQ(Global::SelectingDateTime.Day(), 15);
  Tap("Day_0");  // a day of February: refused
  EXPECT_EQ(Global::SelectingDateTime.Month(), 3);
  TapDay(10);
  EXPECT_EQ(Global::SelectingDateTime, DateTime(2024, 3, 10));
  EXPECT_TRUE(Cell(IndexOf(10)).selectGo->ActiveSelf());
  EXPECT_FALSE(Cell(IndexOf(15)).selectGo->ActiveSelf());
}

TEST_F(CalendarTest, PagingStopsAtJanuary2024AndAtTheCurrentMonth) {
  LaunchOnDailyTab(DateTime(2024, 3, 15, 10, 0, 0));
  EXPECT_FALSE(Tappable("rightMonth"));
  Form().OnRightMonthClick();  // refused in the current month
  EXPECT_EQ(Title(), "2024年3月");
  Tap("leftMonth");
  EXPECT_EQ(Title(), "2024年2月");
  // A past month selects its last day; leap February has 29.
  EXPECT_EQ(Global::SelectingDateTime, DateTime(2024, 2, 29));
  EXPECT_EQ(Cell(IndexOf(29)).day->GetText(), "29");
  EXPECT_EQ(IndexOf(30), -1);
  EXPECT_TRUE(Tappable("rightMonth"));
  Tap("leftMonth");
  EXPECT_EQ(Title(), "2024年1月");
  EXPECT_FALSE(Tappable("leftMonth"));
  Form().OnLeftMonthClick();  // refused on the first month
  EXPECT_EQ(Title(), "2024年1月");
  Tap("rightMonth");
  Tap("rightMonth");
  EXPECT_EQ(Title(), "2024年3月");
  EXPECT_EQ(Global::SelectingDateTime.Day(), 15);
  EXPECT_FALSE(Tappable("rightMonth"));
}

TEST_F(CalendarTest, FinishedDaysAreMarkedAndTheSelectionSkipsBackOverThem) {
  Launch(DateTime(2024, 3, 15, 10, 0, 0));
  Finish(DateTime(2024, 3, 15));
  Finish(DateTime(2024, 3, 14));
  Finish(DateTime(2024, 3, 3));
  for (int d = 1; d <= 29; ++d) Finish(DateTime(2024, 2, d));
  // The selection rule runs when the month changes, so page away and back.
  Tap("DailyChallengeToggle");
  Tap("leftMonth");
  EXPECT_EQ(Global::SelectingDateTime, DateTime(2024, 2, 1));  // every day finished
  EXPECT_FALSE(Tappable("startDailyBtn"));
  Tap("rightMonth");
  EXPECT_EQ(Global::SelectingDateTime.Day(), 13);  // the latest unfinished day up to today
  EXPECT_TRUE(Tappable("startDailyBtn"));
  EXPECT_TRUE(Cell(IndexOf(3)).finishGo->ActiveSelf());
  EXPECT_FALSE(Cell(IndexOf(4)).finishGo->ActiveSelf());
  EXPECT_FALSE(Cell(4).finishGo->ActiveSelf());  // February's 29th, outside the month
  TapDay(15);  // a finished day can be chosen; it has nothing to start
  EXPECT_FALSE(Tappable("startDailyBtn"));
}

TEST_F(CalendarTest, TheStartButtonStartsTheChosenDayAndContinuesItLater) {
  LaunchOnDailyTab(DateTime(2024, 3, 15, 10, 0, 0));
  TapDay(9);
  EXPECT_EQ(Form().dailyBtnTxt->GetText(), "开始游戏");
  script.onDemand.push_back(session_test::kTwoOpen);
  Tap("startDailyBtn");
  FinishLoading();
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->gameType, GameType::Daily);
  EXPECT_EQ(Board()->extraInfo, "20240309");
  EXPECT_FALSE(Stored("DailySudoku20240309").empty());

  // Back on the calendar: the day shows its unfinished marker and the button continues it.
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
  Frames(1);
  TapDay(8);
  EXPECT_TRUE(Cell(IndexOf(9)).unFinishGo->ActiveSelf());
  EXPECT_FALSE(Cell(IndexOf(8)).unFinishGo->ActiveSelf());
  TapDay(9);
  EXPECT_EQ(Form().dailyBtnTxt->GetText(), "继续游戏");
  SudokuManager::GetInstance()->SolveCell(5);
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
  Tap("startDailyBtn");
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->extraInfo, "20240309");
  EXPECT_EQ(Board()->GetCell(0, 0)->GetShowNum(), 5);  // the saved game, not a new one
  EXPECT_TRUE(script.onDemand.empty());

  // Won: back on the calendar the day is marked and offers nothing to start.
  SudokuManager::GetInstance()->SelectCell(1, 0);
  SudokuManager::GetInstance()->SolveCell(3);
  ASSERT_TRUE(PlayerManager::GetInstance()->IsCalendarFinish(DateTime(2024, 3, 9)));
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
  Frames(1);
  EXPECT_TRUE(Cell(IndexOf(9)).finishGo->ActiveSelf());
  EXPECT_FALSE(Cell(IndexOf(9)).unFinishGo->ActiveSelf());
  EXPECT_FALSE(Tappable("startDailyBtn"));
}

// The date changes while the game runs (midnight, or a new time zone): a selected today moves
// to the new today, in its month; any other selection stays and the month buttons follow.
TEST_F(CalendarTest, TheCalendarFollowsAChangeOfDateAtOnce) {
  struct Case {
    DateTime start, later;
    int selectDay;  // 0: today stays selected
    std::string title;
    DateTime selected;
    bool left, right;
  };
  const Case cases[] = {
      {DateTime(2024, 3, 15, 23, 59, 50), DateTime(2024, 3, 16, 0, 0, 5), 0, "2024年3月",
       DateTime(2024, 3, 16), true, false},
      {DateTime(2024, 3, 31, 23, 59, 50), DateTime(2024, 4, 1, 0, 0, 5), 0, "2024年4月",
       DateTime(2024, 4, 1), true, false},
      {DateTime(2024, 3, 31, 23, 59, 50), DateTime(2024, 4, 1, 0, 0, 5), 10, "2024年3月",
       DateTime(2024, 3, 10), true, true},
      {DateTime(2024, 12, 31, 23, 59, 50), DateTime(2025, 1, 1, 0, 0, 5), 0, "2025年1月",
       DateTime(2025, 1, 1), true, false},
      // A zone to the west: back across midnight and the month's end.
      {DateTime(2024, 4, 1, 0, 30, 0), DateTime(2024, 3, 31, 23, 30, 0), 0, "2024年3月",
       DateTime(2024, 3, 31), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.ToString() + " to " + c.later.ToString());
    LaunchOnDailyTab(c.start);
    if (c.selectDay != 0) TapDay(c.selectDay);
    ClockMovesTo(c.later);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Global::SelectingDateTime.Date(), c.selected);
    EXPECT_EQ(Tappable("leftMonth"), c.left);
    EXPECT_EQ(Tappable("rightMonth"), c.right);
    if (c.selectDay == 0) EXPECT_TRUE(Cell(IndexOf(c.selected.Day())).selectGo->ActiveSelf());
  }
  // 开始游戏 after midnight plays the new day's challenge.
  LaunchOnDailyTab(DateTime(2024, 3, 15, 23, 59, 50));
  ClockMovesTo(DateTime(2024, 3, 16, 0, 0, 5));
  script.onDemand.push_back(session_test::kTwoOpen);
  Tap("startDailyBtn");
  FinishLoading();
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->extraInfo, "20240316");
}

// Whatever the device's clock says, no month before the first challenge's can be shown.
TEST_F(CalendarTest, ADeviceClockBeforeTheFirstChallengeShowsItsMonthOnly) {
  LaunchOnDailyTab(DateTime(2023, 6, 15, 10, 0, 0));
  EXPECT_EQ(Title(), "2024年1月");
  EXPECT_FALSE(Tappable("leftMonth"));
  EXPECT_FALSE(Tappable("rightMonth"));
  Form().OnLeftMonthClick();
  EXPECT_EQ(Title(), "2024年1月");
  EXPECT_FALSE(Tappable("startDailyBtn"));  // every day of it is still to come
}

// Paging away and back to the current month selects today, also when the months between
// are shorter (‹ then › on 31 March passes a February of 28 or 29 days).
TEST_F(CalendarTest, BackInTheCurrentMonthTodayIsSelected) {
  for (const DateTime& today : {DateTime(2025, 3, 31, 9, 0, 0), DateTime(2024, 3, 30, 9, 0, 0),
                                DateTime(2024, 5, 31, 22, 0, 0)}) {
    LaunchOnDailyTab(today);
    Tap("leftMonth");
    Tap("rightMonth");
    const DateTime& selected = Global::SelectingDateTime;
    EXPECT_EQ(selected.Year(), today.Year());
    EXPECT_EQ(selected.Month(), today.Month());
    EXPECT_EQ(selected.Day(), today.Day()) << today.ToString();
  }
}

}  // namespace
}  // namespace scene_test
