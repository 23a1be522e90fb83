#pragma once
// What the saved-game text leaves out of a game in play: its undo history (the commands done
// and those undone and waiting to be redone), the selected cell, pencil mode, the mark-all
// switch and the cells whose digit a hint gave. Saved beside the game under a key of its own, so
// the game's text stays as readers of it expect. A record names the game text it was written with
// by a digest: one that belongs to another text (another game, or a save by a program that wrote no
// record) is never applied.
//
// The text: a first line "play 1 DIGEST SELECTED PENCIL MARKALL", then, when a hint gave any
// digit, a line "hinted INDEX ..." (records without it read as no hinted cell), then one line
// per command,
// "do RECORD" oldest first and "undo RECORD" in the order they were undone, each RECORD the
// command's own (CommandBase::Record). Pure functions; main thread, as the commands are.

#include <array>
#include <string>
#include <string_view>

#include "model/game/CommandManager.h"

namespace sudoku {

class PuzzleData;

struct PlayState {
  int selected = -1;  // index 9*y + x of the selected cell, -1 for none
  bool pencil = false;
  bool markingAll = false;
  std::array<bool, 81> hinted{};  // by index 9*y + x: the cell's digit came from a hint
};

// The record of `history` and `state` for the game saved as `gameText`. Commands older than
// one that cannot be written down are left out (they could not be undone after a reload).
std::string WriteHistoryRecord(std::string_view gameText, const CommandManager& history,
                               const PlayState& state);

// Reads a record written with `gameText`, its commands pointing at the cells of `board` (the
// board read from that text). False, with nothing given, for a record of another text or one
// that cannot be read (logged); the commands are not carried out.
bool ReadHistoryRecord(std::string_view record, std::string_view gameText, PuzzleData& board,
                       CommandManager::Commands& done, CommandManager::Commands& undone,
                       PlayState& state);

}  // namespace sudoku
