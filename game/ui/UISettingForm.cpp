/*
 * Copies the template once for each global setting and hands that setting to the row, while the
 * back button and Escape leave through the same handler.
 */
#include "game/ui/UISettingForm.h"

#include "engine/Scene.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingItem.h"
#include "model/data/Global.h"

namespace sudoku {

void UISettingForm::OnStart() {
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnClick(); });
  if (!settingItem || !listTrans) return;
  for (const Setting& setting : Global::settings) {
    engine::GameObject& row =
        GetScene().Instantiate(*settingItem, *listTrans, "Setting_" + setting.data);
    row.SetActive(true);
    if (auto* item = row.GetComponent<UISettingItem>()) item->Init(setting);
  }
}

void UISettingForm::OnBackBtnClick() {
  SoundManager::GetInstance()->Play("commonclick");
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
}

// A hidden form's object stays active, so blocksRaycasts, which Show and Hide set, tells whether
// this screen is up. Without that test Escope would switch to the main screen from elsewhere.
void UISettingForm::OnKey(const engine::InputEvent& e) {
  if (e.type == engine::InputEvent::Type::KeyDown && e.key == "Escape" && canvasGroup &&
      canvasGroup->blocksRaycasts)
    OnBackBtnClick();
}

}  // namespace sudoku
