#pragma once
// One switch row of the settings screen: the setting's caption and an on/off switch whose
// animator shows "open" (on) or "close" (off). The row keeps the state it last stored; a
// press flips it, clicks and stores the new value. The look's row has three choices in place
// of the switch (follow the system, light, dark: PlayerManager::LookChoice), the chosen one
// filled; a press on the caption's side switches between light and dark. Copied from a template;
// frame thread.

#include <array>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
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
  // The choices' row, hidden on a switch row; each choice's button, face and caption.
  engine::GameObject* choiceRow = nullptr;
  engine::GameObject* track = nullptr;  // the switch, hidden on a row of choices
  // A row of choices takes presses on its caption's side only, by this button, which carries
  // the row's name (the row itself is renamed SettingRow_...).
  engine::Button* titleBtn = nullptr;
  static constexpr int kChoices = 3;
  std::array<engine::Button*, kChoices> choiceBtns{};
  std::array<engine::Image*, kChoices> choiceFaces{};
  std::array<engine::Text*, kChoices> choiceTexts{};
  int choice = 0;  // of a row of choices: the one chosen

  void Init(const Setting& shown);
  void OnBtnClick();
  void OnChoiceClick(int index);

  // The switch's motion on `animator`: the knob at `knobPath` moves `travel` to the right and
  // the track at `trackPath` turns from `offColor` to `onColor` on "open"; "close" reverses.
  static void AddSwitchStates(engine::Animator& animator, const std::string& knobPath,
                              const std::string& trackPath, float travel, engine::Color offColor,
                              engine::Color onColor);

 protected:
  void Start() override;
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<UISettingItem>(); }
  void Relink(const engine::CloneMap& map) override;

 private:
  bool HasChoices() const { return !setting.choices.empty(); }
  void DrawChoices();
};

}  // namespace sudoku
