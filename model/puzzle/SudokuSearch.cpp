#include "model/puzzle/SudokuSearch.h"

#include <bit>
#include <cstdint>

#include "model/puzzle/BandCounter.h"

// The grid is held digit by digit: for each digit a bitboard of the cells
// where it is still possible. A bitboard is three bands of 27 bits, each band
// three rows of nine cells, so rows and boxes lie inside one word.
namespace sudoku::search {
namespace {

using Band = uint32_t;

constexpr Band kRow = 0x1FF;     // row 0 of a band
constexpr Band kBox = 0x1C0E07;  // box 0 of a band
constexpr Band kCol = 0x40201;   // column 0 of a band

struct Tables {
  Band peers[81][3];
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int c = 0; c < 81; ++c) {
    for (int o = 0; o < 81; ++o) {
      bool sameRow = o / 9 == c / 9;
      bool sameCol = o % 9 == c % 9;
      bool sameBox = (o / 27 == c / 27) && ((o % 9) / 3 == (c % 9) / 3);
      if (sameRow || sameCol || sameBox) t.peers[c][o / 27] |= Band{1} << (o % 27);
    }
  }
  return t;
}

constexpr Tables kTables = MakeTables();  // a cell counts as its own peer

struct State {
  Band cand[9][3];     // digit, band: cells where the digit is still possible
  Band placed[9][3];   // digit, band: cells that hold the digit
  Band open[3];        // cells still empty
  Band scanned[9][3];  // cand as of each digit's last hidden-single scan
  // Hidden singles and missing digits are sound only when the filled cells
  // break no rule: then every completion is a valid grid in which each unit
  // holds every digit.
  bool consistent;
};

bool Any(const Band* bands) {
  return (bands[0] | bands[1] | bands[2]) != 0;
}

// Puts digit d into empty cell (band b, bit) and strikes it from the peers.
bool Assign(State& s, int d, int b, Band bit) {
  if (!(s.cand[d][b] & bit)) return false;
  const Band* peers = kTables.peers[27 * b + std::countr_zero(bit)];
  for (int k = 0; k < 9; ++k) s.cand[k][b] &= ~bit;
  s.cand[d][0] &= ~peers[0];
  s.cand[d][1] &= ~peers[1];
  s.cand[d][2] &= ~peers[2];
  s.placed[d][b] |= bit;
  s.open[b] &= ~bit;
  return true;
}

// Fills the empty cells that have a single candidate; false when some empty
// cell has none. Sets `progress` when it filled anything.
bool NakedSingles(State& s, bool& progress) {
  for (int b = 0; b < 3; ++b) {
    for (;;) {
      Band once = 0, twice = 0;
      for (int k = 0; k < 9; ++k) {
        twice |= once & s.cand[k][b];
        once |= s.cand[k][b];
      }
      if (s.open[b] & ~once) return false;
      Band singles = once & ~twice;
      if (!singles) break;
      progress = true;
      while (singles) {
        Band bit = singles & (0u - singles);
        singles &= singles - 1;
        int k = 0;
        while (k < 9 && !(s.cand[k][b] & bit)) ++k;
        if (k == 9 || !Assign(s, k, b, bit)) return false;
      }
    }
  }
  return true;
}

// Places d at the only cell left for it in a unit, unless it is there already.
bool PlaceHidden(State& s, int d, int b, Band bit, bool& progress) {
  if (s.placed[d][b] & bit) return true;
  progress = true;
  return Assign(s, d, b, bit);
}

// Fills every cell that is the only place of a digit in a row, box or column;
// false when a unit has no place left for a digit it lacks.
bool HiddenSingles(State& s, bool& progress) {
  for (int d = 0; d < 9; ++d) {
    // A digit with no open place left is either done everywhere or leaves an
    // empty cell without candidates, which the naked pass finds.
    if (!Any(s.cand[d])) continue;
    // Unchanged places since the last scan: nothing new to find.
    if (s.cand[d][0] == s.scanned[d][0] && s.cand[d][1] == s.scanned[d][1] &&
        s.cand[d][2] == s.scanned[d][2]) {
      continue;
    }
    for (int b = 0; b < 3; ++b) s.scanned[d][b] = s.cand[d][b];
    for (int b = 0; b < 3; ++b) {
      Band c = s.cand[d][b], p = s.placed[d][b];
      for (int i = 0; i < 3; ++i) {
        Band row = c & (kRow << (9 * i));
        if (!row) {
          if (!(p & (kRow << (9 * i)))) return false;
        } else if (!(row & (row - 1)) && !PlaceHidden(s, d, b, row, progress)) {
          return false;
        }
        Band box = c & (kBox << (3 * i));
        if (!box) {
          if (!(p & (kBox << (3 * i)))) return false;
        } else if (!(box & (box - 1)) && !PlaceHidden(s, d, b, box, progress)) {
          return false;
        }
      }
    }
    // Columns cross the bands: fold the nine row slices.
    Band once = 0, twice = 0, placedCols = 0;
    for (int b = 0; b < 3; ++b) {
      Band c = s.cand[d][b], p = s.placed[d][b];
      for (int i = 0; i < 3; ++i) {
        Band slice = (c >> (9 * i)) & kRow;
        twice |= once & slice;
        once |= slice;
        placedCols |= (p >> (9 * i)) & kRow;
      }
    }
    if ((once | placedCols) != kRow) return false;
    Band singles = once & ~twice;
    while (singles) {
      int col = std::countr_zero(singles);
      singles &= singles - 1;
      for (int b = 0; b < 3; ++b) {
        Band bits = s.cand[d][b] & (kCol << col);
        if (bits) {
          if (!PlaceHidden(s, d, b, bits, progress)) return false;
          break;
        }
      }
    }
  }
  return true;
}

bool Propagate(State& s) {
  for (;;) {
    // Naked singles to a fixpoint first: they are cheap, the hidden scan is not.
    bool naked;
    do {
      naked = false;
      if (!NakedSingles(s, naked)) return false;
    } while (naked);
    if (!Any(s.open) || !s.consistent) return true;
    bool hidden = false;
    if (!HiddenSingles(s, hidden)) return false;
    if (!hidden) return true;
  }
}

// Candidates from the filled cells; an empty cell left without any is found
// by the first propagation.
void Init(State& s, const Board& board) {
  s = State{};
  s.consistent = true;
  uint16_t rows[9] = {}, cols[9] = {}, boxes[9] = {};
  for (int r = 0; r < 9; ++r) {
    int b = r / 3;
    for (int c = 0; c < 9; ++c) {
      int v = board[r][c];
      Band bit = Band{1} << (9 * (r % 3) + c);
      if (v == 0) {
        s.open[b] |= bit;
      } else if (v >= 1 && v <= 9) {
        s.placed[v - 1][b] |= bit;
        uint16_t digit = static_cast<uint16_t>(1u << (v - 1));
        int box = 3 * b + c / 3;
        if ((rows[r] | cols[c] | boxes[box]) & digit) s.consistent = false;  // seen twice
        rows[r] |= digit;
        cols[c] |= digit;
        boxes[box] |= digit;
      } else {
        s.consistent = false;  // filled, but with no digit the search knows
      }
    }
  }
  for (int d = 0; d < 9; ++d) {
    Band c[3] = {s.open[0], s.open[1], s.open[2]};
    for (int b = 0; b < 3; ++b) {
      for (Band p = s.placed[d][b]; p; p &= p - 1) {
        const Band* peers = kTables.peers[27 * b + std::countr_zero(p)];
        c[0] &= ~peers[0];
        c[1] &= ~peers[1];
        c[2] &= ~peers[2];
      }
    }
    for (int b = 0; b < 3; ++b) s.cand[d][b] = c[b];
  }
}

// An empty cell with few candidates: a two-candidate cell when there is one,
// else the one with the fewest.
void PickCell(const State& s, int& band, Band& bit) {
  for (int b = 0; b < 3; ++b) {
    Band once = 0, twice = 0, thrice = 0;
    for (int k = 0; k < 9; ++k) {
      Band x = s.cand[k][b];
      thrice |= twice & x;
      twice |= once & x;
      once |= x;
    }
    Band pairs = twice & ~thrice;
    if (pairs) {
      band = b;
      bit = pairs & (0u - pairs);
      return;
    }
  }
  int best = 10;
  for (int b = 0; b < 3; ++b) {
    for (Band o = s.open[b]; o; o &= o - 1) {
      Band cellBit = o & (0u - o);
      int n = 0;
      for (int k = 0; k < 9; ++k) n += (s.cand[k][b] & cellBit) != 0;
      if (n < best) {
        best = n;
        band = b;
        bit = cellBit;
      }
    }
  }
}

int Count(State& s, int limit, int* nodes = nullptr) {
  if (!Propagate(s)) return 0;
  if (!Any(s.open)) return 1;
  if (nodes) ++*nodes;
  int b = 0;
  Band bit = 0;
  PickCell(s, b, bit);
  int digits[9], n = 0;
  for (int k = 0; k < 9; ++k) {
    if (s.cand[k][b] & bit) digits[n++] = k;
  }
  int total = 0;
  for (int i = 0; i < n; ++i) {
    if (i == n - 1) {  // last branch: this state is not needed any more
      return Assign(s, digits[i], b, bit) ? total + Count(s, limit - total, nodes) : total;
    }
    State t = s;
    if (Assign(t, digits[i], b, bit)) total += Count(t, limit - total, nodes);
    if (total >= limit) return total;
  }
  return total;
}

void Write(const State& s, Board& out) {
  for (int k = 0; k < 9; ++k) {
    for (int b = 0; b < 3; ++b) {
      for (Band p = s.placed[k][b]; p; p &= p - 1) {
        int cell = 27 * b + std::countr_zero(p);
        out[cell / 9][cell % 9] = k + 1;
      }
    }
  }
}

enum class Outcome { Found, None, GaveUp };

// Branches on the first empty cell in row-major order with ascending digits,
// so completions are met in the plain search's order; propagation only fills
// cells that every completion of the branch shares.
Outcome First(State& s, Board& out, int& budget) {
  if (--budget < 0) return Outcome::GaveUp;
  if (!Propagate(s)) return Outcome::None;
  int b = 0;
  while (b < 3 && !s.open[b]) ++b;
  if (b == 3) {
    Write(s, out);
    return Outcome::Found;
  }
  Band bit = s.open[b] & (0u - s.open[b]);
  for (int k = 0; k < 9; ++k) {
    if (!(s.cand[k][b] & bit)) continue;
    State t = s;
    if (!Assign(t, k, b, bit)) continue;
    Outcome o = First(t, out, budget);
    if (o != Outcome::None) return o;
  }
  return Outcome::None;
}

// The same order, but a branch is entered only once a count has shown that
// it holds a completion: at most 81 levels of nine counts, however sparse
// the grid. For the rare grids on which the plain order wanders.
bool Guided(State& s, Board& out) {
  if (!Propagate(s)) return false;
  int b = 0;
  while (b < 3 && !s.open[b]) ++b;
  if (b == 3) {
    Write(s, out);
    return true;
  }
  Band bit = s.open[b] & (0u - s.open[b]);
  for (int k = 0; k < 9; ++k) {
    if (!(s.cand[k][b] & bit)) continue;
    State t = s;
    if (!Assign(t, k, b, bit)) continue;
    State probe = t;
    if (Count(probe, 1) > 0) return Guided(t, out);
  }
  return false;
}

}  // namespace

