#pragma once
// The simpler techniques, each written once: singles, locked candidates, naked
// and hidden subsets. Three chains run over them, each in its own order and on
// its own board: the teaching hint (StepFinder), the solver that writes the
// solving log (SolverManager) and the grader inside the generator (Grading).
// A finder only reads a Grid and tells what it found in a Hit; what the hit
// does to a board is the chain's business. Stateless; any thread.

#include <array>
#include <bit>
#include <cstdint>

#include "model/solver/Techniques.h"

namespace sudoku::patterns {

// The 27 groups in the order every chain scans them: blocks 0-8, rows 9-17,
// columns 18-26. Each lists its cells (index 9 * row + column) in reading
// order, and a cell's place in that list is its bit in the group's place masks.
constexpr int kBlocks = 0, kRows = 9, kColumns = 18, kGroups = 27;
constexpr unsigned kAll = 511;

struct Tables {
  std::uint8_t members[27][9];
  std::uint8_t groupOf[81][3];  // the cell's block, row and column group
  std::uint8_t placeIn[81][3];  // the cell's place in each of them
  std::uint8_t byColumn[81];    // 9 * column + row: the cell's place in column-major order
  std::uint8_t peers[81][20];   // the other cells of its three groups
  std::uint8_t bits[512];       // the number of bits in a nine-bit mask
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int i = 0; i < 81; ++i) {
    const int column = i % 9, row = i / 9, block = 3 * (row / 3) + column / 3;
    t.groupOf[i][0] = static_cast<std::uint8_t>(kBlocks + block);
    t.groupOf[i][1] = static_cast<std::uint8_t>(kRows + row);
    t.groupOf[i][2] = static_cast<std::uint8_t>(kColumns + column);
    t.placeIn[i][0] = static_cast<std::uint8_t>(3 * (row % 3) + column % 3);
    t.placeIn[i][1] = static_cast<std::uint8_t>(column);
    t.placeIn[i][2] = static_cast<std::uint8_t>(row);
    t.byColumn[i] = static_cast<std::uint8_t>(9 * column + row);
    for (int k = 0; k < 3; ++k)
      t.members[t.groupOf[i][k]][t.placeIn[i][k]] = static_cast<std::uint8_t>(i);
  }
  for (int i = 0; i < 81; ++i) {
    int n = 0;
    for (int j = 0; j < 81; ++j) {
      bool peer = false;
      for (int k = 0; k < 3; ++k) peer |= t.groupOf[i][k] == t.groupOf[j][k];
      if (peer && j != i) t.peers[i][n++] = static_cast<std::uint8_t>(j);
    }
  }
  for (unsigned m = 0; m < 512; ++m) t.bits[m] = static_cast<std::uint8_t>(std::popcount(m));
  return t;
}

inline constexpr Tables kTables = MakeTables();

// A table and a bit trick, not std::popcount and std::has_single_bit: without a
// popcount instruction in the target both are library calls, and every grading
// asks them thousands of times.
inline int Bits(unsigned mask) {
  return kTables.bits[mask & kAll];
}
inline bool OneBit(unsigned mask) {
  return mask != 0 && (mask & (mask - 1)) == 0;
}
inline int Lowest(unsigned mask) {  // of a mask with a bit set; 0 for none keeps indexes in range
  return std::countr_zero(mask) & 31;
}
inline bool InGroup(int cell, int group) {
  return kTables.groupOf[cell][group / 9] == group;
}

// A board as the finders read it: the digits shown, the candidates of the
// empty cells and, kept beside them, for each group and digit the places of the
// empty cells that hold it (most techniques ask where a digit can go in a
// group, and that answer changes little from step to step).
struct Grid {
  std::array<std::uint8_t, 81> shown{};   // the digit a cell shows, 0 when empty
  std::array<std::uint16_t, 81> cand{};   // candidates of the empty cells, 0 for the others
  std::array<std::uint8_t, 81> answer{};  // a finder refuses a step against it; 0 = unchecked
  std::array<unsigned, 27> mark{};        // digits shown in each group
  std::array<std::array<unsigned, 9>, 27> where{};  // [group][digit 0..8]: places
  std::array<unsigned, 27> once{};  // digits that only one empty cell of the group holds
  unsigned houses = 0;              // groups with exactly one digit missing from mark, as bits
  std::uint64_t lone[2] = {};       // empty cells with one candidate, bit 9 * column + row

  bool Empty(int i) const { return shown[i] == 0; }
  // mark from shown, then the rest from shown, cand and mark.
  void Build();
  // where, once, houses and lone from shown, cand and mark, on a grid whose
  // indexes are still empty (as built); fromMarks: first each empty cell's
  // candidates, the digits none of its groups shows.
  void Index(bool fromMarks = false);
  // Gives empty cell i the candidates `to`, keeping the indexes in step.
  void SetCandidates(int i, unsigned to);
  // Cell i shows digit: it leaves the empty cells and its groups show the digit.
  // The peers' candidates are the caller's to change.
  void Show(int i, int digit);
};

// Defined here: the grader changes candidates thousands of times a grading.
inline void Grid::SetCandidates(int i, unsigned to) {
  for (unsigned change = cand[i] ^ to; change; change &= change - 1) {
    const int d = Lowest(change);
    for (int k = 0; k < 3; ++k) {
      const int g = kTables.groupOf[i][k];
      where[g][d] ^= 1u << kTables.placeIn[i][k];
      once[g] = (once[g] & ~(1u << d)) | static_cast<unsigned>(OneBit(where[g][d])) << d;
    }
  }
  cand[i] = static_cast<std::uint16_t>(to);
  const int t = kTables.byColumn[i];
  const std::uint64_t bit = std::uint64_t{1} << (t & 63);
  lone[t >> 6] = OneBit(to) ? lone[t >> 6] | bit : lone[t >> 6] & ~bit;
}

