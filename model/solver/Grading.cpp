#include "model/solver/Grading.h"

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string_view>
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
      : m_Board(board), m_Solver(solver), m_Uses(uses) {}

  bool Finished() const { return m_Board.IsPuzzleFinish(); }
  int OpenCells() const {
    int open = 0;
    for (int i = 0; i < 81; ++i) open += m_Board.GetCell(i)->IsEmpty();
    return open;
  }
  void Flush() { m_Board.Flush(); }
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
      if ((m_Solver.*attempt)(&m_Board)) {
        if (m_Uses) ++(*m_Uses)[static_cast<int>(technique)];
        return true;
      }
    }
    return false;
  }

 private:
  PuzzleData& m_Board;
  SolverManager& m_Solver;
  TechniqueUses* m_Uses;
};

// ---- The same techniques on flat masks ----
//
// Cells by puzzle-string index i = 9 * y + x (x the column). The 27 groups in
// the solver's scan order: blocks 0-8, then the board's "Col" groups 9-17 (one
// per y, cells by increasing x), then its "Row" groups 18-26 (one per x, cells
// by increasing y); each lists its cells in the board's own order, and a cell's
// place in that list is its bit in the group's position masks.

constexpr unsigned kAll = 511;
constexpr int kBlocks = 0, kCols = 9, kRows = 18;

