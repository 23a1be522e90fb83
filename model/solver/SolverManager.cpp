/*
 * Finds and carries out one solving step at a time on a board, and separately completes a puzzle
 * string by search. A technique stops at the first deduction that applies and returns true; false
 * means that it found none. Placements go through SetCellAnswer and candidate removals through
 * ClearCellsMark, so the board is changed by commands. The TrySolve overloads issue a removal only
 * when some candidate would really go, which lets the callers scan on past deductions that change
 * nothing. MaskChain repeats these techniques on masks, so a change to scan order here needs the
 * same change there.
 */
#include "model/solver/SolverManager.h"

#include <algorithm>
#include <bit>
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
  // makeText runs before this call returns, so the callers' lambdas can capture locals by
  // reference. LogHelper::LogSolver tests the switch again, and drops the line if it was turned
  // off in between.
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

// cand counts from 0 while IsSolverMarkSet takes the digit itself, so cand 4 asks about digit 5. A
// filled cell never counts as a place for a digit, whatever marks it still holds.
bool HasCandidate(const CellData* cell, int cand) {
  return cell->IsEmpty() && cell->IsSolverMarkSet(cand + 1);
}

// A null cell yields no candidates, so callers can pass nullptr for the unused places of a pair or
// triple. The mask keeps the nine digit bits, bit 0 for digit 1 up to bit 8 for digit 9.
int Candidates(const CellData* cell) {
  return cell ? cell->newSolverMarks & 511 : 0;
}

// The digits of a candidate mask (bit k for digit k + 1), ascending.
std::vector<int> DigitsOf(int mask) {
  // Mask 73 has bits 0, 3 and 6 set and gives 1, 4, 7.
  std::vector<int> digits;
  for (int k = 0; k < 9; ++k) {
    if (mask & (1 << k)) digits.push_back(k + 1);
  }
  return digits;
}

// The three kinds of group in scan order, with their names in log lines.
struct GroupKind {
  const char* name;
  const DataBase* groups[9];
};

// The order of the kinds decides which of several possible steps is taken first. The pointers lead
// into p, so the result must not outlive the board.
std::array<GroupKind, 3> Kinds(const PuzzleData& p) {
  std::array<GroupKind, 3> kinds{GroupKind{"Block", {}}, GroupKind{"Col", {}},
                                 GroupKind{"Row", {}}};
  for (int i = 0; i < 9; ++i) {
    kinds[0].groups[i] = &p.blockDatas[i];
    kinds[1].groups[i] = &p.colDatas[i];
    kinds[2].groups[i] = &p.rowDatas[i];
  }
  return kinds;
}

// Any name other than Block or Col selects a Row group, and i must be 0 to 8.
const DataBase* GroupsOf(const PuzzleData& p, std::string_view solveType, int i) {
  if (solveType == "Block") return &p.blockDatas[i];
  if (solveType == "Col") return &p.colDatas[i];
  return &p.rowDatas[i];
}

// A Row group gathers the cells of one x and a Col group those of one y: the cell with x 3 and y 5
// belongs to Row 3 and Col 5.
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

}  // namespace

SolverManager* SolverManager::GetInstance() {
  if (!m_Instance) m_Instance = std::make_unique<SolverManager>();
  return m_Instance.get();
}

// Pointers handed out earlier by GetInstance dangle after this; the next GetInstance call builds a
// new solver.
void SolverManager::ResetInstance() {
  m_Instance.reset();
}

// A digit that differs from the cell's answer is refused and only logged. The caller gets no sign
// of it and still reports a step, so a loop around the techniques needs a limit of its own, as
// Grade has.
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

bool SolverManager::FullHouse(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  for (const GroupKind& kind : Kinds(*puzzleData)) {
    for (const DataBase* group : kind.groups) {
      if (!group->HasOnlyOneSpace()) continue;
      // pos is the digit to place, not a position. The loop below looks for the empty cell to take
      // it; a group without one is passed over and the scan goes on.
      int pos = group->GetOnlyOnePos();
      for (CellData* cell : group->cellDatas) {
        if (!cell->IsEmpty()) continue;
        LogSolver([&] {
          return Join({"FullHouse ", kind.name, " ", Text(group->index), " ", cell->ToString(),
                       " Value => ", Text(cell->answer)});
        });
        SetCellAnswer(puzzleData, cell, pos);
        return true;
      }
    }
  }
  LogSolver([] { return std::string("FullHouse Solve Failed!"); });
  return false;
}

