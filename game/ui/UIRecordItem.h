#pragma once
// One row of the records tab: a statistic's caption and its stored value for the record slot
// the tab shows, or a section heading with no value. Copied from a template; frame thread.

#include "engine/Component.h"
#include "engine/Text.h"
#include "model/data/Global.h"

namespace sudoku {

class UIRecordItem : public engine::Component {
 public:
  engine::Text* title = nullptr;
  engine::Text* desc = nullptr;
  Record record;

  void Init(const Record& record);
  // The value stored under the statistic's key for Global::SelectRecordIndex, unchanged (a
  // key never written: the value a slot starts with).
  void Refresh();

 protected:
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<UIRecordItem>(); }
  void Relink(const engine::CloneMap& map) override;
};

}  // namespace sudoku
