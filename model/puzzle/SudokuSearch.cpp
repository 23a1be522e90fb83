#include "model/puzzle/SudokuSearch.h"

#include <bit>
#include <cstdint>

namespace sudoku::search {
namespace {

constexpr uint16_t kAllDigits = 0x1FF;
constexpr uint8_t kForeign = 10;  // a filled cell whose value is no digit 1..9

struct Tables {
  uint8_t peers[81][20];
  uint8_t units[27][9];  // rows, columns, boxes
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int c = 0; c < 81; ++c) {
    int n = 0;
    for (int o = 0; o < 81; ++o) {
      bool sameRow = o / 9 == c / 9;
      bool sameCol = o % 9 == c % 9;
      bool sameBox = (o / 27 == c / 27) && ((o % 9) / 3 == (c % 9) / 3);
      if (o != c && (sameRow || sameCol || sameBox)) t.peers[c][n++] = static_cast<uint8_t>(o);
    }
  }
  for (int i = 0; i < 9; ++i) {
    for (int k = 0; k < 9; ++k) {
      t.units[i][k] = static_cast<uint8_t>(9 * i + k);
      t.units[9 + i][k] = static_cast<uint8_t>(9 * k + i);
      t.units[18 + i][k] = static_cast<uint8_t>(27 * (i / 3) + 3 * (i % 3) + 9 * (k / 3) + k % 3);
    }
  }
  return t;
}

constexpr Tables kTables = MakeTables();

// Cells whose candidates dropped to one, waiting to be filled.
struct Queue {
  uint8_t cells[81];
  int size = 0;
  void Push(int cell) { cells[size++] = static_cast<uint8_t>(cell); }
};

struct State {
  uint16_t cand[81];  // candidates of empty cells, 0 for filled ones
  uint8_t value[81];  // 0 for empty cells
  int empty;
  // Hidden singles are sound only when the filled cells break no rule: then
  // every completion is a valid grid in which each unit holds every digit.
  bool consistent;
};

bool IsSingle(uint16_t mask) {
  return (mask & (mask - 1)) == 0;
}

// Puts digit d into empty cell c and removes it from the peers' candidates.
bool Assign(State& s, int c, int d, Queue& q) {
  uint16_t bit = static_cast<uint16_t>(1u << (d - 1));
  if (!(s.cand[c] & bit)) return false;
  s.value[c] = static_cast<uint8_t>(d);
  s.cand[c] = 0;
  --s.empty;
  for (uint8_t p : kTables.peers[c]) {
    if (s.cand[p] & bit) {
      uint16_t m = s.cand[p] &= static_cast<uint16_t>(~bit);
      if (m == 0) return false;
      if (IsSingle(m)) q.Push(p);
    }
  }
  return true;
}

// Fills forced cells (naked singles, and hidden singles on consistent grids);
// false when the grid turns out to have no completion.
bool Propagate(State& s, Queue& q) {
  for (;;) {
    while (q.size > 0) {
      int c = q.cells[--q.size];
      if (s.value[c]) continue;
      uint16_t m = s.cand[c];
      if (m == 0) return false;
      if (!Assign(s, c, std::countr_zero(m) + 1, q)) return false;
    }
    if (!s.consistent || s.empty == 0) return true;
    bool found = false;
    for (const auto& unit : kTables.units) {
      uint16_t once = 0, twice = 0, placed = 0;
      for (uint8_t c : unit) {
        uint16_t m = s.cand[c];
        twice |= once & m;
        once |= m;
        if (s.value[c]) placed |= static_cast<uint16_t>(1u << (s.value[c] - 1));
      }
      if ((once | placed) != kAllDigits) return false;
      uint16_t hidden = once & static_cast<uint16_t>(~twice);
      while (hidden) {
        uint16_t bit = hidden & static_cast<uint16_t>(-hidden);
        hidden &= static_cast<uint16_t>(hidden - 1);
        int cell = -1;
        for (uint8_t c : unit) {
          if (s.cand[c] & bit) {
            cell = c;
            break;
          }
        }
        if (cell < 0 || !Assign(s, cell, std::countr_zero(bit) + 1, q)) return false;
        found = true;
      }
    }
    if (!found && q.size == 0) return true;
  }
}

// False when some empty cell has no candidate at all.
bool Init(State& s, const Board& board, Queue& q) {
  uint16_t rows[9] = {}, cols[9] = {}, boxes[9] = {};
  s.consistent = true;
  s.empty = 0;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      int v = board[r][c];
      int cell = 9 * r + c;
      s.cand[cell] = 0;
      if (v == 0) {
        s.value[cell] = 0;
        ++s.empty;
      } else if (v >= 1 && v <= 9) {
        uint16_t bit = static_cast<uint16_t>(1u << (v - 1));
        int b = 3 * (r / 3) + c / 3;
        if ((rows[r] | cols[c] | boxes[b]) & bit) s.consistent = false;
        rows[r] |= bit;
        cols[c] |= bit;
        boxes[b] |= bit;
        s.value[cell] = static_cast<uint8_t>(v);
      } else {
        s.value[cell] = kForeign;
        s.consistent = false;
      }
    }
  }
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      int cell = 9 * r + c;
      if (s.value[cell]) continue;
      uint16_t m =
          kAllDigits & static_cast<uint16_t>(~(rows[r] | cols[c] | boxes[3 * (r / 3) + c / 3]));
      if (m == 0) return false;
      s.cand[cell] = m;
      if (IsSingle(m)) q.Push(cell);
    }
  }
  return true;
}

