#include "game/scene/BackDepth.h"

#include "engine/Scene.h"
#include "game/services/ads/RewardVideoOverlay.h"
#include "game/ui/HintCard.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIMainForm.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITipBase.h"

namespace sudoku {

int OpenLevels(engine::Scene& scene) {
  UIManager* ui = UIManager::GetInstance();
  int levels = 0;
  for (UIFormBase* form : ui->formList) {
    if (!form->canvasGroup || !form->canvasGroup->blocksRaycasts || form->canvasGroup->alpha <= 0)
      continue;
    // The main screen's other tabs are a level over its home tab.
    const auto* main = dynamic_cast<const UIMainForm*>(form);
    if (form->formType != FormType::UIForm_Main || (main && main->OnOtherTab())) {
      ++levels;
      break;
    }
  }
  for (UITipBase* tip : ui->tipList)
    if (tip->showing) ++levels;
  // Open while it catches input: a closing picker lets it through at once.
  for (LevelPanel* picker : scene.FindObjectsOfType<LevelPanel>())
    if (picker->canvasGroup && picker->canvasGroup->blocksRaycasts &&
        picker->Object().ActiveInHierarchy())
      ++levels;
  if (HintCard* card = HintCard::GetInstance(); card && card->IsOpen()) ++levels;
  if (!scene.FindObjectsOfType<ads::RewardVideoOverlay>().empty()) ++levels;
  return levels;
}

}  // namespace sudoku
