#pragma once
// The game controller: the board on screen, the selected cell, the running and
// paused flags with the game clock, digit entry, the end of a game (statistics,
// daily calendar, dialog, analytics) and the loading of a new game over several
// frames.
//
// Every change of what the board shows (digits right or wrong, marks, erasing,
// undo, hints, mark-all, restart, a second chance, and the clock's whole second)
// is saved before the frame that shows it is drawn: the moves save themselves, and
// at the end of every frame a board that differs from the one last saved is saved.
// A running clock so costs one save a second; a stopped one (paused, a video, a
// game that is over) none. A game that is over takes no more input until a second
// chance. The clock stands still while a rewarded video is pending.
//
// A component of the main scene; it registers as the instance when created and
// clears it when destroyed. Owns the board, the loading progress record, the
// puzzle supply (whose background generation it starts before its first frame
// and stops when destroyed) and the effects it shows and plays. While it exists,
// an undo with nothing to take back vibrates through those effects; the undo
// history is emptied whenever the board is replaced or rebuilt, and when it goes.
// Frame thread only; the generation thread never reaches it.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/session/GameHandler.h"
#include "model/data/Types.h"
#include "model/solver/StepFinder.h"

namespace sudoku {

class CellData;
class PuzzleData;
class PuzzleSupply;
class RatingWorker;
class SessionEffects;

class SudokuManager : public engine::Component {
 public:
  SudokuManager();
  ~SudokuManager() override;
  SudokuManager(const SudokuManager&) = delete;
  SudokuManager& operator=(const SudokuManager&) = delete;

  static SudokuManager* GetInstance() { return m_Instance; }  // null when none exists

  // On-demand attempts a loading makes before it gives up: far more than a level whose
  // maker works can need (Middle accepts about one in nine).
  static constexpr int kMaxOnDemandAttempts = 2000;
  // Attempts go on in a frame until they have taken this long.
  static constexpr std::chrono::milliseconds kAttemptBudget{4};
  // The loading bar: the new board is made at the first mark, the puzzle made or read up
  // to the second, the game saved and shown at 1.
  static constexpr float kLoadBoardShare = 0.05f;
  static constexpr float kLoadPuzzleEnd = 0.9f;

  // Replace the game's supply or effects (tests; start-up before the first frame).
  void SetPuzzleSupply(std::unique_ptr<PuzzleSupply> supply);
  void SetEffects(std::unique_ptr<SessionEffects> effects);
  PuzzleSupply& GetPuzzleSupply();  // created on first use
  // The worker that rates each game's puzzle when the game starts (new, continued,
  // restarted or the player's own), off the frame thread; created on first use.
  RatingWorker& GetRatings();
  void SetRatings(std::unique_ptr<RatingWorker> ratings);  // tests
  // The rating of the puzzle on the board, once the worker has made it.
  std::optional<steps::Rating> GetRating() const;
  sudoku::GameHandler& GetGameHandler() { return gameHandler; }

  bool IsGameStart() const { return gameStart; }

  // Game flow.
  void StartGame(GameLevel gameLevel, GameType gameType, const std::string& ext);
  void ContinueGame(GameType gameType, const std::string& ext);
  // A puzzle the player entered (81 digits, '0' blank) with its one solution, at the level
  // it grades to: played as a main game saved under its own key (ext Constant::OwnPuzzle), so that
  // it neither replaces nor is replaced by the level games. False, and nothing done, for a puzzle
  // that does not read.
  bool StartOwnGame(const std::string& question, const std::string& solution, GameLevel level);
  void RestartGame();
  void OnStartGame();
  void PauseGame() { gamePausing = true; }
  void ResumeGame() { gamePausing = false; }
  void CheckFinish();
  void FinishGame(bool isFail);
  void OnFinishGame(bool isFail);
  GameLevel GetDailyGameLevel();  // the first level won less than half the time, else Master

