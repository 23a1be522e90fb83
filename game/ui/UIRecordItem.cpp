/*
 * Joins a statistic's key with the selected slot to look up its value, so Init must supply the
 * record before Refresh is useful.
 */
#include "game/ui/UIRecordItem.h"

#include <string>

#include "engine/GameObject.h"
#include "game/data/PlayerManager.h"
#include "model/data/Constant.h"

namespace sudoku {

void UIRecordItem::Init(const Record& shown) {
  record = shown;
  if (title) title->SetText(record.name);
}

void UIRecordItem::Refresh() {
  if (!desc) return;
  if (record.data.empty()) {
    desc->SetText("");
    return;
  }
  // With slot 2 selected, "2" is appended to the key; the win rate alone is then converted for
  // display.
  std::string value = PlayerManager::GetInstance()->GetRecord(
      record.data + std::to_string(Global::SelectRecordIndex));
  if (record.data == Constant::Record_PlayWinRate) value = PlayerManager::ShownWinRate(value);
  desc->SetText(value);
}

void UIRecordItem::Relink(const engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(desc);
}

}  // namespace sudoku
