#pragma once
// An edit of a board that remembers enough to take itself back and to do itself again. The
// base does nothing either way.

#include <string>

namespace sudoku {

class CommandBase {
 public:
  virtual ~CommandBase() = default;
  virtual void ExcuteCommand() {}      // apply the change
  virtual void RevocationCommand() {}  // take the change back
  // Apply the change again after RevocationCommand, to the board as it was when the change was
  // first made. By default as the first time.
  virtual void RedoCommand() { ExcuteCommand(); }
  // The command as one line of text a reader can rebuild it from, board cells by index; empty
  // for a command that cannot be written down.
  virtual std::string Record() const { return {}; }
};

}  // namespace sudoku
