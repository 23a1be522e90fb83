#pragma once
// The level picker that slides up over the main screen: one UILevelItem per level, built on
// its first Show and showing the level's records anew at every Show, and a close button. Open:
// visible and catching input while "open" plays; closing: input passes at once while "close" plays;
// closed: transparent once "close" ends. `callback` runs once when the picker closes. Frame thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace sudoku {

class UILevelItem;

class LevelPanel : public engine::Component {
 public:
  engine::GameObject* levelItem = nullptr;    // template row carrying a UILevelItem
  engine::GameObject* levelParent = nullptr;  // where the rows go
  engine::Animator* animator = nullptr;       // states "open" and "close"
  engine::Button* closeBtn = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  bool init = false;
  std::function<void()> callback;
  std::vector<UILevelItem*> items;  // the rows, once built

  void Show();
  void Hide();
  void InitView();
  void OnCloseClick();
  void OnAnimEnd(const std::string& name);

  // The look's motion on `animator`: the sheet at `sheetPath` slides up from `distance` below
  // while the panel fades in, and back down on "close" (end event "close").
  static void AddSlideStates(engine::Animator& animator, const std::string& sheetPath,
                             float distance);

 protected:
  void Start() override;
  void OnKey(const engine::InputEvent& e) override;  // Escape closes an open picker
  void OnAnimationEvent(const std::string& label) override { OnAnimEnd(label); }
};

// The level picker, filling `parent` (the main form has one; the fail dialog another, since
// the main form's is hidden with it). Laid out in MainFormLayout.cpp.
LevelPanel& BuildLevelPanel(engine::GameObject& parent);

}  // namespace sudoku
