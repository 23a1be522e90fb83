#pragma once
// The records tab's history of a slot, in the records card beside the statistics: the times
// of its latest wins as bars (oldest at the left, the slowest as tall as the chart) with a
// line of fastest, average and slowest under them, its three fastest wins with their days,
// and for the daily challenge its current and longest streak of won days. Built by
// BuildRecordHistoryView into the card; redrawn from the store by Refresh. Frame thread.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "model/data/RecordHistory.h"

namespace sudoku {

class RecordHistoryView : public engine::Component {
 public:
  std::vector<engine::GameObject*> bars;  // history::RecentCount, the oldest win first
  engine::Rect chart;                     // where the bars stand, in the view
  engine::Text* summary = nullptr;
  std::array<engine::Text*, history::BestCount> bestDays{}, bestTimes{};
  engine::GameObject* streaks = nullptr;  // the daily challenge's section
  engine::Text* currentStreak = nullptr;
  engine::Text* longestStreak = nullptr;

  void Refresh(int slot);

  // The chart in words, for a screen reader: every time, oldest first.
  static std::string Spoken(const std::vector<Win>& wins);
  static std::string SpokenTime(int seconds);  // "2分05秒", "2 min 5 s"
  static std::string ShownDate(
      const std::string& day);              // a daily tag as the language writes a date
  static std::string ShownDays(int count);  // "3天", "3 days"
};

RecordHistoryView& BuildRecordHistoryView(engine::GameObject& card);

}  // namespace sudoku
