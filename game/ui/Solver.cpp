/*
 * Drives one digit key: it enters its number into the selected cell and shows how many of that
 * digit are still to be placed. A click goes through OnSolverClick, which either picks the digit
 * or hands it to Enter as an answer or a mark. Separately, every Update recounts the board and
 * sets the key's colours, count and visibility from the manager's state, so a click changes no
 * looks itself.
 */
#include "game/ui/Solver.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "game/data/PlayerManager.h"
#include "game/session/SetAnswerCommand.h"
#include "game/session/SetMarkCommand.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "model/data/Constant.h"
#include "model/game/CellData.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "model/services/LogHelper.h"

namespace sudoku {

// HideSelf and ShowSelf use the group without a null check, so one is added when the object has
// none.
void Solver::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup == nullptr) canvasGroup = &Object().AddComponent<engine::CanvasGroup>();
}

void Solver::Start() {
  if (clickBtn) clickBtn->onClick.AddListener([this] { OnSolverClick(); });
  if (number) number->SetText(std::to_string(ConfigNumber));
  // Stands only until the first UpdateLeft that finds a board.
  if (leftNumber) leftNumber->SetText("9");
}

void Solver::Update(float) {
  UpdateLeft();
}

// Read anew at each call, so a changed setting takes effect without telling the keys.
bool Solver::DigitFirst() {
  return PlayerManager::GetInstance()->IsSettingOpen(Constant::Setting_DigitFirst);
}

void Solver::OnSolverClick() {
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr || !manager->gameStart) return;
  const int n = ConfigNumber;
  SoundManager::GetInstance()->Play("solverclick");
  LogHelper::Log("OnSolverClick" + std::to_string(n));
  if (DigitFirst()) {
    // Pressing the picked digit again passes 0, which clears the pick.
    manager->PickDigit(manager->GetPickedDigit() == n ? 0 : n);
    return;
  }
  Enter(n, manager->IsGameMarking());
}

// Returns true only when a command was handed on. It is refused without a running game, for a
// digit outside 1 to 9, without a selected cell, on a given cell (question not 0), or when the
// digit already shows in the cell's block, column or row.
bool Solver::Enter(int n, bool mark) {
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr || !manager->gameStart || n < 1 || n > 9) return false;
  // Set before the cell is checked, so a digit refused further down is still remembered as the
  // last one.
  manager->SetLastDigit(n);
  CellData* cell = manager->GetSelectingCell();
  PuzzleData* board = manager->GetPuzzleData();
  if (cell == nullptr || board == nullptr || cell->question != 0) return false;
  // The casts give the braced list a single element type. Note that y picks the column and x the
  // row.
  for (const DataBase* group : {static_cast<const DataBase*>(&board->blockDatas[cell->b]),
                                static_cast<const DataBase*>(&board->colDatas[cell->y]),
                                static_cast<const DataBase*>(&board->rowDatas[cell->x])}) {
    for (CellData* other : group->cellDatas) {
      if (other != nullptr && other->GetShowNum() == n) {
        // The first cell found with the same digit gets the warning and ends the search. This
        // holds for marks as well as answers.
        other->warning = true;
        return false;
      }
    }
  }
  if (mark)
    CommandManager::GetInstance()->AddCommand(std::make_unique<SetMarkCommand>(n));
  else
    CommandManager::GetInstance()->AddCommand(std::make_unique<SetAnswerCommand>(n));
  return true;
}

void Solver::UpdateLeft() {
  // Also once the game is over: the count under the finish dialog includes the last entry.
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr) return;
  const PuzzleData* board = manager->GetPuzzleData();
  if (board == nullptr) return;
  const int n = ConfigNumber;
  int shown = 0;
  for (int i = 0; i < 81; ++i)
    if (board->GetCell(i)->GetShowNum() == n) ++shown;
  // With 7 of the digit on the board, givens included, 2 are left; at 0 the key hides.
  const int left = 9 - shown;

  if (animator != nullptr) {
    const SudokuManager::Completion& done = manager->GetCompletion();
    // The serial is noted whichever digit was completed, so each completion is looked at once and
    // the fade does not restart every frame.
    if (done.serial != m_SeenCompletion) {
      m_SeenCompletion = done.serial;
      if (done.digit == n && left <= 0) animator->Play("done");
    }
    // Back (an undo) while it still fades: whole at once.
    if (left > 0 && animator->IsPlaying() && animator->CurrentState() == "done")
      animator->Play("shown");
  }

  const CellData* selection = manager->GetSelectingCell();
  // The pick goes with its last place filled, and with the setting.
  if (manager->GetPickedDigit() == n && (left <= 0 || !DigitFirst())) manager->PickDigit(0);
  // The pick is read again because it may just have been dropped. A pick takes precedence over
  // marking, and then all keys but the picked one get the plain colours.
  if (manager->GetPickedDigit() != 0) {
    bool picked = manager->GetPickedDigit() == n;  // digit-first: the picked key filled
    if (number) number->color = picked ? color_white : color_blue;
    if (leftNumber) leftNumber->color = picked ? color_white : color_black;
    if (bg) bg->color = picked ? color_blue : color_white;
  } else if (manager->IsGameMarking()) {
    // Without a selected cell no key counts as marked.
    bool marked = selection != nullptr && selection->IsPlayerMarkSet(n);
    if (number) number->color = marked ? color_white : color_black;
    if (leftNumber) leftNumber->color = marked ? color_white : color_black;
    if (bg) bg->color = marked ? color_black : color_light_gray;
  } else {
    if (number) number->color = color_blue;
    if (leftNumber) leftNumber->color = color_black;
    if (bg) bg->color = color_white;
  }
  if (leftNumber) leftNumber->SetText(std::to_string(left));
  if (left <= 0)
    HideSelf();
  else
    ShowSelf();
}

void Solver::HideSelf() {
  // The digit and its count go at once; the face may still fade ("done").
  if (number) number->Object().SetActive(false);
  if (leftNumber) leftNumber->Object().SetActive(false);
  // The group is made invisible and closed to input, but the key's own object is not deactivated;
  // UpdateLeft calls ShowSelf once a digit is free again.
  canvasGroup->alpha = 0;
  canvasGroup->blocksRaycasts = false;
  canvasGroup->interactable = false;  // keys cannot press it either
}

// Must restore everything HideSelf changes, as a key comes back when an entry is undone.
void Solver::ShowSelf() {
  if (number) number->Object().SetActive(true);
  if (leftNumber) leftNumber->Object().SetActive(true);
  canvasGroup->alpha = 1;
  canvasGroup->blocksRaycasts = true;
  canvasGroup->interactable = true;
}

}  // namespace sudoku
