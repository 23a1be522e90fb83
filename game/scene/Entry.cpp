#include "game/scene/Entry.h"

#include "engine/Platform.h"
#include "engine/Scene.h"
#include "game/data/PlayerManager.h"
#include "game/session/SudokuManager.h"
#include "game/theme/Theme.h"
#include "game/ui/UIManager.h"
#include "model/data/Global.h"

namespace sudoku {

Entry::Entry() {
  Global::Init();
  theme::Use(PlayerManager::GetInstance()->GetLook());
  GetScene().SetTargetFrameRate(TargetFrameRate);
  // A look that follows the system follows it while the game runs.
  engine::WatchHostPrefersDark([this] {
    theme::Use(PlayerManager::GetInstance()->GetLook());
    GetScene().RequestFrameIn(0);
  });
}

Entry::~Entry() {
  engine::WatchHostPrefersDark(nullptr);
}

void Entry::Start() {
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
  // A game left open (a reload, a killed program) comes back where the player was.
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->ContinueOpenGame();
}

}  // namespace sudoku
