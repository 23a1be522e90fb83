#pragma once
// The player switches the mark-all aid on or off; an undo puts back every pencil
// mark the switch replaced or removed, and the switch as it was. The aid stays paid
// for in the game after an undo. Acts on the controller's board. Main thread only.

#include <array>
#include <string>

#include "model/game/CommandBase.h"

namespace sudoku {

class MarkAllCommand : public CommandBase {
 public:
  MarkAllCommand();  // switches the controller's aid to the other state

  void ExcuteCommand() override;
  void RevocationCommand() override;
  std::string Record() const override;  // "markall STATE MARKS*81"

  bool state = false;              // the aid after the switch
  std::array<int, 81> oldMarks{};  // every cell's player marks before, puzzle-string order
};

}  // namespace sudoku