bool SolverManager::HiddenSingle(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  for (const GroupKind& kind : Kinds(*puzzleData)) {
    for (const DataBase* group : kind.groups) {
      // Candidates seen once and more than once in the group, all digits at a time.
      int once = 0, twice = 0;
      for (const CellData* cell : group->cellDatas) {
        if (!cell->IsEmpty()) continue;
        int m = Candidates(cell);
        // twice must be updated before once, or each digit would count as seen twice at its first
        // cell. With cell masks 3, 2 and 4, once ends as 7 and twice as 2, so single is 5: digits
        // 1 and 3 have one place each, and digit 1 is taken.
        twice |= once & m;
        once |= m;
      }
      int single = once & ~twice;
      if (!single) continue;
      int d = std::countr_zero(static_cast<unsigned>(single)) + 1;
      for (CellData* cell : group->cellDatas) {
        if (!HasCandidate(cell, d - 1)) continue;
        LogSolver([&] {
          return Join({"HiddenSingle ", kind.name, " ", Text(group->index), " ", cell->ToString(),
                       " Value => ", Text(cell->answer)});
        });
        SetCellAnswer(puzzleData, cell, d);
        return true;
      }
    }
  }
  LogSolver([] { return std::string("HiddenSingle Solve Failed!"); });
  return false;
}

bool SolverManager::NakedSingle(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  // This scan goes cell by cell with y running fastest, not group by group; MaskChain numbers its
  // lone candidates 9 * x + y to get the same first cell.
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      CellData* cell = puzzleData->cellDatas[x][y];
      if (!cell->IsEmpty() || !cell->HasOnlyOneSpace()) continue;
      LogSolver([&] {
        return Join({"NakedSingle ", cell->ToString(), " Value => ", Text(cell->answer)});
      });
      SetCellAnswer(puzzleData, cell, cell->GetOnlyOnePos());
      return true;
    }
  }
  LogSolver([] { return std::string("NakedSingle Solve Failed!"); });
  return false;
}

bool SolverManager::LockedCandidates(PuzzleData* puzzleData) {
  return LockedCandidatesPointing(puzzleData) || LockedCandidatesClaiming(puzzleData);
}

// Removes the digit cand + 1 from the cells of data that lie outside checkData. The cells the two
// groups share keep it, since the digit must end up in one of them.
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
    // Every cell of data gets an entry, in group order, and those that lose nothing carry an empty
    // digit list.
    dic.push_back({cell, {}});
    if (!BelongsTo(cell, checkData) && HasCandidate(cell, cand))
      dic.back().second.push_back(cand + 1);
  }
  ClearCellsMark(std::move(dic));
  return true;
}

bool SolverManager::LockedCandidatesPointing(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  for (const BlockData& block : puzzleData->blockDatas) {
    for (int cand = 0; cand < 9; ++cand) {
      int count = 0, x = 0, y = 0;
      bool sameX = true, sameY = true;
      for (const CellData* cell : block.cellDatas) {
        if (!HasCandidate(cell, cand)) continue;
        // x and y hold the previous match, and comparing neighbours is enough: if each cell agrees
        // with the one before it, all of them agree.
        if (count > 0) {
          if (cell->x != x) sameX = false;
          if (cell->y != y) sameY = false;
        }
        x = cell->x;
        y = cell->y;
        ++count;
      }
      // One place is a hidden single, left to that technique, and more than three places cannot
      // lie on one line of a block.
      if (count != 2 && count != 3) continue;
      const DataBase* target;
      const char* axis;
      int line;
      // Two different cells cannot share both x and y, so with two or more matches at most one of
      // sameX and sameY is still true. Cells sharing x point along a Row group, which is indexed
      // by x.
      if (sameX) {
        target = &puzzleData->rowDatas[x];
        axis = " x => ";
        line = x;
      } else if (sameY) {
        target = &puzzleData->colDatas[y];
        axis = " y => ";
        line = y;
      } else {
        continue;
      }
      if (TrySolve(*target, cand, block)) {
        LogSolver([&] {
          return Join({"LockedCandidatesPointing Block ", Text(block.index), axis, Text(line),
                       " not Allowed ", Text(cand + 1)});
        });
        return true;
      }
    }
  }
  return false;
}

