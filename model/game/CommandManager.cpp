/*
 * Moves each command between two stacks, the done and the undone, which own it by unique_ptr.
 * Adding a command empties the undone stack, undo and redo carry the newest entry across, and
 * changes to either stack raise the revision.
 */
#include "model/game/CommandManager.h"

namespace sudoku {

CommandManager* CommandManager::GetInstance() {
  if (!m_Instance) m_Instance = std::make_unique<CommandManager>();
  return m_Instance.get();
}

// Destroys the history with its hook, so pointers from an earlier GetInstance dangle and the hook
// must be set again.
void CommandManager::ResetInstance() {
  m_Instance.reset();
}

void CommandManager::AddCommand(std::unique_ptr<CommandBase> command) {
  if (!command) return;
  undone.clear();
  ++revision;
  // Recorded before it runs, as a redo is: a command that saves the game saves itself with it.
  CommandBase& added = *command;
  // The move hands over only the pointer, so the reference taken above still names the command.
  commands.push_back(std::move(command));
  added.ExcuteCommand();
}

void CommandManager::UndoCommand() {
  if (commands.empty()) {
    if (onEmptyUndo) onEmptyUndo();
    return;
  }
  std::unique_ptr<CommandBase> command = std::move(commands.back());
  commands.pop_back();
  ++revision;
  command->RevocationCommand();
  undone.push_back(std::move(command));
}

void CommandManager::RedoCommand() {
  if (undone.empty()) {
    if (onEmptyUndo) onEmptyUndo();
    return;
  }
  std::unique_ptr<CommandBase> command = std::move(undone.back());
  undone.pop_back();
  ++revision;
  CommandBase& redone = *command;
  commands.push_back(std::move(command));
  redone.RedoCommand();
}

void CommandManager::Clear() {
  commands.clear();
  undone.clear();
  ++revision;
}

void CommandManager::ClearRedo() {
  // Returning early keeps the revision unchanged when there was nothing to forget.
  if (undone.empty()) return;
  undone.clear();
  ++revision;
}

void CommandManager::Restore(Commands done, Commands undoneCommands) {
  commands = std::move(done);
  undone = std::move(undoneCommands);
  ++revision;
}

}  // namespace sudoku
