#include "model/puzzle/PuzzleCreate2.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace sudoku {
namespace {

constexpr int kMinGivens = 17;
constexpr int kRemovalAttempts = 80;  // one cell is never tried

thread_local PuzzleCreate2::RandomSource threadRandom;

bool IsFullValidGrid(const Board& board) {
  for (const auto& row : board)
    if (std::find(row.begin(), row.end(), 0) != row.end()) return false;
  return search::FollowsRules(board);
}

// Cells as bits, 0-63 in the first word and 64-80 in the second.
struct Cells {
  uint64_t w[2] = {};
  void Set(int i) { w[i >> 6] |= uint64_t{1} << (i & 63); }
};

constexpr std::array<Cells, 81> MakePeers() {
  std::array<Cells, 81> peers{};
  for (int i = 0; i < 81; ++i) {
    for (int j = 0; j < 81; ++j) {
      bool row = i / 9 == j / 9, col = i % 9 == j % 9;
      bool box = i / 27 == j / 27 && i % 9 / 3 == j % 9 / 3;
      if (row || col || box) peers[i].w[j >> 6] |= uint64_t{1} << (j & 63);  // and itself
    }
  }
  return peers;
}
constexpr std::array<Cells, 81> kPeers = MakePeers();

// The cells of each set of rows, of columns and of boxes (bit i for unit i).
struct UnitCells {
  std::array<Cells, 512> rows{}, cols{}, boxes{};
};

constexpr UnitCells MakeUnitCells() {
  UnitCells t{};
  for (int set = 0; set < 512; ++set) {
    for (int i = 0; i < 81; ++i) {
      int r = i / 9, c = i % 9, b = 3 * (r / 3) + c / 3;
      if (set >> r & 1) t.rows[set].w[i >> 6] |= uint64_t{1} << (i & 63);
      if (set >> c & 1) t.cols[set].w[i >> 6] |= uint64_t{1} << (i & 63);
      if (set >> b & 1) t.boxes[set].w[i >> 6] |= uint64_t{1} << (i & 63);
    }
  }
  return t;
}
constexpr UnitCells kUnitCells = MakeUnitCells();

// The givens of a consistent board, unit by unit, to decide without a search the
// removals whose cell the other givens force.
class Givens {
 public:
  explicit Givens(const Board& board) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        Flip(board[r][c] != 0 ? m_With[board[r][c]] : m_Empty, r, c);
        if (board[r][c] != 0) FlipDigit(r, c, board[r][c]);
      }
    }
  }
  // A unit shows each digit at most once, so adding and removing are the same flips.
  void Add(int r, int c, int digit) {
    Flip(m_With[digit], r, c);
    Flip(m_Empty, r, c);
    FlipDigit(r, c, digit);
  }
  void Remove(int r, int c, int digit) { Add(r, c, digit); }

  // The digits, bit d, that no given in the row, column or box of (r, c) shows.
  int Missing(int r, int c) const {
    return 0x3FE & ~(m_RowDigits[r] | m_ColDigits[c] | m_BoxDigits[3 * (r / 3) + c / 3]);
  }

  // The cells that a given of digit sees: those of its rows, columns and boxes.
  Cells Seen(int digit) const {
    const Units& u = m_With[digit];
    const Cells &rows = kUnitCells.rows[u.rows], &cols = kUnitCells.cols[u.cols],
                &boxes = kUnitCells.boxes[u.boxes];
    return {{rows.w[0] | cols.w[0] | boxes.w[0], rows.w[1] | cols.w[1] | boxes.w[1]}};
  }

  // Whether every completion of the board (empty at (r, c), digit just removed) puts
  // digit back at (r, c): the givens show all other digits to the cell, or in one of
  // its units no other empty cell can take digit. Every completion of a consistent
  // board is a valid grid, so each unit must hold digit somewhere.
  bool Forces(int r, int c, int digit) const {
    const int b = 3 * (r / 3) + c / 3, place = 3 * (r % 3) + c % 3;
    if ((m_RowDigits[r] | m_ColDigits[c] | m_BoxDigits[b]) == (0x3FE & ~(1 << digit))) return true;
    // Spread: three bits, one per row or column of a band or stack, to the nine
    // places they cover.
    static constexpr int kThrees[8] = {0, 07, 070, 077, 0700, 0707, 0770, 0777};
    static constexpr int kColumns[8] = {0, 0111, 0222, 0333, 0444, 0555, 0666, 0777};
    const Units& u = m_With[digit];
    const int bandBoxes = u.boxes >> (3 * (r / 3)) & 7;
    const int stackBoxes = (u.boxes >> (c / 3) & 1) | (u.boxes >> (c / 3 + 3) & 1) << 1 |
                           (u.boxes >> (c / 3 + 6) & 1) << 2;
    const int inRow = m_Empty.rowCells[r] & ~(1 << c) & ~u.cols & ~kThrees[bandBoxes];
    const int inCol = m_Empty.colCells[c] & ~(1 << r) & ~u.rows & ~kThrees[stackBoxes];
    const int inBox = m_Empty.boxCells[b] & ~(1 << place) & ~kThrees[u.rows >> (3 * (r / 3)) & 7] &
                      ~kColumns[u.cols >> (3 * (c / 3)) & 7];
    return !inRow || !inCol || !inBox;
  }

 private:
  // Cells as bits: per row by column, per column by row, per box by place; and the
  // rows, columns and boxes that hold any of them.
  struct Units {
    int rowCells[9] = {}, colCells[9] = {}, boxCells[9] = {};
    int rows = 0, cols = 0, boxes = 0;
  };
  static void Flip(Units& u, int r, int c) {
    const int b = 3 * (r / 3) + c / 3;
    u.rowCells[r] ^= 1 << c;
    u.colCells[c] ^= 1 << r;
    u.boxCells[b] ^= 1 << (3 * (r % 3) + c % 3);
    u.rows ^= 1 << r;
    u.cols ^= 1 << c;
    u.boxes ^= 1 << b;
  }

  void FlipDigit(int r, int c, int digit) {
    m_RowDigits[r] ^= 1 << digit;
    m_ColDigits[c] ^= 1 << digit;
    m_BoxDigits[3 * (r / 3) + c / 3] ^= 1 << digit;
  }

  Units m_With[10];  // the givens holding each digit (rows, cols, boxes are exact there)
  Units m_Empty;     // the empty cells (only the per-unit cell masks are used)
  int m_RowDigits[9] = {}, m_ColDigits[9] = {}, m_BoxDigits[9] = {};  // bit d for digit d
};

