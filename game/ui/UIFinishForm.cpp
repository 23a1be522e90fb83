/*
 * Fills the won-game dialog from SudokuManager's current game and last win, then leaves it through
 * one of two buttons. Show writes the texts once, except that the rating may not be ready yet: it
 * sets m_RatingPending, and Update keeps calling ShowRating until the rating has come or there is
 * no game to rate. Both button handlers hide the dialog before they ask for the next screen or
 * game.
 */
#include "game/ui/UIFinishForm.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/Scene.h"
#include "game/session/SudokuManager.h"
#include "game/ui/DialogSummary.h"
#include "game/ui/UIMainForm.h"
#include "game/ui/UIManager.h"
#include "model/data/Constant.h"
#include "model/game/PuzzleData.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/solver/StepFinder.h"
#include "model/solver/Techniques.h"
#include "model/text/Texts.h"

namespace sudoku {

std::string RatingText(const steps::Rating& rating) {
  if (!rating.solved) return "";
  char value[16];
  // One decimal is kept, so a rating of 4.2 prints as "4.2" and 11 as "11.0", well within the 16
  // bytes.
  std::snprintf(value, sizeof value, "%.1f", rating.rating);
  return Tr(Txt::FinishRating, {{"rating", value}, {"technique", TechniqueName(rating.hardest)}});
}

void UIFinishForm::Start() {
  homeBtn->onClick.AddListener([this] { OnHomeBtnClick(); });
  if (nextGameBtn) nextGameBtn->onClick.AddListener([this] { OnNextGameBtnClick(); });
}

void UIFinishForm::Show() {
  UITipBase::Show();
  SudokuManager* manager = SudokuManager::GetInstance();
  FillSummary(Level, Error, Time, manager ? manager->GetGameLevel() : GameLevel::Newbee,
              manager ? manager->GetErrorNum() : 0, manager ? manager->GetCostTime() : 0);
  // After a second chance: every mistake made, and that a second chance was used.
  if (Error && manager && manager->GetReviveNum() > 0)
    Error->SetText(
        Tr(Txt::FinishMistakesRevived, {{"errors", std::to_string(manager->GetMistakesMade())},
                                        {"revives", std::to_string(manager->GetReviveNum())}}));
  const PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  const SudokuManager::WinSummary win =
      manager ? manager->GetLastWin() : SudokuManager::WinSummary{};
  // Without an earlier best (0 or less) this win's own time is shown. With an earlier best of 300
  // and a win in 280 the line shows 300, the time this game was up against.
  const int best = win.previousBest > 0 ? win.previousBest : win.seconds;
  if (Best)
    Best->SetText(Tr(Txt::FinishBest, {{"time", Constant::ConvertTime(static_cast<float>(best))}}));
  if (NewRecord) NewRecord->SetActive(win.IsRecord());
  if (Techniques) {
    std::string used;
    if (board != nullptr) {
      // The techniques are worked out from the puzzle as given, not from the player's moves. Only
      // uses is read; the returned level and open are dropped.
      PuzzleManager grader;
      int open = 0;
      TechniqueUses uses{};
      grader.GetPuzzleLevel(board->origin, open, &uses);
      used = DescribeUses(uses);
    }
    Techniques->SetText(used.empty() ? "" : Tr(Txt::FinishTechniques, {{"techniques", used}}));
  }
  // Rated when the game started; a rating not made yet is shown when it comes.
  m_RatingPending = true;
  ShowRating();
  const bool daily = board != nullptr && board->gameType == GameType::Daily;
  if (nextGameText)
    nextGameText->SetText(Tr(daily ? Txt::FinishBackToCalendar : Txt::FinishNextGame));
}

void UIFinishForm::ShowRating() {
  SudokuManager* manager = SudokuManager::GetInstance();
  const std::optional<steps::Rating> rating = manager ? manager->GetRating() : std::nullopt;
  // Polling ends with a rating, but also when there is no manager or puzzle, or an open dialog
  // would go on asking for frames.
  if (rating || !manager || !manager->GetPuzzleData()) m_RatingPending = false;
  if (Rating) Rating->SetText(rating ? RatingText(*rating) : "");
}

void UIFinishForm::Update(float /*dt*/) {
  if (!showing || !m_RatingPending) return;
  ShowRating();
  if (m_RatingPending) GetScene().RequestFrameIn(kRatingPoll);
}

void UIFinishForm::OnNextGameBtnClick() {
  Hide();
  PlaySound("commonclick");
  SudokuManager* manager = SudokuManager::GetInstance();
  const PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  // After a daily challenge the next step is the calendar: the main form is shown, found in the
  // form list by its type, and its calendar tab switched on.
  if (board != nullptr && board->gameType == GameType::Daily) {
    UIManager* ui = UIManager::GetInstance();
    ui->Show(FormType::UIForm_Main);
    for (UIFormBase* form : ui->formList) {
      auto* main = dynamic_cast<UIMainForm*>(form);
      if (main && main->DailyChallengeToggle) main->DailyChallengeToggle->SetIsOn(true);
    }
    return;
  }
  if (manager) manager->StartGame(manager->GetGameLevel(), GameType::Main, "");
}

void UIFinishForm::OnHomeBtnClick() {
  Hide();
  PlaySound("commonclick");
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
}

}  // namespace sudoku
