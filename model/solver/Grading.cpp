#include "model/solver/Grading.h"

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <utility>

namespace sudoku {
namespace {

constexpr int kSingles = 3;       // FullHouse, HiddenSingle, NakedSingle
constexpr int kChainLength = 10;  // every technique

// The loop both ways share. Chain: Finished(), OpenCells(), Flush() and
// Step(techniques), which tries the first `techniques` of the chain in order
// and carries out the first step found.
template <typename Chain>
GameLevel Grade(Chain& chain, int& openCellsLeft) {
  openCellsLeft = 0;
  int steps = 0;
  for (;;) {
    if (chain.Finished()) return GameLevel::Easy;
    if (++steps > kMaxGradingSteps) {
      openCellsLeft = chain.OpenCells();
      return GameLevel::Hard;
    }
    chain.Flush();
    if (!chain.Step(kSingles)) break;
  }
  while (!chain.Finished()) {
    if (++steps > kMaxGradingSteps) {
      openCellsLeft = chain.OpenCells();
      return GameLevel::Hard;
    }
    chain.Flush();
    if (!chain.Step(kChainLength)) {
      openCellsLeft = chain.OpenCells();
      return GameLevel::Hard;
    }
  }
  return GameLevel::Middle;
}

// ---- The solver's techniques on the board ----

class SolverChain {
 public:
  SolverChain(PuzzleData& board, SolverManager& solver, TechniqueUses* uses)
      : board_(board), solver_(solver), uses_(uses) {}

  bool Finished() const { return board_.IsPuzzleFinish(); }
  int OpenCells() const {
    int open = 0;
    for (int i = 0; i < 81; ++i) open += board_.GetCell(i)->IsEmpty();
    return open;
  }
  void Flush() { board_.Flush(); }
  bool Step(int techniques) {
    using Try = bool (SolverManager::*)(PuzzleData*);
    static constexpr std::pair<Technique, Try> kChain[] = {
        {Technique::FullHouse, &SolverManager::FullHouse},
        {Technique::HiddenSingle, &SolverManager::HiddenSingle},
        {Technique::NakedSingle, &SolverManager::NakedSingle},
        {Technique::LockedCandidates, &SolverManager::LockedCandidates},
        {Technique::NakedPair, &SolverManager::NakedPair},
        {Technique::NakedTriple, &SolverManager::NakedTriple},
        {Technique::NakedQuadruple, &SolverManager::NakedQuadruple},
        {Technique::HiddenPair, &SolverManager::HiddenPair},
        {Technique::HiddenTriple, &SolverManager::HiddenTriple},
        {Technique::HiddenQuadruple, &SolverManager::HiddenQuadruple},
    };
    static_assert(std::size(kChain) == kChainLength);
    for (int i = 0; i < techniques; ++i) {
      // One read of the entry: UBSan (GCC) reports the member-pointer call on kChain[i]
      // with a wild index and stops the program.
      const auto& [technique, attempt] = kChain[i];
      if ((solver_.*attempt)(&board_)) {
        if (uses_) ++(*uses_)[static_cast<int>(technique)];
        return true;
      }
    }
    return false;
  }

