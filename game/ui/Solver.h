#pragma once
// One key of the number pad: enters its digit into the selected cell, or toggles it as a pencil
// mark in marking mode, through an undoable command; refuses a digit already shown in the
// cell's block, column or row and flashes the cell showing it. Shows how many of its digit are
// left to place and hides itself when none are. Frame thread only.

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace sudoku {

class Solver : public engine::Component {
 public:
  int ConfigNumber = 1;
  engine::Button* clickBtn = nullptr;
  engine::Text* number = nullptr;
  engine::Text* leftNumber = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Image* bg = nullptr;
  engine::Color color_blue = engine::Color::FromBytes(14, 99, 199, 255);
  engine::Color color_black = engine::Color::FromBytes(50, 50, 50, 255);
  engine::Color color_white = engine::Color::FromBytes(255, 255, 255, 255);
  engine::Color color_gray = engine::Color::FromBytes(230, 230, 230, 255);
  engine::Color color_light_gray = engine::Color::FromBytes(240, 240, 240, 255);

  void OnSolverClick();
  void UpdateLeft();
  void HideSelf();
  void ShowSelf();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
};

}  // namespace sudoku