bool SolverManager::LockedCandidatesClaiming(PuzzleData* puzzleData) {
  if (!puzzleData) return false;
  struct Lines {
    const char* name;
    const DataBase* groups[9];
  };
  Lines kinds[2] = {{"ColData", {}}, {"RowData", {}}};
  for (int i = 0; i < 9; ++i) {
    kinds[0].groups[i] = &puzzleData->colDatas[i];
    kinds[1].groups[i] = &puzzleData->rowDatas[i];
  }
  for (const Lines& kind : kinds) {
    for (const DataBase* line : kind.groups) {
      for (int cand = 0; cand < 9; ++cand) {
        int count = 0, b = 0;
        bool sameBlock = true;
        for (const CellData* cell : line->cellDatas) {
          if (!HasCandidate(cell, cand)) continue;
          if (count > 0 && cell->b != b) sameBlock = false;
          b = cell->b;
          ++count;
        }
        // The tests on count and sameBlock must come before TrySolve: only then is b the block of
        // all the matches and not just of the last one. The digit is then removed from that
        // block's cells off the line.
        if ((count == 2 || count == 3) && sameBlock &&
            TrySolve(puzzleData->blockDatas[b], cand, *line)) {
          LogSolver([&] {
            return Join({"LockedCandidatesPointing ", kind.name, " ", Text(line->index),
                         " block => ", Text(b), " not Allowed ", Text(cand + 1)});
          });
          return true;
        }
      }
    }
  }
  return false;
}

// The first kind of group that yields a removal ends the call, so one call carries out at most one
// elimination. The five functions below work the same way.
bool SolverManager::NakedPair(PuzzleData* p) {
  return NakedSubsets(p, 2, "Block") || NakedSubsets(p, 2, "Col") || NakedSubsets(p, 2, "Row");
}
bool SolverManager::NakedTriple(PuzzleData* p) {
  return NakedSubsets(p, 3, "Block") || NakedSubsets(p, 3, "Col") || NakedSubsets(p, 3, "Row");
}
bool SolverManager::NakedQuadruple(PuzzleData* p) {
  return NakedSubsets(p, 4, "Block") || NakedSubsets(p, 4, "Col") || NakedSubsets(p, 4, "Row");
}
bool SolverManager::HiddenPair(PuzzleData* p) {
  return HiddenSubsets(p, 2, "Block") || HiddenSubsets(p, 2, "Col") || HiddenSubsets(p, 2, "Row");
}
bool SolverManager::HiddenTriple(PuzzleData* p) {
  return HiddenSubsets(p, 3, "Block") || HiddenSubsets(p, 3, "Col") || HiddenSubsets(p, 3, "Row");
}
bool SolverManager::HiddenQuadruple(PuzzleData* p) {
  return HiddenSubsets(p, 4, "Block") || HiddenSubsets(p, 4, "Col") || HiddenSubsets(p, 4, "Row");
}

int SolverManager::GetNum(const CellData* cell1, const CellData* cell2, const CellData* cell3,
                          const CellData* cell4) {
  int all = Candidates(cell1) | Candidates(cell2) | Candidates(cell3) | Candidates(cell4);
  return std::popcount(static_cast<unsigned>(all));
}

// The chosen cells use up the digits of their union, so the group's other empty cells lose them.
// With a union of digits 1 and 2, mask 3, a cell holding 1, 2 and 3, mask 7, has 3 in common and
// loses 1 and 2.
bool SolverManager::TrySolve(const std::array<CellData*, 9>& cellDatas, CellData* cell1,
                             CellData* cell2, CellData* cell3, CellData* cell4) {
  int subset = Candidates(cell1) | Candidates(cell2) | Candidates(cell3) | Candidates(cell4);
  CellDigits dic;
  for (CellData* cell : cellDatas) {
    if (cell == cell1 || cell == cell2 || cell == cell3 || cell == cell4 || !cell->IsEmpty()) {
      continue;
    }
    int common = Candidates(cell) & subset;
    if (!common) continue;
    dic.push_back({cell, DigitsOf(common)});
  }
  if (dic.empty()) return false;
  ClearCellsMark(std::move(dic));
  return true;
}

