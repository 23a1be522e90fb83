/*
 * Draws one calendar day from the saved progress and the global selection, and changes that
 * selection when pressed. RefreshDay must run before a press can mean anything, because it stores
 * the day and month that the click handler checks. A press does not redraw the cell itself; it
 * leaves that to the action.
 */
#include "game/ui/UICalendarItem.h"

#include <string>

#include "game/data/PlayerManager.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"
#include "model/data/Global.h"

namespace sudoku {

namespace {

// The day numbers' colour in the light look; the text colour's slot in any other.
engine::Color ToEngine(const Color& c) {
  return engine::Color::InSlot(theme::TextColor.slot, {c.r, c.g, c.b, c.a});
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

bool UICalendarItem::SameMonth(const DateTime& a, const DateTime& b) {
  return a.Year() == b.Year() && a.Month() == b.Month();
}

bool UICalendarItem::HaveUnFinishDaily(const DateTime& date) {
  SudokuManager* manager = SudokuManager::GetInstance();
  // Daily games are looked up by the tag made from their date; without a manager the answer is
  // false.
  return manager && manager->HaveUnFinishSudoku(GameType::Daily, PlayerManager::GetDailyTag(date));
}

void UICalendarItem::Start() {
  if (selectBtn) selectBtn->onClick.AddListener([this] { OnSelectBtnClick(); });
}

// Works in two passes: the first sets highlight, colour and unfinished marker from the selection,
// the second sets number and finished mark from the month. The order matters, as a finished day
// switches off the marker that the first pass may have shown.
void UICalendarItem::RefreshDay(const DateTime& shownDay, const DateTime& month) {
  dateTime = shownDay;
  monthTime = month;
  const DateTime& selecting = Global::SelectingDateTime;
  if (dateTime.Day() == selecting.Day() && dateTime.Month() == selecting.Month()) {
    SetActive(selectGo, true);
    if (day) day->color = theme::OnPrimary;
    SetActive(unFinishGo, false);
  } else {
    SetActive(unFinishGo, HaveUnFinishDaily(dateTime));
    SetActive(selectGo, false);
    if (day)
      day->color = dateTime <= DateTime::Now() ? ToEngine(Global::NumColor) : theme::FutureDay;
  }
  if (SameMonth(dateTime, monthTime)) {
    if (day) day->SetText(std::to_string(dateTime.Day()));
    bool finished = PlayerManager::GetInstance()->IsCalendarFinish(dateTime);
    SetActive(finishGo, finished);
    if (finished) SetActive(unFinishGo, false);
  } else {
    // A day of a neighbouring month keeps its place in the grid but shows no number.
    if (day) day->SetText("");
    SetActive(finishGo, false);
  }
}

void UICalendarItem::OnSelectBtnClick() {
  if (!SameMonth(dateTime, monthTime)) return;
  if (dateTime > DateTime::Now()) return;
  SoundManager::GetInstance()->Play("commonclick");
  // The selection is stored before the action runs, so a redraw started by it already sees the new
  // day.
  Global::SelectingDateTime = dateTime;
  if (action) action();
}

// Points a copy's links at its own children instead of the template's.
void UICalendarItem::Relink(const engine::CloneMap& map) {
  map.Remap(day);
  map.Remap(selectBtn);
  map.Remap(selectGo);
  map.Remap(finishGo);
  map.Remap(unFinishGo);
}

}  // namespace sudoku