 private:
  PuzzleData& board_;
  SolverManager& solver_;
  TechniqueUses* uses_;
};

// ---- The same techniques on flat masks ----
//
// Cells by puzzle-string index i = 9 * y + x (x the column). The 27 groups in
// the solver's scan order: blocks 0-8, then the board's "Col" groups 9-17 (one
// per y, cells by increasing x), then its "Row" groups 18-26 (one per x, cells
// by increasing y); each lists its cells in the board's own order.

constexpr unsigned kAll = 511;
constexpr int kBlocks = 0, kCols = 9, kRows = 18;

struct Tables {
  uint8_t members[27][9];
  uint8_t groupOf[81][3];  // the cell's block, "Col" group and "Row" group
  uint8_t peers[81][20];   // the other cells of its three groups
  uint8_t bits[512];       // the number of digits in a mask
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int i = 0; i < 81; ++i) {
    int x = i % 9, y = i / 9, b = 3 * (y / 3) + x / 3;
    t.groupOf[i][0] = static_cast<uint8_t>(kBlocks + b);
    t.groupOf[i][1] = static_cast<uint8_t>(kCols + y);
    t.groupOf[i][2] = static_cast<uint8_t>(kRows + x);
    t.members[kCols + y][x] = static_cast<uint8_t>(i);
    t.members[kRows + x][y] = static_cast<uint8_t>(i);
  }
  for (int b = 0; b < 9; ++b) {
    for (int k = 0; k < 9; ++k) {
      int x = 3 * (b % 3) + k % 3, y = 3 * (b / 3) + k / 3;
      t.members[kBlocks + b][k] = static_cast<uint8_t>(9 * y + x);
    }
  }
  for (int i = 0; i < 81; ++i) {
    int n = 0;
    for (int j = 0; j < 81; ++j) {
      bool peer = false;
      for (int k = 0; k < 3; ++k) peer |= t.groupOf[i][k] == t.groupOf[j][k];
      if (peer && j != i) t.peers[i][n++] = static_cast<uint8_t>(j);
    }
  }
  for (unsigned m = 0; m < 512; ++m) t.bits[m] = static_cast<uint8_t>(std::popcount(m));
  return t;
}

constexpr Tables kTables = MakeTables();

// A table and a bit trick, not std::popcount and std::has_single_bit: without a
// popcount instruction in the target both are library calls, and a grading asks
// them hundreds of thousands of times.
int Bits(unsigned mask) {
  return kTables.bits[mask & kAll];
}
bool OneDigit(unsigned mask) {
  return mask != 0 && (mask & (mask - 1)) == 0;
}

bool InGroup(int cell, int group) {
  return kTables.groupOf[cell][group / 9] == group;
}

class MaskChain {
 public:
  MaskChain(const PuzzleData& board, TechniqueUses* uses) : uses_(uses) {
    for (int i = 0; i < 81; ++i) {
      const CellData& cell = *board.GetCell(i);
      shown_[i] = static_cast<uint8_t>(cell.GetShowNum());
      answer_[i] = static_cast<uint8_t>(cell.answer);
      cand_[i] = static_cast<uint16_t>(cell.newSolverMarks & kAll);
      unfinished_ += cell.question == 0 && cell.playerAnswer != cell.answer;
      if (shown_[i]) {
        for (uint8_t g : kTables.groupOf[i]) mark_[g] |= CellData::Bit(shown_[i]);
      }
    }
  }

  bool Finished() const { return unfinished_ == 0; }
  int OpenCells() const {
    int open = 0;
    for (uint8_t s : shown_) open += s == 0;
    return open;
  }
  void Flush() {}  // the group masks follow every placement

  bool Step(int techniques) {
    for (int t = 0; t < techniques; ++t) {  // Technique lists the chain in its order
      if (Try(static_cast<Technique>(t))) {
        if (uses_) ++(*uses_)[t];
        return true;
      }
    }
    return false;
  }

 private:
  bool Try(Technique technique) {
    switch (technique) {
      case Technique::FullHouse:
        return FullHouse();
      case Technique::HiddenSingle:
        return HiddenSingle();
      case Technique::NakedSingle:
        return NakedSingle();
      case Technique::LockedCandidates:
        return Pointing() || Claiming();
      case Technique::NakedPair:
        return Naked(2);
      case Technique::NakedTriple:
        return Naked(3);
      case Technique::NakedQuadruple:
        return Naked(4);
      case Technique::HiddenPair:
        return Hidden(2);
      case Technique::HiddenTriple:
        return Hidden(3);
      case Technique::HiddenQuadruple:
        return Hidden(4);
    }
    return false;
  }

  bool Empty(int i) const { return shown_[i] == 0; }
  bool Has(int i, unsigned bit) const { return Empty(i) && (cand_[i] & bit); }

  // SetCellAnswer: only the solution digit is placed, yet the step counts as found.
  // A placement recomputes every empty cell's candidates from the group masks, so
  // earlier eliminations are gone, as on the board. Without eliminations since the
  // last recomputation only the peers can change, and only by the digit placed.
  void Place(int i, int digit) {
    if (digit != answer_[i]) return;
    shown_[i] = static_cast<uint8_t>(digit);
    --unfinished_;
    const unsigned bit = CellData::Bit(digit);
    for (uint8_t g : kTables.groupOf[i]) mark_[g] |= bit;
    if (!struck_) {
      for (uint8_t j : kTables.peers[i]) cand_[j] = static_cast<uint16_t>(cand_[j] & ~bit);
      return;
    }
    for (int j = 0; j < 81; ++j) {
      if (!Empty(j)) continue;
      const uint8_t* g = kTables.groupOf[j];
      cand_[j] = static_cast<uint16_t>(kAll & ~(mark_[g[0]] | mark_[g[1]] | mark_[g[2]]));
    }
    struck_ = false;
  }
  // Every removal of candidates goes through here.
  void Strike(int i, unsigned digits) {
    cand_[i] = static_cast<uint16_t>(cand_[i] & ~digits);
    struck_ = true;
  }

