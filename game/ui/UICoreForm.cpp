#include "game/ui/UICoreForm.h"

#include <string>

#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/DBManager.h"
#include "game/services/ZindleAdsManager.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/Borad.h"
#include "game/ui/HintCard.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UIManager.h"
#include "model/data/Constant.h"
#include "model/game/CellData.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

SudokuManager* Manager() {
  return SudokuManager::GetInstance();
}

// Null without a manager or when the manager has no board, so callers test the result.
PuzzleData* Board() {
  return Manager() ? Manager()->GetPuzzleData() : nullptr;
}

void Play(const std::string& sound) {
  SoundManager::GetInstance()->Play(sound);
}

// A board that is over (won, or lost and not given a second chance) takes no input.
bool Playing() {
  return Manager() != nullptr && Manager()->IsGameStart();
}

GameLevel CurrentLevel() {
  return Manager() ? Manager()->GetGameLevel() : GameLevel::Newbee;
}

void RequestAd(const std::string& rewardName, std::function<void()> action, const void* owner) {
  if (ZindleAdsManager* ads = ZindleAdsManager::GetInstance())
    ads->SimpleShowAd(rewardName, std::move(action), owner);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void UICoreForm::OnAwake() {
  if (borad) borad->Init();
}

void UICoreForm::OnStart() {
  backBtn->onClick.AddListener([this] { OnBackBtnClick(); });
  markAllBtn->onClick.AddListener([this] { OnMarkAllBtnClick(); });
  undoBtn->onClick.AddListener([this] { OnUndoBtnClick(); });
  if (redoBtn) redoBtn->onClick.AddListener([this] { OnRedoBtnClick(); });
  markBtn->onClick.AddListener([this] { OnMarkBtnClick(); });
  tipBtn->onClick.AddListener([this] { OnTipBtnClick(); });
  pauseBtn->onClick.AddListener([this] { OnPauseBtnClick(); });
  clearBtn->onClick.AddListener([this] { OnClearBtnClick(); });
  InitView();
}

void UICoreForm::OnUpdate() {
  if (borad) {
    // A paused game hides the puzzle: the clock is stopped, so the board must not be studied.
    borad->covered = pausePanel != nullptr && pausePanel->showing;
    borad->UpdateUI();
  }
  UpdateError();
  UpdateScore();
  UpdateTime();
}

void UICoreForm::OnHide() {
  // A video asked for here is for this screen's game only.
  if (ZindleAdsManager* ads = ZindleAdsManager::GetInstance()) ads->CancelRequestOf(this);
}

void UICoreForm::InitView() {
  if (pausePanel) pausePanel->Object().SetActive(false);
  DrawMarkSwitch();
  DrawMarkAllSwitch(Manager() && Manager()->IsGameMarkingAll());  // a continued game's switch
  PuzzleData* board = Board();
  title->SetText(
      Tr(board && board->gameType == GameType::Daily ? Txt::GameDaily : Txt::GameClassic));
  RefreshButtons();
}

void UICoreForm::RefreshButtons() {
  PlayerManager* player = PlayerManager::GetInstance();
  PuzzleData* board = Board();
  SetActive(markAllAds, board != nullptr && !player->CanFreeMarkAll() && !board->markAll);
  // Off, and not yet paid for in this game: the uses left, as the hint's badge counts its own.
  if (unMarkAllGo)
    if (auto* label = unMarkAllGo->GetComponentInChildren<engine::Text>()) {
      const int left = player->MarkAllCount();
      label->SetText(board != nullptr && !board->markAll && left > 0 ? std::to_string(left)
                                                                     : Tr(Txt::PillOff));
    }
  int tips = player->GetTipCount();
  SetActive(tipAds, tips <= 0);
  tipNum->SetText(std::to_string(tips));
}

void UICoreForm::UpdateError() {
  PuzzleData* board = Board();
  levelTxt->SetText(
      Tr(Txt::GameLevel, {{"level", Constant::GetGameLevelName(static_cast<int>(CurrentLevel()))},
                          {"score", std::to_string(board ? board->totalScore : 0)}}));
}

void UICoreForm::UpdateScore() {
  scoreNum->SetText(
      Tr(Txt::GameErrors, {{"errors", std::to_string(Manager() ? Manager()->GetErrorNum() : 0)},
                           {"max", std::to_string(Constant::MaxErrorNum)}}));
}

void UICoreForm::UpdateTime() {
  costTime->SetText(Constant::ConvertTime(Manager() ? Manager()->GetCostTime() : 0.0f));
}

void UICoreForm::OnBackBtnClick() {
  Play("commonclick");
  if (Manager()) Manager()->LeaveGame();  // paused and saved; not shown again at the next start
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
  DBManager::GetInstance()->TrackEvent(Constant::Click_CoreBack);
}

void UICoreForm::OnMarkAllBtnClick() {
  if (!Playing()) return;
  PlayerManager* player = PlayerManager::GetInstance();
  PuzzleData* board = Board();
  bool usedInGame = board != nullptr && board->markAll;
  if (player->CanFreeMarkAll() || usedInGame) {
    StorageManager::Transaction action;  // the count and the marks it paid for

    if (!usedInGame) {
      player->CostMarkAllCount();
      // Said now, before the next game finds a video behind the button.
      if (!player->CanFreeMarkAll() && toolNote) toolNote->Say(Tr(Txt::NoteMarkAllLast));
    }
    Play("markclick");
    Manager()->MarkAll();
    DrawMarkAllSwitch(Manager()->IsGameMarkingAll());
    RefreshButtons();
    DBManager::GetInstance()->TrackEvent(Constant::Click_MarkAll);
    return;
  }
  RequestAd(
      Constant::MarkAllAds,
      [this] {
        StorageManager::Transaction action;  // the reward with what it is spent on
        PlayerManager::GetInstance()->GetMarkAllReward();
        RefreshButtons();
        OnMarkAllBtnClick();
      },
      this);
  DBManager::GetInstance()->TrackEvent(Constant::OnAdClick);
  DBManager::GetInstance()->TrackEvent(
      Constant::OnAdShow,
      EventData{{Constant::Event_GameLevel, CurrentLevel()}, {Constant::Event_Reason, "markAll"}});
}

void UICoreForm::OnUndoBtnClick() {
  if (!Playing()) return;
  Play("undoclick");
  CommandManager::GetInstance()->UndoCommand();
  DrawMarkAllSwitch(Manager()->IsGameMarkingAll());  // an undone mark-all switches back
  // Undo may change the board's markAll flag, on which the ad badge depends.
  RefreshButtons();
}

void UICoreForm::OnRedoBtnClick() {
  if (!Playing()) return;
  Play("undoclick");
  Manager()->Redo();
  if (Manager()) DrawMarkAllSwitch(Manager()->IsGameMarkingAll());  // a redone mark-all too
  RefreshButtons();
}

void UICoreForm::OnMarkBtnClick() {
  if (!Playing()) return;
  Play("markclick");
  if (Manager()->IsGameMarking())
    Manager()->DisableMark();
  else
    Manager()->EnableMark();
  DrawMarkSwitch();
}

void UICoreForm::OnTipBtnClick() {
  if (!Playing()) return;
  if (PlayerManager::GetInstance()->IsSettingOpen(Constant::Setting_TeachHints)) {
    if (HintCard* card = HintCard::GetInstance()) {
      Play("tipclick");
      card->Open();
      return;
    }
  }
  GiveHint();
}

void UICoreForm::GiveHint() {
  if (!Playing()) return;
  PlayerManager* player = PlayerManager::GetInstance();
  if (player->GetTipCount() > 0) {
    Play("tipclick");
    if (!Manager()->CanHint()) {
      if (toolNote) toolNote->Say(Tr(Txt::NoteHintPickEmpty));
      return;
    }
    // The count, the digit it paid for and a win that digit ends in: one commit.
    StorageManager::Transaction action;
    player->CostTipCount();
    Manager()->HintCell();  // saved at once, like the hint it was paid with
    RefreshButtons();
    DBManager::GetInstance()->TrackEvent(Constant::Click_Tip);
    Manager()->CheckFinish();
    return;
  }
  RequestAd(
      Constant::TipAds,
      [this] {
        StorageManager::Transaction action;  // the reward with what it is spent on
        PlayerManager::GetInstance()->GetTipAdsReward();
        RefreshButtons();
        GiveHint();
      },
      this);
  DBManager::GetInstance()->TrackEvent(
      Constant::OnAdShow,
      EventData{{Constant::Event_GameLevel, CurrentLevel()}, {Constant::Event_Reason, "tip"}});
}

// Has no Playing test, so the panel opens on a finished board too; only the save is limited to a
// running game.
void UICoreForm::OnPauseBtnClick() {
  Play("commonclick");
  if (pausePanel) {
    pausePanel->Object().SetActive(true);
    pausePanel->Show();
  }
  if (Manager()) {
    Manager()->PauseGame();
    if (Manager()->IsGameStart()) Manager()->SaveSudoku();  // with the clock as it stopped
  }
}

void UICoreForm::OnClearBtnClick() {
  if (!Playing()) return;
  Play("clearclick");
  Manager()->ClearSelectCell();
}

// The on and off pictures are separate objects, and exactly one of them is meant to be active.
// Call this after each change of marking mode, as no frame update does it.
void UICoreForm::DrawMarkSwitch() {
  bool on = Manager() && Manager()->IsGameMarking();
  SetActive(markGo, on);
  SetActive(unMarkGo, !on);
}

void UICoreForm::DrawMarkAllSwitch(bool on) {
  SetActive(markAllGo, on);
  SetActive(unMarkAllGo, !on);
}

}  // namespace sudoku
