#pragma once
// One day cell of the daily challenge calendar: the day number, the selection highlight, the
// finished mark and the marker of a saved unfinished challenge. Pressing a day of the shown
// month that is not in the future selects it and runs `action` (the calendar's redraw).
// Copied from a template; frame thread.

#include <functional>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "model/data/DateTime.h"

namespace sudoku {

class UICalendarItem : public engine::Component {
 public:
  engine::Text* day = nullptr;
  engine::Button* selectBtn = nullptr;
  engine::GameObject* selectGo = nullptr;
  DateTime dateTime;
  DateTime monthTime;
  std::function<void()> action;
  engine::GameObject* finishGo = nullptr;
  engine::GameObject* unFinishGo = nullptr;

  void RefreshDay(const DateTime& shownDay, const DateTime& month);
  void OnSelectBtnClick();

  static bool SameMonth(const DateTime& a, const DateTime& b);
  // A saved, unfinished daily challenge of that day exists.
  static bool HaveUnFinishDaily(const DateTime& date);

 protected:
  void Start() override;
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<UICalendarItem>(); }
  void Relink(const engine::CloneMap& map) override;
};

}  // namespace sudoku