  // The game last won, in whole seconds: its time and its slot's best time before it (0 when
  // it was the first win), taken before the records take the win in.
  struct WinSummary {
    int seconds = 0;
    int previousBest = 0;
    bool IsRecord() const { return previousBest > 0 && seconds < previousBest; }
  };
  const WinSummary& GetLastWin() const { return lastWin; }

  // Saved game: one per game type and key suffix (empty for main games, the day
  // tag for a daily challenge). Beside it, under PlayKey, the record of what its text leaves
  // out (undo history, selection, pencil mode: HistoryRecord), written in the same
  // transaction; a game continued takes both back.
  static std::string SaveKey(GameType gameType, const std::string& ext);
  static std::string PlayKey(GameType gameType, const std::string& ext);
  // The game on screen when the program last stopped, to be shown again at the next start:
  // OnStartGame stores it, LeaveGame (the game screen's back button) forgets it. True when
  // such a game was continued.
  bool ContinueOpenGame();
  void LeaveGame();
  // A won game saves as ""; a lost one is kept, with its play record, until the player
  // chooses at the fail dialog (continued, it shows that dialog again).
  void SaveSudoku();
  std::string GetCacheSudoku(GameType gameType, const std::string& ext);
  // The game saved under the key read into `board` as that key's game: its type and
  // day key are the key's, whatever the stored fields say. False when there is none
  // or it cannot be read.
  bool ReadCacheSudoku(GameType gameType, const std::string& ext, PuzzleData& board);
  // A saved game that can be read back; an unreadable one is logged and counts as none.
  bool HaveUnFinishSudoku(GameType gameType, const std::string& ext);

  // Board and selection; null, zero and Newbee while there is no board.
  PuzzleData* GetPuzzleData() { return puzzleData.get(); }
  CellData* GetCellData(int x, int y);
  void SelectCell(int x, int y);
  CellData* GetSelectingCell() { return selectingCellData; }
  void InitSelectingCell();  // the first cell that is not a given; isSelect flags untouched
  int GetErrorNum() const;
  double GetCostTime() const;
  GameLevel GetGameLevel() const;

  // Play.
  void SolveCell(int num, CellData* cellData = nullptr);  // null: the selected cell
  void ClearSelectCell();                                 // the erase button
  void Redo();  // the latest undone command again, through the history
  void EnableMark() { gameMarking = true; }
  void DisableMark() { gameMarking = false; }
  bool IsGameMarking() const { return gameMarking; }
  void MarkAll();  // through the undo history, so that 撤销 brings the marks back
  bool IsGameMarkingAll() const { return gameMarkingAll; }
  // Digit-first play: the digit picked on the pad (0 for none), which a tap on a cell enters;
  // and the digit last entered or picked, which a right-click on a cell marks.
  int GetPickedDigit() const { return pickedDigit; }
  void PickDigit(int n) {
    pickedDigit = n;
    if (n != 0) lastDigit = n;
  }
  int GetLastDigit() const { return lastDigit; }
  void SetLastDigit(int n) { lastDigit = n; }
  void SetMarkingAll(bool on) { gameMarkingAll = on; }  // the mark-all command's switch
  // The hint: the selected cell gets its solution as if typed (peers' marks cleaned, solver
  // marks recomputed) and is saved; the caller then runs CheckFinish. False, and nothing
  // done, without a running game or for a given or a cell that already shows its solution.
  bool HintCell();
  // A cell whose digit a hint gave, while it still shows it. Kept with the play record, so a
  // game continued after a restart keeps its marks; a digit the player types over it clears it.
  bool IsHinted(int index) const;
  // The flag itself, whatever the cell shows now (a typed digit's undo gives it back).
  bool WasHinted(int index) const;
  void SetHinted(int index, bool on);
  bool CanHint() const;
  // The fail dialog's second chance: the wrong digit that lost the game goes, the errors
  // are forgiven, play and the clock go on, and the board is saved.
  void ReviveGame();
  // After the third wrong digit the fail dialog waits this long (game time) while that digit
  // flashes, so that it is seen.
  static constexpr float kFailRevealSeconds = 1.0f;
  static constexpr float kFailFlashPeriod = 0.25f;  // on, then off, for this long each
  // The cell whose wrong digit lost the game while it flashes (-1 otherwise), and whether it
  // is in its hidden phase.
  int GetFlashingCell() const { return failReveal > 0 ? failCell : -1; }
  bool FlashHidden() const;
  float FailRevealLeft() const { return failReveal; }
  // What the last right digit put in (typed or hinted) completed, for the board and the pad to
  // show: its row, column and block, the last place of its digit, the whole board. `serial`
  // counts the digits that completed something; a view plays each new one once.
  struct Completion {
    std::uint64_t serial = 0;
    int cell = -1;  // index 9*y + x of the digit that completed them
    bool row = false, column = false, block = false;
    int digit = 0;  // the digit whose nine places are now all right, 0 for none
    bool board = false;
  };
  const Completion& GetCompletion() const { return completion; }
  // Called with the cell that just took its right digit (typed, hinted or redone).
  void NoteCompletion(const CellData& cell);
  // A won board is shown this long (game time) before the finish dialog opens, so that its
  // completion is seen.
  static constexpr float kFinishRevealSeconds = 0.3f;
  float FinishRevealLeft() const { return finishReveal; }
  // Every mistake of the game, those forgiven by second chances among them.
  int GetMistakesMade() const;
  int GetReviveNum() const;

