#pragma once
// One cell of the board view and its nine pencil marks. Each frame the cell checks the model
// cell (x, y) of the controller's board and the selection, and when either changed sets its
// views from them: digits, marks, highlights; the conflict flash the number pad asks for
// through the model cell's warning flag is checked every frame. A wrong digit is told
// by more than its colour: its cell is tinted and the digit underlined. Lays its marks out on
// whole pixels in a 3x3 grid clear of the selection outline. Holds no game state beyond
// (x, y). Frame thread only.

#include <array>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "game/ui/PixelGrid.h"

namespace sudoku {

class CellData;

class Mark : public engine::Component {
 public:
  engine::GameObject* selected = nullptr;  // same-digit highlight behind the mark
  engine::Text* num = nullptr;
  int markNum = 0;
  bool isShow = false;

  void Init(int index);
  void Show();
  void Hide();
  // The same-digit highlight: on while the mark shows the selection's digit.
  void Highlight(const CellData* selection);

 private:
  bool m_Labelled = false;  // the label shows what isShow says
};

class Cell : public engine::Component {
 public:
  engine::Button* clickBtn = nullptr;
  engine::Text* number = nullptr;        // a given digit
  engine::Text* playerAnswer = nullptr;  // the player's digit
  engine::GameObject* markTrans = nullptr;
  std::vector<Mark*> marks;                 // element i shows digit i+1
  engine::GameObject* selected = nullptr;   // the selection and cells showing its digit
  engine::GameObject* related = nullptr;    // same row, column or block as the selection
  engine::GameObject* outline = nullptr;    // the selected cell itself
  engine::GameObject* wrongTint = nullptr;  // behind a wrong digit
  engine::GameObject* wrongMark = nullptr;  // under a wrong digit
  engine::GameObject* hintMark = nullptr;   // a dot in the corner of a digit a hint gave
  engine::GameObject* flashRing = nullptr;  // pulses with the conflict flash
  int x = 0;
  int y = 0;
  bool covered = false;  // the game is paused: no digits, no marks, no highlights
  // State "show" (layer 0): the conflict flash; "glowD" and "pulseD" (layer 1): a completion
  // reaching the cell D cells away from the digit that made it.
  engine::Animator* animator = nullptr;

  void UpdateUI();
  void UpdateMark(const CellData& value);
  void UpdateNumber(const CellData& value);
  void UpdateSelect(const CellData& value);
  void ShowWarning(CellData& value);
  // A completed house or board glows across the cell `distance` cells from the completing
  // digit (later the farther); `pulse`: the cell holds a completed digit, which pulses too.
  void PlayCompletion(int distance, bool pulse);
  void OnCellClick();  // selects; in digit-first play also enters the picked digit
  // A right-click or long press: the picked (else last entered) digit's pencil mark toggled.
  void OnCellSecondaryClick();

 protected:
  void Awake() override;
  void Start() override;
  void ArrangeChildren() override;

 private:
  pixels::Arranged m_Arranged;    // nothing to lay out while it has not moved
  float m_ArrangedTextScale = 0;  // the underline sits below digits of this size
  // What the views were last set from; while it stays the views are left alone (81 cells
  // every frame).
  struct Shown {
    int question = 0;
    int answer = 0;
    int playerAnswer = 0;
    int marks = 0;
    bool covered = false;
    bool selection = false;
    int selectionX = 0;
    int selectionY = 0;
    int selectionNum = 0;
    bool hinted = false;
    bool flashHidden = false;  // the digit that lost the game, in its hidden phase
    bool operator==(const Shown&) const = default;
  };
  Shown m_Shown;
  bool m_HaveShown = false;
};

}  // namespace sudoku
