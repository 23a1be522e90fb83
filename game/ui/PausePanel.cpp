/*
 * Switches the pause dialog between its two main buttons and the restart question, and passes the
 * player's choice to the session manager. Show resets to the main buttons and fills the summary
 * from the current board; the click handlers then go through ShowConfirm or Hide. ResumeBtn and
 * RestartBtn must be set before Start runs, as they are used without a test.
 */
#include "game/ui/PausePanel.h"

#include <string>

#include "game/session/SudokuManager.h"
#include "game/ui/DialogSummary.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

void PausePanel::Start() {
  ResumeBtn->onClick.AddListener([this] { OnResumeBtnClick(); });
  RestartBtn->onClick.AddListener([this] { OnRestartBtnClick(); });
  if (RestartConfirmBtn)
    RestartConfirmBtn->onClick.AddListener([this] { OnRestartConfirmClick(); });
  if (RestartCancelBtn) RestartCancelBtn->onClick.AddListener([this] { OnRestartCancelClick(); });
}

// Without a RestartConfirm object, `confirming` stays false and the main buttons remain, so the
// dialog is never left with nothing to press.
void PausePanel::ShowConfirm(bool on) {
  confirming = on && RestartConfirm != nullptr;
  if (RestartConfirm) RestartConfirm->SetActive(confirming);
  ResumeBtn->Object().SetActive(!confirming);
  RestartBtn->Object().SetActive(!confirming);
}

void PausePanel::Show() {
  UITipBase::Show();
  ShowConfirm(false);
  SudokuManager* manager = SudokuManager::GetInstance();
  const PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  // With no manager or board, the summary shows the lowest-effort defaults: Newbee, no errors,
  // zero time.
  if (board)
    FillSummary(Level, Error, Time, board->gameLevel, board->errorNum, board->costTime);
  else
    FillSummary(Level, Error, Time, GameLevel::Newbee, 0, 0);
}

void PausePanel::OnResumeBtnClick() {
  PlaySound("commonclick");
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->gamePausing = false;
  Hide();
}

void PausePanel::OnRestartBtnClick() {
  PlaySound("commonclick");
  ShowConfirm(true);
}

void PausePanel::OnRestartConfirmClick() {
  PlaySound("commonclick");
  ShowConfirm(false);
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->RestartGame();
  Hide();
}

void PausePanel::OnRestartCancelClick() {
  PlaySound("commonclick");
  ShowConfirm(false);
}

}  // namespace sudoku
