#pragma once
// The complete state of one game: 81 cells, the 27 groups that list them, and
// the game's values (errors, time, score, puzzle string, level, type, extra key).
//
// The board owns its cells and groups; cellDatas and the groups' cellDatas are
// non-owning pointers into the same cells, and GetCell hands out such pointers,
// valid for the board's lifetime. A copy is a deep copy with its own cells.
// Used by one thread at a time; no locks.

#include <array>
#include <string>
#include <string_view>

#include "model/data/Types.h"
#include "model/game/CellData.h"
#include "model/game/DataBase.h"

namespace sudoku {

class PuzzleData {
 public:
  // Solve results.
  static constexpr int kDone = 0;
  static constexpr int kRefused = 1;
  static constexpr int kWrong = 2;

  PuzzleData();
  PuzzleData(const PuzzleData& other);
  PuzzleData& operator=(const PuzzleData& other);

  std::array<BlockData, 9> blockDatas;                  // index = block number
  std::array<ColData, 9> colDatas;                      // index = y; cells in increasing x
  std::array<RowData, 9> rowDatas;                      // index = x; cells in increasing y
  std::array<std::array<CellData*, 9>, 9> cellDatas{};  // [x][y]
  int errorNum = 0;
  double costTime = 0.0;  // seconds played; a double keeps every frame of a long game
  std::string origin;     // the puzzle string last given to InitPuzzle
  int totalScore = 0;
  bool markAll = false;  // the mark-all aid was used in this game
  char serChar = '#';    // separator of the saved-game fields
  GameLevel gameLevel = GameLevel::Newbee;
  GameType gameType = GameType::Main;
  std::string extraInfo;  // empty for a main game; the day key of a daily challenge
  int reviveNum = 0;      // second chances taken: the loss before each is already recorded

  void InitParams();  // errors, time, the mark-all flag and the second chances back to zero

  // The cell at puzzle-string index 9*y + x; nullptr outside 0..80.
  CellData* GetCell(int index);
  const CellData* GetCell(int index) const;
  // The cell at column col (x) and row row (y); nullptr outside 0..8.
  CellData* GetCell(int col, int row);
  const CellData* GetCell(int col, int row) const;

  // Builds the board from "question,answer" (81 digits each, 0-9 in the question
  // and 1-9 in the answer; only the first 81 characters of the first two
  // comma-separated parts count). origin takes data first; a rejected string is
  // logged ("Puzzle String Error N") and leaves the cells as they were.
  // Returns whether the board was built.
  bool InitPuzzle(const std::string& data);
  void InitScore();  // 10 x the candidates of the empty cells
  void Restart();    // the same puzzle again, with errors, time and mark-all cleared
  void UpdateTime(float deltaTime);  // adds a frame's duration to costTime

  // A digit key: kDone, kRefused (no cell or a given) or kWrong (counted as an
  // error; the count stops at the int maximum).
  // With marking, toggles the player mark instead.
  int Solve(CellData* cellData, int answer, bool marking);
  // Sets the entry (0 empties the cell) and recomputes the candidates: kDone or kRefused.
  int Clear(CellData* cellData, int answer, bool marking);
  void Flush();  // recomputes the 27 group masks from the shown digits
  bool IsPuzzleFinish() const;

  void MarkAll(bool state);  // player marks of the empty cells := candidates (or none)
  void UpdateSolverMarks();  // Flush, then the candidates of every empty cell
  void UpdatePlayerMarks();  // removes player marks of digits shown in a cell's groups

  // The saved-game string: 81 cell records column by column, then costTime,
  // errorNum, markAll, totalScore, origin, gameLevel, gameType, extraInfo, joined by
  // '#', and reviveNum as one more field when it is not 0 (readers of the 89 fields
  // ignore it). origin and extraInfo must not contain '#'. costTime is written in the
  // shortest text that reads back to the same number, with '.', whatever the locale.
  std::string Serialize() const;
  // Reads a saved-game string; nothing is recomputed. On a string it cannot read
  // (fewer than 89 fields, a cell record it cannot read or holding what no board
  // holds, a field that is not a number or out of its range, an errorNum at or past the
  // count that loses, a level or type no game has, a costTime that is
  // negative, not finite or beyond the int range, a puzzle string InitPuzzle
  // refuses or whose digits are not the cells') it logs why, returns false and
  // leaves the board exactly as it was.
  bool Deserialize(std::string_view str);

 private:
  void InitCells();
  void InitBlocks();
  void InitRows();
  void InitCols();
  void RefreshMarks(bool cleanPlayerMarks);  // UpdateSolverMarks, and UpdatePlayerMarks if asked

  std::array<CellData, 81> m_Cells;  // owned; index 9*y + x
};

}  // namespace sudoku
