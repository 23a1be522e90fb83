#pragma once
// An edit of a board that remembers enough to take itself back. The base
// does nothing either way.

namespace sudoku {

class CommandBase {
 public:
  virtual ~CommandBase() = default;
  virtual void ExcuteCommand() {}      // apply the change
  virtual void RevocationCommand() {}  // take the change back
};

}  // namespace sudoku
