#pragma once
// The player's undo history for the whole run: carries out each command and
// keeps it until an undo pops it. Main thread only; solver steps never come
// here (the grader carries its steps out itself), so the generation thread
// never touches it.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "model/game/CommandBase.h"

namespace sudoku {

class CommandManager {
 public:
  static CommandManager* GetInstance();  // created on first use
  static void ResetInstance();           // a fresh history (test fixtures)

  void AddCommand(std::unique_ptr<CommandBase> command);  // carries it out, then records it
  void UndoCommand();  // takes back the latest command; on an empty history calls the hook
  void Clear();        // forgets every command, for when the board they act on is replaced
  std::size_t Count() const { return commands.size(); }

  // Called by an undo on an empty history; the game wires it to a vibration.
  void SetOnEmptyUndo(std::function<void()> hook) { onEmptyUndo = std::move(hook); }

 private:
  static inline std::unique_ptr<CommandManager> m_Instance;
  std::vector<std::unique_ptr<CommandBase>> commands;  // last is newest
  std::function<void()> onEmptyUndo;
};

}  // namespace sudoku
