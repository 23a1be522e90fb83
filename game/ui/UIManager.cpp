/*
 * Switches screens by walking two lists of plain pointers that the screens join and leave through
 * the register and unregister calls. m_Shown ties the two sides together: Show records the type
 * there, and RegisterUI reads it to decide whether a late form must hide. Init forgets the lists
 * and that type.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <set>

#include "engine/Scene.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UITipBase.h"

namespace sudoku {

std::unique_ptr<UIManager> UIManager::m_Instance;

UIManager* UIManager::GetInstance() {
  if (!m_Instance) {
    m_Instance = std::make_unique<UIManager>();
    m_Instance->Init();
  }
  return m_Instance.get();
}

void UIManager::ResetInstance() {
  m_Instance.reset();
}

void UIManager::Init() {
  formList.clear();
  tipList.clear();
  m_Shown.reset();
}

void UIManager::RegisterUI(UIFormBase* formBase) {
  if (formBase && std::find(formList.begin(), formList.end(), formBase) == formList.end()) {
    formList.push_back(formBase);
    if (m_Shown && formBase->formType != *m_Shown) formBase->Hide();
  }
}

void UIManager::UnRegisterUI(UIFormBase* formBase) {
  std::erase(formList, formBase);
}

void UIManager::RegisterTip(UITipBase* tipBase) {
  if (tipBase && std::find(tipList.begin(), tipList.end(), tipBase) == tipList.end())
    tipList.push_back(tipBase);
}

void UIManager::UnRegisterTip(UITipBase* tipBase) {
  std::erase(tipList, tipBase);
}

void UIManager::Show(FormType formType) {
  m_Shown = formType;
  std::set<engine::Scene*> scenes;
  // Walks a copy, since a Show, InitView or Hide that registers or unregisters a form would change
  // formList and invalidate the running loop.
  for (UIFormBase* form : std::vector<UIFormBase*>(formList)) {
    scenes.insert(&form->GetScene());
    if (form->formType == formType) {
      form->Show();
      form->InitView();
    } else {
      form->Hide();
    }
  }
  for (UITipBase* tip : tipList) scenes.insert(&tip->GetScene());
  // Runs after the forms have switched, so the active test sees the new screen; the set keeps a
  // scene with several screens from being refitted more than once.
  for (engine::Scene* scene : scenes)
    for (UICanvasSafeArea* area : scene->FindObjectsOfType<UICanvasSafeArea>())
      if (area->IsActiveAndEnabled()) area->Init();
}

void UIManager::ShowTip(TipType tipType) {
  for (UITipBase* tip : std::vector<UITipBase*>(tipList))
    if (tip->tipType == tipType) tip->Show();
}

}  // namespace sudoku
