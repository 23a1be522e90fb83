#include "game/ui/CoreKeyboard.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "engine/Scene.h"
#include "game/services/ads/RewardVideoOverlay.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/Cell.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/Solver.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIManager.h"
#include "model/game/CellData.h"

namespace sudoku {

namespace {

void Press(engine::Button* button) {
  if (button) button->Click();
}

bool AnyTipShowing() {
  for (UITipBase* tip : UIManager::GetInstance()->tipList)
    if (tip->showing) return true;
  return false;
}

bool FailShowing() {
  for (UITipBase* tip : UIManager::GetInstance()->tipList)
    if (tip->showing && tip->tipType == TipType::UITip_Failed) return true;
  return false;
}

// Open or closing: the Escape that closes a picker reaches every receiver of its frame, and a
// closing one is still seen (it fades out).
bool AnyPickerShown(engine::Scene& scene) {
  for (LevelPanel* picker : scene.FindObjectsOfType<LevelPanel>())
    if (picker->canvasGroup && picker->canvasGroup->alpha > 0 &&
        picker->Object().ActiveInHierarchy())
      return true;
  return false;
}

// "5" and "Keypad 5" both give 5; anything else 0.
int DigitOf(const std::string& key) {
  // The prefix is 7 characters long, so "Keypad 5" becomes "5". Longer names such as "F5" fail the
  // length test, and "0" fails the range test.
  std::string k = key.rfind("Keypad ", 0) == 0 ? key.substr(7) : key;
  if (k.size() == 1 && k[0] >= '1' && k[0] <= '9') return k[0] - '0';
  return 0;
}

}  // namespace

void CoreKeyboard::OnKey(const engine::InputEvent& e) {
  if (e.type != engine::InputEvent::Type::KeyDown || form == nullptr) return;
  if (form->canvasGroup == nullptr || form->canvasGroup->alpha <= 0 ||
      !form->canvasGroup->blocksRaycasts)
    return;
  // The video takes every key itself (back closes it).
  if (!GetScene().FindObjectsOfType<ads::RewardVideoOverlay>().empty()) return;
  const std::string& key = e.key;
  if (key == "Escape" && AnyPickerShown(GetScene())) return;  // it closes the picker
  PausePanel* pause = form->pausePanel;
  if (pause && pause->showing && pause->Object().ActiveInHierarchy()) {
    if (pause->IsConfirming()) {
      if (key == "Return" || key == "Keypad Enter") Press(pause->RestartConfirmBtn);
      if (key == "Escape") Press(pause->RestartCancelBtn);
    } else if (key == "Space" || key == "Escape") {
      Press(pause->ResumeBtn);
    }
    return;
  }
  if (AnyTipShowing()) {
    if (key == "Escape" && FailShowing()) {
      // As a player leaving the lost game by the back button would have before it opened.
      for (UITipBase* tip : UIManager::GetInstance()->tipList)
        if (tip->tipType == TipType::UITip_Failed) tip->Hide();
      Press(form->backBtn);
    }
    return;
  }

  if (int n = DigitOf(key); n != 0) {
    // Digit-first play picks on the pad; a typed digit still goes into the selected cell.
    if (Solver::DigitFirst()) {
      if (SudokuManager* manager = SudokuManager::GetInstance(); manager && manager->gameStart) {
        SoundManager::GetInstance()->Play("solverclick");
        Solver::Enter(n, manager->IsGameMarking());
      }
    } else if (Solver* solver = pad[n - 1]) {
      Press(solver->clickBtn);
    }
  } else if (key == "Up") {
    MoveSelection(0, -1);
  } else if (key == "Down") {
    MoveSelection(0, 1);
  } else if (key == "Left") {
    MoveSelection(-1, 0);
  } else if (key == "Right") {
    MoveSelection(1, 0);
  } else if (key == "Backspace" || key == "Delete") {
    Press(form->clearBtn);
  } else if (key == "N") {
    Press(form->markBtn);
  } else if ((key == "Y" && (e.modifiers & KMOD_CTRL) != 0) ||
             (key == "Z" && (e.modifiers & KMOD_CTRL) != 0 && (e.modifiers & KMOD_SHIFT) != 0)) {
    Press(form->redoBtn);
  } else if (key == "Z" && (e.modifiers & KMOD_CTRL) != 0) {
    Press(form->undoBtn);
  } else if (key == "H") {
    Press(form->tipBtn);
  } else if (key == "Space") {
    Press(form->pauseBtn);
  } else if (key == "Escape") {
    Press(form->backBtn);
  }
}

void CoreKeyboard::MoveSelection(int dx, int dy) {
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr) return;
  int x = 0, y = 0;
  if (const CellData* selection = manager->GetSelectingCell()) {
    x = std::clamp(selection->x + dx, 0, 8);
    y = std::clamp(selection->y + dy, 0, 8);
  }
  if (Solver::DigitFirst())
    manager->SelectCell(x, y);  // a tap would enter the picked digit too
  else if (Cell* cell = cells[x][y])
    Press(cell->clickBtn);
}

}  // namespace sudoku
