/*
 * Keeps one sudoku game: it builds the board from a puzzle string, applies entries and marks, and
 * converts the whole state to and from a saved text. Cells live in one array, and the pointer
 * table and the groups are wired to it once, at construction. Entries change a cell, then a
 * refresh rebuilds the group masks from the shown digits and derives the empty cells' candidates
 * from those masks, in that order. The masks are therefore a cache that is only as fresh as the
 * last Flush. Loading parses and checks everything before it changes the board.
 */
#include "model/game/PuzzleData.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Log.h"
#include "model/data/Constant.h"
#include "model/data/TypeNames.h"
#include "model/game/TextFields.h"
#include "model/services/LogHelper.h"

namespace sudoku {
namespace {

constexpr int kCellCount = 81;
// 81 cell records plus eight game values, fields 81 to 88. The optional reviveNum is not counted.
constexpr int kFieldCount = 89;
// Nine low bits set, bit d-1 standing for digit d.
constexpr int kAllDigits = 511;
constexpr int kMaxScore = 10 * kCellCount * 9;  // every cell empty with nine candidates

bool IsDigit(char c, char lowest) {
  return c >= lowest && c <= '9';
}

// The question and answer parts of a puzzle string, or 1 (no ','), 2 (a part
// shorter than 81) or 3 (a character that is no digit for its place: 0-9 in the
// question, 1-9 in the answer).
int SplitPuzzle(std::string_view data, std::string_view& question, std::string_view& answer) {
  const std::size_t comma = data.find(',');
  if (comma == std::string_view::npos) return 1;
  question = data.substr(0, comma);
  answer = data.substr(comma + 1);
  // Without a second comma find returns npos, and substr then keeps the whole rest.
  answer = answer.substr(0, answer.find(','));
  // Must precede the loop, which indexes both parts up to 80.
  if (question.size() < kCellCount || answer.size() < kCellCount) return 2;
  for (int i = 0; i < kCellCount; ++i) {
    if (!IsDigit(question[i], '0') || !IsDigit(answer[i], '1')) return 3;
  }
  return 0;
}

template <std::size_t... I>
std::array<CellData, kCellCount> MakeCells(std::index_sequence<I...>) {
  // The array position fixes the coordinates: element 11 becomes x = 2, y = 1, matching 9*y + x.
  return {CellData(static_cast<int>(I % 9), static_cast<int>(I / 9))...};
}

std::string FloatText(double value) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc{} ? std::string(text, end) : std::string("0");
}

// A costTime the game can use: a finite number of seconds that converts to an int.
bool ParseCostTime(std::string_view text, double& value) {
  constexpr double kLimit = 2147483648.0;  // 2^31
  const char* end = text.data() + text.size();
  // The general format takes both plain and exponent notation. FloatText needs that, since
  // to_chars picks the shorter form and writes 1000000000 as 1e+09. from_chars also accepts "inf"
  // and "nan", hence the isfinite test, and comparing ptr with end rejects trailing characters.
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  return !text.empty() && ec == std::errc{} && ptr == end && std::isfinite(value) && value >= 0.0 &&
         value < kLimit;
}

// Returns false so that Deserialize can log and fail in a single return statement.
bool Unreadable(const std::string& why) {
  base::LogError("PuzzleData.Deserialize: " + why);
  return false;
}

}  // namespace

// InitCells has to run first: the three group initialisers copy their pointers out of cellDatas.
PuzzleData::PuzzleData() : m_Cells(MakeCells(std::make_index_sequence<kCellCount>{})) {
  InitCells();
  InitBlocks();
  InitRows();
  InitCols();
}

// Delegating to the default constructor wires the pointers to this board's own cells; the
// assignment then brings over values only. A memberwise copy would leave them pointing into the
// other board.
PuzzleData::PuzzleData(const PuzzleData& other) : PuzzleData() {
  *this = other;
}

PuzzleData& PuzzleData::operator=(const PuzzleData& other) {
  if (this == &other) return *this;
  m_Cells = other.m_Cells;  // the pointers stay on this board's own cells
  // Only the masks are copied from the groups. Their cell pointers must stay local, and index and
  // dataType are the same on every board.
  for (int i = 0; i < 9; ++i) {
    blockDatas[i].mark = other.blockDatas[i].mark;
    colDatas[i].mark = other.colDatas[i].mark;
    rowDatas[i].mark = other.rowDatas[i].mark;
  }
  errorNum = other.errorNum;
  costTime = other.costTime;
  origin = other.origin;
  totalScore = other.totalScore;
  markAll = other.markAll;
  serChar = other.serChar;
  gameLevel = other.gameLevel;
  gameType = other.gameType;
  extraInfo = other.extraInfo;
  reviveNum = other.reviveNum;
  return *this;
}

