#include "model/solver/Patterns.h"

namespace sudoku::patterns {
namespace {

// Places of a group's list that share a line: the three of each row (or of
// each third of a line), the three of each column of a block.
constexpr unsigned kThird = 0007;
constexpr unsigned kBlockColumn = 0111;

// The removals of candidates `digits` from cell i into strike[place]; false when one
// of them is the answer (the step would rest on a wrong premise).
bool Take(const Grid& grid, int i, unsigned digits, std::uint16_t& strike) {
  if (grid.answer[i] != 0 && (digits >> (grid.answer[i] - 1) & 1)) return false;
  strike = static_cast<std::uint16_t>(digits);
  return true;
}

// Digit d (0..8) from the cells of group `clear` outside group `keep`.
bool Clear(const Grid& grid, int clear, int d, int keep, Hit& hit) {
  unsigned outside = 0;  // places in clear
  for (unsigned m = grid.where[clear][d]; m; m &= m - 1) {
    const int p = Lowest(m);
    if (!InGroup(kTables.members[clear][p], keep)) outside |= 1u << p;
  }
  if (!outside) return false;
  for (unsigned m = outside; m; m &= m - 1) {
    const int i = kTables.members[clear][Lowest(m)];
    if (grid.answer[i] == d + 1) return false;  // the step would rest on a wrong premise
  }
  hit.technique = Technique::LockedCandidates;
  hit.group = keep;
  hit.clear = clear;
  hit.digit = d + 1;
  hit.strike = {};
  for (unsigned m = outside; m; m &= m - 1)
    hit.strike[Lowest(m)] = static_cast<std::uint16_t>(1u << d);
  return true;
}

Technique NakedOf(int size) {
  return size == 2   ? Technique::NakedPair
         : size == 3 ? Technique::NakedTriple
                     : Technique::NakedQuadruple;
}

Technique HiddenOf(int size) {
  return size == 2   ? Technique::HiddenPair
         : size == 3 ? Technique::HiddenTriple
                     : Technique::HiddenQuadruple;
}

// The first combination of `size` of the n masks, in lexicographic order, for
// which test(union, chosen) holds; chosen has bit k for mask k. A prefix whose
// union has more than size bits is skipped, as no extension of it can match.
template <typename Test>
bool FirstCombination(const unsigned* masks, int n, int size, Test test) {
  auto fits = [size](unsigned mask) { return Bits(mask) <= size; };
  for (int a = 0; a < n; ++a) {
    const unsigned m1 = masks[a];
    if (!fits(m1)) continue;
    for (int b = a + 1; b < n; ++b) {
      const unsigned m2 = m1 | masks[b];
      if (!fits(m2)) continue;
      const unsigned c2 = 1u << a | 1u << b;
      if (size == 2) {
        if (test(m2, c2)) return true;
        continue;
      }
      for (int c = b + 1; c < n; ++c) {
        const unsigned m3 = m2 | masks[c];
        if (!fits(m3)) continue;
        const unsigned c3 = c2 | 1u << c;
        if (size == 3) {
          if (test(m3, c3)) return true;
          continue;
        }
        for (int d = c + 1; d < n; ++d) {
          const unsigned m4 = m3 | masks[d];
          if (fits(m4) && test(m4, c3 | 1u << d)) return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

void Grid::Build() {
  mark = {};
  for (int i = 0; i < 81; ++i) {
    if (shown[i] < 1 || shown[i] > 9) continue;
    for (std::uint8_t g : kTables.groupOf[i]) mark[g] |= 1u << (shown[i] - 1);
  }
  Index();
}

void Grid::Index(bool fromMarks) {
  for (int g = 0; g < kGroups; ++g) houses |= static_cast<unsigned>(OneBit(kAll & ~mark[g])) << g;
  for (int i = 0; i < 81; ++i) {
    if (!Empty(i)) continue;
    const std::uint8_t* g = kTables.groupOf[i];
    if (fromMarks)
      cand[i] = static_cast<std::uint16_t>(kAll & ~(mark[g[0]] | mark[g[1]] | mark[g[2]]));
    unsigned digits = cand[i];
    if (OneBit(digits)) {
      const int t = kTables.byColumn[i];
      lone[t >> 6] |= std::uint64_t{1} << (t & 63);
    }
    for (; digits; digits &= digits - 1) {
      const int d = Lowest(digits);
      for (int k = 0; k < 3; ++k) where[g[k]][d] |= 1u << kTables.placeIn[i][k];
    }
  }
  for (int g = 0; g < kGroups; ++g) {
    for (int d = 0; d < 9; ++d) once[g] |= static_cast<unsigned>(OneBit(where[g][d])) << d;
  }
}

bool Pointing(const Grid& grid, Reading /*reading*/, Hit& hit) {
  for (int b = kBlocks; b < kBlocks + 9; ++b) {
    for (int d = 0; d < 9; ++d) {
      const unsigned w = grid.where[b][d];
      if (Bits(w) != 2 && Bits(w) != 3) continue;
      const int first = Lowest(w), cell = kTables.members[b][first];
      int line;
      if (!(w & ~(kBlockColumn << first % 3))) {
        line = kColumns + cell % 9;
      } else if (!(w & ~(kThird << first / 3 * 3))) {
        line = kRows + cell / 9;
      } else {
        continue;
      }
      if (Clear(grid, line, d, b, hit)) return true;
    }
  }
  return false;
}

bool Claiming(const Grid& grid, Reading /*reading*/, Hit& hit) {
  for (int line = kRows; line < kGroups; ++line) {
    for (int d = 0; d < 9; ++d) {
      const unsigned w = grid.where[line][d];
      if (Bits(w) != 2 && Bits(w) != 3) continue;
      const int first = Lowest(w);
      if (w & ~(kThird << first / 3 * 3)) continue;
      const int block = kTables.groupOf[kTables.members[line][first]][0];
      if (Clear(grid, block, d, line, hit)) return true;
    }
  }
  return false;
}

bool NakedSubset(const Grid& grid, Reading reading, int size, int first, int last, Hit& hit) {
  // On any grid a cell with fewer candidates than the subset may be part of it.
  const int fewest = reading.anyGrid ? 0 : 2;
  for (int g = first; g < last; ++g) {
    const std::uint8_t* members = kTables.members[g];
    unsigned masks[9];
    int pool[9];  // places in the group
    int n = 0;
    for (int k = 0; k < 9; ++k) {
      const int i = members[k];
      const int count = Bits(grid.cand[i]);
      if (!grid.Empty(i) || count < fewest || count > size) continue;
      masks[n] = grid.cand[i];
      pool[n++] = k;
    }
    if (n < size) continue;
    auto test = [&](unsigned digits, unsigned chosen) {
      if (Bits(digits) != size) return false;
      unsigned places = 0;
      for (; chosen; chosen &= chosen - 1) places |= 1u << pool[Lowest(chosen)];
      std::array<std::uint16_t, 9> strike{};
      bool any = false;
      for (int k = 0; k < 9; ++k) {
        const int i = members[k];
        const unsigned common = grid.cand[i] & digits;
        if (places >> k & 1 || !common) continue;
        if (!Take(grid, i, common, strike[k])) return false;
        any = true;
      }
      if (!any) return false;
      hit.technique = NakedOf(size);
      hit.group = hit.clear = g;
      hit.digits = digits;
      hit.places = places;
      hit.strike = strike;
      return true;
    };
    if (FirstCombination(masks, n, size, test)) return true;
  }
  return false;
}

bool HiddenSubset(const Grid& grid, Reading reading, int size, int first, int last, Hit& hit) {
  // On any grid a digit with one place may be part of a subset.
  const int fewest = reading.anyGrid ? 1 : 2;
  for (int g = first; g < last; ++g) {
    const std::uint8_t* members = kTables.members[g];
    if (reading.anyGrid) {
      int empty = 0;
      for (int k = 0; k < 9; ++k) empty += grid.Empty(members[k]);
      if (empty <= size) continue;
    }
    const auto& where = grid.where[g];
    unsigned masks[9];
    int keys[9];  // digits 0..8
    int n = 0;
    for (int d = 0; d < 9; ++d) {
      const int count = Bits(where[d]);
      if (count < fewest || count > size) continue;
      masks[n] = where[d];
      keys[n++] = d;
    }
    auto test = [&](unsigned places, unsigned chosen) {
      if (Bits(places) != size) return false;
      unsigned digits = 0;
      for (; chosen; chosen &= chosen - 1) digits |= 1u << keys[Lowest(chosen)];
      std::array<std::uint16_t, 9> strike{};
      bool any = false;
      for (unsigned m = places; m; m &= m - 1) {
        const int k = Lowest(m), i = members[k];
        const unsigned others = grid.cand[i] & ~digits;
        if (!others) continue;
        if (!Take(grid, i, others, strike[k])) return false;
        any = true;
      }
      if (!any) return false;
      hit.technique = HiddenOf(size);
      hit.group = hit.clear = g;
      hit.digits = digits;
      hit.places = places;
      hit.strike = strike;
      return true;
    };
    if (FirstCombination(masks, n, size, test)) return true;
  }
  return false;
}

}  // namespace sudoku::patterns
