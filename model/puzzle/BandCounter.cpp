#include "model/puzzle/BandCounter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Each digit has a bitboard of the cells where it is placed or still possible,
// split into three bands of 27 bits (three rows of nine), so a band's rows and
// boxes lie inside one word. The rules are then used band by band:
//
// - In a band a digit takes one cell in each of the three rows and one in each
//   of the three boxes, so the rows' "minirows" (the three cells a row shares
//   with a box) that it uses form one of six permutations. A 512-entry table
//   maps the minirows that still hold the digit to those used by some
//   permutation, which strikes hidden singles in rows and boxes and locked
//   candidates between rows and boxes in one step.
// - A band row left with one cell places the digit there: the cell's column
//   goes in the other two bands, the cell goes for the other digits.
// - Cells left with one digit (naked singles) are placed.
// - On sparse grids, once that settles, the same permutation table is used on
//   the stacks (three columns of boxes): the minicolumns a digit may still use
//   give locked candidates between columns and boxes, and a column left with
//   one cell gives a hidden single. Then the minirows and minicolumns are
//   counted: the three cells of one hold three digits, so when only three
//   digits may go there they must, and when three must no other may.
// - Then the search branches. On sparse grids it splits a digit's remaining
//   permutations in a band or stack with few digits left unsettled (see
//   PickBranch), which needs far fewer branch points than a cell; on dense
//   grids it takes a cell with two candidates, if there is one. A sparse grid
//   whose first few branches all hold completions most likely has very many
//   (random givens, not a puzzle); the rest of its search branches on cells.
//
// This holds only when the filled cells break no rule: then every completion
// is a valid grid, in which every unit holds every digit once.
namespace sudoku::search {
namespace {

using Band = uint32_t;

constexpr Band kRow = 0x1FF;    // row 0 of a band
constexpr Band kCol = 0x40201;  // column 0 of a band

struct Tables {
  uint8_t minirows[512];     // nine cells of a row -> which of its three minirows hold any
  Band permutations[512];    // minirows held (bit 3 * row + box) -> cells of the ones some
                             // permutation uses; 0 when no permutation fits
  Band unit[27];             // a cell's row and box within its band, the cell included
  Band peers[27];            // the same without the cell
  uint16_t common[512];      // minirows held -> those every permutation that fits uses
  uint8_t fits[512];         // minirows held -> the permutations (bit p) that fit
  uint8_t fitCount[512];     // how many
  Band permutationCells[6];  // by permutation: the cells of the minirows it uses
  uint16_t permutationUsed[6];
  uint16_t reach[512];     // minirows held -> those some permutation uses
  Band minirowCells[512];  // minirows (bit 3 * row + box) -> their cells, 3 * bit on
  Band stacks[512];        // the same for a stack: minicolumns held (bit 3 * band + column)
                           // -> those some permutation uses (bit 9 * band + column)
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int r = 0; r < 512; ++r) {
    for (int box = 0; box < 3; ++box) {
      if (r & (7 << (3 * box))) t.minirows[r] |= static_cast<uint8_t>(1 << box);
    }
  }
  constexpr int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                       {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int held = 0; held < 512; ++held) {
    t.common[held] = 0x1FF;
    int p = -1;
    for (const auto& boxOfRow : kPermutations) {
      ++p;
      int used = 0;
      Band cells = 0;
      for (int row = 0; row < 3; ++row) {
        used |= 1 << (3 * row + boxOfRow[row]);
        cells |= Band{7} << (9 * row + 3 * boxOfRow[row]);
      }
      t.permutationCells[p] = cells;
      t.permutationUsed[p] = static_cast<uint16_t>(used);
      if ((used & ~held) == 0) {
        t.fits[held] |= static_cast<uint8_t>(1 << p);
        t.common[held] &= static_cast<uint16_t>(used);
        ++t.fitCount[held];
        t.permutations[held] |= cells;
        t.reach[held] |= static_cast<uint16_t>(used);
        for (int band = 0; band < 3; ++band) {
          t.stacks[held] |= static_cast<Band>(used >> (3 * band) & 7) << (9 * band);
        }
      }
    }
  }
  for (int m = 0; m < 512; ++m) {
    for (int i = 0; i < 9; ++i) {
      if (m >> i & 1) t.minirowCells[m] |= Band{7} << (3 * i);
    }
  }
  for (int cell = 0; cell < 27; ++cell) {
    int row = cell / 9, box = (cell % 9) / 3;
    t.unit[cell] = (kRow << (9 * row)) | (Band{0x1C0E07} << (3 * box));
    t.peers[cell] = t.unit[cell] & ~(Band{1} << cell);
  }
  return t;
}

constexpr Tables kTables = MakeTables();

// From this many givens on, reasoning within bands and branching on cells
// settle a grid faster than the stacks and the permutation branches do: they
// cost more than they save on grids that are mostly filled.
constexpr int kDenseGivens = 30;

// Below this many givens no grid has one completion: such a grid has none or
// very many, and branching on cells finds two of them, or none, sooner.
constexpr int kSparseGivens = 17;

// Branch points after which the search with stacks gives up, for the rare
// sparse grid with no completion, or very many, on which splitting
// permutations wanders where branching on cells does not. Hard puzzles with one
// completion need a few hundred at most.
constexpr int kBudget = 2000;

// Branch points after which a sparse grid none of whose branches has failed
// yet is taken for one with very many completions (random givens, not a
// puzzle): branching on cells without the stacks finds two of them sooner, so
// the rest of its search goes that way.
constexpr int kManyAfter = 4;

// Word 9 * band + digit of `cand` holds that digit's cells in that band, so the
// nine digits of a band lie side by side.
struct Grid {
  Band cand[27];
  Band open[3];  // cells without a digit yet
  // How many permutations each digit has left, as of the last look: by word
  // in the bands, by 9 * stack + digit in the stacks.
  uint8_t bandFits[27];
  uint8_t stackFits[27];
  // Minirows each word still uses (bit 3 * row + box), as of its last band
  // update; minicolumns of each digit by 9 * stack + digit (bit 3 * band +
  // column), as of its last stack update.
  uint16_t bandHeld[27];
  uint16_t stackHeld[27];
  // By digit: the columns (bit 9 * band + column) its last stack update left
  // it. While they stay the same, the stack update has nothing new to find
  // (its table gives the same again), and over a third of them are so.
  Band stackCols[9];
  // By band: its digits' minirows as its last minirow count saw them. The
  // count finds nothing new while they stay the same.
  uint16_t triadsHeld[3][9];
};

// A set of words, bit 9 * band + digit: the ones a step changed and whose band
// update is due. Kept in registers, apart from the grid.
using Words = uint32_t;
constexpr Words kAllWords = (1u << 27) - 1;
constexpr Words kFailed = 1u << 31;  // the grid has no completion

Words Strike(Grid& g, int word, Band bits) {
  Band before = g.cand[word];
  g.cand[word] = before & ~bits;
  return Words{g.cand[word] != before} << word;
}

// Strikes cells of band b from every digit but `kept`, whose word becomes
// keptWord.
Words StrikeOthers(Grid& g, int b, Band cells, int kept, Band keptWord) {
  Band* band = g.cand + 9 * b;
  Words hit = 0;  // digits that had some of the cells
#if defined(__SSE2__)
  // Eight digits at once; the ninth on its own.
  const __m128i strike = _mm_set1_epi32(static_cast<int>(cells));
  const __m128i zero = _mm_setzero_si128();
  for (int half = 0; half < 2; ++half) {
    __m128i* lanes = reinterpret_cast<__m128i*>(band + 4 * half);
    __m128i words = _mm_loadu_si128(lanes);
    __m128i missed = _mm_cmpeq_epi32(_mm_and_si128(words, strike), zero);
    hit |= static_cast<Words>(~_mm_movemask_ps(_mm_castsi128_ps(missed)) & 0xF) << (4 * half);
    _mm_storeu_si128(lanes, _mm_andnot_si128(strike, words));
  }
  hit |= Words{(band[8] & cells) != 0} << 8;
  band[8] &= ~cells;
#else
  for (int d = 0; d < 9; ++d) {
    hit |= Words{(band[d] & cells) != 0} << d;
    band[d] &= ~cells;
  }
#endif
  band[kept] = keptWord;
  return (hit & ~(Words{1} << kept)) << (9 * b);
}

// Puts d into the empty cell `bit` of band b; the band update that is then
// due places it.
Words Assign(Grid& g, int d, int b, Band bit) {
  int word = 9 * b + d;
  Band rowAndBox = kTables.unit[std::countr_zero(bit)] & ~bit;
  return StrikeOthers(g, b, bit, d, g.cand[word] & ~rowAndBox) | Words{1} << word;
}

// Applies the permutation table to one word and places its lone band rows;
// with kStacks it also notes how many permutations the digit has left.
template <bool kStacks>
Words UpdateBand(Grid& g, int word) {
  Band a = g.cand[word];
  int held = kTables.minirows[a & kRow] | kTables.minirows[(a >> 9) & kRow] << 3 |
             kTables.minirows[a >> 18] << 6;
  a &= kTables.permutations[held];
  if (!a) return kFailed;  // the digit has no way through the band
  if constexpr (kStacks) {
    g.bandFits[word] = kTables.fitCount[held];
    g.bandHeld[word] = kTables.reach[held];
  }
  Band lone = 0;
  for (int row = 0; row < 3; ++row) {
    Band cells = a & (kRow << (9 * row));
    lone |= (cells & (cells - 1)) ? 0 : cells;
  }
  int d = word % 9, b = word / 9;
  lone &= g.open[b];
  if (!lone) {
    g.cand[word] = a;
    return 0;
  }
  // The digit is placed on the lone cells: they go for the other digits, and
  // their columns go in the other bands.
  g.open[b] &= ~lone;
  Band columns = ((lone | lone >> 9 | lone >> 18) & kRow) * kCol;
  // The digit's words in the next two bands, without the divisions of % 3.
  int next = word + 9 - (27 & -int{b == 2}), after = word - 9 + (27 & -int{b == 0});
  return StrikeOthers(g, b, lone, d, a) | Strike(g, next, columns) | Strike(g, after, columns);
}

// The permutation table for the three stacks of digit d: in a stack the digit
// takes one cell in each column and one in each band. A column left with one
// cell places the digit there.
Words UpdateStacks(Grid& g, int d) {
  Band w0 = g.cand[d], w1 = g.cand[9 + d], w2 = g.cand[18 + d];
  // Columns with a cell in each band, band b at bits 9 * b.
  Band held = ((w0 | w0 >> 9 | w0 >> 18) & kRow) | ((w1 | w1 >> 9 | w1 >> 18) & kRow) << 9 |
              ((w2 | w2 >> 9 | w2 >> 18) & kRow) << 18;
  if (held == g.stackCols[d]) return 0;  // as the last update left them
  int i0 = (held & 7) | (held >> 6 & 0x38) | (held >> 12 & 0x1C0);
  int i1 = (held >> 3 & 7) | (held >> 9 & 0x38) | (held >> 15 & 0x1C0);
  int i2 = (held >> 6 & 7) | (held >> 12 & 0x38) | (held >> 18 & 0x1C0);
  Band a0 = kTables.stacks[i0], a1 = kTables.stacks[i1], a2 = kTables.stacks[i2];
  g.stackFits[d] = kTables.fitCount[i0];
  g.stackFits[9 + d] = kTables.fitCount[i1];
  g.stackFits[18 + d] = kTables.fitCount[i2];
  // The minicolumns some permutation uses: those the strikes below leave.
  g.stackHeld[d] = kTables.reach[i0];
  g.stackHeld[9 + d] = kTables.reach[i1];
  g.stackHeld[18 + d] = kTables.reach[i2];
  if (!a0 || !a1 || !a2) return kFailed;
  Band allowed = a0 | a1 << 3 | a2 << 6;  // same layout as held
  g.stackCols[d] = allowed;
  Words changed = 0;
  if (allowed != held) {  // else every column stays, and most of the time it does
    changed = Strike(g, d, ~((allowed & kRow) * kCol)) |
              Strike(g, 9 + d, ~((allowed >> 9 & kRow) * kCol)) |
              Strike(g, 18 + d, ~((allowed >> 18) * kCol));
  }
  // Columns whose cells lie in one band only, and there in one cell.
  Band a0s = allowed & kRow, a1s = allowed >> 9 & kRow, a2s = allowed >> 18;
  Band shared = (a0s & a1s) | ((a0s | a1s) & a2s);  // columns in two bands or more
  Band alone = allowed & ~(shared * kCol);
  for (int b = 0; b < 3; ++b) {
    Band w = g.cand[9 * b + d];
    Band r0 = w & kRow, r1 = w >> 9 & kRow, r2 = w >> 18;
    Band single = (r0 ^ r1 ^ r2) & ~(r0 & r1 & r2) & (alone >> (9 * b));
    for (Band lone = w & ((single & kRow) * kCol) & g.open[b]; lone; lone &= lone - 1) {
      Band bit = lone & (0u - lone);
      if (!(g.cand[9 * b + d] & bit)) return kFailed;  // a peer took it just before
      changed |= Assign(g, d, b, bit);
    }
  }
  return changed;
}

int Held(Band a) {
  return kTables.minirows[a & kRow] | kTables.minirows[(a >> 9) & kRow] << 3 |
         kTables.minirows[a >> 18] << 6;
}

Band MinirowCells(int m) {
  return Band{7} << (9 * (m / 3) + 3 * (m % 3));
}

// A minirow's three cells hold three digits: when only three digits are left
// for it, they are its digits; when three digits must go there, no other can.
Words Triads(Grid& g, int b) {
  if (!std::memcmp(g.triadsHeld[b], g.bandHeld + 9 * b, sizeof g.triadsHeld[b])) return 0;
  std::memcpy(g.triadsHeld[b], g.bandHeld + 9 * b, sizeof g.triadsHeld[b]);
  int held[9], forced[9];
  int once = 0, twice = 0, thrice = 0, more = 0;
  int fOnce = 0, fTwice = 0, fThrice = 0, fMore = 0;
  for (int d = 0; d < 9; ++d) {
    int h = g.bandHeld[9 * b + d];
    held[d] = h;
    more |= thrice & h;
    thrice |= twice & h;
    twice |= once & h;
    once |= h;
    int f = kTables.common[h];
    forced[d] = f;
    fMore |= fThrice & f;
    fThrice |= fTwice & f;
    fTwice |= fOnce & f;
    fOnce |= f;
  }
  if (~thrice & 0x1FF || fMore) return kFailed;
  Words changed = 0;
  // Only minirows with an empty cell can gain anything.
  int live = Held(g.open[b]);
  int exact = thrice & ~more & live;  // minirows with three digits left
  int full = fThrice & live;          // minirows with three digits that must go there
  if (exact) {
    for (int d = 0; d < 9; ++d) {
      int m = held[d] & exact & ~forced[d];
      if (!m) continue;
      Band keep = ~Band{0};
      for (; m; m &= m - 1) {
        int i = std::countr_zero(static_cast<unsigned>(m));
        keep &= ~(kTables.unit[9 * (i / 3) + 3 * (i % 3)]) | MinirowCells(i);
      }
      changed |= Strike(g, 9 * b + d, ~keep);
    }
  }
  if (full) {
    Band cells = kTables.minirowCells[full];
    for (int d = 0; d < 9; ++d) {
      changed |= Strike(g, 9 * b + d, cells & ~kTables.minirowCells[forced[d] & full]);
    }
  }
  return changed;
}

// The same for the minicolumns of the three stacks at once: a digit that must
// take a minicolumn leaves the rest of its box and column.
Words StackTriads(Grid& g) {
  Band held[9], forced[9];
  Band once = 0, twice = 0, thrice = 0, more = 0;
  Band fOnce = 0, fTwice = 0, fThrice = 0, fMore = 0;
  for (int d = 0; d < 9; ++d) {
    int i0 = g.stackHeld[d], i1 = g.stackHeld[9 + d], i2 = g.stackHeld[18 + d];
    Band h = static_cast<Band>(i0) | static_cast<Band>(i1) << 9 | static_cast<Band>(i2) << 18;
    Band f = static_cast<Band>(kTables.common[i0]) | static_cast<Band>(kTables.common[i1]) << 9 |
             static_cast<Band>(kTables.common[i2]) << 18;
    held[d] = h;
    forced[d] = f;
    more |= thrice & h;
    thrice |= twice & h;
    twice |= once & h;
    once |= h;
    fMore |= fThrice & f;
    fThrice |= fTwice & f;
    fTwice |= fOnce & f;
    fOnce |= f;
  }
  if (thrice != kAllWords || fMore) return kFailed;
  Words changed = 0;
  // Only minicolumns with an empty cell can gain anything.
  Band o0 = g.open[0], o1 = g.open[1], o2 = g.open[2];
  Band oc = ((o0 | o0 >> 9 | o0 >> 18) & kRow) | ((o1 | o1 >> 9 | o1 >> 18) & kRow) << 9 |
            ((o2 | o2 >> 9 | o2 >> 18) & kRow) << 18;
  Band live = (oc & 7) | (oc >> 6 & 0x38) | (oc >> 12 & 0x1C0) |
              ((oc >> 3 & 7) | (oc >> 9 & 0x38) | (oc >> 15 & 0x1C0)) << 9 |
              ((oc >> 6 & 7) | (oc >> 12 & 0x38) | (oc >> 18 & 0x1C0)) << 18;
  Band exact = thrice & ~more & live;
  fThrice &= live;
  if (exact) {
    for (int d = 0; d < 9; ++d) {
      Band m = held[d] & exact & ~forced[d];
      for (; m; m &= m - 1) {
        int i = std::countr_zero(m);
        int s = i / 9, b = i / 3 % 3, c = 3 * s + i % 3;
        Band column = kCol << c;
        changed |= Strike(g, 9 * b + d, (Band{0x1C0E07} << (3 * s)) & ~column) |
                   Strike(g, 9 * ((b + 1) % 3) + d, column) |
                   Strike(g, 9 * ((b + 2) % 3) + d, column);
      }
    }
  }
  if (fThrice) {
    for (Band m = fThrice; m; m &= m - 1) {
      int i = std::countr_zero(m);
      int s = i / 9, b = i / 3 % 3, c = 3 * s + i % 3;
      Band column = kCol << c;
      for (int d = 0; d < 9; ++d) {
        // Not a branch: which digits are forced there follows no pattern.
        Band strike = column & ((forced[d] >> i & 1) - 1u);
        changed |= Strike(g, 9 * b + d, strike);
      }
    }
  }
  return changed;
}

// Assigns the cells left with one candidate in the bands of `words`: a
// band none of whose words changed since the last look has none new.
Words NakedSingles(Grid& g, Words words) {
  Words changed = 0;
  for (int b = 0; b < 3; ++b) {
    if (!(words >> (9 * b) & kRow)) continue;
    Band once = 0, twice = 0;
    for (int d = 0; d < 9; ++d) {
      twice |= once & g.cand[9 * b + d];
      once |= g.cand[9 * b + d];
    }
    if (g.open[b] & ~once) return kFailed;  // an empty cell without candidates
    for (Band singles = g.open[b] & ~twice; singles; singles &= singles - 1) {
      Band bit = singles & (0u - singles);
      // The digit left there, found without a branch per digit (a loop that
      // stops at it mispredicts on most cells).
      unsigned digits = 0;
      for (int d = 0; d < 9; ++d) digits |= unsigned{(g.cand[9 * b + d] & bit) != 0} << d;
      if (!digits) return kFailed;  // emptied by a single assigned just before
      int d = std::countr_zero(digits);
      changed |= Assign(g, d, b, bit);
    }
  }
  return changed;
}

// Band updates until none is due; returns the words that were, or kFailed.
// Kept out of Propagate: there, with all the rest inlined around it, this
// loop's grid, tables and word set went to the stack on every update.
template <bool kStacks>
[[gnu::noinline]] Words SettleBands(Grid& g, Words due) {
  Words settled = 0;
  while (due) {
    settled |= due;
    int word = std::countr_zero(due);
    due &= due - 1;
    due |= UpdateBand<kStacks>(g, word);
    if (due & kFailed) return kFailed;
  }
  return settled;
}

// Band updates until none is due, then singles, then (with kStacks) the
// stacks of the digits that changed, until nothing changes; false when the
// grid turns out to have no completion.
template <bool kStacks>
bool Propagate(Grid& g, Words due) {
  Words pending = 0;  // words changed since their digit's stacks were last looked at
  for (;;) {
    Words settled = kAllWords;  // words changed since the last singles (all at the start)
    if (due) {
      settled = SettleBands<kStacks>(g, due);
      if (settled & kFailed) return false;
      pending |= settled;
    }
    if (!(g.open[0] | g.open[1] | g.open[2])) return true;
    due = NakedSingles(g, settled);
    if (due & kFailed) return false;
    if (due) continue;
    if (!kStacks) return true;
    for (Words digits = (pending | pending >> 9 | pending >> 18) & kRow; digits;
         digits &= digits - 1) {
      due |= UpdateStacks(g, std::countr_zero(digits));
      if (due & kFailed) return false;
    }
    if (!due) {
      for (int b = 0; b < 3; ++b) {
        if (!((pending >> (9 * b)) & kRow)) continue;
        due |= Triads(g, b);
        if (due & kFailed) return false;
      }
      if (!due) {
        due = StackTriads(g);
        if (due & kFailed) return false;
      }
    }
    pending = 0;
    if (!due) return true;
  }
}

// Where the search branches: a digit in a band or stack, split by the
// permutations it still has there. The band or stack with the fewest digits
// left unsettled, then with the fewest permutations over all digits, and in it
// a digit with the fewest (two when one has two): a branch there settles the
// most.
struct Branch {
  int unit = -1;  // 0..2 bands, 3..5 stacks; -1 when every digit is settled
  int digit = 0;
  int fits = 0;  // its permutations, bit p
};

// Minicolumns of digit d held in stack s, bit 3 * band + column.
int StackHeld(const Grid& g, int d, int s) {
  int index = 0;
  for (int b = 0; b < 3; ++b) {
    Band w = g.cand[9 * b + d] >> (3 * s);
    index |= static_cast<int>((w | w >> 9 | w >> 18) & 7) << (3 * b);
  }
  return index;
}

// The permutations left over a unit's nine digits, and how many digits have
// more than one, eight digits a word at a time (each count is at most six).
void SumFits(const uint8_t* counts, int& total, int& unsettled) {
  constexpr uint64_t kBytes = 0x0101010101010101;
  uint64_t eight;
  std::memcpy(&eight, counts, 8);
  uint64_t many = ((eight + 0x7E * kBytes) >> 7) & kBytes;  // bytes of two or more
  total = static_cast<int>((eight * kBytes) >> 56) + counts[8];
  unsettled = static_cast<int>((many * kBytes) >> 56) + (counts[8] > 1);
}

Branch PickBranch(const Grid& g) {
  int totals[6], unsettled[6];
  for (int u = 0; u < 3; ++u) {
    SumFits(g.bandFits + 9 * u, totals[u], unsettled[u]);
    SumFits(g.stackFits + 9 * u, totals[3 + u], unsettled[3 + u]);
  }
  // The choices below are minima over keys that carry the index in their
  // low bits (ties go to the first), taken without branches: which unit or
  // digit wins follows no pattern the branch predictor could learn.
  constexpr int kNone = 1 << 20;
  for (;;) {
    Branch best;
    int unitKey = kNone << 3;
    for (int u = 0; u < 6; ++u) {
      int key = totals[u] > 9 ? 100 * unsettled[u] + totals[u] : kNone;
      unitKey = std::min(unitKey, key << 3 | u);
    }
    if (unitKey >> 3 == kNone) return best;
    best.unit = unitKey & 7;
    const uint8_t* counts =
        best.unit < 3 ? g.bandFits + 9 * best.unit : g.stackFits + 9 * (best.unit - 3);
    int digitKey = 7 << 4;
    for (int d = 0; d < 9; ++d) {
      int n = counts[d];
      digitKey = std::min(digitKey, (n >= 2 ? n : 7) << 4 | d);
    }
    int least = digitKey >> 4;
    best.digit = digitKey & 15;
    if (least < 7) {
      int d = best.digit;
      best.fits = kTables.fits[best.unit < 3 ? Held(g.cand[9 * best.unit + d])
                                             : StackHeld(g, d, best.unit - 3)];
    }
    if (best.fits) return best;
    totals[best.unit] = 0;  // every digit settled there
  }
}

// Keeps only permutation p of the branch's digit in its band or stack.
Words Choose(Grid& g, const Branch& branch, int p) {
  if (branch.unit < 3) {
    int word = 9 * branch.unit + branch.digit;
    return Strike(g, word, ~kTables.permutationCells[p]);
  }
  int s = branch.unit - 3;
  Band stack = (Band{7} << (3 * s)) * kCol;
  Words changed = 0;
  for (int b = 0; b < 3; ++b) {
    Band column = (Band{kTables.permutationUsed[p]} >> (3 * b) & 7) << (3 * s);
    changed |= Strike(g, 9 * b + branch.digit, stack & ~(column * kCol));
  }
  return changed;
}

// An empty cell with two candidates when there is one, else one with the fewest.
void PickCell(const Grid& g, int& band, Band& bit) {
  for (int b = 0; b < 3; ++b) {
    Band once = 0, twice = 0, thrice = 0;
    for (int d = 0; d < 9; ++d) {
      Band x = g.cand[9 * b + d];
      thrice |= twice & x;
      twice |= once & x;
      once |= x;
    }
    Band pairs = g.open[b] & twice & ~thrice;
    if (pairs) {
      band = b;
      bit = pairs & (0u - pairs);
      return;
    }
  }
  int best = 10;
  for (int b = 0; b < 3; ++b) {
    for (Band o = g.open[b]; o; o &= o - 1) {
      Band cell = o & (0u - o);
      int n = 0;
      for (int d = 0; d < 9; ++d) n += (g.cand[9 * b + d] & cell) != 0;
      if (n < best) {
        best = n;
        band = b;
        bit = cell;
      }
    }
  }
}

// What a search has spent: branch points, and whether a branch has come to
// nothing yet.
struct Effort {
  int nodes = 0;
  bool deadEnd = false;
};

template <bool kStacks>
int Count(Grid& g, Words due, int limit, Effort& effort);

// Branches on a cell with few candidates, one digit at a time.
template <bool kStacks>
int BranchOnCell(Grid& g, int limit, Effort& effort) {
  int b = 0;
  Band bit = 0;
  PickCell(g, b, bit);
  int digits[9], n = 0;
  for (int d = 0; d < 9; ++d) {
    if (g.cand[9 * b + d] & bit) digits[n++] = d;
  }
  int total = 0;
  for (int i = 0; i < n; ++i) {
    if (i == n - 1) {  // last branch: this grid is not needed any more
      return total + Count<kStacks>(g, Assign(g, digits[i], b, bit), limit - total, effort);
    }
    Grid t = g;
    total += Count<kStacks>(t, Assign(t, digits[i], b, bit), limit - total, effort);
    if (total >= limit || (kStacks && effort.nodes > kBudget)) return total;
  }
  return total;
}

// Branches on the permutations of a digit in a band or stack.
int BranchOnPermutations(Grid& g, int limit, Effort& effort) {
  Branch branch = PickBranch(g);
  // Every digit settled in every band and stack leaves no cell open; should
  // that ever not hold, a cell is as good a branch as any.
  if (branch.unit < 0) return BranchOnCell<true>(g, limit, effort);
  int total = 0;
  for (int fits = branch.fits; fits; fits &= fits - 1) {
    int p = std::countr_zero(static_cast<unsigned>(fits));
    if (!(fits & (fits - 1))) {  // last branch: this grid is not needed any more
      return total + Count<true>(g, Choose(g, branch, p), limit - total, effort);
    }
    Grid t = g;
    total += Count<true>(t, Choose(t, branch, p), limit - total, effort);
    if (total >= limit || effort.nodes > kBudget) return total;
  }
  return total;
}

// The completions of g once the words `due` are brought up to date, up to
// limit. With kStacks the stacks are reasoned about too and the search
// branches on permutations; without, it keeps to bands and branches on cells.
template <bool kStacks>
int Count(Grid& g, Words due, int limit, Effort& effort) {
  if (!Propagate<kStacks>(g, due)) {
    effort.deadEnd = true;
    return 0;
  }
  if (!(g.open[0] | g.open[1] | g.open[2])) return 1;
  if constexpr (kStacks) {
    if (effort.nodes >= kManyAfter && !effort.deadEnd) return Count<false>(g, 0, limit, effort);
    if (++effort.nodes > kBudget) return 0;
    return BranchOnPermutations(g, limit, effort);
  } else {
    ++effort.nodes;
    return BranchOnCell<false>(g, limit, effort);
  }
}

// The candidates the filled cells leave, and how many cells are filled;
// false when they break a rule or hold something other than a digit. One pass
// over the cells without a branch on their values: an open cell counts as
// value 0, whose words are only used for the open cells. `unsettled`: the
// words whose band update can change something, all but those of a digit
// already placed in each row of the band.
bool Init(Grid& g, const Board& board, int& givens, Words& unsettled) {
  Band placed[10][3] = {};
  Band seen[10][3] = {};     // by value: the other cells of its cells' rows and boxes in a band
  Band columns[10][3] = {};  // by value and band: the columns of its cells
  unsigned bad = 0;
  for (int r = 0; r < 9; ++r) {
    int b = r / 3, shift = 9 * (r % 3);
    for (int c = 0; c < 9; ++c) {
      auto v = static_cast<unsigned>(board[r][c]);
      bad |= v > 9;
      v = v > 9 ? 0 : v;
      placed[v][b] |= Band{1} << (shift + c);
      seen[v][b] |= kTables.peers[shift + c];
      columns[v][b] |= Band{1} << c;
    }
  }
  if (bad) return false;
  Band conflict = 0;  // two of a digit in one unit
  for (int d = 1; d <= 9; ++d) {
    const Band* c = columns[d];
    conflict |= (c[0] & c[1]) | (c[0] & c[2]) | (c[1] & c[2]);
    for (int b = 0; b < 3; ++b) conflict |= placed[d][b] & seen[d][b];
  }
  if (conflict) return false;
  for (int b = 0; b < 3; ++b) g.open[b] = placed[0][b];
  for (Band& cols : g.stackCols) cols = ~Band{0};
  std::memset(g.triadsHeld, 0xFF, sizeof g.triadsHeld);
  givens = 81 - std::popcount(g.open[0]) - std::popcount(g.open[1]) - std::popcount(g.open[2]);
  unsettled = 0;
  for (int d = 1; d <= 9; ++d) {
    Band struck = (columns[d][0] | columns[d][1] | columns[d][2]) * kCol;
    for (int b = 0; b < 3; ++b) {
      Band p = placed[d][b];
      Band word = (g.open[b] & ~(seen[d][b] | struck)) | p;
      g.cand[9 * b + d - 1] = word;
      bool settled = word == p && (p & kRow) && (p >> 9 & kRow) && (p >> 18);
      unsettled |= Words{!settled} << (9 * b + d - 1);
    }
  }
  return true;
}

// The same grid from each digit's cells, which break no rule: a cell sees a
// digit when its row, box or column holds it.
void Init(Grid& g, const DigitBands& placed, int& givens, Words& unsettled) {
  Band all[3] = {};
  Band columns[9] = {};
  for (int d = 0; d < 9; ++d) {
    for (int b = 0; b < 3; ++b) {
      Band p = placed[d][b];
      all[b] |= p;
      columns[d] |= p | p >> 9 | p >> 18;
    }
  }
  for (int b = 0; b < 3; ++b) g.open[b] = ~all[b] & ((Band{1} << 27) - 1);
  for (Band& cols : g.stackCols) cols = ~Band{0};
  std::memset(g.triadsHeld, 0xFF, sizeof g.triadsHeld);
  givens = 81 - std::popcount(g.open[0]) - std::popcount(g.open[1]) - std::popcount(g.open[2]);
  unsettled = 0;
  for (int d = 0; d < 9; ++d) {
    Band struck = (columns[d] & kRow) * kCol;
    for (int b = 0; b < 3; ++b) {
      Band p = placed[d][b], seen = struck;
      for (int i = 0; i < 3; ++i) {
        if (p & (kRow << (9 * i))) seen |= kRow << (9 * i);
        if (p & (Band{0x1C0E07} << (3 * i))) seen |= Band{0x1C0E07} << (3 * i);
      }
      Band word = (g.open[b] & ~seen) | p;
      g.cand[9 * b + d] = word;
      bool settled = word == p && (p & kRow) && (p >> 9 & kRow) && (p >> 18);
      unsettled |= Words{!settled} << (9 * b + d);
    }
  }
}

// Counts from a grid Init filled.
BandCount CountFrom(Grid& g, int givens, Words unsettled, int limit, int row, int col,
                    int excludedDigit) {
  BandCount result;
  result.counted = true;
  if (limit <= 0) return result;
  bool excluded = excludedDigit >= 1 && excludedDigit <= 9;
  if (excluded) {
    int cell = 9 * row + col;
    Band bit = Band{1} << (cell % 27);
    if (g.open[cell / 27] & bit) g.cand[9 * (cell / 27) + excludedDigit - 1] &= ~bit;
  }
  // Dense grids, and the generator's question whether a grid with one
  // completion has another digit for one cell, are settled within bands,
  // mostly without a branch: the stacks would only add to the cost there.
  bool stacks = !excluded && givens >= kSparseGivens && givens < kDenseGivens;
  Effort effort;
  if (stacks) {
    Grid start = g;
    result.completions = Count<true>(g, kAllWords, limit, effort);
    result.nodes = effort.nodes;
    if (effort.nodes <= kBudget) return result;
    g = start;  // a grid the stack reasoning wanders on: start again the plain way
  }
  // Without the stacks a settled word's update is a no-op, so it can be left out.
  result.completions = Count<false>(g, stacks ? kAllWords : unsettled, limit, effort);
  result.nodes = effort.nodes;
  return result;
}

}  // namespace

BandCount CountWithBands(const Board& board, int limit, int row, int col, int excludedDigit) {
  Grid g;
  int givens = 0;
  Words unsettled = 0;
  if (!Init(g, board, givens, unsettled)) return {};
  return CountFrom(g, givens, unsettled, limit, row, col, excludedDigit);
}

BandCount CountWithBands(const DigitBands& placed, int limit, int row, int col, int excludedDigit) {
  Grid g;
  int givens = 0;
  Words unsettled = 0;
  Init(g, placed, givens, unsettled);
  return CountFrom(g, givens, unsettled, limit, row, col, excludedDigit);
}

}  // namespace sudoku::search