void PuzzleData::InitCells() {
  for (CellData& cell : m_Cells) cellDatas[cell.x][cell.y] = &cell;
}

void PuzzleData::InitBlocks() {
  for (int b = 0; b < 9; ++b) {
    blockDatas[b].index = b;
    for (int k = 0; k < 9; ++k) {
      // b % 3 and b / 3 locate the block, k % 3 and k / 3 the cell inside it, reading left to
      // right and then down. Block 5, k = 7 gives x = 3*2 + 1 = 7 and y = 3*1 + 2 = 5. Flush picks
      // the block by cell.b, so that numbering has to agree with this one.
      blockDatas[b].cellDatas[k] = cellDatas[3 * (b % 3) + k % 3][3 * (b / 3) + k / 3];
    }
  }
}

void PuzzleData::InitRows() {
  for (int x = 0; x < 9; ++x) {
    rowDatas[x].index = x;
    for (int y = 0; y < 9; ++y) rowDatas[x].cellDatas[y] = cellDatas[x][y];
  }
}

void PuzzleData::InitCols() {
  for (int y = 0; y < 9; ++y) {
    colDatas[y].index = y;
    for (int x = 0; x < 9; ++x) colDatas[y].cellDatas[x] = cellDatas[x][y];
  }
}

void PuzzleData::InitParams() {
  errorNum = 0;
  costTime = 0.0;
  markAll = false;
  reviveNum = 0;
}

CellData* PuzzleData::GetCell(int index) {
  return index >= 0 && index < kCellCount ? &m_Cells[index] : nullptr;
}

const CellData* PuzzleData::GetCell(int index) const {
  return index >= 0 && index < kCellCount ? &m_Cells[index] : nullptr;
}

CellData* PuzzleData::GetCell(int col, int row) {
  return col >= 0 && col < 9 && row >= 0 && row < 9 ? cellDatas[col][row] : nullptr;
}

const CellData* PuzzleData::GetCell(int col, int row) const {
  return col >= 0 && col < 9 && row >= 0 && row < 9 ? cellDatas[col][row] : nullptr;
}

bool PuzzleData::InitPuzzle(const std::string& data) {
  origin = data;
  // Both are views into data, so they are usable only while data lives.
  std::string_view question, answer;
  if (const int error = SplitPuzzle(data, question, answer); error != 0) {
    LogHelper::LogError("Puzzle String Error " + std::to_string(error) + " " + data);
    return false;
  }
  for (int i = 0; i < kCellCount; ++i) {
    CellData& cell = m_Cells[i];
    cell.Init(question[i] - '0', answer[i] - '0');
  }
  // The score counts candidates, so they must be computed before InitScore runs.
  UpdateSolverMarks();
  InitScore();
  return true;
}

// Three empty cells with 2, 3 and 4 candidates score 10 * 9 = 90. The value is taken when the
// puzzle is built and later entries do not lower it. Deserialize refuses anything above kMaxScore,
// so a change to the factor 10 must be made there too.
void PuzzleData::InitScore() {
  int candidates = 0;
  for (const CellData& cell : m_Cells) {
    if (cell.IsEmpty()) candidates += cell.GetNewSolverMarksNum();
  }
  totalScore = 10 * candidates;
}

void PuzzleData::Restart() {
  const std::string puzzle = origin;
  InitPuzzle(puzzle);
  // InitPuzzle leaves errors, time, the mark-all flag and second chances alone, so they are reset
  // separately.
  InitParams();
}

void PuzzleData::UpdateTime(float deltaTime) {
  costTime += deltaTime;
}

int PuzzleData::Solve(CellData* cellData, int answer, bool marking) {
  if (cellData == nullptr || cellData->question != 0) return kRefused;
  if (marking) {
    cellData->SwitchPlayerNewMark(answer);
    return kDone;
  }
  cellData->playerAnswer = answer;
  // A wrong digit stays in the cell, but this path returns before any refresh. Group masks and
  // candidates keep their earlier values until the next refresh.
  if (answer != cellData->answer) {
    if (errorNum < std::numeric_limits<int>::max()) ++errorNum;  // a stored count may be huge
    return kWrong;
  }
  // Also strikes the placed digit from the player marks of the empty cells that share a group with
  // it.
  RefreshMarks(/*cleanPlayerMarks=*/true);
  return kDone;
}