// Looks for anz cells of one group whose candidates together are exactly anz digits. The cells
// need not hold all of them: masks 3, 6 and 5, that is 1 2, 2 3 and 1 3, have the union 7 and form
// a triple.
bool SolverManager::NakedSubsets(PuzzleData* puzzleData, int anz, std::string_view solveType) {
  if (!puzzleData || anz < 2 || anz > 4) return false;
  for (int g = 0; g < 9; ++g) {
    const DataBase* group = GroupsOf(*puzzleData, solveType, g);
    CellData* pool[9];
    int n = 0;
    for (CellData* cell : group->cellDatas) {
      if (cell->IsEmpty() && cell->GetNewSolverMarksNum() <= anz) pool[n++] = cell;
    }
    if (n < anz) continue;
    // Combinations in lexicographic order; a prefix whose union already
    // exceeds anz digits is skipped, as no extension of it can match.
    auto step = [&](CellData* c1, CellData* c2, CellData* c3, CellData* c4) {
      // The prefix tests let through unions of fewer than anz digits, so the exact count is
      // checked here. A subset that removes nothing also fails, and the search moves on to the
      // next combination.
      if (GetNum(c1, c2, c3, c4) != anz || !TrySolve(group->cellDatas, c1, c2, c3, c4)) {
        return false;
      }
      LogSolver([&] {
        std::string text = Join({"NakedSubsets ", solveType, " ", Text(anz)});
        for (const CellData* cell : {c1, c2, c3, c4}) {
          if (cell) text += Join({" ", cell->ToString()});
        }
        return text;
      });
      return true;
    };
    auto fits = [anz](int mask) { return std::popcount(static_cast<unsigned>(mask)) <= anz; };
    for (int i1 = 0; i1 < n; ++i1) {
      int m1 = Candidates(pool[i1]);
      if (!fits(m1)) continue;
      for (int i2 = i1 + 1; i2 < n; ++i2) {
        int m2 = m1 | Candidates(pool[i2]);
        if (!fits(m2)) continue;
        if (anz == 2) {
          if (step(pool[i1], pool[i2], nullptr, nullptr)) return true;
          continue;
        }
        for (int i3 = i2 + 1; i3 < n; ++i3) {
          int m3 = m2 | Candidates(pool[i3]);
          if (!fits(m3)) continue;
          if (anz == 3) {
            if (step(pool[i1], pool[i2], pool[i3], nullptr)) return true;
            continue;
          }
          for (int i4 = i3 + 1; i4 < n; ++i4) {
            if (fits(m3 | Candidates(pool[i4])) && step(pool[i1], pool[i2], pool[i3], pool[i4])) {
              return true;
            }
          }
        }
      }
    }
  }
  return false;
}

