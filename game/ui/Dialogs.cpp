/*
 * Runs the pause, finish, fail and loading dialogs over the game that SudokuManager holds. The
 * Start methods attach the button handlers, and the Show methods call UITipBase::Show first and
 * then refill the widgets from the session, so nothing is left from the last opening. The button
 * handlers close their dialog and pass the choice on to the session, UIManager, the ads manager or
 * the difficulty picker. The loading dialog has no buttons: it keeps a pointer to the session's
 * game handler and polls it in Update, asking the scene for each next frame it needs.
 */
#include <cstdio>
#include <string>

#include "engine/Scene.h"
#include "game/services/DBManager.h"
#include "game/services/ZindleAdsManager.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIFinishForm.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/UIMainForm.h"
#include "game/ui/UIManager.h"
#include "model/data/Constant.h"
#include "model/game/PuzzleData.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/solver/StepFinder.h"
#include "model/solver/Techniques.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

void Play(const std::string& sound) {
  SoundManager::GetInstance()->Play(sound);
}

// The three summary labels of the pause and finish dialogs.
void FillSummary(engine::Text* level, engine::Text* error, engine::Text* time, GameLevel gameLevel,
                 int errorNum, double costTime) {
  if (level)
    level->SetText(Tr(Txt::SummaryLevel,
                      {{"level", Constant::GetGameLevelName(static_cast<int>(gameLevel))}}));
  if (error)
    error->SetText(Tr(Txt::SummaryErrors, {{"errors", std::to_string(errorNum)},
                                           {"max", std::to_string(Constant::MaxErrorNum)}}));
  if (time) time->SetText(Constant::ConvertTime(costTime));
}

}  // namespace

void PausePanel::Start() {
  ResumeBtn->onClick.AddListener([this] { OnResumeBtnClick(); });
  RestartBtn->onClick.AddListener([this] { OnRestartBtnClick(); });
  // The confirmation buttons are optional, while ResumeBtn and RestartBtn must be wired before
  // Start runs.
  if (RestartConfirmBtn)
    RestartConfirmBtn->onClick.AddListener([this] { OnRestartConfirmClick(); });
  if (RestartCancelBtn) RestartCancelBtn->onClick.AddListener([this] { OnRestartCancelClick(); });
}

// Swaps the two main buttons for the confirmation, so the two sets are never active together.
// Without a RestartConfirm object `confirming` stays false and the main buttons remain.
void PausePanel::ShowConfirm(bool on) {
  confirming = on && RestartConfirm != nullptr;
  if (RestartConfirm) RestartConfirm->SetActive(confirming);
  ResumeBtn->Object().SetActive(!confirming);
  RestartBtn->Object().SetActive(!confirming);
}

void PausePanel::Show() {
  UITipBase::Show();
  // The dialog may have been closed while it was asking for confirmation, so each opening goes
  // back to the main buttons.
  ShowConfirm(false);
  SudokuManager* manager = SudokuManager::GetInstance();
  const PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  if (board)
    FillSummary(Level, Error, Time, board->gameLevel, board->errorNum, board->costTime);
  else
    FillSummary(Level, Error, Time, GameLevel::Newbee, 0, 0);
}

void PausePanel::OnResumeBtnClick() {
  Play("commonclick");
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->gamePausing = false;
  Hide();
}

void PausePanel::OnRestartBtnClick() {
  Play("commonclick");
  ShowConfirm(true);
}

void PausePanel::OnRestartConfirmClick() {
  Play("commonclick");
  ShowConfirm(false);
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->RestartGame();
  Hide();
}

void PausePanel::OnRestartCancelClick() {
  Play("commonclick");
  ShowConfirm(false);
}

// Empty for a puzzle the rater did not solve, since its rating and hardest technique would then
// say nothing about the whole puzzle. Otherwise one decimal is kept, so a rating of 4 reads "4.0".
std::string RatingText(const steps::Rating& rating) {
  if (!rating.solved) return "";
  char value[16];
  std::snprintf(value, sizeof value, "%.1f", rating.rating);
  return Tr(Txt::FinishRating, {{"rating", value}, {"technique", TechniqueName(rating.hardest)}});
}

void UIFinishForm::Start() {
  homeBtn->onClick.AddListener([this] { OnHomeBtnClick(); });
  if (nextGameBtn) nextGameBtn->onClick.AddListener([this] { OnNextGameBtnClick(); });
}

// Fills the labels from the finished game, which the session must still hold: the level, errors,
// time and last win come from the manager, the techniques and the rating from the board's starting
// position. FillSummary runs first because the text for a revived game then replaces its error
// label.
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
  // A previousBest of 0 means there is no earlier time to show, so a first win in 280 seconds
  // shows 280. With a previousBest of 300 the label shows 300, whatever this game took.
  const int best = win.previousBest > 0 ? win.previousBest : win.seconds;
  if (Best)
    Best->SetText(Tr(Txt::FinishBest, {{"time", Constant::ConvertTime(static_cast<float>(best))}}));
  if (NewRecord) NewRecord->SetActive(win.IsRecord());
  if (Techniques) {
    std::string used;
    if (board != nullptr) {
      // Grades the starting position again to learn which techniques it takes; of the results only
      // `uses` is read. Without a board `used` stays empty and the label is cleared, so an earlier
      // game's list does not linger.
      PuzzleManager grader;
      int open = 0;
      TechniqueUses uses{};
      grader.GetPuzzleLevel(board->origin, open, &uses);
      used = DescribeUses(uses);
    }
    Techniques->SetText(used.empty() ? "" : Tr(Txt::FinishTechniques, {{"techniques", used}}));
  }
  if (Rating) Rating->SetText(board != nullptr ? RatingText(steps::RatePuzzle(board->origin)) : "");
  // The same button leads back to the calendar after a daily puzzle and to another game otherwise;
  // OnNextGameBtnClick makes the same test, so the two must change together.
  const bool daily = board != nullptr && board->gameType == GameType::Daily;
  if (nextGameText)
    nextGameText->SetText(Tr(daily ? Txt::FinishBackToCalendar : Txt::FinishNextGame));
}