// Unlike Solve, it neither compares the entry with the solution nor counts an error. Player marks
// stay as they are: those struck by an earlier correct entry do not come back when the cell is
// emptied.
int PuzzleData::Clear(CellData* cellData, int answer, bool /*marking*/) {
  if (cellData == nullptr || cellData->question != 0) return kRefused;
  cellData->playerAnswer = answer;
  UpdateSolverMarks();
  return kDone;
}

void PuzzleData::Flush() {
  // The pass below only adds bits, so without this reset a digit that has left a group would still
  // be marked there. A group showing 1, 4 and 9 ends with 1 + 8 + 256 = 265.
  for (int i = 0; i < 9; ++i) {
    blockDatas[i].mark = 0;
    colDatas[i].mark = 0;
    rowDatas[i].mark = 0;
  }
  for (const CellData& cell : m_Cells) {
    const int num = cell.GetShowNum();
    if (num == 0) continue;
    const int bit = CellData::Bit(num);
    blockDatas[cell.b].mark |= bit;
    colDatas[cell.y].mark |= bit;
    rowDatas[cell.x].mark |= bit;
  }
}

bool PuzzleData::IsPuzzleFinish() const {
  for (const CellData& cell : m_Cells) {
    // Compares entries directly and needs no fresh masks. One empty or wrong cell is enough to
    // fail.
    if (cell.question == 0 && cell.playerAnswer != cell.answer) return false;
  }
  return true;
}

void PuzzleData::MarkAll(bool state) {
  markAll = true;
  for (CellData& cell : m_Cells) {
    // Copies the candidates as last computed; nothing is refreshed here.
    if (cell.IsEmpty()) cell.newMarks = state ? cell.newSolverMarks : 0;
  }
}

void PuzzleData::UpdateSolverMarks() {
  RefreshMarks(/*cleanPlayerMarks=*/false);
}

// One pass for both masks: after an entry the grader and the player both need them, and
// the group masks are fresh here, so the player marks need no gathering of their own.
void PuzzleData::RefreshMarks(bool cleanPlayerMarks) {
  // The candidates below are read from the group masks, so these must be rebuilt first.
  Flush();
  for (CellData& cell : m_Cells) {
    if (!cell.IsEmpty()) continue;
    const int used =
        kAllDigits & (blockDatas[cell.b].mark | colDatas[cell.y].mark | rowDatas[cell.x].mark);
    // With 1 and 2 in the block, 2 and 5 in the column and 9 in the row, used is 3 | 18 | 256 =
    // 275. That leaves 511 - 275 = 236, the digits 3, 4, 6, 7 and 8.
    cell.newSolverMarks = kAllDigits & ~used;
    // Bits are only removed, so a mark the player did not set never appears.
    if (cleanPlayerMarks) cell.newMarks &= ~used;
  }
}

void PuzzleData::UpdatePlayerMarks() {
  // The digits 1..9 shown in each group, gathered in one pass; group masks are not
  // used because they may be stale.
  std::array<int, 9> blockShown{}, colShown{}, rowShown{};
  for (const CellData& cell : m_Cells) {
    const int num = cell.GetShowNum();
    if (num < 1 || num > 9) continue;
    const int bit = CellData::Bit(num);
    blockShown[cell.b] |= bit;
    colShown[cell.y] |= bit;
    rowShown[cell.x] |= bit;
  }
  for (CellData& cell : m_Cells) {
    if (cell.IsEmpty())
      cell.newMarks &= ~(blockShown[cell.b] | colShown[cell.y] | rowShown[cell.x]);
  }
}

std::string PuzzleData::Serialize() const {
  std::string text;
  text.reserve(81 * 24 + 256 + origin.size() + extraInfo.size());
  // Records run with y fastest, while m_Cells runs with x fastest. Record 11 is x = 1, y = 2,
  // which is m_Cells[19]. Deserialize undoes the same mapping, so both must change together.
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      text += cellDatas[x][y]->Serialize();
      text += serChar;
    }
  }
  text += FloatText(costTime);
  text += serChar;
  text += std::to_string(errorNum);
  text += serChar;
  text += markAll ? "True" : "False";
  text += serChar;
  text += std::to_string(totalScore);
  text += serChar;
  text += origin;
  text += serChar;
  text += ToName(gameLevel);
  text += serChar;
  text += ToName(gameType);
  text += serChar;
  text += extraInfo;
  if (reviveNum != 0) {
    text += serChar;
    text += std::to_string(reviveNum);
  }
  return text;
}

