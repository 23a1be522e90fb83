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
  std::string value = PlayerManager::GetInstance()->GetRecord(
      record.data + std::to_string(Global::SelectRecordIndex));
  // A slot whose keys came after the first launch (the own puzzles') holds nothing until its
  // first game: shown as any slot starts.
  if (value.empty() && Global::SelectRecordIndex >= 0)
    for (const auto& [key, first] : PlayerManager::FirstLaunchValues())
      if (key == record.data + "0") value = first;
  if (record.data == Constant::Record_PlayWinRate) value = PlayerManager::ShownWinRate(value);
  desc->SetText(value);
}

void UIRecordItem::Relink(const engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(desc);
}

}  // namespace sudoku
