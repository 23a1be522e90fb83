#pragma once
// Stand-in for the game controller until the session's controller lands: the
// same public interface, a plain on-demand loading routine. The board on screen,
// the selected cell, the running and paused flags with the game clock, digit
// entry with saving, and the end of a game.
//
// A component of the main scene; it registers as the instance when created and
// clears it when destroyed. Owns the board. Frame thread only.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/game/GameHandler.h"
#include "model/data/Types.h"

namespace sudoku {

class CellData;
class PuzzleData;

class SudokuManager : public engine::Component {
 public:
  SudokuManager();
  ~SudokuManager() override;
  SudokuManager(const SudokuManager&) = delete;
  SudokuManager& operator=(const SudokuManager&) = delete;

  static SudokuManager* GetInstance() { return m_Instance; }  // null when none exists

  sudoku::GameHandler& GetGameHandler() { return gameHandler; }
  bool IsGameStart() const { return gameStart; }

  // Game flow.
  void StartGame(GameLevel gameLevel, GameType gameType, const std::string& ext);
  void ContinueGame(GameType gameType, const std::string& ext);
  void RestartGame();
  void OnStartGame();
  void PauseGame() { gamePausing = true; }
  void ResumeGame() { gamePausing = false; }
  void CheckFinish();
  void FinishGame(bool isFail);
  void OnFinishGame(bool isFail);

  static std::string SaveKey(GameType gameType, const std::string& ext);
  void SaveSudoku();
  std::string GetCacheSudoku(GameType gameType, const std::string& ext);
  bool HaveUnFinishSudoku(GameType gameType, const std::string& ext);

  // Board and selection; null, zero and Newbee while there is no board.
  PuzzleData* GetPuzzleData() { return puzzleData.get(); }
  CellData* GetCellData(int x, int y);
  void SelectCell(int x, int y);
  CellData* GetSelectingCell() { return selectingCellData; }
  void InitSelectingCell();
  int GetErrorNum() const;
  float GetCostTime() const;
  GameLevel GetGameLevel() const;

  // Play.
  void SolveCell(int num, CellData* cellData = nullptr);  // null: the selected cell
  void ClearSelectCell();
  void EnableMark() { gameMarking = true; }
  void DisableMark() { gameMarking = false; }
  bool IsGameMarking() const { return gameMarking; }
  void MarkAll();
  bool IsGameMarkingAll() const { return gameMarkingAll; }

  bool gameStart = false;
  bool gamePausing = false;

 protected:
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  engine::Routine RealStartGame(GameLevel gameLevel, GameType gameType, std::string ext);

  static inline SudokuManager* m_Instance = nullptr;

  std::unique_ptr<PuzzleData> puzzleData;
  CellData* selectingCellData = nullptr;
  bool gameMarking = false;
  bool gameMarkingAll = false;
  sudoku::GameHandler gameHandler;
};

}  // namespace sudoku