// Trades of cells that turn a valid full grid into another valid grid. Once every
// cell of a trade is empty, the puzzle has a second completion, found without a search.
class Trades {
 public:
  explicit Trades(const Board& grid) : m_Grid(grid) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        m_ColOf[grid[r][c]][r] = c;
        m_RowOf[grid[r][c]][c] = r;
        m_BoxRow[grid[r][c]][3 * (r / 3) + c / 3] = r;
      }
    }
  }

  // Two digits: the cells holding them split into groups that can swap them, every row,
  // column and box holding both or neither of a group's cells. A row holds one cell of
  // each digit, so a group is a set of rows, joined by the columns and boxes whose two
  // cells lie in different rows. Whether the group of row r's cell holding digit, with
  // some other digit, has every cell empty on board; most show a filled cell at once.
  // `missing`: the digits the givens of the cell's row, column and box lack; on a board
  // made from the grid, a group can be empty only for them (its cells of the other digit
  // in those units are empty).
  bool FreesDigits(const Board& board, int r, int digit, int missing) const {
    for (int m = missing & ~(1 << digit); m; m &= m - 1) {
      if (GroupEmpty(board, r, digit, std::countr_zero(static_cast<unsigned>(m)))) return true;
    }
    return false;
  }

  // Two rows of a band can swap the cells of a cycle of columns, from the cell's on to
  // where the other row holds this row's digit: each row keeps its digits, each column
  // swaps two cells, each box keeps its digits. So can two columns of a stack. Whether
  // such a cycle through cell (r, c) has every cell empty on board.
  bool FreesLines(const Board& board, int r, int c) const {
    for (int k = 0; k < 3; ++k) {
      int r2 = r / 3 * 3 + k, c2 = c / 3 * 3 + k;
      if (r2 != r && CycleEmpty(board, r, r2, c, true)) return true;
      if (c2 != c && CycleEmpty(board, c, c2, r, false)) return true;
    }
    return false;
  }

 private:
  bool GroupEmpty(const Board& board, int start, int a, int b) const {
    int seen = 1 << start, stack[9], depth = 0;
    stack[depth++] = start;
    while (depth > 0) {
      int r = stack[--depth];
      int ca = m_ColOf[a][r], cb = m_ColOf[b][r];
      if (board[r][ca] != 0 || board[r][cb] != 0) return false;
      int next[4] = {m_RowOf[b][ca], m_RowOf[a][cb], m_BoxRow[b][3 * (r / 3) + ca / 3],
                     m_BoxRow[a][3 * (r / 3) + cb / 3]};
      for (int n : next) {
        if (seen >> n & 1) continue;
        seen |= 1 << n;
        stack[depth++] = n;
      }
    }
    return true;
  }

  // Lines a and b (rows, or columns), the cycle through place `start` along them.
  bool CycleEmpty(const Board& board, int a, int b, int start, bool rows) const {
    int x = start;
    do {
      if (rows ? board[a][x] || board[b][x] : board[x][a] || board[x][b]) return false;
      x = rows ? m_ColOf[m_Grid[a][x]][b] : m_RowOf[m_Grid[x][a]][b];
    } while (x != start);
    return true;
  }

  Board m_Grid;
  int m_ColOf[10][9];   // [digit][row]: the column holding it
  int m_RowOf[10][9];   // [digit][column]: the row holding it
  int m_BoxRow[10][9];  // [digit][box]: the row holding it
};

