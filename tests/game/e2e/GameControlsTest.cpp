// The game screen's own buttons on the real program: pause and resume, undo, erase and
// restart from the pause dialog once confirmed.
#include <gtest/gtest.h>

#include "tests/game/e2e/PlayerFixture.h"

namespace test {
namespace {

// One game is carried through the controls in turn, so the order of steps matters. Two right
// digits go in; undo removes the second, while the first is erased and brought back, then stays on
// the board through pause and resume as the entry a restart must wipe.
class GameControlsTest : public PlayerFixture {};

TEST_F(GameControlsTest, PauseStopsTheClockUndoAndEraseTakeBackAndRestartBeginsAgain) {
  ASSERT_NO_FATAL_FAILURE(StartGame("Easy", 3));
  const int a = empty[0], b = empty[1];

  player.Enter(a % 9, a / 9, SolutionAt(board, a));
  player.Enter(b % 9, b / 9, SolutionAt(board, b));
  player.Do("tap undoBtn");
  Json undone = player.Dump();
  EXPECT_EQ(undone["cells"][a], SolutionAt(board, a));
  EXPECT_EQ(undone["cells"][b], 0) << "undo takes back the last entry";
  // The cell is tapped first because the last entry left the selection on b, and erase works on
  // the selected cell.
  player.Do("tap " + CellName(a) + "\ntap clearBtn");
  EXPECT_EQ(player.Dump()["cells"][a], 0) << "erase empties the selected cell";
  player.Do("tap undoBtn");
  EXPECT_EQ(player.Dump()["cells"][a], SolutionAt(board, a)) << "the erase is undone";

  player.Do("tap pauseBtn\nframes 30");
  Json paused = player.Dump();
  EXPECT_TRUE(DialogOpen(paused, "UITip_Pause"));
  EXPECT_TRUE(HasText(paused, "已暂停"));
  player.Do("seconds 3");
  EXPECT_EQ(player.Dump()["time"], paused["time"]) << "the clock stands while paused";
  // Thirty frames are half a second, so 1.5 s run after the tap; asking for a gain above 1.0
  // leaves room for the dialog to close.
  player.Do("tap ResumeBtn\nframes 30\nseconds 1");
  Json resumed = player.Dump();
  EXPECT_TRUE(Playing(resumed));
  EXPECT_GT(resumed["time"].get<double>(), paused["time"].get<double>() + 1.0);

  player.Do("tap pauseBtn\nframes 30\ntap RestartBtn\nframes 30");
  Json asked = player.Dump();
  EXPECT_TRUE(HasText(asked, "重新开始本局？"));
  EXPECT_EQ(asked["cells"][a], SolutionAt(board, a)) << "one tap restarts nothing";
  player.Do("tap RestartConfirmBtn\nframes 30");
  Json restarted = player.Dump();
  EXPECT_TRUE(Playing(restarted)) << "the pause dialog is gone";
  EXPECT_EQ(restarted["puzzle"], board["puzzle"]);
  EXPECT_EQ(restarted["cells"], board["cells"]);
  EXPECT_EQ(restarted["errors"], 0);
  // The clock had already gained over a second before this, so only a reset explains the low
  // reading.
  EXPECT_LT(restarted["time"].get<double>(), 1.0);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
