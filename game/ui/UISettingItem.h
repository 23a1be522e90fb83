#pragma once
// One switch row of the settings screen: the setting's caption and an on/off switch whose
// animator shows "open" (on) or "close" (off). The row keeps the state it last stored; a
// press flips it, clicks and stores the new value. Copied from a template; frame thread.

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Text.h"
#include "model/data/Global.h"

namespace sudoku {

class UISettingItem : public engine::Component {
 public:
  engine::Text* title = nullptr;
  engine::Animator* animator = nullptr;
  engine::Button* clickBtn = nullptr;
  bool state = false;
  Setting setting;

  void Init(const Setting& shown);
  void OnBtnClick();

  // The switch's motion on `animator`: the knob at `knobPath` moves `travel` to the right and
  // the track at `trackPath` turns from `offColor` to `onColor` on "open"; "close" reverses.
  static void AddSwitchStates(engine::Animator& animator, const std::string& knobPath,
                              const std::string& trackPath, float travel, engine::Color offColor,
                              engine::Color onColor);

 protected:
  void Start() override;
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<UISettingItem>(); }
  void Relink(const engine::CloneMap& map) override;
};

}  // namespace sudoku