// The empty cell with the fewest candidates.
int FewestCandidates(const State& s) {
  int best = -1, bestCount = 10;
  for (int c = 0; c < 81; ++c) {
    if (s.value[c]) continue;
    int n = std::popcount(s.cand[c]);
    if (n < bestCount) {
      best = c;
      bestCount = n;
      if (n <= 2) break;
    }
  }
  return best;
}

int Count(State& s, Queue& q, int limit) {
  if (!Propagate(s, q)) return 0;
  if (s.empty == 0) return 1;
  int c = FewestCandidates(s);
  uint16_t m = s.cand[c];
  int total = 0;
  while (m) {
    int d = std::countr_zero(m) + 1;
    m &= static_cast<uint16_t>(m - 1);
    Queue q2;
    if (m == 0) {  // last branch: no need to keep this state
      return Assign(s, c, d, q2) ? total + Count(s, q2, limit - total) : total;
    }
    State t = s;
    if (Assign(t, c, d, q2)) total += Count(t, q2, limit - total);
    if (total >= limit) return total;
  }
  return total;
}

// Branches on the first empty cell in row-major order with ascending digits,
// so completions are met in the plain search's order; propagation only fills
// cells that every completion of the branch shares.
bool First(State& s, Queue& q, int from, Board& out) {
  if (!Propagate(s, q)) return false;
  if (s.empty == 0) {
    for (int c = 0; c < 81; ++c)
      out[c / 9][c % 9] = s.value[c] == kForeign ? out[c / 9][c % 9] : s.value[c];
    return true;
  }
  while (s.value[from]) ++from;
  uint16_t m = s.cand[from];
  while (m) {
    int d = std::countr_zero(m) + 1;
    m &= static_cast<uint16_t>(m - 1);
    State t = s;
    Queue q2;
    if (Assign(t, from, d, q2) && First(t, q2, from + 1, out)) return true;
  }
  return false;
}

}  // namespace

bool FirstCompletion(Board& board) {
  State s;
  Queue q;
  if (!Init(s, board, q)) return false;
  Board out = board;
  if (!First(s, q, 0, out)) return false;
  board = out;
  return true;
}

int CountCompletions(const Board& board, int limit) {
  if (limit <= 0) return 0;
  State s;
  Queue q;
  if (!Init(s, board, q)) return 0;
  return Count(s, q, limit);
}

bool HasCompletionWithout(const Board& board, int row, int col, int excluded) {
  State s;
  Queue q;
  if (!Init(s, board, q)) return false;
  int cell = 9 * row + col;
  if (excluded >= 1 && excluded <= 9) {
    uint16_t m = s.cand[cell] &= static_cast<uint16_t>(~(1u << (excluded - 1)));
    if (m == 0) return false;
    if (IsSingle(m)) q.Push(cell);
  }
  return Count(s, q, 1) > 0;
}

}  // namespace sudoku::search