inline void Grid::Show(int i, int digit) {
  SetCandidates(i, 0);
  shown[i] = static_cast<std::uint8_t>(digit);
  const unsigned bit = 1u << (digit - 1);
  for (std::uint8_t g : kTables.groupOf[i]) {
    mark[g] |= bit;
    houses = (houses & ~(1u << g)) | static_cast<unsigned>(OneBit(kAll & ~mark[g])) << g;
  }
}

// How a chain reads the grid. The teaching hint scans cells in reading order
// and takes only what a consistent grid can show. The solver and the grader
// keep the board's own checks: naked singles column by column, and on any grid
// what those checks take (a subset cell with fewer candidates than the subset,
// a group whose digits are all shown but for one though a digit stands twice).
struct Reading {
  bool columnsFirst = false;  // naked singles in column-major order
  bool anyGrid = false;
};
inline constexpr Reading kPlayer{false, false};
inline constexpr Reading kBoard{true, true};

// What a finder found.
struct Hit {
  Technique technique = Technique::FullHouse;
  int group = -1;                         // the group the step works in; -1 for a naked single
  int cell = -1;                          // the cell a single places
  int digit = 0;                          // the digit placed, or the locked digit (1..9)
  int clear = -1;                         // the group the removals are in
  unsigned digits = 0;                    // a subset's digits, bit d-1 for digit d
  unsigned places = 0;                    // a subset's cells, as places in group
  std::array<std::uint16_t, 9> strike{};  // the removals, by place in clear

  bool Places() const { return cell >= 0; }
};

// Placements. A full house and a hidden single scan the groups in order, a
// naked single the cells. Defined here: the grader asks them on every step.
namespace detail {
inline bool Right(const Grid& grid, int cell, int digit) {
  return grid.answer[cell] == 0 || grid.answer[cell] == digit;
}
inline void Placement(Hit& hit, Technique technique, int group, int cell, int digit) {
  hit.technique = technique;
  hit.group = group;
  hit.cell = cell;
  hit.digit = digit;
}
}  // namespace detail

inline bool FullHouse(const Grid& grid, Reading reading, Hit& hit) {
  if (reading.anyGrid) {
    // The first group with one digit missing that has an empty cell.
    for (unsigned groups = grid.houses; groups; groups &= groups - 1) {
      const int g = Lowest(groups);
      for (std::uint8_t i : kTables.members[g]) {
        if (!grid.Empty(i)) continue;
        detail::Placement(hit, Technique::FullHouse, g, i, Lowest(kAll & ~grid.mark[g]) + 1);
        return true;
      }
    }
    return false;
  }
  // The first group with one empty cell.
  for (int g = 0; g < kGroups; ++g) {
    int empty = -1, count = 0;
    for (std::uint8_t i : kTables.members[g]) {
      if (!grid.Empty(i)) continue;
      empty = i;
      ++count;
    }
    if (count != 1) continue;
    const int digit = std::countr_zero(kAll & ~grid.mark[g]) + 1;
    if (digit > 9 || !detail::Right(grid, empty, digit)) continue;
    detail::Placement(hit, Technique::FullHouse, g, empty, digit);
    return true;
  }
  return false;
}

inline bool HiddenSingle(const Grid& grid, Reading reading, Hit& hit) {
  for (int g = 0; g < kGroups; ++g) {
    for (unsigned digits = grid.once[g]; digits; digits &= digits - 1) {
      const int d = Lowest(digits);
      const int cell = kTables.members[g][Lowest(grid.where[g][d])];
      if (!reading.anyGrid) {
        if (!detail::Right(grid, cell, d + 1)) continue;
        // A full house is told as such; here the group has other empty cells.
        bool others = false;
        for (std::uint8_t i : kTables.members[g]) others |= i != cell && grid.Empty(i);
        if (!others) continue;
      }
      detail::Placement(hit, Technique::HiddenSingle, g, cell, d + 1);
      return true;
    }
  }
  return false;
}

inline bool NakedSingle(const Grid& grid, Reading reading, Hit& hit) {
  if (reading.columnsFirst) {
    for (int word = 0; word < 2; ++word) {
      for (std::uint64_t cells = grid.lone[word]; cells; cells &= cells - 1) {
        const int t = 64 * word + std::countr_zero(cells);
        const int i = 9 * (t % 9) + t / 9;
        const int digit = Lowest(grid.cand[i]) + 1;
        if (!detail::Right(grid, i, digit)) continue;
        detail::Placement(hit, Technique::NakedSingle, -1, i, digit);
        return true;
      }
    }
    return false;
  }
  for (int i = 0; i < 81; ++i) {
    if (!grid.Empty(i) || !OneBit(grid.cand[i])) continue;
    const int digit = Lowest(grid.cand[i]) + 1;
    if (!detail::Right(grid, i, digit)) continue;
    detail::Placement(hit, Technique::NakedSingle, -1, i, digit);
    return true;
  }
  return false;
}

// A block's digit confined to one line (pointing), a line's digit confined to
// one block (claiming), taken from the rest of the other group.
bool Pointing(const Grid& grid, Reading reading, Hit& hit);
bool Claiming(const Grid& grid, Reading reading, Hit& hit);

// size cells holding size digits between them (naked), size digits held by
// size cells only (hidden), in groups [first, last); the first combination in
// lexicographic order of each group that removes something.
bool NakedSubset(const Grid& grid, Reading reading, int size, int first, int last, Hit& hit);
bool HiddenSubset(const Grid& grid, Reading reading, int size, int first, int last, Hit& hit);

}  // namespace sudoku::patterns
