// SIGINT and SIGTERM end the real program after saving the game, whether it waits for its
// script's next command or runs headless without one.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <string>

#include "tests/game/e2e/GamePlayer.h"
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
    GamePlayer player(folder.Path() / "data");
    player.Do("tap ContinueGameButton");
    Json continued = player.WaitFor(Playing, "the continued game");
    EXPECT_EQ(continued["puzzle"], left["puzzle"]) << signal;
    EXPECT_EQ(continued["marks"], left["marks"]) << signal;
    EXPECT_EQ(player.Quit(), 0);
  }
}

TEST(StopSignalTest, ASignalEndsAHeadlessRunWithoutAScript) {
  TempFolder folder;
  const std::string command = "'" + GameProcess::Binary().string() + "' --headless --data-dir '" +
                              (folder.Path() / "data").string() +
                              "' 2>/dev/null & pid=$!; sleep 1; kill -TERM $pid; wait $pid; "
                              "echo $?";
  FILE* shell = popen(command.c_str(), "r");
  ASSERT_NE(shell, nullptr);
  char line[32] = {};
  ASSERT_NE(std::fgets(line, sizeof line, shell), nullptr);
  pclose(shell);
  EXPECT_EQ(std::string(line), "143\n");
}

}  // namespace
}  // namespace test