  bool FullHouse() {
    for (int g = 0; g < 27; ++g) {
      unsigned missing = kAll & ~mark_[g];
      if (!OneDigit(missing)) continue;
      for (uint8_t i : kTables.members[g]) {
        if (!Empty(i)) continue;
        Place(i, std::countr_zero(missing) + 1);
        return true;
      }
    }
    return false;
  }

  bool HiddenSingle() {
    for (const auto& members : kTables.members) {
      unsigned once = 0, twice = 0;
      for (uint8_t i : members) {
        if (!Empty(i)) continue;
        twice |= once & cand_[i];
        once |= cand_[i];
      }
      unsigned single = once & ~twice;
      if (!single) continue;
      unsigned bit = 1u << std::countr_zero(single);
      for (uint8_t i : members) {
        if (!Has(i, bit)) continue;
        Place(i, std::countr_zero(bit) + 1);
        return true;
      }
    }
    return false;
  }

  bool NakedSingle() {
    for (int x = 0; x < 9; ++x) {  // the board's [x][y] order
      for (int i = x; i < 81; i += 9) {
        if (!Empty(i) || !OneDigit(cand_[i])) continue;
        Place(i, std::countr_zero(static_cast<unsigned>(cand_[i])) + 1);
        return true;
      }
    }
    return false;
  }

  // Removes bit from the cells of group that lie outside group `keep`.
  bool StrikeOutside(int group, unsigned bit, int keep) {
    bool changed = false;
    for (uint8_t i : kTables.members[group]) {
      if (InGroup(i, keep) || !Has(i, bit)) continue;
      Strike(i, bit);
      changed = true;
    }
    return changed;
  }

  bool Pointing() {
    for (int b = kBlocks; b < kBlocks + 9; ++b) {
      for (int d = 0; d < 9; ++d) {
        unsigned bit = 1u << d;
        int count = 0, x = 0, y = 0;
        bool sameX = true, sameY = true;
        for (uint8_t i : kTables.members[b]) {
          if (!Has(i, bit)) continue;
          if (count > 0) {
            if (i % 9 != x) sameX = false;
            if (i / 9 != y) sameY = false;
          }
          x = i % 9;
          y = i / 9;
          ++count;
        }
        if (count != 2 && count != 3) continue;
        int line;
        if (sameX) {
          line = kRows + x;
        } else if (sameY) {
          line = kCols + y;
        } else {
          continue;
        }
        if (StrikeOutside(line, bit, b)) return true;
      }
    }
    return false;
  }

  bool Claiming() {
    for (int line = kCols; line < 27; ++line) {  // "Col" groups, then "Row" groups
      for (int d = 0; d < 9; ++d) {
        unsigned bit = 1u << d;
        int count = 0, block = 0;
        bool sameBlock = true;
        for (uint8_t i : kTables.members[line]) {
          if (!Has(i, bit)) continue;
          if (count > 0 && kTables.groupOf[i][0] != block) sameBlock = false;
          block = kTables.groupOf[i][0];
          ++count;
        }
        if ((count == 2 || count == 3) && sameBlock && StrikeOutside(block, bit, line)) return true;
      }
    }
    return false;
  }

  // Subsets go group kind by group kind: blocks, then "Col", then "Row" groups.
  bool Naked(int anz) {
    for (int g = 0; g < 27; ++g) {
      if (NakedIn(g, anz)) return true;
    }
    return false;
  }
  bool Hidden(int anz) {
    for (int g = 0; g < 27; ++g) {
      if (HiddenIn(g, anz)) return true;
    }
    return false;
  }

