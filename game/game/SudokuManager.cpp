/*
 * Runs one game at a time, from loading to its end. StartGame builds a board over several frames,
 * ContinueGame restores a saved one and RestartGame resets the current one; on success each ends
 * in OnStartGame, which lets the clock run. Digits arrive through SolveCell, which leads to
 * CheckFinish and, at the end of a game, to FinishGame. The selected cell and the command history
 * point into the board, so both are cleared before another board takes its place.
 */
#include "game/game/SudokuManager.h"

#include "base/Log.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/game/ClearCellCommand.h"
#include "game/services/DBManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIManager.h"
#include "model/data/Constant.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "model/puzzle/PuzzleManager.h"

namespace sudoku {

SudokuManager::SudokuManager() {
  m_Instance = this;
}

SudokuManager::~SudokuManager() {
  // The latest instance created is the registered one; an older one destroyed afterwards must not
  // unregister it.
  if (m_Instance == this) m_Instance = nullptr;
}

void SudokuManager::OnDestroy() {
  if (m_Instance == this) m_Instance = nullptr;
}

void SudokuManager::Update(float dt) {
  if (gameStart && !gamePausing && puzzleData) puzzleData->UpdateTime(dt);
}

void SudokuManager::StartGame(GameLevel gameLevel, GameType gameType, const std::string& ext) {
  gameHandler.Create();
  UIManager::GetInstance()->ShowTip(TipType::UITip_Loading);
  StartRoutine(RealStartGame(gameLevel, gameType, ext));
}

// ext is taken by value because the routine runs on after StartGame has returned. The new board is
// built aside and replaces the old one only once InitPuzzle accepts the text, so a failed load
// leaves the previous game in place. finish is set in both cases, so a failure also ends the
// loading.
engine::Routine SudokuManager::RealStartGame(GameLevel gameLevel, GameType gameType,
                                             std::string ext) {
  co_await engine::NextFrame();
  gameHandler.progress = 0.2f;
  auto board = std::make_unique<PuzzleData>();
  board->gameLevel = gameLevel;
  board->gameType = gameType;
  board->extraInfo = ext;
  co_await engine::WaitSeconds(0.5f);
  PuzzleManager maker;
  std::string puzzle;
  // Makes at most 51 attempts, one per frame, and stops at the first text that is not empty. Hard
  // and Master ask for a Middle puzzle here, while the board keeps the chosen level.
  for (int count = 1; puzzle.empty() && count <= 51; ++count) {
    puzzle = maker.LoadPuzzle(gameLevel == GameLevel::Hard || gameLevel == GameLevel::Master
                                  ? GameLevel::Middle
                                  : gameLevel,
                              gameType);
    // The steps grow with the count: from 0.2 the first attempt gives 0.212 and the second 0.236;
    // the twelfth would pass 1 and is capped.
    gameHandler.progress = std::min(1.0f, gameHandler.progress + count / 50.0f * 0.6f);
    co_await engine::NextFrame();
  }
  if (puzzle.empty() || !board->InitPuzzle(puzzle)) {
    base::LogError("Generate Failed!");
  } else {
    CommandManager::GetInstance()->Clear();
    selectingCellData = nullptr;
    puzzleData = std::move(board);
    gameHandler.progress = 0.8f;
    InitSelectingCell();
    SaveSudoku();
    gameHandler.progress = 0.9f;
    OnStartGame();
  }
  gameHandler.progress = 1;
  gameHandler.finish = true;
  co_await engine::NextFrame();
}

void SudokuManager::ContinueGame(GameType gameType, const std::string& ext) {
  auto board = std::make_unique<PuzzleData>();
  // When the saved text is refused, the current board and its flags stay as they were.
  if (!board->Deserialize(GetCacheSudoku(gameType, ext))) return;
  CommandManager::GetInstance()->Clear();
  selectingCellData = nullptr;
  puzzleData = std::move(board);
  puzzleData->UpdateSolverMarks();
  InitSelectingCell();
  OnStartGame();
}

void SudokuManager::RestartGame() {
  if (!puzzleData) return;
  // The recorded commands would undo entries the restart has removed. The board object stays the
  // same, so the selected cell remains a valid pointer.
  CommandManager::GetInstance()->Clear();
  puzzleData->Restart();
  InitSelectingCell();
  SaveSudoku();
  OnStartGame();
}

// Needs a board, since the event reads its level and type; the callers here make sure of one.
void SudokuManager::OnStartGame() {
  gameStart = true;
  gamePausing = false;
  UIManager::GetInstance()->Show(FormType::UIForm_Core);
  DBManager::GetInstance()->TrackEvent(Constant::OnGameStart,
                                       EventData{{Constant::Event_GameLevel, puzzleData->gameLevel},
                                                 {Constant::Event_GameType, puzzleData->gameType}});
}

void SudokuManager::CheckFinish() {
  if (!puzzleData) return;
  // The error limit is tested first, so reaching it loses the game even on a full board.
  if (puzzleData->errorNum >= Constant::MaxErrorNum)
    FinishGame(true);
  else if (puzzleData->IsPuzzleFinish())
    FinishGame(false);
}

// Needs a board, which CheckFinish has tested; any other caller must do the same.
void SudokuManager::FinishGame(bool isFail) {
  OnFinishGame(isFail);
  PlayerManager::GetInstance()->SaveSudokuRecord(*puzzleData);
  PlayerManager::GetInstance()->SetCalendarFinish(puzzleData->extraInfo);
}

void SudokuManager::OnFinishGame(bool isFail) {
  gameStart = false;
  gamePausing = false;
  UIManager::GetInstance()->ShowTip(isFail ? TipType::UITip_Failed : TipType::UITip_Finish);
  DBManager::GetInstance()->TrackEvent(isFail ? Constant::OnGameFailed : Constant::OnGameFinish,
                                       EventData{{Constant::Event_GameLevel, puzzleData->gameLevel},
                                                 {Constant::Event_GameType, puzzleData->gameType}});
}

std::string SudokuManager::SaveKey(GameType gameType, const std::string& ext) {
  // Saving and loading build the key here, so they agree. A daily game with ext "20240115" is
  // stored under DailySudoku followed by 20240115, which gives each day its own save.
  return (gameType == GameType::Daily ? Constant::DailySudoku : Constant::MainSudoku) + ext;
}

void SudokuManager::SaveSudoku() {
  if (!puzzleData) return;
  StorageManager::GetInstance()->Save(SaveKey(puzzleData->gameType, puzzleData->extraInfo),
                                      puzzleData->Serialize());
}

std::string SudokuManager::GetCacheSudoku(GameType gameType, const std::string& ext) {
  return StorageManager::GetInstance()->Get(SaveKey(gameType, ext));
}

bool SudokuManager::HaveUnFinishSudoku(GameType gameType, const std::string& ext) {
  return !GetCacheSudoku(gameType, ext).empty();
}

CellData* SudokuManager::GetCellData(int x, int y) {
  return puzzleData ? puzzleData->GetCell(x, y) : nullptr;
}

void SudokuManager::SelectCell(int x, int y) {
  if (!puzzleData) return;
  CellData* cell = puzzleData->GetCell(x, y);
  if (cell == nullptr) return;
  // Deselecting comes first, so choosing the same cell again leaves it selected.
  if (selectingCellData) selectingCellData->SetSelect(false);
  selectingCellData = cell;
  cell->SetSelect(true);
}

// Needs a board. Picks the first cell without a given digit; if there is none, the selection stays
// as it was.
void SudokuManager::InitSelectingCell() {
  for (int i = 0; i < 81; ++i) {
    CellData* cell = puzzleData->GetCell(i);
    if (cell->question == 0) {
      selectingCellData = cell;
      return;
    }
  }
}

int SudokuManager::GetErrorNum() const {
  return puzzleData ? puzzleData->errorNum : 0;
}

float SudokuManager::GetCostTime() const {
  return puzzleData ? puzzleData->costTime : 0.0f;
}

GameLevel SudokuManager::GetGameLevel() const {
  return puzzleData ? puzzleData->gameLevel : GameLevel::Newbee;
}

void SudokuManager::SolveCell(int num, CellData* cellData) {
  if (!puzzleData) return;
  if (cellData == nullptr) cellData = selectingCellData;
  // gameMarking tells Solve whether the digit is meant as a mark. Results other than kWrong and
  // kDone cause no save and no check for the end.
  int r = puzzleData->Solve(cellData, num, gameMarking);
  if (r == PuzzleData::kWrong) {
    SoundManager::GetInstance()->Play("error");
    SoundManager::GetInstance()->Vibrate();
    CheckFinish();
  } else if (r == PuzzleData::kDone) {
    SaveSudoku();
    CheckFinish();
  }
}

void SudokuManager::ClearSelectCell() {
  if (selectingCellData == nullptr) return;
  // A cell with neither marks nor an answer only vibrates, so clearing it adds no empty step to
  // the undo history.
  if (selectingCellData->newMarks != 0 || selectingCellData->playerAnswer != 0)
    CommandManager::GetInstance()->AddCommand(std::make_unique<ClearCellCommand>());
  else
    SoundManager::GetInstance()->Vibrate();
}

void SudokuManager::MarkAll() {
  // The flag flips even without a board. An existing board is given the new state, not told to
  // toggle, so the two stay in step.
  gameMarkingAll = !gameMarkingAll;
  if (puzzleData) puzzleData->MarkAll(gameMarkingAll);
}

}  // namespace sudoku