  // Written directly by the fail dialog's second chance.
  bool gameStart = false;    // a game is running
  bool gamePausing = false;  // the clock is stopped

 protected:
  void Start() override;
  void Update(float dt) override;
  void LateUpdate(float dt) override;
  void OnDestroy() override;

 private:
  engine::Routine RealStartGame(GameLevel gameLevel, GameType gameType, std::string ext);
  void ReplaceBoard(std::unique_ptr<PuzzleData> board);
  void StopGenerate();
  // What the board shows, to tell whether it changed since it was last saved.
  struct ShownBoard {
    std::array<int, 81> answers{};
    std::array<int, 81> marks{};
    int errorNum = 0;
    int reviveNum = 0;
    bool markAll = false;
    double second = 0;          // the clock in whole seconds, as it is on screen
    std::uint64_t history = 0;  // the undo history's revision
    int selected = -1;
    bool pencil = false;
    bool markingAll = false;
    std::array<bool, 81> hinted{};
    bool operator==(const ShownBoard&) const = default;
  };
  ShownBoard Shown() const;

  static inline SudokuManager* m_Instance = nullptr;

  std::unique_ptr<PuzzleData> puzzleData;
  CellData* selectingCellData = nullptr;  // a cell of puzzleData
  bool gameMarking = false;
  bool gameMarkingAll = false;
  int pickedDigit = 0;
  int lastDigit = 0;
  sudoku::GameHandler gameHandler;
  std::unique_ptr<PuzzleSupply> puzzleSupply;
  std::unique_ptr<RatingWorker> m_Ratings;
  std::unique_ptr<SessionEffects> effects;
  bool generating = false;  // the background generation was started and not yet stopped
  engine::RoutineId loadingRoutine = 0;  // the running RealStartGame, 0 when none
  WinSummary lastWin;
  bool boardInPlay = false;       // the board is a started game, whose changes are saved
  ShownBoard savedBoard;          // the board as last saved
  int failCell = -1;              // index of the wrong digit that ended the game, -1 when none
  std::array<bool, 81> hinted{};  // cells a hint filled (IsHinted)
  float failReveal = 0;           // seconds until the fail dialog opens, 0 when none is waiting
  float finishReveal = 0;         // and the same for the finish dialog
  Completion completion;
};

}  // namespace sudoku
