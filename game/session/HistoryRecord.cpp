/*
 * Turns a game's undo history and play state into lines of text and back. Writing asks each
 * command for its own record and heads the text with a digest of the saved game; reading checks
 * that digest first, then rebuilds each command against the given board's cells. Numbers pass
 * through a bounds-checking reader, and a single bad line rejects the whole record. Results are
 * gathered in locals and handed over only at the end, so the caller's history and state stay
 * untouched on failure.
 */
#include "game/session/HistoryRecord.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "base/Log.h"
#include "game/session/ClearCellCommand.h"
#include "game/session/ClearMarksCommand.h"
#include "game/session/MarkAllCommand.h"
#include "game/session/SetAnswerCommand.h"
#include "game/session/SetMarkCommand.h"
#include "model/game/PuzzleData.h"
#include "model/game/TextFields.h"

namespace sudoku {
namespace {

// Nine low bits set, one for each digit's mark.
constexpr int kAllMarks = 511;

// FNV-1a: stable across builds and platforms, unlike std::hash.
std::string Digest(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits and the terminator; zero padding keeps the width fixed.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // The words are views into the line, so its text must outlive them. Repeated spaces yield no
  // empty words.
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Numbers of a command's words, each within its bounds; false at the first that is not.
class Reader {
 public:
  explicit Reader(const std::vector<std::string_view>& words) : m_Words(words) {}
  bool Int(int low, int high, int& value) {
    // The word is consumed even when it fails to parse or is out of range, so a caller must give
    // up on false rather than try again.
    return m_Next < m_Words.size() && text_fields::ParseInt(m_Words[m_Next++], value) &&
           value >= low && value <= high;
  }
  void Skip() { ++m_Next; }
  bool Done() const { return m_Next == m_Words.size(); }
  std::size_t Left() const { return m_Words.size() - m_Next; }

 private:
  // Held by reference: the word list must outlive the reader. It must also hold at least the name,
  // since reading starts at index 1 and Left() would wrap around on an empty list.
  const std::vector<std::string_view>& m_Words;
  std::size_t m_Next = 1;  // past the command's name
};

// A cell the player can write in: not a given.
CellData* OpenCell(PuzzleData& board, Reader& in) {
  int index = -1;
  if (!in.Int(0, 80, index)) return nullptr;
  CellData* cell = board.GetCell(index);
  return cell->question == 0 ? cell : nullptr;
}

std::unique_ptr<CommandBase> ReadCommand(std::string_view line, PuzzleData& board) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return nullptr;
  Reader in(words);
  const std::string_view name = words[0];
  if (name == "answer") {
    auto command = std::make_unique<SetAnswerCommand>(0);
    command->cellData = OpenCell(board, in);
    // The || chain fixes the reading order: cell, old digit, new digit. What is left may be at
    // most 20 cells, the number sharing a row, column or box with one cell (8 + 8 + 4).
    if (command->cellData == nullptr || !in.Int(0, 9, command->old) ||
        !in.Int(1, 9, command->num) || in.Left() > 20)
      return nullptr;
    // The list must hold only the cells named in the record.
    command->dic.clear();
    while (!in.Done()) {
      CellData* peer = OpenCell(board, in);
      if (peer == nullptr || peer == command->cellData) return nullptr;
      command->dic.push_back(peer);
    }
    return command;
  }
  if (name == "mark") {
    auto command = std::make_unique<SetMarkCommand>(0);
    command->cellData = OpenCell(board, in);
    if (command->cellData == nullptr || !in.Int(1, 9, command->num) ||
        !in.Int(0, 9, command->old) || !in.Done())
      return nullptr;
    return command;
  }
  if (name == "erase") {
    // The constructor takes its snapshot from whichever cell is selected now, so the cell, digit
    // and marks are all overwritten from the record.
    auto command = std::make_unique<ClearCellCommand>();
    command->cellData = OpenCell(board, in);
    if (command->cellData == nullptr || !in.Int(0, 9, command->playerAnswer) ||
        !in.Int(0, kAllMarks, command->newMarks) || !in.Done())
      return nullptr;
    return command;
  }
  if (name == "strike") {
    std::vector<std::pair<CellData*, int>> marks;
    while (!in.Done()) {
      int index = -1, digit = 0;
      if (!in.Int(0, 80, index) || !in.Int(1, 9, digit)) return nullptr;
      marks.push_back({board.GetCell(index), digit});
    }
    return ClearMarksCommand::Removed(std::move(marks));
  }
  if (name == "markall") {
    auto command = std::make_unique<MarkAllCommand>();
    int state = 0;
    if (!in.Int(0, 1, state)) return nullptr;
    command->state = state == 1;
    // Every entry must be present, and the Done() check after the loop refuses extra ones.
    for (int& marks : command->oldMarks)
      if (!in.Int(0, kAllMarks, marks)) return nullptr;
    if (!in.Done()) return nullptr;
    return command;
  }
  return nullptr;
}

bool Unreadable(const std::string& why) {
  base::LogError("The play record cannot be read (" + why + "); the game goes on without it");
  return false;
}

}  // namespace

std::string WriteHistoryRecord(std::string_view gameText, const CommandManager& history,
                               const PlayState& state) {
  std::ostringstream out;
  out << "play 1 " << Digest(gameText) << ' ' << state.selected << ' ' << (state.pencil ? 1 : 0)
      << ' ' << (state.markingAll ? 1 : 0) << '\n';
  std::string hinted;
  for (int i = 0; i < static_cast<int>(state.hinted.size()); ++i)
    if (state.hinted[i]) hinted += ' ' + std::to_string(i);
  if (!hinted.empty()) out << "hinted" << hinted << '\n';
  std::vector<std::string> done;
  for (const auto& command : history.Done()) {
    std::string line = command->Record();
    // For commands recorded as A, then empty, then B, only B is written.
    if (line.empty())
      done.clear();  // nothing before it can be undone once it cannot
    else
      done.push_back(std::move(line));
  }
  for (const std::string& line : done) out << "do " << line << '\n';
  // Undone commands redo from the newest down; one that cannot be written stops the rest.
  std::vector<std::string> undone;
  // The walk starts at the back of the list, where the next redo is. If the list is A, B, C and B
  // has no record, only C is kept; if A has none, C and B are kept and the second reversal writes
  // B before C, the list's own order.
  for (auto it = history.Undone().rbegin(); it != history.Undone().rend(); ++it) {
    std::string line = (*it)->Record();
    if (line.empty()) break;
    undone.push_back(std::move(line));
  }
  for (auto it = undone.rbegin(); it != undone.rend(); ++it) out << "undo " << *it << '\n';
  return out.str();
}

bool ReadHistoryRecord(std::string_view record, std::string_view gameText, PuzzleData& board,
                       CommandManager::Commands& done, CommandManager::Commands& undone,
                       PlayState& state) {
  if (record.empty()) return false;  // saved by a program that kept none
  std::size_t end = record.find('\n');
  const std::vector<std::string_view> head = Words(record.substr(0, end));
  // Six words: the name, version, digest, selected cell, pencil flag and mark-all flag.
  if (head.size() != 6 || head[0] != "play" || head[1] != "1") return Unreadable("first line");
  if (head[2] != Digest(gameText)) return false;  // another game's: quietly none
  PlayState read;
  int pencil = 0, markingAll = 0;
  Reader in(head);
  in.Skip();  // the version, checked above
  in.Skip();  // the digest, checked above
  if (!in.Int(-1, 80, read.selected) || !in.Int(0, 1, pencil) || !in.Int(0, 1, markingAll))
    return Unreadable("first line");
  read.pencil = pencil == 1;
  read.markingAll = markingAll == 1;

  CommandManager::Commands readDone, readUndone;
  // Here end is the newline closing the previous line, or npos if the text stopped without one.
  // Either npos or a newline in last place ends the loop, so a record with just its first line is
  // valid.
  while (end != std::string_view::npos && end + 1 < record.size()) {
    const std::size_t start = end + 1;
    end = record.find('\n', start);
    std::string_view line =
        record.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line.empty()) continue;
    // Accepted only ahead of the commands; a later hinted line falls through to the prefix check
    // below and rejects the record.
    if (line.starts_with("hinted ") && readDone.empty() && readUndone.empty()) {
      const std::vector<std::string_view> words = Words(line);
      Reader cells(words);
      while (!cells.Done()) {
        int index = -1;
        // A hinted cell must be one the player could fill, so an index naming a given is refused.
        if (!cells.Int(0, 80, index) || board.GetCell(index)->question != 0)
          return Unreadable("the hinted cells \"" + std::string(line) + "\"");
        read.hinted[index] = true;
      }
      continue;
    }
    const bool isUndone = line.starts_with("undo ");
    if (!isUndone && !line.starts_with("do "))
      return Unreadable("a line \"" + std::string(line) + "\"");
    // Cuts off the prefix with its space: 5 characters for "undo ", 3 for "do ".
    std::unique_ptr<CommandBase> command = ReadCommand(line.substr(isUndone ? 5 : 3), board);
    if (!command) return Unreadable("the command \"" + std::string(line) + "\"");
    (isUndone ? readUndone : readDone).push_back(std::move(command));
  }
  // Every line has been read by now, so the three outputs change together or not at all.
  done = std::move(readDone);
  undone = std::move(readUndone);
  state = read;
  return true;
}

}  // namespace sudoku
