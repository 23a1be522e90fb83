/*
 * Opens and closes a dialog by switching its input at once and leaving the visible change to the
 * animator. Awake must run first, since Show and Hide use the canvas group and animator without a
 * null check. The state names "open" and "close" link these methods with the clips built at the
 * end.
 */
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
  // Input passes through from the start of the closing, so the fading dialog no longer blocks what
  // lies beneath. Alpha is left to the animation, and OnAnimEnd sets it to zero.
  canvasGroup->blocksRaycasts = false;
  animator->Play("close", 0, 0);
}

void UITipBase::OnAnimEnd(const std::string& name) {
  if (name == "close") canvasGroup->alpha = 0;
}

void UITipBase::AddDefaultStates(engine::Animator& animator, const std::string& cardPath) {
  using engine::AnimationTrack;
  using Property = AnimationTrack::Property;
  // The card grows from 90% to full size in 0.2 seconds and shrinks back in 0.15, each move
  // lasting as long as its clip.
  AddOpenCloseStates(
      animator, 0.2f,
      AnimationTrack::Number(Property::Scale, 0.9f, 1, 0.2f, engine::Ease::OutQuad, cardPath),
      0.15f,
      AnimationTrack::Number(Property::Scale, 1, 0.9f, 0.15f, engine::Ease::InQuad, cardPath));
}

// Callers choose only the durations and moves; the fade and end events are added here.
void UITipBase::AddOpenCloseStates(engine::Animator& animator, float openSeconds,
                                   engine::AnimationTrack openMove, float closeSeconds,
                                   engine::AnimationTrack closeMove) {
  using engine::AnimationClip;
  using engine::AnimationTrack;
  using Property = AnimationTrack::Property;
  AnimationClip open;
  open.length = openSeconds;
  open.tracks = {AnimationTrack::Number(Property::Alpha, 0, 1, openSeconds, engine::Ease::OutQuad),
                 std::move(openMove)};
  open.endEvent = "open";
  AnimationClip close;
  close.length = closeSeconds;
  close.tracks = {AnimationTrack::Number(Property::Alpha, 1, 0, closeSeconds, engine::Ease::InQuad),
                  std::move(closeMove)};
  close.endEvent = "close";
  animator.AddState("open", std::move(open));
  animator.AddState("close", std::move(close));
}

}  // namespace sudoku
