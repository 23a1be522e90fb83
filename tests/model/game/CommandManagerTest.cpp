/*
 * Checks the undo and redo history of CommandManager, a single shared instance. Adding a command
 * runs it at once, undo takes back the newest, and redo runs the last undone again. The test
 * commands write "+name" or "-name" into one journal, so its text shows both what ran and in which
 * order. A counter behind the empty-undo hook records attempts with nothing to do.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/game/CommandManager.h"

namespace sudoku {
namespace {

// Writes what happens to it into a shared journal.
class JournalCommand : public CommandBase {
 public:
  // Keeps a reference to the journal, which must therefore outlive every command the manager
  // holds.
  JournalCommand(std::string name, std::string& journal)
      : m_Name(std::move(name)), m_Journal(journal) {}
  void ExcuteCommand() override { m_Journal += "+" + m_Name; }
  void RevocationCommand() override { m_Journal += "-" + m_Name; }

 private:
  std::string m_Name;
  std::string& m_Journal;
};

class CommandManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CommandManager::ResetInstance();
    // The hook captures this fixture, so TearDown has to discard the manager before the fixture is
    // gone.
    CommandManager::GetInstance()->SetOnEmptyUndo([this] { ++vibrations; });
  }
  void TearDown() override { CommandManager::ResetInstance(); }
  int vibrations = 0;
  std::string journal;
};

TEST_F(CommandManagerTest, UndoOnAnEmptyHistoryOnlyAsksForAVibration) {
  CommandManager::GetInstance()->UndoCommand();
  EXPECT_EQ(vibrations, 1);
  EXPECT_EQ(CommandManager::GetInstance()->Count(), 0u);
}

TEST_F(CommandManagerTest, CommandsRunWhenAddedAndUndoInReverseOrder) {
  auto* manager = CommandManager::GetInstance();
  for (const char* name : {"a", "b", "c"})
    manager->AddCommand(std::make_unique<JournalCommand>(name, journal));
  EXPECT_EQ(journal, "+a+b+c");
  for (int i = 0; i < 3; ++i) manager->UndoCommand();
  EXPECT_EQ(journal, "+a+b+c-c-b-a");
  EXPECT_EQ(vibrations, 0);
  manager->UndoCommand();
  EXPECT_EQ(vibrations, 1);
  EXPECT_EQ(journal, "+a+b+c-c-b-a");
}

TEST_F(CommandManagerTest, RedoDoesTheUndoneAgainNewestUndoneFirstUntilANewCommand) {
  auto* manager = CommandManager::GetInstance();
  for (const char* name : {"a", "b", "c"})
    manager->AddCommand(std::make_unique<JournalCommand>(name, journal));
  manager->UndoCommand();
  manager->UndoCommand();
  journal.clear();
  manager->RedoCommand();
  EXPECT_EQ(journal, "+b");
  EXPECT_EQ(manager->Count(), 2u);
  EXPECT_EQ(manager->RedoCount(), 1u);
  manager->UndoCommand();
  manager->UndoCommand();
  manager->RedoCommand();
  manager->RedoCommand();
  // After redoing b, two undos add "-b-a" and two redos "+a+b". Then c is still waiting to be
  // redone.
  EXPECT_EQ(journal, "+b-b-a+a+b");
  const auto before = manager->Revision();
  manager->AddCommand(std::make_unique<JournalCommand>("d", journal));
  EXPECT_GT(manager->Revision(), before);
  EXPECT_EQ(manager->RedoCount(), 0u) << "a new command forgets c";
  // Nothing is left to redo, so this calls the same hook as an empty undo and leaves the journal
  // alone.
  manager->RedoCommand();
  EXPECT_EQ(vibrations, 1);
  // Undoing d makes it redoable, so the next check shows that Clear empties the redo side as well.
  manager->UndoCommand();
  manager->Clear();
  EXPECT_EQ(manager->RedoCount(), 0u);
  manager->RedoCommand();
  EXPECT_EQ(journal, "+b-b-a+a+b+d-d");
  EXPECT_EQ(vibrations, 2);
}

TEST_F(CommandManagerTest, ClearForgetsWithoutTakingBack) {
  auto* manager = CommandManager::GetInstance();
  manager->AddCommand(std::make_unique<JournalCommand>("a", journal));
  manager->Clear();
  manager->UndoCommand();
  EXPECT_EQ(journal, "+a");
  EXPECT_EQ(vibrations, 1);
}

TEST_F(CommandManagerTest, UndoWithoutAHookIsQuietAndResetGivesAFreshHistory) {
  // Drops the instance that SetUp gave a hook to.
  CommandManager::ResetInstance();
  auto* manager = CommandManager::GetInstance();
  manager->UndoCommand();  // no hook wired: nothing happens, nothing fails
  manager->AddCommand(std::make_unique<JournalCommand>("a", journal));
  // A null command is ignored and not counted.
  manager->AddCommand(nullptr);
  EXPECT_EQ(manager->Count(), 1u);
  CommandManager::ResetInstance();
  EXPECT_EQ(CommandManager::GetInstance()->Count(), 0u);
  EXPECT_EQ(vibrations, 0);
}

}  // namespace
}  // namespace sudoku
