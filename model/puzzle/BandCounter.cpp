#include "model/puzzle/BandCounter.h"

#include <bit>
#include <cstdint>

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
// - Then the search branches on a cell with two candidates, if there is one.
//   Looking for columns with one place left for a digit before branching
//   saves branch points but costs more time than it saves.
//
// This holds only when the filled cells break no rule: then every completion
// is a valid grid, in which every unit holds every digit once.
namespace sudoku::search {
namespace {

using Band = uint32_t;

constexpr Band kRow = 0x1FF;    // row 0 of a band
constexpr Band kCol = 0x40201;  // column 0 of a band

struct Tables {
  uint8_t minirows[512];   // nine cells of a row -> which of its three minirows hold any
  Band permutations[512];  // minirows held (bit 3 * row + box) -> cells of the ones some
                           // permutation uses; 0 when no permutation fits
  Band unit[27];           // a cell's row and box within its band, the cell included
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
    for (const auto& boxOfRow : kPermutations) {
      int used = 0;
      Band cells = 0;
      for (int row = 0; row < 3; ++row) {
        used |= 1 << (3 * row + boxOfRow[row]);
        cells |= Band{7} << (9 * row + 3 * boxOfRow[row]);
      }
      if ((used & ~held) == 0) t.permutations[held] |= cells;
    }
  }
  for (int cell = 0; cell < 27; ++cell) {
    int row = cell / 9, box = (cell % 9) / 3;
    t.unit[cell] = (kRow << (9 * row)) | (Band{0x1C0E07} << (3 * box));
  }
  return t;
}

constexpr Tables kTables = MakeTables();

// Word 9 * band + digit of `cand` holds that digit's cells in that band, so the
// nine digits of a band lie side by side.
struct Grid {
  Band cand[27];
  Band open[3];  // cells without a digit yet
};

// A set of words, bit 9 * band + digit: the ones a step changed and whose band
// update is due. Kept in registers, apart from the grid.
using Words = uint32_t;
constexpr Words kAllWords = (1u << 27) - 1;
constexpr Words kFailed = 1u << 31;  // the grid has no completion

Band ColumnOf(Band bit) {
  return kCol << (std::countr_zero(bit) % 9);
}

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

// Applies the permutation table to one word and places its lone band rows.
Words UpdateBand(Grid& g, int word) {
  Band a = g.cand[word];
  int held = kTables.minirows[a & kRow] | kTables.minirows[(a >> 9) & kRow] << 3 |
             kTables.minirows[a >> 18] << 6;
  a &= kTables.permutations[held];
  if (!a) return kFailed;  // the digit has no way through the band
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
  return StrikeOthers(g, b, lone, d, a) | Strike(g, 9 * ((b + 1) % 3) + d, columns) |
         Strike(g, 9 * ((b + 2) % 3) + d, columns);
}

// Assigns the cells left with one candidate.
Words NakedSingles(Grid& g) {
  Words changed = 0;
  for (int b = 0; b < 3; ++b) {
    Band once = 0, twice = 0;
    for (int d = 0; d < 9; ++d) {
      twice |= once & g.cand[9 * b + d];
      once |= g.cand[9 * b + d];
    }
    if (g.open[b] & ~once) return kFailed;  // an empty cell without candidates
    for (Band singles = g.open[b] & ~twice; singles; singles &= singles - 1) {
      Band bit = singles & (0u - singles);
      int d = 0;
      while (d < 9 && !(g.cand[9 * b + d] & bit)) ++d;
      if (d == 9) return kFailed;  // emptied by a single assigned just before
      changed |= Assign(g, d, b, bit);
    }
  }
  return changed;
}

// Band updates until none is due, then singles, until nothing changes; false
// when the grid turns out to have no completion.
bool Propagate(Grid& g, Words due) {
  for (;;) {
    while (due) {
      int word = std::countr_zero(due);
      due &= due - 1;
      due |= UpdateBand(g, word);
      if (due & kFailed) return false;
    }
    if (!(g.open[0] | g.open[1] | g.open[2])) return true;
    due = NakedSingles(g);
    if (due & kFailed) return false;
    if (!due) return true;
  }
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

int Count(Grid& g, Words due, int limit, int& nodes) {
  if (!Propagate(g, due)) return 0;
  if (!(g.open[0] | g.open[1] | g.open[2])) return 1;
  ++nodes;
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
      return total + Count(g, Assign(g, digits[i], b, bit), limit - total, nodes);
    }
    Grid t = g;
    total += Count(t, Assign(t, digits[i], b, bit), limit - total, nodes);
    if (total >= limit) return total;
  }
  return total;
}

// The candidates the filled cells leave; false when they break a rule or
// hold something other than a digit.
bool Init(Grid& g, const Board& board) {
  Band placed[9][3] = {};
  Band peers[9][3] = {};  // by digit: cells that see one, those cells left out
  g.open[0] = g.open[1] = g.open[2] = 0;
  for (int r = 0; r < 9; ++r) {
    Band row = 0;
    for (int c = 0; c < 9; ++c) row |= Band{board[r][c] == 0} << c;
    g.open[r / 3] |= row << (9 * (r % 3));
  }
  for (int b = 0; b < 3; ++b) {
    Band open = g.open[b];
    for (Band filled = ~open & ((Band{1} << 27) - 1); filled; filled &= filled - 1) {
      int i = std::countr_zero(filled);
      int v = board[3 * b + i / 9][i % 9];
      if (v < 1 || v > 9) return false;
      Band bit = Band{1} << i;
      placed[v - 1][b] |= bit;
      Band* p = peers[v - 1];
      p[b] |= kTables.unit[i] & ~bit;
      p[(b + 1) % 3] |= ColumnOf(bit);
      p[(b + 2) % 3] |= ColumnOf(bit);
    }
  }
  for (int b = 0; b < 3; ++b) {
    for (int d = 0; d < 9; ++d) {
      if (placed[d][b] & peers[d][b]) return false;  // two d in one unit
      g.cand[9 * b + d] = (g.open[b] & ~peers[d][b]) | placed[d][b];
    }
  }
  return true;
}

}  // namespace

BandCount CountWithBands(const Board& board, int limit, int row, int col, int excludedDigit) {
  BandCount result;
  Grid g;
  if (!Init(g, board)) return result;
  result.counted = true;
  if (limit <= 0) return result;
  if (excludedDigit >= 1 && excludedDigit <= 9) {
    int cell = 9 * row + col;
    Band bit = Band{1} << (cell % 27);
    if (g.open[cell / 27] & bit) g.cand[9 * (cell / 27) + excludedDigit - 1] &= ~bit;
  }
  result.completions = Count(g, kAllWords, limit, result.nodes);
  return result;
}

}  // namespace sudoku::search
