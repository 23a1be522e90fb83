#pragma once
// The logical solver: human techniques that each find one step on a board,
// carry it out and report it. The techniques are the shared pattern finders
// (Patterns.h) read the board's way; this class makes their steps on the board
// and writes the log. Used by the grader; works only on the board it
// is given and keeps no state, so one instance per grading thread is safe.
//
// Steps are carried out as HelpAnswerCommond / HelpMarkCommond but never
// recorded on the player's undo history: they act on private grading boards,
// possibly on the generation thread.
//
// Log lines go through LogHelper::LogSolver and are only built while the
// solver-log switch is on.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/game/DataBase.h"
#include "model/game/HelpMarkCommond.h"
#include "model/game/PuzzleData.h"
#include "model/puzzle/SudokuSearch.h"
#include "model/solver/Patterns.h"

namespace sudoku {

class SolverManager {
 public:
  static SolverManager* GetInstance();  // the process-wide instance, created on first use
  static void ResetInstance();

  // Places ans when it is the cell's solution digit; otherwise logs and places nothing.
  void SetCellAnswer(PuzzleData* puzzleData, CellData* cell, int ans);
  void ClearCellsMark(CellDigits dic);  // removes the listed digits from the listed cells

  // Singles.
  bool FullHouse(PuzzleData* puzzleData);
  bool HiddenSingle(PuzzleData* puzzleData);
  bool NakedSingle(PuzzleData* puzzleData);

  // Locked candidates.
  bool LockedCandidates(PuzzleData* puzzleData);  // pointing, else claiming
  bool LockedCandidatesPointing(PuzzleData* puzzleData);
  bool LockedCandidatesClaiming(PuzzleData* puzzleData);
  // Removes candidate bit cand from the cells of data outside checkData.
  bool TrySolve(const DataBase& data, int cand, const DataBase& checkData);

  // Naked and hidden subsets, on "Block", then "Col", then "Row" groups.
  bool NakedPair(PuzzleData* puzzleData);
  bool NakedTriple(PuzzleData* puzzleData);
  bool NakedQuadruple(PuzzleData* puzzleData);
  bool HiddenPair(PuzzleData* puzzleData);
  bool HiddenTriple(PuzzleData* puzzleData);
  bool HiddenQuadruple(PuzzleData* puzzleData);
  // solveType "Block" or "Col" picks those groups; any other text the row groups.
  bool NakedSubsets(PuzzleData* puzzleData, int anz, std::string_view solveType);
  bool HiddenSubsets(PuzzleData* puzzleData, int anz, std::string_view solveType);
  // The number of digits that are candidates of at least one given cell (null cells skipped).
  int GetNum(const CellData* cell1, const CellData* cell2, const CellData* cell3,
             const CellData* cell4);
  // Removes the union of the given cells' candidates from the group's other empty cells.
  bool TrySolve(const std::array<CellData*, 9>& cellDatas, CellData* cell1, CellData* cell2,
                CellData* cell3, CellData* cell4);
  // list1, then the cells of the other lists not yet taken (null lists skipped).
  std::vector<CellData*> GetCellList(const std::vector<CellData*>* list1,
                                     const std::vector<CellData*>* list2,
                                     const std::vector<CellData*>* list3,
                                     const std::vector<CellData*>* list4);
  // Removes from the listed cells every candidate bit other than cand1..cand4 (-1 = none).
  bool TrySolve(const std::vector<CellData*>& list, int cand1, int cand2, int cand3, int cand4);

  // Completion by search: question + "," + its first completion in ascending
  // search order; "" when the question is empty, is not 81 digits, or has no completion.
  std::string SolveSudoku(const std::string& question);
  bool Solve(Board& board);
  bool IsValid(const Board& board, int row, int col, int num);

 private:
  // A placement the pattern finders found: logged as `technique`, then made.
  bool Place(PuzzleData* puzzleData, const patterns::Hit& hit, std::string_view technique);
  void Strike(PuzzleData* puzzleData, const patterns::Hit& hit);  // its removals

  static inline std::unique_ptr<SolverManager> m_Instance;
};

}  // namespace sudoku
