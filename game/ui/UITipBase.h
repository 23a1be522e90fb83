#pragma once
// Base of the dialogs. Registers with UIManager when its object wakes (a dialog object that is
// deactivated later stays registered) and unregisters when destroyed. Show plays the animator's
// "open" state and catches input; Hide lets input through at once and plays "close", and the
// end event of "close" makes the dialog transparent. Frame thread only.

#include <string>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "model/data/Types.h"

namespace sudoku {

class UITipBase : public engine::Component {
 public:
  TipType tipType = TipType::UITip_Pause;  // set where the screen layout is built
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Animator* animator = nullptr;
  bool showing = false;

  virtual void Show();
  virtual void Hide();
  virtual void OnAnimEnd(const std::string& name);

  // The look's dialog motion on `animator`: "open" 0.2 s (alpha 0 to 1, the card at
  // `cardPath` scaling 0.9 to 1, easing out) and "close" 0.15 s (the reverse), each with an end
  // event carrying its name. An empty path scales the dialog object itself.
  static void AddDefaultStates(engine::Animator& animator, const std::string& cardPath = {});
  // "open" and "close" on `animator`: the object fading in (alpha 0 to 1, easing out) while
  // `openMove` plays, and out (1 to 0, easing in) while `closeMove` plays, each clip as long as
  // given and ending with an event carrying its name.
  static void AddOpenCloseStates(engine::Animator& animator, float openSeconds,
                                 engine::AnimationTrack openMove, float closeSeconds,
                                 engine::AnimationTrack closeMove);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnAnimationEvent(const std::string& label) override { OnAnimEnd(label); }
};

}  // namespace sudoku
