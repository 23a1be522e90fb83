/*
 * Runs the shared pattern finders on a PuzzleData board and turns what they find into commands.
 * Each attempt copies the board into a fresh Grid, lets one finder fill a Hit, then goes through
 * Place for a single or Strike for removals, so it returns after at most one step. Nothing is
 * carried from one attempt to the next except the board itself, whose group marks must be flushed
 * before the next attempt. SolveSudoku stands apart: it works on a plain digit array and completes
 * it by search, without the techniques.
 */
#include "model/solver/SolverManager.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "model/game/HelpAnswerCommond.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/services/LogHelper.h"

namespace sudoku {
namespace {

// Builds a log line only when someone will see it: grading runs thousands of
// steps with the switch off.
template <typename MakeText>
void LogSolver(MakeText makeText) {
  // With the switch off makeText never runs, so it must not contain work that the step itself
  // depends on.
  if (LogHelper::IsShowSolverLog) LogHelper::LogSolver(makeText());
}

std::string Text(int value) {
  return std::to_string(value);
}

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

bool HasCandidate(const CellData* cell, int cand) {
  // cand counts from 0 while the board's marks count from 1, hence the + 1.
  return cell->IsEmpty() && cell->IsSolverMarkSet(cand + 1);
}

int Candidates(const CellData* cell) {
  // A null cell yields 0, which lets callers with fewer than four cells pass null for the rest. A
  // filled cell is not ruled out here; callers test IsEmpty themselves.
  return cell ? cell->newSolverMarks & 511 : 0;
}

// The digits of a candidate mask (bit k for digit k + 1), ascending.
std::vector<int> DigitsOf(int mask) {
  // Mask 18 has bits 1 and 4 set and gives 2, 5.
  std::vector<int> digits;
  for (int k = 0; k < 9; ++k) {
    if (mask & (1 << k)) digits.push_back(k + 1);
  }
  return digits;
}

// For another kind of group the answer is false for every cell, so TrySolve would then strip the
// candidate from the whole of data.
bool BelongsTo(const CellData* cell, const DataBase& group) {
  switch (group.dataType) {
    case DataType::Row:
      return cell->x == group.index;
    case DataType::Col:
      return cell->y == group.index;
    case DataType::Block:
      return cell->b == group.index;
    default:
      return false;
  }
}

// The pattern finders' cell i (9 * y + x) on the board.
CellData* CellAt(PuzzleData& p, int i) {
  // The first index is the column and the second the row: i = 12 gives cellDatas[3][1].
  return p.cellDatas[i % 9][i / 9];
}

// The board as the pattern finders read it: the digits shown, the candidates of
// the empty cells and each group's digits as of the last Flush. Its answers stay
// 0: SetCellAnswer refuses a wrong digit itself.
patterns::Grid GridOf(const PuzzleData& p) {
  patterns::Grid grid;
  for (int i = 0; i < 81; ++i) {
    const CellData* cell = p.cellDatas[i % 9][i / 9];
    if (cell->IsEmpty()) {
      // The board's own candidates are copied rather than derived from the marks, so earlier
      // eliminations still count.
      grid.cand[i] = static_cast<std::uint16_t>(Candidates(cell));
    } else {
      grid.shown[i] = static_cast<std::uint8_t>(cell->GetShowNum());
    }
  }
  // The crossing is deliberate: colDatas feed the finders' rows and rowDatas their columns.
  // Swapped, a full house would take its missing digit from the wrong line.
  for (int k = 0; k < 9; ++k) {
    grid.mark[patterns::kBlocks + k] = static_cast<unsigned>(p.blockDatas[k].mark);
    grid.mark[patterns::kRows + k] = static_cast<unsigned>(p.colDatas[k].mark);
    grid.mark[patterns::kColumns + k] = static_cast<unsigned>(p.rowDatas[k].mark);
  }
  // Must come last and run once: it derives the place masks from the fields filled above and only
  // adds bits to indexes that start empty.
  grid.Index();
  return grid;
}

// A finder's group as the log names it: the board's "Col" groups are its rows
// (one y), its "Row" groups its columns (one x).
const char* KindName(int group) {
  return group < patterns::kRows ? "Block" : group < patterns::kColumns ? "Col" : "Row";
}

// The groups of the subset scans: "Block", "Col", any other text the "Row" groups.
int FirstGroup(std::string_view solveType) {
  if (solveType == "Block") return patterns::kBlocks;
  if (solveType == "Col") return patterns::kRows;
  return patterns::kColumns;
}

}  // namespace

SolverManager* SolverManager::GetInstance() {
  if (!m_Instance) m_Instance = std::make_unique<SolverManager>();
  return m_Instance.get();
}

void SolverManager::ResetInstance() {
  // Pointers handed out by GetInstance dangle after this; the next call there makes a new object.
  m_Instance.reset();
}

// A digit that differs from the cell's answer changes nothing on the board, and the caller is not
// told.
void SolverManager::SetCellAnswer(PuzzleData* puzzleData, CellData* cell, int ans) {
  if (!puzzleData || !cell) return;
  if (ans == cell->answer) {
    HelpAnswerCommond(puzzleData, cell, ans).ExcuteCommand();
  } else {
    LogSolver([&] {
      return Join({"Solve Error! ans ", Text(ans), " answer ", Text(cell->answer)});
    });
  }
}

void SolverManager::ClearCellsMark(CellDigits dic) {
  HelpMarkCommond(std::move(dic)).ExcuteCommand();
}

bool SolverManager::Place(PuzzleData* puzzleData, const patterns::Hit& hit,
                          std::string_view technique) {
  CellData* cell = CellAt(*puzzleData, hit.cell);
  LogSolver([&] {
    std::string group;
    // A naked single has group -1 and is logged without one. Otherwise % 9 turns the finder's
    // number into the index within its kind: 12 becomes Col 3.
    if (hit.group >= 0) group = Join({KindName(hit.group), " ", Text(hit.group % 9), " "});
    return Join({technique, " ", group, cell->ToString(), " Value => ", Text(cell->answer)});
  });
  SetCellAnswer(puzzleData, cell, hit.digit);
  // Also true when SetCellAnswer refused the digit, so the next attempt on the unchanged board can
  // find the same step again.
  return true;
}

void SolverManager::Strike(PuzzleData* puzzleData, const patterns::Hit& hit) {
  CellDigits dic;
  // Removals are listed by place in hit.clear, which for locked candidates is not hit.group. With
  // clear 12 and p 4 the cell is 31, and a strike of 18 takes 2 and 5 from it.
  for (int p = 0; p < 9; ++p) {
    if (!hit.strike[p]) continue;
    dic.push_back(
        {CellAt(*puzzleData, patterns::kTables.members[hit.clear][p]), DigitsOf(hit.strike[p])});
  }
  ClearCellsMark(std::move(dic));
}

bool SolverManager::FullHouse(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  patterns::Hit hit;
  // The digit comes from the group's mark: 495 lacks only bit 4, so 5 is placed in the group's
  // first empty cell. A stale mark would therefore yield a wrong digit.
  if (patterns::FullHouse(GridOf(*puzzleData), patterns::kBoard, hit))
    return Place(puzzleData, hit, "FullHouse");
  LogSolver([] { return std::string("FullHouse Solve Failed!"); });
  return false;
}

bool SolverManager::HiddenSingle(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  patterns::Hit hit;
  // Unlike a full house this rests on the candidates alone: a digit that one empty cell of a group
  // still holds.
  if (patterns::HiddenSingle(GridOf(*puzzleData), patterns::kBoard, hit))
    return Place(puzzleData, hit, "HiddenSingle");
  LogSolver([] { return std::string("HiddenSingle Solve Failed!"); });
  return false;
}

bool SolverManager::NakedSingle(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  patterns::Hit hit;
  // Among several such cells the lower column wins: cell 72 (column 0, row 8) comes before cell 1
  // (column 1, row 0).
  if (patterns::NakedSingle(GridOf(*puzzleData), patterns::kBoard, hit))
    return Place(puzzleData, hit, "NakedSingle");
  LogSolver([] { return std::string("NakedSingle Solve Failed!"); });
  return false;
}

// Claiming is tried only after pointing has failed in all nine blocks.
bool SolverManager::LockedCandidates(PuzzleData* puzzleData) {
  return LockedCandidatesPointing(puzzleData) || LockedCandidatesClaiming(puzzleData);
}

bool SolverManager::TrySolve(const DataBase& data, int cand, const DataBase& checkData) {
  // Decide first, so the usual "nothing to remove" costs no allocation.
  bool changed = false;
  for (const CellData* cell : data.cellDatas) {
    if (!BelongsTo(cell, checkData) && HasCandidate(cell, cand)) changed = true;
  }
  if (!changed) return false;
  CellDigits dic;
  dic.reserve(9);
  for (CellData* cell : data.cellDatas) {
    // Every cell of the group gets an entry, with an empty digit list if it loses nothing; back()
    // below relies on this entry having just been added.
    dic.push_back({cell, {}});
    if (!BelongsTo(cell, checkData) && HasCandidate(cell, cand))
      dic.back().second.push_back(cand + 1);
  }
  ClearCellsMark(std::move(dic));
  return true;
}

bool SolverManager::LockedCandidatesPointing(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  patterns::Hit hit;
  if (!patterns::Pointing(GridOf(*puzzleData), patterns::kBoard, hit)) return false;
  Strike(puzzleData, hit);
  LogSolver([&] {
    const bool oneX = hit.clear >= patterns::kColumns;  // the cells share a column
    // hit.clear is a line here, so 20 is logged as x => 2.
    return Join({"LockedCandidatesPointing Block ", Text(hit.group), oneX ? " x => " : " y => ",
                 Text(hit.clear % 9), " not Allowed ", Text(hit.digit)});
  });
  return true;
}

bool SolverManager::LockedCandidatesClaiming(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  patterns::Hit hit;
  if (!patterns::Claiming(GridOf(*puzzleData), patterns::kBoard, hit)) return false;
  Strike(puzzleData, hit);
  LogSolver([&] {
    const char* kind = hit.group < patterns::kColumns ? "ColData" : "RowData";
    return Join({"LockedCandidatesPointing ", kind, " ", Text(hit.group % 9), " block => ",
                 Text(hit.clear), " not Allowed ", Text(hit.digit)});
  });
  return true;
}

// Block, Col, Row are the finders' groups 0-8, 9-17 and 18-26, so the three calls find the same
// first subset as the grader's single scan over all 27. Another order would make the two ways of
// grading diverge.
bool SolverManager::NakedPair(PuzzleData* p) {
  return NakedSubsets(p, 2, "Block") || NakedSubsets(p, 2, "Col") || NakedSubsets(p, 2, "Row");
}
bool SolverManager::NakedTriple(PuzzleData* p) {
  return NakedSubsets(p, 3, "Block") || NakedSubsets(p, 3, "Col") || NakedSubsets(p, 3, "Row");
}
bool SolverManager::NakedQuadruple(PuzzleData* p) {
  return NakedSubsets(p, 4, "Block") || NakedSubsets(p, 4, "Col") || NakedSubsets(p, 4, "Row");
}
// Keeps the group order of the naked subsets, for the same reason.
bool SolverManager::HiddenPair(PuzzleData* p) {
  return HiddenSubsets(p, 2, "Block") || HiddenSubsets(p, 2, "Col") || HiddenSubsets(p, 2, "Row");
}
bool SolverManager::HiddenTriple(PuzzleData* p) {
  return HiddenSubsets(p, 3, "Block") || HiddenSubsets(p, 3, "Col") || HiddenSubsets(p, 3, "Row");
}
bool SolverManager::HiddenQuadruple(PuzzleData* p) {
  return HiddenSubsets(p, 4, "Block") || HiddenSubsets(p, 4, "Col") || HiddenSubsets(p, 4, "Row");
}

// Counts the different candidates of up to four cells: {1,2} and {2,3} give masks 3 and 6, union
// 7, so 3.
int SolverManager::GetNum(const CellData* cell1, const CellData* cell2, const CellData* cell3,
                          const CellData* cell4) {
  int all = Candidates(cell1) | Candidates(cell2) | Candidates(cell3) | Candidates(cell4);
  return std::popcount(static_cast<unsigned>(all));
}

bool SolverManager::TrySolve(const std::array<CellData*, 9>& cellDatas, CellData* cell1,
                             CellData* cell2, CellData* cell3, CellData* cell4) {
  int subset = Candidates(cell1) | Candidates(cell2) | Candidates(cell3) | Candidates(cell4);
  CellDigits dic;
  for (CellData* cell : cellDatas) {
    if (cell == cell1 || cell == cell2 || cell == cell3 || cell == cell4 || !cell->IsEmpty()) {
      continue;
    }
    // With a subset of {2,5}, a cell holding {2,5,9} loses 2 and 5 and keeps 9.
    int common = Candidates(cell) & subset;
    if (!common) continue;
    dic.push_back({cell, DigitsOf(common)});
  }
  // No removal means no command is run and the caller can go on to another combination.
  if (dic.empty()) return false;
  ClearCellsMark(std::move(dic));
  return true;
}

bool SolverManager::NakedSubsets(PuzzleData* puzzleData, int anz, std::string_view solveType) {
  // The combination search handles two to four members; other sizes are turned away before it.
  if (!puzzleData || anz < 2 || anz > 4) return false;
  const int first = FirstGroup(solveType);
  patterns::Hit hit;
  if (!patterns::NakedSubset(GridOf(*puzzleData), patterns::kBoard, anz, first, first + 9, hit))
    return false;
  Strike(puzzleData, hit);
  LogSolver([&] {
    std::string text = Join({"NakedSubsets ", solveType, " ", Text(anz)});
    for (int k = 0; k < 9; ++k) {
      if (hit.places >> k & 1)
        text +=
            Join({" ", CellAt(*puzzleData, patterns::kTables.members[hit.group][k])->ToString()});
    }
    return text;
  });
  return true;
}

std::vector<CellData*> SolverManager::GetCellList(const std::vector<CellData*>* list1,
                                                  const std::vector<CellData*>* list2,
                                                  const std::vector<CellData*>* list3,
                                                  const std::vector<CellData*>* list4) {
  std::vector<CellData*> cells;
  for (const std::vector<CellData*>* list : {list1, list2, list3, list4}) {
    if (!list) continue;
    for (CellData* cell : *list) {
      // Keeps the order of first appearance, so a cell held by several lists appears once.
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
  }
  return cells;
}

bool SolverManager::TrySolve(const std::vector<CellData*>& list, int cand1, int cand2, int cand3,
                             int cand4) {
  int keep = 0;
  for (int cand : {cand1, cand2, cand3, cand4}) {
    // Values outside 0..8 mark unused arguments. Candidates 0 and 3 give keep = 9, so a cell with
    // mask 27 (1, 2, 4, 5) loses 2 and 5.
    if (cand >= 0 && cand <= 8) keep |= 1 << cand;
  }
  CellDigits dic;
  for (CellData* cell : list) {
    if (!cell->IsEmpty()) continue;
    int others = Candidates(cell) & ~keep;
    if (!others) continue;
    dic.push_back({cell, DigitsOf(others)});
  }
  if (dic.empty()) return false;
  ClearCellsMark(std::move(dic));
  return true;
}

bool SolverManager::HiddenSubsets(PuzzleData* puzzleData, int anz, std::string_view solveType) {
  if (!puzzleData || anz < 2 || anz > 4) return false;
  const int first = FirstGroup(solveType);
  // Kept under a name because the place masks are needed again for the log, after the finder has
  // returned.
  const patterns::Grid grid = GridOf(*puzzleData);
  patterns::Hit hit;
  if (!patterns::HiddenSubset(grid, patterns::kBoard, anz, first, first + 9, hit)) return false;
  // The cells as the log lists them: those of the lowest digit, then the new ones of the next...
  unsigned listed = 0;
  std::string list;
  for (int d = 0; d < 9; ++d) {
    if (!(hit.digits >> d & 1)) continue;
    for (int k = 0; k < 9; ++k) {
      // If digit 2 sits at places 4 and 8 and digit 5 at 0 and 4, the order is 4, 8, 0; listed
      // keeps place 4 from appearing twice.
      if (!(grid.where[hit.group][d] >> k & 1) || (listed >> k & 1)) continue;
      listed |= 1u << k;
      list += Join({" ", CellAt(*puzzleData, patterns::kTables.members[hit.group][k])->ToString()});
    }
  }
  Strike(puzzleData, hit);
  LogSolver([&] { return Join({"HiddenSubsets ", solveType, " ", Text(anz), " ", list}); });
  return true;
}

std::string SolverManager::SolveSudoku(const std::string& question) {
  if (question.size() < 81) return "";
  Board board{};
  for (int i = 0; i < 81; ++i) {
    char c = question[i];
    // Only '0' stands for an empty cell; any other non-digit among the first 81 characters yields
    // the empty string.
    if (c < '0' || c > '9') return "";
    board[i / 9][i % 9] = c - '0';
  }
  // Givens that break a rule, or no completion, would give a "solution"
  // that is none: hand out no puzzle rather than an unwinnable one.
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      int v = board[r][c];
      if (v == 0) continue;
      // The given is lifted out while it is tested, so it is compared with the other cells and not
      // with itself, and put back before any return.
      board[r][c] = 0;
      bool fits = IsValid(board, r, c, v);
      board[r][c] = v;
      if (!fits) return "";
    }
  }
  if (!Solve(board)) return "";
  return question + "," + PuzzleCreate2::BoardToString(board);
}

// Works on the caller's board in place; SolveSudoku reads the completed digits from it.
bool SolverManager::Solve(Board& board) {
  return search::FirstCompletion(board);
}

bool SolverManager::IsValid(const Board& board, int row, int col, int num) {
  return PuzzleCreate2::IsValid(board, row, col, num);
}

}  // namespace sudoku
