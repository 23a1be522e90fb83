#pragma once
// The player's undo history for the whole run: carries out each command and keeps it until an
// undo takes it back; an undone command waits to be redone until a new command arrives, as in
// every editor. Main thread only; solver steps never come here (the grader carries its steps
// out itself), so the generation thread never touches it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/game/CommandBase.h"

namespace sudoku {

class CommandManager {
 public:
  using Commands = std::vector<std::unique_ptr<CommandBase>>;

  static CommandManager* GetInstance();  // created on first use
  static void ResetInstance();           // a fresh history (test fixtures)

  // Carries it out, then records it; the commands waiting to be redone are forgotten.
  void AddCommand(std::unique_ptr<CommandBase> command);
  void UndoCommand();  // takes back the latest command; on an empty history calls the hook
  void RedoCommand();  // does the latest undone command again; with none calls the hook
  void Clear();        // forgets every command, for when the board they act on is replaced
  // Forgets the commands waiting to be redone: a change made outside the history (a hint's
  // digit, say) leaves the board they were undone on.
  void ClearRedo();
  std::size_t Count() const { return commands.size(); }
  std::size_t RedoCount() const { return undone.size(); }

  // The history as it stands, oldest first; the undone commands in the order they were
  // undone (the next to redo last).
  const Commands& Done() const { return commands; }
  const Commands& Undone() const { return undone; }
  // A history read back from a record: the board already shows every done command, none is
  // carried out again.
  void Restore(Commands done, Commands undoneCommands);
  // Counts every change of the history, to tell whether it changed since it was last saved.
  std::uint64_t Revision() const { return revision; }

  // Called by an undo or a redo with nothing to do; the game wires it to a vibration.
  void SetOnEmptyUndo(std::function<void()> hook) { onEmptyUndo = std::move(hook); }

 private:
  static inline std::unique_ptr<CommandManager> m_Instance;
  Commands commands;  // last is newest
  Commands undone;    // last is the next to redo
  std::function<void()> onEmptyUndo;
  std::uint64_t revision = 0;
};

}  // namespace sudoku