bool PuzzleData::Deserialize(std::string_view str) {
  std::array<std::string_view, kFieldCount> fields;
  std::size_t start = 0;
  for (int i = 0; i < kFieldCount; ++i) {
    // A start equal to the size is still a valid, empty field: a game with an empty extraInfo ends
    // in the separator. Only a start past the size means that the text ran out.
    if (start > str.size()) {
      return Unreadable(std::to_string(i) + " fields, " + std::to_string(kFieldCount) + " needed");
    }
    const std::size_t end = std::min(str.find(serChar, start), str.size());
    fields[i] = str.substr(start, end - start);
    start = end + 1;
  }

  // Everything is read into copies first, so a failure leaves the board untouched.
  std::array<CellData, kCellCount> cells = m_Cells;
  for (int k = 0; k < kCellCount; ++k) {
    const int x = k / 9;
    const int y = k % 9;
    if (!cells[9 * y + x].Deserialize(fields[k])) {
      return Unreadable("cell record " + std::to_string(k) + " \"" + std::string(fields[k]) + "\"");
    }
  }
  double readCostTime = 0.0;
  if (!ParseCostTime(fields[81], readCostTime)) {
    return Unreadable("costTime \"" + std::string(fields[81]) + "\"");
  }
  int readErrorNum = 0;
  // A lost game is kept at the losing count for its fail dialog; no game goes past it.
  if (!text_fields::ParseInt(fields[82], readErrorNum) || readErrorNum < 0 ||
      readErrorNum > Constant::MaxErrorNum) {
    return Unreadable("errorNum \"" + std::string(fields[82]) + "\"");
  }
  int readTotalScore = 0;
  if (!text_fields::ParseInt(fields[84], readTotalScore) || readTotalScore < 0 ||
      readTotalScore > kMaxScore) {
    return Unreadable("totalScore \"" + std::string(fields[84]) + "\"");
  }
  // The puzzle must be one the board can be rebuilt from (restart does), and the
  // cells must be that puzzle's.
  std::string_view question, answer;
  if (SplitPuzzle(fields[85], question, answer) != 0) {
    return Unreadable("origin \"" + std::string(fields[85]) + "\"");
  }
  // Here i follows the puzzle string's order, the same as that of cells, not the order of the
  // saved records.
  for (int i = 0; i < kCellCount; ++i) {
    if (cells[i].question != question[i] - '0' || cells[i].answer != answer[i] - '0') {
      return Unreadable("cell " + std::to_string(i) + " is not the puzzle's");
    }
  }
  const std::optional<GameLevel> readLevel = ParseGameLevel(fields[86]);
  if (!readLevel) return Unreadable("gameLevel \"" + std::string(fields[86]) + "\"");
  const std::optional<GameType> readType = ParseGameType(fields[87]);
  if (!readType) return Unreadable("gameType \"" + std::string(fields[87]) + "\"");
  // The second chances, when any were taken, follow the 89 fields; anything else there is
  // ignored, as writers of the 89 fields expect.
  int readReviveNum = 0;
  // After a last field without a separator, start is size + 1, and substr would throw. An
  // unreadable or negative count becomes 0 instead of rejecting the game.
  if (start <= str.size()) {
    std::string_view rest = str.substr(start);
    rest = rest.substr(0, rest.find(serChar));
    if (!text_fields::ParseInt(rest, readReviveNum) || readReviveNum < 0) readReviveNum = 0;
  }

  // All checks have passed by this point. The group masks are not part of the text and keep their
  // former values until the next Flush.
  m_Cells = cells;
  costTime = readCostTime;
  errorNum = readErrorNum;
  // Any text other than "true" counts as false; this field never causes a rejection.
  markAll = text_fields::IsTrueText(fields[83]);
  totalScore = readTotalScore;
  origin = std::string(fields[85]);
  gameLevel = *readLevel;
  gameType = *readType;
  extraInfo = std::string(fields[88]);
  reviveNum = readReviveNum;
  return true;
}

}  // namespace sudoku
