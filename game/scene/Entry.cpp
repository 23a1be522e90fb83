#include "game/scene/Entry.h"

#include "engine/Scene.h"
#include "game/data/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "model/data/Global.h"

namespace sudoku {

Entry::Entry() {
  Global::Init();
  PlayerManager::GetInstance();
  GetScene().SetTargetFrameRate(TargetFrameRate);
}

void Entry::Start() {
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
}

}  // namespace sudoku
