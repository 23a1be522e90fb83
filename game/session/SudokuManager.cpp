#include "game/session/SudokuManager.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/puzzle/RatingWorker.h"
#include "game/services/DBManager.h"
#include "game/services/ZindleAdsManager.h"
#include "game/session/ClearCellCommand.h"
#include "game/session/HistoryRecord.h"
#include "game/session/MarkAllCommand.h"
#include "game/session/PuzzleSupply.h"
#include "game/session/SessionEffects.h"
#include "model/data/Constant.h"
#include "model/data/Global.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "model/text/Texts.h"

namespace sudoku {
namespace {

void TrackGameEvent(const std::string& eventName, const PuzzleData& board) {
  if (DBManager* tracker = DBManager::GetInstance())
    tracker->TrackEvent(eventName, {{Constant::Event_GameLevel, board.gameLevel},
                                    {Constant::Event_GameType, board.gameType}});
}

}  // namespace

SudokuManager::SudokuManager() : effects(std::make_unique<SessionEffects>()) {
  m_Instance = this;
  // Undo with nothing to take back answers with a vibration, like erase does.
  CommandManager::GetInstance()->SetOnEmptyUndo([this] { effects->Vibrate(); });
}

SudokuManager::~SudokuManager() {
  StopGenerate();
  // The history's commands point at cells of the board that goes with us.
  CommandManager* commands = CommandManager::GetInstance();
  commands->Clear();
  commands->SetOnEmptyUndo(nullptr);
  if (m_Instance == this) m_Instance = nullptr;
}

void SudokuManager::SetPuzzleSupply(std::unique_ptr<PuzzleSupply> supply) {
  StopGenerate();
  puzzleSupply = std::move(supply);
}

RatingWorker& SudokuManager::GetRatings() {
  if (!m_Ratings) m_Ratings = std::make_unique<RatingWorker>();
  return *m_Ratings;
}

void SudokuManager::SetRatings(std::unique_ptr<RatingWorker> ratings) {
  m_Ratings = std::move(ratings);
}

std::optional<steps::Rating> SudokuManager::GetRating() const {
  if (!puzzleData || !m_Ratings) return std::nullopt;
  return m_Ratings->Find(puzzleData->origin);
}

void SudokuManager::SetEffects(std::unique_ptr<SessionEffects> newEffects) {
  if (newEffects) effects = std::move(newEffects);
}

PuzzleSupply& SudokuManager::GetPuzzleSupply() {
  if (!puzzleSupply) puzzleSupply = std::make_unique<SessionPuzzleSupply>();
  return *puzzleSupply;
}

void SudokuManager::Start() {
  GetPuzzleSupply().StartGenerate();
  generating = true;
}

void SudokuManager::OnDestroy() {
  StopGenerate();
}

void SudokuManager::StopGenerate() {
  if (!generating || !puzzleSupply) return;
  generating = false;
  puzzleSupply->Stop();
}

void SudokuManager::Update(float dt) {
  if (finishReveal > 0) {
    finishReveal = std::max(0.0f, finishReveal - dt);
    if (finishReveal == 0)
      effects->ShowTip(TipType::UITip_Finish);
    else
      GetScene().RequestFrameIn(finishReveal);
  }
  if (failReveal > 0) {
    // The lost game's last digit flashes; then the dialog. Input is refused meanwhile anyway.
    failReveal = std::max(0.0f, failReveal - dt);
    if (failReveal == 0) {
      effects->ShowTip(TipType::UITip_Failed);
    } else {
      const float intoPhase = std::fmod(kFailRevealSeconds - failReveal, kFailFlashPeriod);
      GetScene().RequestFrameIn(std::min(failReveal, kFailFlashPeriod - intoPhase));
    }
  }
  // No clock runs while the player watches a video, whatever it is for.
  if (ZindleAdsManager::AnyAdPending()) return;
  if (!gameStart || gamePausing || !puzzleData) return;
  puzzleData->UpdateTime(dt);
  // The clock shows whole seconds: nothing needs a frame before the next one.
  double shown = std::floor(puzzleData->costTime);
  GetScene().RequestFrameIn(shown + 1 - puzzleData->costTime);
}

void SudokuManager::LateUpdate(float) {
  // After every input, routine and reward of the frame, before it is drawn. The clock is
  // part of what is shown, by its whole second: a kill loses no second the screen showed.
  if (boardInPlay && puzzleData && Shown() != savedBoard) SaveSudoku();
}

SudokuManager::ShownBoard SudokuManager::Shown() const {
  ShownBoard shown;
  if (!puzzleData) return shown;
  for (int i = 0; i < Constant::CellNum; ++i) {
    const CellData* cell = puzzleData->GetCell(i);
    shown.answers[i] = cell->playerAnswer;
    shown.marks[i] = cell->newMarks;
  }
  shown.errorNum = puzzleData->errorNum;
  shown.reviveNum = puzzleData->reviveNum;
  shown.markAll = puzzleData->markAll;
  shown.second = std::floor(puzzleData->costTime);
  shown.history = CommandManager::GetInstance()->Revision();
  shown.selected = selectingCellData ? 9 * selectingCellData->y + selectingCellData->x : -1;
  shown.pencil = gameMarking;
  shown.markingAll = gameMarkingAll;
  shown.hinted = hinted;
  return shown;
}

// ---- game flow ----

void SudokuManager::ReplaceBoard(std::unique_ptr<PuzzleData> board) {
  // No command may outlive the cells it points at, nor a video's reward the game it was for.
  CommandManager::GetInstance()->Clear();
  ZindleAdsManager::GetInstance()->CancelRequest();
  selectingCellData = nullptr;
  boardInPlay = false;
  failCell = -1;
  failReveal = 0;
  finishReveal = 0;
  hinted = {};
  puzzleData = std::move(board);
}

void SudokuManager::StartGame(GameLevel gameLevel, GameType gameType, const std::string& ext) {
  if (loadingRoutine != 0) StopRoutine(loadingRoutine);
  gameHandler.Create();
  effects->ShowTip(TipType::UITip_Loading);
  loadingRoutine = StartRoutine(RealStartGame(gameLevel, gameType, ext));
}

engine::Routine SudokuManager::RealStartGame(GameLevel gameLevel, GameType gameType,
                                             std::string ext) {
  // The dialog is out before any work begins.
  co_await engine::NextFrame();
  co_await engine::NextFrame();

  ReplaceBoard(std::make_unique<PuzzleData>());
  if (gameType == GameType::Daily) gameLevel = GetDailyGameLevel();
  puzzleData->gameLevel = gameLevel;
  puzzleData->gameType = gameType;
  puzzleData->extraInfo = ext;
  gameHandler.progress = kLoadBoardShare;

  // The bar moves with the work that makes or reads the puzzle, across its share.
  auto puzzleProgress = [this](float done) {
    const float value = kLoadBoardShare + (kLoadPuzzleEnd - kLoadBoardShare) * done;
    gameHandler.progress = std::max(gameHandler.progress, std::min(value, kLoadPuzzleEnd));
  };
  PuzzleSupply& supply = GetPuzzleSupply();
  std::string puzzle;
  bool onDemand = false;
  switch (gameLevel) {
    case GameLevel::Hard:
    case GameLevel::Master:
      co_await supply.TryGetPuzzle(gameLevel, puzzleProgress);
      puzzle = supply.GetPuzzle(gameLevel);
      break;
    case GameLevel::Middle:
      if (supply.LoadFinish())
        puzzle = supply.GetPuzzle(GameLevel::Middle);
      else
        onDemand = true;
      break;
    case GameLevel::Newbee:
    case GameLevel::Easy:
      onDemand = true;
      break;
  }

  if (onDemand) {
    // How many attempts a level's maker takes on average (Middle accepts about one in nine):
    // the bar covers count / (count + expected) of its share, so that it moves with every
    // attempt and is half way at the expected count, however long the maker goes on.
    const bool middle = gameLevel == GameLevel::Middle;
    const float expected = middle ? 9.0f : 2.0f;
    int count = 0;
    // Attempts go on within a budget a frame, until the maker succeeds or plainly cannot. A
    // Middle game takes a puzzle from the background queue the moment one is ready.
    while (puzzle.empty() && count < kMaxOnDemandAttempts) {
      const auto frameStart = std::chrono::steady_clock::now();
      do {
        if (middle && supply.LoadFinish()) {
          puzzle = supply.GetPuzzle(GameLevel::Middle);
          if (!puzzle.empty()) break;
        }
        puzzle = supply.LoadPuzzle(gameLevel, gameType);
        ++count;
        puzzleProgress(count / (count + expected));
      } while (puzzle.empty() && count < kMaxOnDemandAttempts &&
               std::chrono::steady_clock::now() - frameStart < kAttemptBudget);
      if (puzzle.empty()) co_await engine::NextFrame();
    }
  }
  puzzleProgress(1.0f);

  if (puzzle.empty() || !puzzleData->InitPuzzle(puzzle)) {
    base::LogError("Generate Failed!");
    // Nothing was replaced: the saved game stays, to be continued, and the player is told.
    gameHandler.failure = Tr(Txt::LoadingNoPuzzle);
  } else {
    // Only now that the new game exists is the saved game it replaces counted as played,
    // won or lost as it stands, and no longer offered; its record and the new game are
    // committed together.
    StorageManager::Transaction action;
    if (!GetCacheSudoku(gameType, ext).empty()) {
      PuzzleData replaced;
      if (ReadCacheSudoku(gameType, ext, replaced)) {
        // A lost game kept for its fail dialog was counted when it was lost.
        if (replaced.errorNum < Constant::MaxErrorNum)
          PlayerManager::GetInstance()->SaveSudokuRecord(replaced);
        StorageManager::GetInstance()->Save(SaveKey(gameType, ext), "");
      } else {
        base::LogError("The saved game under " + SaveKey(gameType, ext) +
                       " cannot be read; it is replaced without being recorded");
      }
    }
    InitSelectingCell();
    SaveSudoku();
    OnStartGame();
  }

  gameHandler.progress = 1.0f;
  gameHandler.finish = true;
  loadingRoutine = 0;
  co_await engine::NextFrame();
}

bool SudokuManager::StartOwnGame(const std::string& question, const std::string& solution,
                                 GameLevel level) {
  auto board = std::make_unique<PuzzleData>();
  board->gameLevel = level;
  board->gameType = GameType::Main;
  board->extraInfo = Constant::OwnPuzzle;
  if (!board->InitPuzzle(question + "," + solution)) return false;
  if (loadingRoutine != 0) {  // the entered game wins over one still loading
    StopRoutine(loadingRoutine);
    loadingRoutine = 0;
    gameHandler.progress = 1.0f;
    gameHandler.finish = true;
  }
  StorageManager::Transaction action;
  // The own game it replaces counts as played, as it stands.
  PuzzleData replaced;
  if (ReadCacheSudoku(GameType::Main, Constant::OwnPuzzle, replaced))
    PlayerManager::GetInstance()->SaveSudokuRecord(replaced);
  ReplaceBoard(std::move(board));
  gameMarking = false;
  InitSelectingCell();
  SaveSudoku();
  OnStartGame();
  return true;
}

void SudokuManager::ContinueGame(GameType gameType, const std::string& ext) {
  auto board = std::make_unique<PuzzleData>();
  if (!ReadCacheSudoku(gameType, ext, *board)) {
    base::LogError("No saved game to continue under " + SaveKey(gameType, ext));
    return;
  }
  if (loadingRoutine != 0) {  // the continued game wins over one still loading
    StopRoutine(loadingRoutine);
    loadingRoutine = 0;
    gameHandler.progress = 1.0f;
    gameHandler.finish = true;
  }
  ReplaceBoard(std::move(board));
  InitSelectingCell();
  gameMarking = false;
  // What the text leaves out, when its record belongs to this very text.
  PlayState play;
  CommandManager::Commands done, undone;
  const bool played =
      ReadHistoryRecord(StorageManager::GetInstance()->Get(PlayKey(gameType, ext)),
                        GetCacheSudoku(gameType, ext), *puzzleData, done, undone, play);
  if (played) {
    CommandManager::GetInstance()->Restore(std::move(done), std::move(undone));
    if (CellData* cell = puzzleData->GetCell(play.selected)) selectingCellData = cell;
    gameMarking = play.pencil;
    hinted = play.hinted;
  }
  OnStartGame();
  if (played) gameMarkingAll = play.markingAll;
  if (puzzleData->errorNum >= Constant::MaxErrorNum) {
    // A game left at its fail dialog: the digit that lost it (the selection is where it
    // went) flashes again, then the dialog with its second chance. The lost game was
    // recorded when it was lost.
    gameStart = false;
    if (selectingCellData) failCell = 9 * selectingCellData->y + selectingCellData->x;
    failReveal = kFailRevealSeconds;
    GetScene().RequestFrameIn(kFailFlashPeriod);
  }
  savedBoard = Shown();  // as it stands in the store
}

bool SudokuManager::ContinueOpenGame() {
  const std::string open = StorageManager::GetInstance()->Get(Constant::OpenGame);
  if (open.empty()) return false;
  for (GameType type : {GameType::Main, GameType::Daily}) {
    const std::string prefix = SaveKey(type, "");
    if (open.rfind(prefix, 0) != 0) continue;
    const std::string ext = open.substr(prefix.size());
    if (type == GameType::Main && !ext.empty() && ext != Constant::OwnPuzzle) continue;
    if (!HaveUnFinishSudoku(type, ext)) return false;
    ContinueGame(type, ext);
    return puzzleData != nullptr && boardInPlay;
  }
  return false;
}

void SudokuManager::LeaveGame() {
  StorageManager::Transaction action;  // the game and its leaving in one commit
  failReveal = 0;                      // a lost game left now shows its dialog when continued
  finishReveal = 0;                    // a won one is over: the screen it goes to says so
  PauseGame();
  SaveSudoku();
  StorageManager* storage = StorageManager::GetInstance();
  if (!storage->Get(Constant::OpenGame).empty()) storage->Save(Constant::OpenGame, "");
}

void SudokuManager::RestartGame() {
  if (!puzzleData || puzzleData->origin.empty()) return;  // no game was ever built on it
  CommandManager::GetInstance()->Clear();
  puzzleData->Restart();
  gameMarking = false;
  failCell = -1;
  failReveal = 0;
  finishReveal = 0;
  hinted = {};
  InitSelectingCell();
  SaveSudoku();
  OnStartGame();
}

void SudokuManager::OnStartGame() {
  boardInPlay = puzzleData != nullptr;
  gameStart = true;
  gamePausing = false;
  gameMarkingAll = false;  // every game starts with the aid off, as the game screen shows it
  pickedDigit = lastDigit = 0;
  effects->Show(FormType::UIForm_Core);
  if (puzzleData) {
    // Written only when it changes: a game that comes back by itself writes nothing.
    StorageManager* storage = StorageManager::GetInstance();
    const std::string open = SaveKey(puzzleData->gameType, puzzleData->extraInfo);
    if (storage->Get(Constant::OpenGame) != open) storage->Save(Constant::OpenGame, open);
    TrackGameEvent(Constant::OnGameStart, *puzzleData);
    // Rated now, off the frame thread, so that the finish dialog only reads it.
    GetRatings().Request(puzzleData->origin);
  }
}

void SudokuManager::CheckFinish() {
  if (!puzzleData) return;
  if (puzzleData->errorNum >= Constant::MaxErrorNum)
    FinishGame(true);
  else if (puzzleData->IsPuzzleFinish())
    FinishGame(false);
}

void SudokuManager::FinishGame(bool isFail) {
  // The record, the day's mark and the cleared game: all committed, or none.
  StorageManager::Transaction action;
  if (!isFail && puzzleData) {
    PlayerManager* player = PlayerManager::GetInstance();
    lastWin = {PlayerManager::WholeSeconds(puzzleData->costTime),
               player->GetBestSeconds(*puzzleData)};
  }
  OnFinishGame(isFail);
  if (!puzzleData) return;
  PlayerManager* player = PlayerManager::GetInstance();
  player->SaveSudokuRecord(*puzzleData);
  player->SetCalendarFinish(puzzleData->extraInfo);
  // A won game is neither offered for continuing nor recorded again by the next start. A
  // lost one is kept for its fail dialog (not recorded again: its errors say it was counted).
  StorageManager* storage = StorageManager::GetInstance();
  SaveSudoku();
  storage->Flush();  // a finished game is a good moment to empty the store's log
}

void SudokuManager::ReviveGame() {
  if (!puzzleData || gameStart || puzzleData->origin.empty()) return;
  // The digit that lost the game, wherever the selection has gone since.
  CellData* wrong = puzzleData->GetCell(failCell);
  if (wrong == nullptr) wrong = selectingCellData;
  if (wrong != nullptr && wrong->playerAnswer != wrong->answer) puzzleData->Clear(wrong, 0, false);
  puzzleData->errorNum = 0;
  ++puzzleData->reviveNum;
  failCell = -1;
  failReveal = 0;
  gameStart = true;
  gamePausing = false;
  CommandManager::GetInstance()->ClearRedo();  // the board is no longer the one they left
  SaveSudoku();
}

void SudokuManager::OnFinishGame(bool isFail) {
  gameStart = false;
  gamePausing = false;
  if (isFail && failCell >= 0) {
    failReveal = kFailRevealSeconds;  // the dialog once the digit has been seen
    GetScene().RequestFrameIn(kFailFlashPeriod);
  } else if (isFail) {
    effects->ShowTip(TipType::UITip_Failed);
  } else {
    finishReveal = kFinishRevealSeconds;  // the dialog once the solved board has been seen
    GetScene().RequestFrameIn(finishReveal);
  }
  if (puzzleData)
    TrackGameEvent(isFail ? Constant::OnGameFailed : Constant::OnGameFinish, *puzzleData);
}

GameLevel SudokuManager::GetDailyGameLevel() {
  PlayerManager* player = PlayerManager::GetInstance();
  for (GameLevel level : Global::gameLevels) {
    if (player->GetWinRate(level) < 0.5f) return level;
  }
  return GameLevel::Master;
}

// ---- saved game ----

std::string SudokuManager::SaveKey(GameType gameType, const std::string& ext) {
  return (gameType == GameType::Main ? Constant::MainSudoku : Constant::DailySudoku) + ext;
}

void SudokuManager::SaveSudoku() {
  if (!puzzleData) return;
  // A won game is stored as no game, whoever asks to save it (the back button behind its
  // dialog, say); a lost one stays until the player chooses at its dialog.
  const bool over = puzzleData->IsPuzzleFinish();
  const std::string text = over ? std::string() : puzzleData->Serialize();
  PlayState play;
  play.selected = selectingCellData ? 9 * selectingCellData->y + selectingCellData->x : -1;
  play.pencil = gameMarking;
  play.markingAll = gameMarkingAll;
  play.hinted = hinted;
  // Whatever else the game keeps beside the board (its play record among it) joins this one
  // commit.
  StorageManager::Transaction save;
  StorageManager* storage = StorageManager::GetInstance();
  storage->Save(SaveKey(puzzleData->gameType, puzzleData->extraInfo), text);
  storage->Save(
      PlayKey(puzzleData->gameType, puzzleData->extraInfo),
      over ? std::string() : WriteHistoryRecord(text, *CommandManager::GetInstance(), play));
  // A save the store refused waits there and goes with the next one.
  savedBoard = Shown();
  // A game worth keeping: the browser is asked not to evict the player's data.
  if (!over) engine::HostKeepStorage();
}

std::string SudokuManager::PlayKey(GameType gameType, const std::string& ext) {
  return SaveKey(gameType, ext) + Constant::PlaySuffix;
}

std::string SudokuManager::GetCacheSudoku(GameType gameType, const std::string& ext) {
  return StorageManager::GetInstance()->Get(SaveKey(gameType, ext));
}

bool SudokuManager::ReadCacheSudoku(GameType gameType, const std::string& ext, PuzzleData& board) {
  const std::string cache = GetCacheSudoku(gameType, ext);
  if (cache.empty() || !board.Deserialize(cache)) return false;
  // Saved again under the type's key, a stray type would leave this key stale.
  board.gameType = gameType;
  board.extraInfo = ext;
  return true;
}

bool SudokuManager::HaveUnFinishSudoku(GameType gameType, const std::string& ext) {
  const std::string cache = GetCacheSudoku(gameType, ext);
  if (cache.empty()) return false;
  PuzzleData probe;
  if (probe.Deserialize(cache)) return true;
  base::LogError("The saved game under " + SaveKey(gameType, ext) +
                 " cannot be read; it is not offered for continuing");
  return false;
}

// ---- board and selection ----

CellData* SudokuManager::GetCellData(int x, int y) {
  return puzzleData ? puzzleData->GetCell(x, y) : nullptr;
}

void SudokuManager::SelectCell(int x, int y) {
  if (!gameStart) return;  // a board that is over takes no input
  CellData* cell = GetCellData(x, y);
  if (cell == nullptr) return;
  if (selectingCellData != nullptr) selectingCellData->SetSelect(false);
  selectingCellData = cell;
  cell->SetSelect(true);
}

void SudokuManager::InitSelectingCell() {
  selectingCellData = nullptr;
  if (!puzzleData) return;
  for (int index = 0; index < Constant::CellNum; ++index) {
    CellData* cell = puzzleData->GetCell(index);
    if (cell->question == 0) {
      selectingCellData = cell;
      return;
    }
  }
}

bool SudokuManager::FlashHidden() const {
  if (failReveal <= 0) return false;
  const float into = kFailRevealSeconds - failReveal;
  return static_cast<int>(into / kFailFlashPeriod) % 2 == 1;  // shown first, as typed
}

int SudokuManager::GetMistakesMade() const {
  // A second chance is only given at the last allowed error.
  return puzzleData ? puzzleData->reviveNum * Constant::MaxErrorNum + puzzleData->errorNum : 0;
}

int SudokuManager::GetReviveNum() const {
  return puzzleData ? puzzleData->reviveNum : 0;
}

int SudokuManager::GetErrorNum() const {
  return puzzleData ? puzzleData->errorNum : 0;
}

double SudokuManager::GetCostTime() const {
  return puzzleData ? puzzleData->costTime : 0.0;
}

GameLevel SudokuManager::GetGameLevel() const {
  return puzzleData ? puzzleData->gameLevel : GameLevel::Newbee;
}

// ---- play ----

void SudokuManager::SolveCell(int num, CellData* cellData) {
  if (!puzzleData || !gameStart) return;
  if (cellData == nullptr) cellData = selectingCellData;
  // The digit and what it ends (the record of a won or lost game) in one commit.
  StorageManager::Transaction action;
  // A digit the player puts in is theirs, whatever a hint gave there before.
  if (cellData != nullptr && !gameMarking) SetHinted(9 * cellData->y + cellData->x, false);
  const int result = puzzleData->Solve(cellData, num, gameMarking);
  if (result == PuzzleData::kWrong) {
    // Saved like any entry: a kill must not take back an error.
    effects->Play("error");
    effects->Vibrate();
    failCell = 9 * cellData->y + cellData->x;
    SaveSudoku();
    CheckFinish();
  } else if (result == PuzzleData::kDone) {
    if (!gameMarking && cellData->playerAnswer == cellData->answer) NoteCompletion(*cellData);
    SaveSudoku();
    CheckFinish();
  }
}

void SudokuManager::ClearSelectCell() {
  if (selectingCellData == nullptr || !gameStart) return;
  if (selectingCellData->playerAnswer != 0 || selectingCellData->newMarks != 0)
    CommandManager::GetInstance()->AddCommand(std::make_unique<ClearCellCommand>());
  else
    effects->Vibrate();  // nothing to erase
}

void SudokuManager::Redo() {
  if (!puzzleData || !gameStart) return;
  CommandManager::GetInstance()->RedoCommand();
}

void SudokuManager::MarkAll() {
  if (!puzzleData || !gameStart) return;
  CommandManager::GetInstance()->AddCommand(std::make_unique<MarkAllCommand>());
  SaveSudoku();
}

bool SudokuManager::CanHint() const {
  return puzzleData && gameStart && selectingCellData != nullptr &&
         selectingCellData->question == 0 && !selectingCellData->IsFinish();
}

bool SudokuManager::HintCell() {
  if (!CanHint()) return false;
  CommandManager::GetInstance()->ClearRedo();  // a new move, outside the history
  // As a typed right digit: the solver marks and the peers' marks follow.
  puzzleData->Solve(selectingCellData, selectingCellData->answer, false);
  hinted[9 * selectingCellData->y + selectingCellData->x] = true;
  NoteCompletion(*selectingCellData);
  SaveSudoku();
  return true;
}

void SudokuManager::NoteCompletion(const CellData& cell) {
  if (!puzzleData) return;
  Completion found;
  found.cell = 9 * cell.y + cell.x;
  found.row = found.column = found.block = true;
  bool digitDone = true;
  found.board = true;
  for (int i = 0; i < Constant::CellNum; ++i) {
    const CellData* other = puzzleData->GetCell(i);
    const bool right = other->IsFinish();
    const int x = i % 9, y = i / 9;
    if (!right) {
      found.board = false;
      if (y == cell.y) found.row = false;
      if (x == cell.x) found.column = false;
      if (x / 3 == cell.x / 3 && y / 3 == cell.y / 3) found.block = false;
      if (other->answer == cell.answer) digitDone = false;
    }
  }
  found.digit = digitDone ? cell.answer : 0;
  if (!found.row && !found.column && !found.block && found.digit == 0) return;
  found.serial = completion.serial + 1;
  completion = found;
}

bool SudokuManager::WasHinted(int index) const {
  return index >= 0 && index < Constant::CellNum && hinted[index];
}

void SudokuManager::SetHinted(int index, bool on) {
  if (index >= 0 && index < Constant::CellNum) hinted[index] = on;
}

bool SudokuManager::IsHinted(int index) const {
  if (!puzzleData || index < 0 || index >= Constant::CellNum || !hinted[index]) return false;
  const CellData* cell = puzzleData->GetCell(index);
  return cell != nullptr && cell->playerAnswer == cell->answer;
}

}  // namespace sudoku
