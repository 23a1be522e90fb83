#pragma once
// One key of the number pad: enters its digit into the selected cell, or toggles it as a pencil
// mark in marking mode, through an undoable command; refuses a digit already shown in the
// cell's block, column or row and flashes the cell showing it. Shows how many of its digit are
// left to place and hides itself when none are. In digit-first play a tap picks its digit instead
// (a second tap puts it down) and the pad shows the picked key filled; cells then take it.
// When its digit's last place is filled, its digit and count go at once and the key's face
// fades out ("done" on its animator). Frame thread only.

#include <cstdint>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "game/theme/Theme.h"

namespace sudoku {

class Solver : public engine::Component {
 public:
  int ConfigNumber = 1;
  engine::Button* clickBtn = nullptr;
  engine::Text* number = nullptr;
  engine::Text* leftNumber = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Image* bg = nullptr;
  engine::Animator* animator = nullptr;  // "done" and "shown" (its end, at once)
  // In the dark look black and white swap places, so a marked key stays dark on light.
  engine::Color color_blue = theme::Primary;
  engine::Color color_black = theme::TextColor;
  engine::Color color_white = theme::Card;
  engine::Color color_gray = theme::PadGray;
  engine::Color color_light_gray = theme::PadLightGray;

  void OnSolverClick();
  // The selected cell takes n as the pad enters it, marking it when `mark` says so; false
  // when refused (no running game, a given, n already shown in the cell's houses).
  static bool Enter(int n, bool mark);
  static bool DigitFirst();  // the setting
  void UpdateLeft();
  void HideSelf();
  void ShowSelf();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

 private:
  std::uint64_t m_SeenCompletion = 0;  // the controller's last completion looked at
};

}  // namespace sudoku