void UIFinishForm::OnNextGameBtnClick() {
  Hide();
  Play("commonclick");
  SudokuManager* manager = SudokuManager::GetInstance();
  const PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  if (board != nullptr && board->gameType == GameType::Daily) {
    UIManager* ui = UIManager::GetInstance();
    ui->Show(FormType::UIForm_Main);
    // The main form is found by its type among the registered forms. Its daily tab is switched on
    // after the form is shown, so the player lands on the calendar.
    for (UIFormBase* form : ui->formList) {
      auto* main = dynamic_cast<UIMainForm*>(form);
      if (main && main->DailyChallengeToggle) main->DailyChallengeToggle->SetIsOn(true);
    }
    return;
  }
  // Another game of the level just finished; the level is read from the session before StartGame
  // replaces it.
  if (manager) manager->StartGame(manager->GetGameLevel(), GameType::Main, "");
}

void UIFinishForm::OnHomeBtnClick() {
  Hide();
  Play("commonclick");
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
}

void UIFailForm::Start() {
  continueBtn->onClick.AddListener([this] { OnContinueBtnClick(); });
  newGameBtn->onClick.AddListener([this] { OnNewGameBtnClick(); });
}

// The dialog stays open while the ad is requested; it closes in OnContinueReward, when the ad
// manager runs the callback. Passing `this` as the last argument names the owner by which Hide
// later cancels the request.
void UIFailForm::OnContinueBtnClick() {
  Play("commonclick");
  if (ZindleAdsManager* ads = ZindleAdsManager::GetInstance())
    ads->SimpleShowAd(
        Constant::ErrorAds, [this] { OnContinueReward(); }, this);
  SudokuManager* manager = SudokuManager::GetInstance();
  // Recorded on each press, whether or not there is an ads manager or the reward is earned.
  DBManager::GetInstance()->TrackEvent(
      Constant::OnAdShow,
      EventData{{Constant::Event_GameLevel, manager ? manager->GetGameLevel() : GameLevel::Newbee},
                {Constant::Event_Reason, "failedcontinue"}});
}

void UIFailForm::Hide() {
  UITipBase::Hide();
  // The second chance was offered for the game this dialog is over.
  if (ZindleAdsManager* ads = ZindleAdsManager::GetInstance()) ads->CancelRequestOf(this);
}

// Hide comes first, so the dialog is closed and its ad request dropped before the game goes on.
void UIFailForm::OnContinueReward() {
  Hide();
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->ReviveGame();
}

// The dialog hands its own Hide to the picker as a callback, so it stays open beneath until the
// picker runs it. A picker closed without a choice can thus leave the player here.
void UIFailForm::OnNewGameBtnClick() {
  Play("commonclick");
  if (levelPanel) levelPanel([this] { Hide(); });
}

void UILoadingPanel::Show() {
  UITipBase::Show();
  timer = 0;
  dotCount = 0;
  // A negative value means no failure is on screen; from 0 up it counts the seconds the reason has
  // been shown.
  failureShown = -1;
  if (slider) {
    slider->SetValue(0);
    slider->Object().SetActive(true);
  }
  if (desc) desc->Object().SetActive(true);
  if (failure) failure->Object().SetActive(false);
  if (desc) desc->SetText(Tr(Txt::Loading) + ".");
  // Points into the session's own handler, so Update sees its progress without copying. With no
  // manager the pointer keeps its earlier value.
  if (SudokuManager* manager = SudokuManager::GetInstance())
    gameHandler = &manager->GetGameHandler();
}

// Passes through two phases: progress with moving dots, then, if loading failed, the reason for
// kFailureSeconds. The failure test has to come before the plain finish test below, or a failed
// load would close the dialog before its reason was seen.
void UILoadingPanel::Update(float dt) {
  if (gameHandler == nullptr) return;
  if (failureShown >= 0) {
    // The reason stays long enough to be read, then the screen below is back.
    failureShown += dt;
    if (failureShown >= kFailureSeconds && showing) Hide();
    // Asks for a frame after just the time left: with 1 second of the display gone,
    // kFailureSeconds minus 1.
    if (showing) GetScene().RequestFrameIn(kFailureSeconds - failureShown);
    return;
  }
  if (gameHandler->finish && showing && !gameHandler->failure.empty()) {
    failureShown = 0;
    if (failure) {
      failure->SetText(gameHandler->failure);
      failure->Object().SetActive(true);
    }
    if (desc) desc->Object().SetActive(false);
    if (slider) slider->Object().SetActive(false);
    GetScene().RequestFrameIn(kFailureSeconds);
    return;
  }
  if (slider) slider->SetValue(gameHandler->progress);
  timer += dt;
  // At most one dot step per frame, and the excess is dropped: after a frame of 1.2 seconds the
  // timer starts again from 0.
  if (timer >= 0.5f) {
    timer = 0;
    // The count runs 1, 2, 3, 0, so the text gains dots up to three and then shows none.
    dotCount = (dotCount + 1) % 4;
    if (desc) desc->SetText(Tr(Txt::Loading) + std::string(dotCount, '.'));
  }
  if (gameHandler->finish && showing) Hide();
  // With the timer at 0.2 the frame is asked for in 0.3 seconds. That frame also reads the
  // progress and the finish flag again.
  if (showing) GetScene().RequestFrameIn(0.5f - timer);  // the next dot
}

}  // namespace sudoku
