/*
 * Shows and hides a form through its CanvasGroup alone, so Awake must have found or added that
 * group before Show or Hide is called.
 */
#include "game/ui/UIFormBase.h"

#include "engine/GameObject.h"
#include "game/ui/UIManager.h"

namespace sudoku {

void UIFormBase::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup == nullptr) canvasGroup = &Object().AddComponent<engine::CanvasGroup>();
  UIManager::GetInstance()->RegisterUI(this);
  OnAwake();
}

void UIFormBase::OnDestroy() {
  UIManager::GetInstance()->UnRegisterUI(this);
}

void UIFormBase::Show() {
  canvasGroup->alpha = 1;
  canvasGroup->blocksRaycasts = true;
}

// OnHide runs last, when input already passes through.
void UIFormBase::Hide() {
  canvasGroup->alpha = 0;
  canvasGroup->blocksRaycasts = false;
  OnHide();
}

}  // namespace sudoku
