/*
 * Offers two ways out of a lost game. The first asks for a video, and the game is revived only
 * from its reward callback; the second hands over to the difficulty picker. Both end in Hide,
 * which also withdraws a pending video request.
 */
#include "game/ui/UIFailForm.h"

#include <string>

#include "game/services/DBManager.h"
#include "game/services/ZindleAdsManager.h"
#include "game/session/SudokuManager.h"
#include "game/ui/DialogSummary.h"
#include "model/data/Constant.h"

namespace sudoku {

void UIFailForm::Start() {
  continueBtn->onClick.AddListener([this] { OnContinueBtnClick(); });
  newGameBtn->onClick.AddListener([this] { OnNewGameBtnClick(); });
}

void UIFailForm::OnContinueBtnClick() {
  PlaySound("commonclick");
  // Passing `this` as the owner is what lets Hide find and cancel this request.
  if (ZindleAdsManager* ads = ZindleAdsManager::GetInstance())
    ads->SimpleShowAd(
        Constant::ErrorAds, [this] { OnContinueReward(); }, this);
  SudokuManager* manager = SudokuManager::GetInstance();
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

void UIFailForm::OnContinueReward() {
  Hide();
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->ReviveGame();
}

void UIFailForm::OnNewGameBtnClick() {
  PlaySound("commonclick");
  // The dialog stays up while the picker is open and hides only when the picker runs this
  // callback.
  if (levelPanel) levelPanel([this] { Hide(); });
}

}  // namespace sudoku
