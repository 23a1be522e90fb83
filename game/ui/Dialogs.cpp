#include <string>

#include "game/services/DBManager.h"
#include "game/services/ZindleAdsManager.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIFinishForm.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/UIManager.h"
#include "model/data/Constant.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

namespace {

void Play(const std::string& sound) {
  SoundManager::GetInstance()->Play(sound);
}

// The three summary labels of the pause and finish dialogs.
void FillSummary(engine::Text* level, engine::Text* error, engine::Text* time, GameLevel gameLevel,
                 int errorNum, float costTime) {
  if (level) level->SetText("难度\n" + Constant::GetGameLevelName(static_cast<int>(gameLevel)));
  if (error)
    error->SetText("错误\n" + std::to_string(errorNum) + "/" +
                   std::to_string(Constant::MaxErrorNum));
  if (time) time->SetText(Constant::ConvertTime(costTime));
}

}  // namespace

void PausePanel::Start() {
  ResumeBtn->onClick.AddListener([this] { OnResumeBtnClick(); });
  RestartBtn->onClick.AddListener([this] { OnRestartBtnClick(); });
}

void PausePanel::Show() {
  UITipBase::Show();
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
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->RestartGame();
  Hide();
}

void UIFinishForm::Start() {
  homeBtn->onClick.AddListener([this] { OnHomeBtnClick(); });
}

void UIFinishForm::Show() {
  UITipBase::Show();
  SudokuManager* manager = SudokuManager::GetInstance();
  FillSummary(Level, Error, Time, manager ? manager->GetGameLevel() : GameLevel::Newbee,
              manager ? manager->GetErrorNum() : 0, manager ? manager->GetCostTime() : 0);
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

void UIFailForm::OnContinueBtnClick() {
  Play("commonclick");
  if (ZindleAdsManager* ads = ZindleAdsManager::GetInstance())
    ads->SimpleShowAd(Constant::ErrorAds, [this] { OnContinueReward(); });
  SudokuManager* manager = SudokuManager::GetInstance();
  DBManager::GetInstance()->TrackEvent(
      Constant::OnAdShow,
      EventData{{Constant::Event_GameLevel, manager ? manager->GetGameLevel() : GameLevel::Newbee},
                {Constant::Event_Reason, "failedcontinue"}});
}

void UIFailForm::OnContinueReward() {
  Hide();
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr) return;
  if (PuzzleData* board = manager->GetPuzzleData()) {
    board->Clear(manager->GetSelectingCell(), 0, false);
    board->errorNum = 0;
  }
  manager->gameStart = true;
  manager->gamePausing = false;
}

void UIFailForm::OnNewGameBtnClick() {
  Play("commonclick");
  if (levelPanel) levelPanel([this] { Hide(); });
}

void UILoadingPanel::Show() {
  UITipBase::Show();
  timer = 0;
  dotCount = 0;
  if (slider) slider->SetValue(0);
  if (desc) desc->SetText("数独加载中.");
  if (SudokuManager* manager = SudokuManager::GetInstance())
    gameHandler = &manager->GetGameHandler();
}

void UILoadingPanel::Update(float dt) {
  if (gameHandler == nullptr) return;
  if (slider) slider->SetValue(gameHandler->progress);
  timer += dt;
  if (timer >= 0.5f) {
    timer = 0;
    dotCount = (dotCount + 1) % 4;
    if (desc) desc->SetText("数独加载中" + std::string(dotCount, '.'));
  }
  if (gameHandler->finish && showing) Hide();
}

}  // namespace sudoku
