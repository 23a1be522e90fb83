/*
 * Fills one row of the level picker from the player's records and starts a game when it is
 * pressed. InitView must run on each copied row, as it sets the level that both the record keys
 * and the click use.
 */
#include "game/ui/UILevelItem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "game/data/PlayerManager.h"
#include "game/services/DBManager.h"
#include "game/session/SudokuManager.h"
#include "model/data/Constant.h"
#include "model/text/Texts.h"

namespace sudoku {

void UILevelItem::Start() {
  if (clickBtn) clickBtn->onClick.AddListener([this] { OnClickBtn(); });
}

void UILevelItem::InitView(GameLevel level, std::function<void()> onChosen) {
  gameLevel = level;
  action = std::move(onChosen);
  if (title) title->SetText(Constant::GetGameLevelName(static_cast<int>(level)));
  RefreshRecord();
}

void UILevelItem::RefreshRecord() {
  PlayerManager* player = PlayerManager::GetInstance();
  const std::string slot = std::to_string(static_cast<int>(gameLevel));
  const std::string wins = player->GetRecord(Constant::Record_PlayWinTimes + slot);
  const std::string avg = player->GetRecord(Constant::Record_AvgCostTime + slot);
  // Records are text: "12" is shown as it is, while an empty value or one with a non-digit such as
  // "1a" shows as 0.
  const bool count = !wins.empty() && std::all_of(wins.begin(), wins.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; });
  if (playTimes)
    playTimes->SetText(Tr(Txt::LevelWins, {{"count", count ? wins : std::string("0")}}));
  if (useTime) useTime->SetText(Tr(Txt::LevelAverage, {{"time", avg.empty() ? "00:00:00" : avg}}));
}

void UILevelItem::OnClickBtn() {
  DBManager::GetInstance()->TrackEvent(Constant::Click_Level,
                                       EventData{{Constant::Event_GameLevel, gameLevel}});
  if (SudokuManager* manager = SudokuManager::GetInstance())
    manager->StartGame(gameLevel, GameType::Main, "");
  if (action) action();
}

// A copied row still points at the template's texts and button. Remapping moves these pointers to
// the copy's own objects; without it InitView would write into the template.
void UILevelItem::Relink(const engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(playTimes);
  map.Remap(useTime);
  map.Remap(clickBtn);
}

}  // namespace sudoku
