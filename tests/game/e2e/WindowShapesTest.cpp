// Whole games on the real program at landscape and tablet shapes, and a window resized while
// a game runs: the game, the selection and an opening dialog carry on in the new layout.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/game/e2e/PlayerFixture.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

// The rectangle [x, y, w, h] of the one shown object of that name; empty when not shown once.
Json RectOf(const Json& dump, const std::string& name) {
  Json found;
  int count = 0;
  for (const auto& o : dump["objects"])
    if (o["name"] == name) {
      found = o["rect"];
      ++count;
    }
  return count == 1 ? found : Json();
}

class WindowShapeWin : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowShapeWin, ANewbeeGameIsWonByTaps) {
  TempFolder folder;
  GameStart start;
  start.size = GetParam();
  GamePlayer player(folder.Path() / "data", start);
  Json board = player.StartClassicGame("Newbee");
  ASSERT_TRUE(Playing(board));
  Json finish = player.WinByTaps(board);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(finish["cells"][i].get<int>(), SolutionAt(board, i)) << i;
  EXPECT_EQ(finish["errors"], 0);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeWin,
                         ::testing::Values("1280x720", "1920x1080", "1536x2048", "2048x1536"));

class WindowResize : public PlayerFixture {};

TEST_F(WindowResize, TheGameTheSelectionAndAnOpeningDialogCarryOnInTheNewLayout) {
  ASSERT_NO_FATAL_FAILURE(StartGame("Newbee", 2));
  int first = empty[0], second = empty[1];
  player.Enter(first % 9, first / 9, SolutionAt(board, first));
  const std::string selected = CellName(second);
  player.Do("tap " + selected + "\nframes 5");
  Json before = player.Dump();

  // Turned sideways: the board moves to the left of the keys, and nothing of the game changes.
  player.Do("resize 1280 720\nframes 5");
  Json wide = player.Dump();
  EXPECT_EQ(wide["puzzle"], before["puzzle"]);
  EXPECT_EQ(wide["cells"], before["cells"]);
  EXPECT_EQ(wide["selected"], Json::array({second % 9, second / 9}));
  EXPECT_GE(wide["time"].get<double>(), before["time"].get<double>());
  ASSERT_FALSE(RectOf(wide, "Cell_8_0").is_null());
  ASSERT_FALSE(RectOf(wide, "Solver_1").is_null());
  EXPECT_LT(RectOf(wide, "Cell_8_0")[0].get<int>(), RectOf(wide, "Solver_1")[0].get<int>());
  EXPECT_LE(RectOf(wide, "Cell_0_8")[1].get<int>() + RectOf(wide, "Cell_0_8")[3].get<int>(), 720);

  // The pause dialog opening while the window changes again ends open, and closes by its button.
  player.Do("tap pauseBtn\nresize 1536 2048");
  Json tall = player.WaitFor([](const Json& d) { return DialogOpen(d, "UITip_Pause"); },
                             "the pause dialog after the resize");
  ASSERT_FALSE(RectOf(tall, "ResumeBtn").is_null());
  player.Do("tap ResumeBtn");
  Json again = player.WaitFor([](const Json& d) { return Playing(d); }, "the game again");
  EXPECT_EQ(again["cells"], before["cells"]);

  // And the game goes on to its end in the new shape.
  player.WinByTaps(again);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
