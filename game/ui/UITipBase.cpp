#include "game/ui/UITipBase.h"

#include "engine/GameObject.h"
#include "game/ui/UIManager.h"

namespace sudoku {

void UITipBase::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup == nullptr) canvasGroup = &Object().AddComponent<engine::CanvasGroup>();
  animator = GetComponent<engine::Animator>();
  if (animator == nullptr) animator = &Object().AddComponent<engine::Animator>();
  UIManager::GetInstance()->RegisterTip(this);
  showing = false;
}

void UITipBase::OnDestroy() {
  UIManager::GetInstance()->UnRegisterTip(this);
}

void UITipBase::Show() {
  showing = true;
  canvasGroup->alpha = 1;
  canvasGroup->blocksRaycasts = true;
  animator->Play("open", 0, 0);
}

void UITipBase::Hide() {
  showing = false;
  canvasGroup->blocksRaycasts = false;
  animator->Play("close", 0, 0);
}

void UITipBase::OnAnimEnd(const std::string& name) {
  if (name == "close") canvasGroup->alpha = 0;
}

void UITipBase::AddDefaultStates(engine::Animator& animator, const std::string& cardPath) {
  using engine::AnimationClip;
  using engine::AnimationTrack;
  using Property = AnimationTrack::Property;
  AnimationClip open;
  open.length = 0.2f;
  open.tracks = {
      AnimationTrack::Number(Property::Alpha, 0, 1, 0.2f, engine::Ease::OutQuad),
      AnimationTrack::Number(Property::Scale, 0.9f, 1, 0.2f, engine::Ease::OutQuad, cardPath)};
  open.endEvent = "open";
  AnimationClip close;
  close.length = 0.15f;
  close.tracks = {
      AnimationTrack::Number(Property::Alpha, 1, 0, 0.15f, engine::Ease::InQuad),
      AnimationTrack::Number(Property::Scale, 1, 0.9f, 0.15f, engine::Ease::InQuad, cardPath)};
  close.endEvent = "close";
  animator.AddState("open", std::move(open));
  animator.AddState("close", std::move(close));
}

}  // namespace sudoku
