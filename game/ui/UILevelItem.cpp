#include "game/ui/UILevelItem.h"

#include <utility>

#include "engine/GameObject.h"
#include "game/services/DBManager.h"
#include "game/session/SudokuManager.h"
#include "model/data/Constant.h"

namespace sudoku {

void UILevelItem::Start() {
  if (clickBtn) clickBtn->onClick.AddListener([this] { OnClickBtn(); });
}

void UILevelItem::InitView(GameLevel level, std::function<void()> onChosen) {
  gameLevel = level;
  action = std::move(onChosen);
  if (title) title->SetText(Constant::GetGameLevelName(static_cast<int>(level)));
  if (playTimes) playTimes->SetText("通关：0次");
  if (useTime) useTime->SetText("平均用时：00:00:00");
}

void UILevelItem::OnClickBtn() {
  DBManager::GetInstance()->TrackEvent(Constant::Click_Level,
                                       EventData{{Constant::Event_GameLevel, gameLevel}});
  if (SudokuManager* manager = SudokuManager::GetInstance())
    manager->StartGame(gameLevel, GameType::Main, "");
  if (action) action();
}

void UILevelItem::Relink(const engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(playTimes);
  map.Remap(useTime);
  map.Remap(clickBtn);
}

}  // namespace sudoku
