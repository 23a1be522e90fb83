/*
 * Switches the how-to-play screen between its two panels and leads back to the main screen. The
 * tab toggles and InitView all go through ShowTab, which shows one panel and hides the other.
 */
#include "game/ui/UIHelpForm.h"

#include "game/data/PlayerManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIManager.h"
#include "model/data/Constant.h"

namespace sudoku {

void UIHelpForm::OnStart() {
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnClick(); });
  if (rulesToggle)
    rulesToggle->onValueChanged.AddListener([this](bool on) {
      // A toggle going off is ignored; the one turned on picks the panel.
      if (on) ShowTab(true);
    });
  if (controlsToggle)
    controlsToggle->onValueChanged.AddListener([this](bool on) {
      if (on) ShowTab(false);
    });
}

void UIHelpForm::InitView() {
  // Set without notifying, so only the ShowTab call below changes the panels.
  if (rulesToggle) rulesToggle->SetIsOnWithoutNotify(true);
  if (controlsToggle) controlsToggle->SetIsOnWithoutNotify(false);
  ShowTab(true);
  PlayerManager* player = PlayerManager::GetInstance();
  if (player->IsSettingOpen(Constant::HelpOffer)) player->SetIsOpen(Constant::HelpOffer, false);
}

void UIHelpForm::ShowTab(bool rules) {
  if (rulesPanel) rulesPanel->SetActive(rules);
  if (controlsPanel) controlsPanel->SetActive(!rules);
}

void UIHelpForm::OnBackBtnClick() {
  SoundManager::GetInstance()->Play("commonclick");
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
}

void UIHelpForm::OnKey(const engine::InputEvent& e) {
  // A hidden form stays active, so blocksRaycasts tells whether this one is shown.
  if (e.type == engine::InputEvent::Type::KeyDown && e.key == "Escape" && canvasGroup &&
      canvasGroup->blocksRaycasts)
    OnBackBtnClick();
}

}  // namespace sudoku