  // NakedSubsets on one group: the first combination, in lexicographic order of the
  // group's empty cells with at most anz candidates, whose union is anz digits and
  // whose removal from the other empty cells removes something.
  bool NakedIn(int g, int anz) {
    const uint8_t* members = kTables.members[g];
    int pool[9];  // places in the group
    int n = 0;
    for (int k = 0; k < 9; ++k) {
      if (Empty(members[k]) && Bits(cand_[members[k]]) <= anz) pool[n++] = k;
    }
    if (n < anz) return false;
    auto fits = [anz](unsigned mask) { return Bits(mask) <= anz; };
    auto cand = [&](int p) { return static_cast<unsigned>(cand_[members[pool[p]]]); };
    auto at = [&](int p) { return 1u << pool[p]; };
    // chosen: the combination's places as bits.
    auto strike = [&](unsigned subset, unsigned chosen) {
      if (Bits(subset) != anz) return false;
      bool changed = false;
      for (int k = 0; k < 9; ++k) {
        int i = members[k];
        if ((chosen >> k & 1) || !Empty(i) || !(cand_[i] & subset)) continue;
        Strike(i, subset);
        changed = true;
      }
      return changed;
    };
    for (int i1 = 0; i1 < n; ++i1) {
      unsigned m1 = cand(i1);
      if (!fits(m1)) continue;
      for (int i2 = i1 + 1; i2 < n; ++i2) {
        unsigned m2 = m1 | cand(i2);
        if (!fits(m2)) continue;
        unsigned c2 = at(i1) | at(i2);
        if (anz == 2) {
          if (strike(m2, c2)) return true;
          continue;
        }
        for (int i3 = i2 + 1; i3 < n; ++i3) {
          unsigned m3 = m2 | cand(i3);
          if (!fits(m3)) continue;
          unsigned c3 = c2 | at(i3);
          if (anz == 3) {
            if (strike(m3, c3)) return true;
            continue;
          }
          for (int i4 = i3 + 1; i4 < n; ++i4) {
            unsigned m4 = m3 | cand(i4);
            if (fits(m4) && strike(m4, c3 | at(i4))) return true;
          }
        }
      }
    }
    return false;
  }

  // HiddenSubsets on one group: the first combination of digits, in increasing order,
  // whose places in the group are anz empty cells that hold some other candidate.
  bool HiddenIn(int g, int anz) {
    uint8_t empty[9];
    int n = 0;
    for (uint8_t i : kTables.members[g]) {
      if (Empty(i)) empty[n++] = i;
    }
    if (n <= anz) return false;
    unsigned where[9] = {};  // digit: its empty cells, as bits of their place in `empty`
    int keys[9], keyCount = 0;
    for (int d = 0; d < 9; ++d) {
      for (int k = 0; k < n; ++k) where[d] |= (cand_[empty[k]] >> d & 1u) << k;
      if (where[d]) keys[keyCount++] = d;
    }
    auto fits = [anz](unsigned mask) { return Bits(mask) <= anz; };
    auto strike = [&](unsigned cells, unsigned keep) {
      if (Bits(cells) != anz) return false;
      bool changed = false;
      for (int k = 0; k < n; ++k) {
        int i = empty[k];
        if (!(cells >> k & 1) || !(cand_[i] & ~keep)) continue;
        Strike(i, ~keep);
        changed = true;
      }
      return changed;
    };
    for (int a = 0; a < keyCount; ++a) {
      unsigned m1 = where[keys[a]];
      if (!fits(m1)) continue;
      for (int b = a + 1; b < keyCount; ++b) {
        unsigned m2 = m1 | where[keys[b]];
        if (!fits(m2)) continue;
        unsigned k2 = 1u << keys[a] | 1u << keys[b];
        if (anz == 2) {
          if (strike(m2, k2)) return true;
          continue;
        }
        for (int c = b + 1; c < keyCount; ++c) {
          unsigned m3 = m2 | where[keys[c]];
          if (!fits(m3)) continue;
          unsigned k3 = k2 | 1u << keys[c];
          if (anz == 3) {
            if (strike(m3, k3)) return true;
            continue;
          }
          for (int d = c + 1; d < keyCount; ++d) {
            unsigned m4 = m3 | where[keys[d]];
            if (fits(m4) && strike(m4, k3 | 1u << keys[d])) return true;
          }
        }
      }
    }
    return false;
  }

  std::array<uint16_t, 81> cand_{};  // candidates of the empty cells
  std::array<uint8_t, 81> shown_{};  // the digit a cell shows, 0 when empty
  std::array<uint8_t, 81> answer_{};
  std::array<unsigned, 27> mark_{};  // digits shown in each group
  int unfinished_ = 0;               // cells without a given that lack their solution digit
  bool struck_ = true;               // candidates removed since the last recomputation
  TechniqueUses* uses_;
};

}  // namespace

GameLevel GradeWithSolver(PuzzleData& board, SolverManager& solver, int& openCellsLeft,
                          TechniqueUses* uses) {
  if (uses) uses->fill(0);
  SolverChain chain(board, solver, uses);
  return Grade(chain, openCellsLeft);
}

GameLevel GradeOnMasks(const PuzzleData& board, int& openCellsLeft, TechniqueUses* uses) {
  if (uses) uses->fill(0);
  MaskChain chain(board, uses);
  return Grade(chain, openCellsLeft);
}

}  // namespace sudoku