int CountCompletions(const Board& board, int limit) {
  if (limit <= 0) return 0;
  BandCount fast = CountWithBands(board, limit);
  if (fast.counted) return fast.completions;
  State s;
  Init(s, board);
  return Count(s, limit);
}

bool FirstCompletion(Board& board) {
  // The counter settles a grid without completions at once, where the ordered search
  // could take many seconds to exhaust every branch.
  if (CountCompletions(board, 1) == 0) return false;
  State s;
  Init(s, board);
  Board out = board;
  State start = s;
  int budget = 2000;
  Outcome o = First(s, out, budget);
  if (o == Outcome::GaveUp) o = Guided(start, out) ? Outcome::Found : Outcome::None;
  if (o != Outcome::Found) return false;
  board = out;
  return true;
}

int SearchNodes(const Board& board, int limit) {
  if (limit <= 0) return 0;
  BandCount fast = CountWithBands(board, limit);
  if (fast.counted) return fast.nodes;
  State s;
  int nodes = 0;
  Init(s, board);
  Count(s, limit, &nodes);
  return nodes;
}

bool HasCompletionWithout(const Board& board, int row, int col, int excluded) {
  BandCount fast = CountWithBands(board, 1, row, col, excluded);
  if (fast.counted) return fast.completions > 0;
  State s;
  Init(s, board);
  if (excluded >= 1 && excluded <= 9) {
    int cell = 9 * row + col;
    s.cand[excluded - 1][cell / 27] &= ~(Band{1} << (cell % 27));
  }
  return Count(s, 1) > 0;
}

bool HasCompletionWithout(const DigitBands& placed, int row, int col, int excluded) {
  return CountWithBands(placed, 1, row, col, excluded).completions > 0;
}

bool FollowsRules(const Board& board) {
  int rows[9] = {}, cols[9] = {}, boxes[9] = {};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      int v = board[r][c];
      if (v == 0) continue;
      if (v < 1 || v > 9) return false;
      int bit = 1 << v, b = 3 * (r / 3) + c / 3;
      if ((rows[r] | cols[c] | boxes[b]) & bit) return false;
      rows[r] |= bit;
      cols[c] |= bit;
      boxes[b] |= bit;
    }
  }
  return true;
}

}  // namespace sudoku::search
