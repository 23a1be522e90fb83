/*
 * Keeps executed commands on a stack whose last element is the newest: adding runs a command
 * before storing it, and undoing pops one and reverts it.
 */
#include "model/game/CommandManager.h"

namespace sudoku {

CommandManager* CommandManager::GetInstance() {
  if (!m_Instance) m_Instance = std::make_unique<CommandManager>();
  return m_Instance.get();
}

void CommandManager::ResetInstance() {
  m_Instance.reset();
}

void CommandManager::AddCommand(std::unique_ptr<CommandBase> command) {
  if (!command) return;
  command->ExcuteCommand();
  commands.push_back(std::move(command));
}

void CommandManager::UndoCommand() {
  if (commands.empty()) {
    if (onEmptyUndo) onEmptyUndo();
    return;
  }
  // Taken off before it is reverted, so the history no longer holds the command while its
  // RevocationCommand runs.
  std::unique_ptr<CommandBase> command = std::move(commands.back());
  commands.pop_back();
  command->RevocationCommand();
}

void CommandManager::Clear() {
  commands.clear();
}

}  // namespace sudoku