// Whether filling every empty cell that has one candidate left, round after round,
// fills cell `target` of a consistent board (its givens and empty cells): then each
// completion holds the same digit there. Cheaper than a search, and most removals the hidden
// singles miss end here.
bool NakedSinglesReach(const Givens& givens, const Cells& empty, int target) {
  // Candidates of empty cells only: a filled cell held one digit, whose peers, the cell
  // among them, lose it.
  uint64_t cand[9][2];
  for (int d = 0; d < 9; ++d) {
    const Cells seen = givens.Seen(d + 1);
    cand[d][0] = empty.w[0] & ~seen.w[0];
    cand[d][1] = empty.w[1] & ~seen.w[1];
  }
  const Cells goal = [&] {
    Cells cell;
    cell.Set(target);
    return cell;
  }();
  for (;;) {
    uint64_t once[2] = {}, twice[2] = {};
    for (const auto& digit : cand) {
      for (int w = 0; w < 2; ++w) {
        twice[w] |= once[w] & digit[w];
        once[w] |= digit[w];
      }
    }
    uint64_t single[2] = {once[0] & ~twice[0], once[1] & ~twice[1]};
    if ((single[0] & goal.w[0]) | (single[1] & goal.w[1])) return true;
    if (!single[0] && !single[1]) return false;
    for (auto& digit : cand) {
      for (int w = 0; w < 2; ++w) {
        for (uint64_t m = single[w] & digit[w]; m; m &= m - 1) {
          int i = 64 * w + std::countr_zero(m);
          if (!(digit[w] >> (i & 63) & 1)) return false;  // a peer took the digit: no proof
          digit[0] &= ~kPeers[i].w[0];
          digit[1] &= ~kPeers[i].w[1];
        }
      }
    }
  }
}

}  // namespace

void PuzzleCreate2::Seed(uint64_t seed) {
  threadRandom.engine.seed(seed);
  threadRandom.seeded = true;
}

void PuzzleCreate2::SwapSource(RandomSource& other) {
  std::swap(threadRandom, other);
}

int PuzzleCreate2::RandomInt(int min, int max) {
  if (!threadRandom.seeded) {
    std::random_device device;
    Seed((static_cast<uint64_t>(device()) << 32) ^ device());
  }
  // Rejection keeps the draw uniform and the same on every standard library.
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  uint64_t limit =
      std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % range;
  uint64_t x;
  do {
    x = threadRandom.engine();
  } while (x >= limit);
  return static_cast<int>(min + static_cast<int64_t>(x % range));
}

std::string PuzzleCreate2::Create(int knownDigits) {
  Board board{};
  FillDiagonalBoxes(board);
  SolveSudoku(board);
  Board solution = board;  // the unique completion of the puzzle made from it
  GeneratePuzzle(board, knownDigits);
  return BoardToString(board) + "," + BoardToString(solution);
}

