// SIGINT and SIGTERM end the real program after saving the game, whether it waits for its
// script's next command or runs headless without one.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <string>

#include "game/data/StorageManager.h"
#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/PlayerDataFixture.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

// Digits not shown in the row, column or block of cell i.
int SomeCandidate(const Json& dump, int i) {
  bool shown[10] = {};
  for (int j = 0; j < 81; ++j)
    if (j % 9 == i % 9 || j / 9 == i / 9 || (j % 9 / 3 == i % 9 / 3 && j / 27 == i / 27))
      shown[dump["cells"][j].get<int>()] = true;
  for (int d = 1; d <= 9; ++d)
    if (!shown[d]) return d;
  return 0;
}

TEST(StopSignalTest, ASignalEndsAScriptRunAfterSavingTheGame) {
  for (int signal : {SIGTERM, SIGINT}) {
    TempFolder folder;
    Json left;
    {
      GamePlayer player(folder.Path() / "data");
      Json board = player.StartClassicGame("Easy");
      ASSERT_TRUE(Playing(board));
      // A pencil mark: only the save on the way out keeps it.
      const int cell = EmptyCells(board).front();
      player.Do("tap markBtn\ntap Cell_" + std::to_string(cell % 9) + "_" +
                std::to_string(cell / 9) + "\ntap Solver_" +
                std::to_string(SomeCandidate(board, cell)) + "\nframes 2");
      left = player.Dump();
      ASSERT_NE(left["marks"][cell], 0);
      EXPECT_EQ(player.Game().Signal(signal), 128 + signal) << player.Game().Errors();
    }
    GamePlayer player(folder.Path() / "data");  // back on the game it was stopped in
    Json continued = player.WaitFor(Playing, "the continued game");
    EXPECT_EQ(continued["puzzle"], left["puzzle"]) << signal;
    EXPECT_EQ(continued["marks"], left["marks"]) << signal;
    EXPECT_EQ(player.Quit(), 0);
  }
}

// The shell's answer to running `command`: its last line.
std::string Answer(const std::string& command) {
  FILE* shell = popen(command.c_str(), "r");
  if (shell == nullptr) return {};
  char line[32] = {};
  std::string answer = std::fgets(line, sizeof line, shell) ? line : "";
  pclose(shell);
  return answer;
}

TEST(StopSignalTest, ASignalEndsAHeadlessRunWithoutAScript) {
  TempFolder folder;
  EXPECT_EQ(Answer("'" + GameProcess::Binary().string() + "' --headless --data-dir '" +
                   (folder.Path() / "data").string() +
                   "' 2>/dev/null & pid=$!; sleep 1; kill -TERM $pid; wait $pid; echo $?"),
            "143\n");
}

// A window's run leaves its teardown to the exit, but not what its components keep on the way
// out: the generation thread's ready puzzles are in the store.
class WindowEndTest : public PlayerDataFixture {};

TEST_F(WindowEndTest, AWindowEndedByASignalKeepsTheReadyPuzzles) {
  sudoku::StorageManager::ResetInstance();  // the folder is the game's, one writer at a time
  EXPECT_EQ(
      Answer("'" + GameProcess::Binary().string() + "' --data-dir '" + dataFolder.Path().string() +
             "' --size 270x480 2>/dev/null & pid=$!; sleep 2; kill -TERM $pid; wait $pid; "
             "echo $?"),
      "143\n");
  Restart();
  EXPECT_NE(sudoku::StorageManager::GetInstance()->Get("MiddleReady"), "");
}

}  // namespace
}  // namespace test