struct Tables {
  uint8_t members[27][9];
  uint8_t groupOf[81][3];  // the cell's block, "Col" group and "Row" group
  uint8_t placeIn[81][3];  // the cell's place in each of them
  uint8_t byColumn[81];    // 9 * x + y: the cell's place in the board's [x][y] order
  uint8_t peers[81][20];   // the other cells of its three groups
  uint8_t bits[512];       // the number of bits in a nine-bit mask
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int i = 0; i < 81; ++i) {
    int x = i % 9, y = i / 9, b = 3 * (y / 3) + x / 3;
    t.groupOf[i][0] = static_cast<uint8_t>(kBlocks + b);
    t.groupOf[i][1] = static_cast<uint8_t>(kCols + y);
    t.groupOf[i][2] = static_cast<uint8_t>(kRows + x);
    t.placeIn[i][0] = static_cast<uint8_t>(3 * (y % 3) + x % 3);
    t.placeIn[i][1] = static_cast<uint8_t>(x);
    t.placeIn[i][2] = static_cast<uint8_t>(y);
    t.byColumn[i] = static_cast<uint8_t>(9 * x + y);
    for (int k = 0; k < 3; ++k)
      t.members[t.groupOf[i][k]][t.placeIn[i][k]] = static_cast<uint8_t>(i);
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
// popcount instruction in the target both are library calls, and every grading
// asks them thousands of times.
int Bits(unsigned mask) {
  return kTables.bits[mask & kAll];
}
bool OneBit(unsigned mask) {
  return mask != 0 && (mask & (mask - 1)) == 0;
}
int Lowest(unsigned mask) {  // of a mask with a bit set; 0 for none keeps indexes in range
  return std::countr_zero(mask) & 31;
}

// Places of a group's list that share a line: the three of each row (or of
// each third of a line), the three of each column of a block.
constexpr unsigned kThird = 0007;
constexpr unsigned kBlockColumn = 0111;

bool InGroup(int cell, int group) {
  return kTables.groupOf[cell][group / 9] == group;
}

// The board's candidates per cell, and kept beside them for each group and
// digit the places of the empty cells that hold it: most techniques ask
// where a digit can go in a group, and that answer changes little per step.
class MaskChain {
 public:
  // The board InitPuzzle builds from the two parts: every cell without a given is
  // empty and lacks its solution digit; its candidates are the digits that none of
  // its groups shows.
  MaskChain(std::string_view question, std::string_view answer, TechniqueUses* uses)
      : m_Uses(uses) {
    for (int i = 0; i < 81; ++i) {
      m_Shown[i] = static_cast<uint8_t>(question[i] - '0');
      m_Answer[i] = static_cast<uint8_t>(answer[i] - '0');
      if (m_Shown[i]) {
        for (uint8_t g : kTables.groupOf[i]) m_Mark[g] |= CellData::Bit(m_Shown[i]);
      } else {
        ++m_Unfinished;
      }
    }
    for (int g = 0; g < 27; ++g) m_Houses |= OneBit(kAll & ~m_Mark[g]) << g;
    for (int i = 0; i < 81; ++i) {
      if (!Empty(i)) continue;
      const uint8_t* g = kTables.groupOf[i];
      unsigned digits = kAll & ~(m_Mark[g[0]] | m_Mark[g[1]] | m_Mark[g[2]]);
      m_Cand[i] = static_cast<uint16_t>(digits);
      if (OneBit(digits))
        m_Lone[kTables.byColumn[i] >> 6] |= uint64_t{1} << (kTables.byColumn[i] & 63);
      for (; digits; digits &= digits - 1) {
        int d = Lowest(digits);
        for (int k = 0; k < 3; ++k) m_Where[g[k]][d] |= 1u << kTables.placeIn[i][k];
      }
    }
    for (int g = 0; g < 27; ++g) {
      for (int d = 0; d < 9; ++d) m_Once[g] |= OneBit(m_Where[g][d]) << d;
    }
  }

  bool Finished() const { return m_Unfinished == 0; }
  int OpenCells() const {
    int open = 0;
    for (uint8_t s : m_Shown) open += s == 0;
    return open;
  }
  void Flush() {}  // the group masks follow every placement

  bool Step(int techniques) {
    for (int t = 0; t < techniques; ++t) {  // Technique lists the chain in its order
      if (Try(static_cast<Technique>(t))) {
        if (m_Uses) ++(*m_Uses)[t];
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
      default:  // the ladder beyond the grader's chain
        break;
    }
    return false;
  }

  bool Empty(int i) const { return m_Shown[i] == 0; }

  // Gives cell i the candidates `to`, keeping what is kept beside them in step.
  void Set(int i, unsigned to) {
    for (unsigned change = m_Cand[i] ^ to; change; change &= change - 1) {
      int d = Lowest(change);
      for (int k = 0; k < 3; ++k) {
        int g = kTables.groupOf[i][k];
        m_Where[g][d] ^= 1u << kTables.placeIn[i][k];
        m_Once[g] = (m_Once[g] & ~(1u << d)) | OneBit(m_Where[g][d]) << d;
      }
    }
    m_Cand[i] = static_cast<uint16_t>(to);
    const int t = kTables.byColumn[i];
    const uint64_t bit = uint64_t{1} << (t & 63);
    m_Lone[t >> 6] = OneBit(to) ? m_Lone[t >> 6] | bit : m_Lone[t >> 6] & ~bit;
  }

  // Takes digits from cell i's candidates; true when it held any of them.
  bool Remove(int i, unsigned digits) {
    if (!(m_Cand[i] & digits)) return false;
    Set(i, m_Cand[i] & ~digits);
    return true;
  }

  // An elimination step's removal.
  bool Strike(int i, unsigned digits) {
    if (!Remove(i, digits)) return false;
    m_Struck = true;
    return true;
  }

  // SetCellAnswer: only the solution digit is placed, yet the step counts as found.
  // A placement recomputes every empty cell's candidates from the group masks, so
  // earlier eliminations are gone, as on the board. Without eliminations since the
  // last recomputation only the peers can change, and only by the digit placed.
  void Place(int i, int digit) {
    if (digit != m_Answer[i]) return;
    Remove(i, kAll);  // no longer empty
    m_Shown[i] = static_cast<uint8_t>(digit);
    --m_Unfinished;
    const unsigned bit = CellData::Bit(digit);
    for (uint8_t g : kTables.groupOf[i]) {
      m_Mark[g] |= bit;
      m_Houses = (m_Houses & ~(1u << g)) | OneBit(kAll & ~m_Mark[g]) << g;
    }
    if (!m_Struck) {
      for (uint8_t j : kTables.peers[i]) Remove(j, bit);
      return;
    }
    for (int j = 0; j < 81; ++j) {
      if (!Empty(j)) continue;
      const uint8_t* g = kTables.groupOf[j];
      Set(j, kAll & ~(m_Mark[g[0]] | m_Mark[g[1]] | m_Mark[g[2]]));
    }
    m_Struck = false;
  }

  // The first group with one digit missing that has an empty cell.
  bool FullHouse() {
    for (unsigned groups = m_Houses; groups; groups &= groups - 1) {
      int g = Lowest(groups);
      for (uint8_t i : kTables.members[g]) {
        if (!Empty(i)) continue;
        Place(i, Lowest(kAll & ~m_Mark[g]) + 1);
        return true;
      }
    }
    return false;
  }

  // The first group with a digit that only one of its empty cells can take.
  bool HiddenSingle() {
    for (int g = 0; g < 27; ++g) {
      if (!m_Once[g]) continue;
      int d = Lowest(m_Once[g]);
      Place(kTables.members[g][Lowest(m_Where[g][d])], d + 1);
      return true;
    }
    return false;
  }

  // The first empty cell with one candidate, in the board's [x][y] order.
  bool NakedSingle() {
    int word = m_Lone[0] ? 0 : 1;
    if (!m_Lone[word]) return false;
    int t = 64 * word + std::countr_zero(m_Lone[word]);
    int i = 9 * (t % 9) + t / 9;
    Place(i, Lowest(m_Cand[i]) + 1);
    return true;
  }

  // Takes digit d from the cells of group that lie outside group `keep`.
  bool StrikeOutside(int group, int d, int keep) {
    bool changed = false;
    for (unsigned m = m_Where[group][d]; m; m &= m - 1) {
      int i = kTables.members[group][Lowest(m)];
      if (!InGroup(i, keep)) changed |= Strike(i, 1u << d);
    }
    return changed;
  }

  // A block's digit confined to two or three cells of one line.
  bool Pointing() {
    for (int b = kBlocks; b < kBlocks + 9; ++b) {
      for (int d = 0; d < 9; ++d) {
        unsigned w = m_Where[b][d];
        if (Bits(w) != 2 && Bits(w) != 3) continue;
        int first = Lowest(w), cell = kTables.members[b][first];
        int line;
        if (!(w & ~(kBlockColumn << first % 3))) {
          line = kRows + cell % 9;  // one x
        } else if (!(w & ~(kThird << first / 3 * 3))) {
          line = kCols + cell / 9;  // one y
        } else {
          continue;
        }
        if (StrikeOutside(line, d, b)) return true;
      }
    }
    return false;
  }

  // A line's digit confined to two or three cells of one block.
  bool Claiming() {
    for (int line = kCols; line < 27; ++line) {  // "Col" groups, then "Row" groups
      for (int d = 0; d < 9; ++d) {
        unsigned w = m_Where[line][d];
        if (Bits(w) != 2 && Bits(w) != 3) continue;
        int first = Lowest(w);
        if (w & ~(kThird << first / 3 * 3)) continue;
        int block = kTables.groupOf[kTables.members[line][first]][0];
        if (StrikeOutside(block, d, line)) return true;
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
      if (Empty(members[k]) && Bits(m_Cand[members[k]]) <= anz) pool[n++] = k;
    }
    if (n < anz) return false;
    auto fits = [anz](unsigned mask) { return Bits(mask) <= anz; };
    auto cand = [&](int p) { return static_cast<unsigned>(m_Cand[members[pool[p]]]); };
    auto at = [&](int p) { return 1u << pool[p]; };
    // chosen: the combination's places as bits.
    auto strike = [&](unsigned subset, unsigned chosen) {
      if (Bits(subset) != anz) return false;
      bool changed = false;
      for (int k = 0; k < 9; ++k) {
        if (!(chosen >> k & 1)) changed |= Strike(members[k], subset);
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
    const uint8_t* members = kTables.members[g];
    int empty = 0;
    for (int k = 0; k < 9; ++k) empty += Empty(members[k]);
    if (empty <= anz) return false;
    const auto& where = m_Where[g];
    int keys[9], keyCount = 0;
    for (int d = 0; d < 9; ++d) {
      if (where[d]) keys[keyCount++] = d;
    }
    auto fits = [anz](unsigned mask) { return Bits(mask) <= anz; };
    auto strike = [&](unsigned places, unsigned keep) {
      if (Bits(places) != anz) return false;
      bool changed = false;
      for (; places; places &= places - 1) changed |= Strike(members[Lowest(places)], ~keep);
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

  std::array<uint16_t, 81> m_Cand{};  // candidates of the empty cells (none for the others)
  std::array<uint8_t, 81> m_Shown{};  // the digit a cell shows, 0 when empty
  std::array<uint8_t, 81> m_Answer{};
  std::array<unsigned, 27> m_Mark{};  // digits shown in each group
  // [group][digit]: the places of the group's empty cells that hold the digit.
  std::array<std::array<unsigned, 9>, 27> m_Where{};
  std::array<unsigned, 27> m_Once{};  // digits that only one empty cell of the group holds
  unsigned m_Houses = 0;              // groups with one digit missing, as bits
  uint64_t m_Lone[2] = {};            // empty cells with one candidate, bit 9 * x + y
  int m_Unfinished = 0;               // cells without a given that lack their solution digit
  bool m_Struck = true;               // candidates removed since the last recomputation
  TechniqueUses* m_Uses;
};

}  // namespace

GameLevel GradeWithSolver(PuzzleData& board, SolverManager& solver, int& openCellsLeft,
                          TechniqueUses* uses) {
  if (uses) uses->fill(0);
  SolverChain chain(board, solver, uses);
  return Grade(chain, openCellsLeft);
}

GameLevel GradeOnMasks(std::string_view question, std::string_view answer, int& openCellsLeft,
                       TechniqueUses* uses) {
  if (uses) uses->fill(0);
  MaskChain chain(question, answer, uses);
  return Grade(chain, openCellsLeft);
}

}  // namespace sudoku