void PuzzleCreate2::GenerateSudoku(Board& board, int givenNumbers) {
  FillDiagonalBoxes(board);
  SolveSudoku(board);
  GeneratePuzzle(board, givenNumbers);
}

void PuzzleCreate2::FillDiagonalBoxes(Board& board) {
  FillBox(board, 0, 0);
  FillBox(board, 3, 3);
  FillBox(board, 6, 6);
}

void PuzzleCreate2::FillBox(Board& board, int row, int col) {
  bool used[10] = {};
  for (int i = 0; i < 9; ++i) {
    int n;
    do {
      n = RandomInt(1, 9);
    } while (used[n]);
    used[n] = true;
    board[row + i / 3][col + i % 3] = n;
  }
}

bool PuzzleCreate2::SolveSudoku(Board& board) {
  return search::FirstCompletion(board);
}

void PuzzleCreate2::GeneratePuzzle(Board& board, int givenNumbers) {
  int target = std::max(givenNumbers, kMinGivens);
  if (target > 80) return;
  // On a valid full grid every intermediate puzzle has that grid as its only
  // completion, so a removal keeps it unique exactly when no completion puts
  // another digit into the emptied cell: a cheaper question than a full count.
  bool fromSolution = IsFullValidGrid(board);
  bool visited[81] = {};
  Board work = board;
  Givens givens(work);
  Cells empty;          // the empty cells of work
  DigitBands placed{};  // and its digits' cells, for the search
  for (int i = 0; i < 81; ++i) {
    if (int v = work[i / 9][i % 9]; v == 0) {
      empty.Set(i);
    } else if (v >= 1 && v <= 9) {
      placed[v - 1][i / 27] |= uint32_t{1} << (i % 27);
    }
  }
  std::optional<Trades> trades;
  if (fromSolution) trades.emplace(board);
  int filled = 81;
  for (int attempt = 0; attempt < kRemovalAttempts; ++attempt) {
    int p = RandomInt(0, 80);
    do {
      p = (p + 1) % 81;
    } while (visited[p]);
    visited[p] = true;
    int row = p / 9, col = p % 9;
    int digit = work[row][col];
    if (digit == 0) continue;
    work[row][col] = 0;
    empty.Set(p);
    if (fromSolution) placed[digit - 1][p / 27] &= ~(uint32_t{1} << (p % 27));
    bool unique;
    if (fromSolution) {
      givens.Remove(row, col, digit);
      // Cheap proofs first, each way; the search decides the rest.
      if (givens.Forces(row, col, digit)) {
        unique = true;
      } else if (trades->FreesDigits(work, row, digit, givens.Missing(row, col)) ||
                 trades->FreesLines(work, row, col)) {
        unique = false;
      } else {
        unique = NakedSinglesReach(givens, empty, p) ||
                 !search::HasCompletionWithout(placed, row, col, digit);
      }
    } else {
      unique = HasUniqueSolution(work);
    }
    if (unique) {
      if (--filled <= target) break;
    } else {
      work[row][col] = board[row][col];
      empty.w[p >> 6] &= ~(uint64_t{1} << (p & 63));
      if (fromSolution) {
        givens.Add(row, col, digit);
        placed[digit - 1][p / 27] |= uint32_t{1} << (p % 27);
      }
    }
  }
  board = work;
}

bool PuzzleCreate2::IsValid(const Board& board, int row, int col, int num) {
  for (int i = 0; i < 9; ++i) {
    if (board[row][i] == num || board[i][col] == num ||
        board[3 * (row / 3) + i / 3][3 * (col / 3) + i % 3] == num) {
      return false;
    }
  }
  return true;
}

bool PuzzleCreate2::HasUniqueSolution(const Board& board) {
  return search::CountCompletions(board, 2) == 1;
}

int PuzzleCreate2::CountSolutions(const Board& board, int count) {
  if (count > 1) return count;  // the total exceeds 1 already
  return count + search::CountCompletions(board, 2 - count);
}

std::string PuzzleCreate2::BoardToString(const Board& board) {
  std::string text;
  text.reserve(81);
  for (const auto& row : board) {
    for (int v : row) {
      if (v >= 0 && v <= 9) {  // one character, not a string conversion per cell
        text += static_cast<char>('0' + v);
      } else {
        text += std::to_string(v);
      }
    }
  }
  return text;
}

}  // namespace sudoku