// Merges the lists in order of first appearance and keeps each cell once, so the size of the
// result is the number of different cells. Null lists are skipped.
std::vector<CellData*> SolverManager::GetCellList(const std::vector<CellData*>* list1,
                                                  const std::vector<CellData*>* list2,
                                                  const std::vector<CellData*>* list3,
                                                  const std::vector<CellData*>* list4) {
  std::vector<CellData*> cells;
  for (const std::vector<CellData*>* list : {list1, list2, list3, list4}) {
    if (!list) continue;
    for (CellData* cell : *list) {
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
  }
  return cells;
}

// The reverse of the naked case: the listed cells themselves lose every candidate except the given
// ones. Keeping digits 1 and 4 is mask 9, so a cell with 1, 4 and 7, mask 73, has 64 left over and
// loses 7.
bool SolverManager::TrySolve(const std::vector<CellData*>& list, int cand1, int cand2, int cand3,
                             int cand4) {
  int keep = 0;
  for (int cand : {cand1, cand2, cand3, cand4}) {
    // Unused places arrive as -1, and shifting by a negative count is undefined, so they are
    // filtered out first.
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
  for (int g = 0; g < 9; ++g) {
    const DataBase* group = GroupsOf(*puzzleData, solveType, g);
    CellData* empty[9];
    int n = 0;
    for (CellData* cell : group->cellDatas) {
      if (cell->IsEmpty()) empty[n++] = cell;
    }
    // With no more than anz empty cells the subset would take up the whole remainder of the group,
    // leaving no other digit to remove.
    if (n <= anz) continue;
    // where[k]: the empty cells (as bits of their place in `empty`) with candidate k.
    int where[9] = {};
    int keys[9], keyCount = 0;
    for (int k = 0; k < 9; ++k) {
      for (int i = 0; i < n; ++i) {
        if (empty[i]->IsSolverMarkSet(k + 1)) where[k] |= 1 << i;
      }
      // Digits without a place, such as those already shown, are left out, so they cannot pad a
      // combination.
      if (where[k]) keys[keyCount++] = k;
    }
    auto step = [&](int k1, int k2, int k3, int k4) {
      // The cells in GetCellList order: those of where[k1], then the new ones of k2, ...
      std::vector<CellData*> lists[4];
      int ks[4] = {k1, k2, k3, k4};
      for (int j = 0; j < 4; ++j) {
        if (ks[j] < 0) continue;
        for (int i = 0; i < n; ++i) {
          if (where[ks[j]] & (1 << i)) lists[j].push_back(empty[i]);
        }
      }
      std::vector<CellData*> cells = GetCellList(
          &lists[0], &lists[1], k3 >= 0 ? &lists[2] : nullptr, k4 >= 0 ? &lists[3] : nullptr);
      // Two digits confined to the same two cells reserve those cells. If where is 5 for both, the
      // union is places 0 and 2, the size matches anz 2, and TrySolve strips the other digits
      // there.
      if (static_cast<int>(cells.size()) != anz || !TrySolve(cells, k1, k2, k3, k4)) return false;
      LogSolver([&] {
        std::string list;
        for (const CellData* cell : cells) list += Join({" ", cell->ToString()});
        return Join({"HiddenSubsets ", solveType, " ", Text(anz), " ", list});
      });
      return true;
    };
    // Combinations of digits in lexicographic order; a prefix whose cells
    // already exceed anz is skipped, as no extension of it can match.
    auto fits = [anz](int mask) { return std::popcount(static_cast<unsigned>(mask)) <= anz; };
    for (int a = 0; a < keyCount; ++a) {
      int m1 = where[keys[a]];
      if (!fits(m1)) continue;
      for (int b = a + 1; b < keyCount; ++b) {
        int m2 = m1 | where[keys[b]];
        if (!fits(m2)) continue;
        if (anz == 2) {
          if (step(keys[a], keys[b], -1, -1)) return true;
          continue;
        }
        for (int c = b + 1; c < keyCount; ++c) {
          int m3 = m2 | where[keys[c]];
          if (!fits(m3)) continue;
          if (anz == 3) {
            if (step(keys[a], keys[b], keys[c], -1)) return true;
            continue;
          }
          for (int d = c + 1; d < keyCount; ++d) {
            if (fits(m3 | where[keys[d]]) && step(keys[a], keys[b], keys[c], keys[d])) return true;
          }
        }
      }
    }
  }
  return false;
}

// Returns the question, a comma and the completed board, or an empty string when the input is too
// short, holds a non-digit among its first 81 characters, contradicts itself or has no completion.
// A 0 marks an open cell, and the characters run row by row.
std::string SolverManager::SolveSudoku(const std::string& question) {
  if (question.size() < 81) return "";
  Board board{};
  for (int i = 0; i < 81; ++i) {
    char c = question[i];
    if (c < '0' || c > '9') return "";
    board[i / 9][i % 9] = c - '0';
  }
  // Givens that break a rule, or no completion, would give a "solution"
  // that is none: hand out no puzzle rather than an unwinnable one.
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      int v = board[r][c];
      if (v == 0) continue;
      // The given is lifted off the board during its own check, so that it cannot clash with
      // itself, and is put back before any return.
      board[r][c] = 0;
      bool fits = IsValid(board, r, c, v);
      board[r][c] = v;
      if (!fits) return "";
    }
  }
  if (!Solve(board)) return "";
  return question + "," + PuzzleCreate2::BoardToString(board);
}

bool SolverManager::Solve(Board& board) {
  return search::FirstCompletion(board);
}

bool SolverManager::IsValid(const Board& board, int row, int col, int num) {
  return PuzzleCreate2::IsValid(board, row, col, num);
}

}  // namespace sudoku
