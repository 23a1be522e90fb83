// A whole game on the real program, watched entry by entry: completed houses glow briefly and
// stop, the solved board holds its moment before the finish dialog, and under
// --reduced-motion nothing glows at all.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

struct Watched {
  int glowingEntries = 0;  // entries after which some cell glowed
  int lastGlow = 0;        // cells glowing right after the last entry
  bool dialogAtOnce = true;
  int framesToDialog = 0;
};

Watched PlayWatching(GamePlayer& player) {
  Json board = player.StartClassicGame("Newbee");
  Watched seen;
  const std::vector<int> empty = EmptyCells(board);
  for (std::size_t k = 0; k < empty.size(); ++k) {
    const int i = empty[k];
    player.Enter(i % 9, i / 9, SolutionAt(board, i));
    Json now = player.Dump();
    const int glowing = static_cast<int>(now["glowing"].size());
    if (glowing > 0) ++seen.glowingEntries;
    if (k + 1 < empty.size()) {
      // Gone before the next entry: nothing still moving while the player reads.
      player.Do("frames 20");
      EXPECT_TRUE(player.Dump()["glowing"].empty()) << "after entry " << k;
      continue;
    }
    seen.lastGlow = glowing;
    seen.dialogAtOnce = DialogOpen(now, "UITip_Finish");
    for (seen.framesToDialog = 0; seen.framesToDialog < 60; ++seen.framesToDialog) {
      if (DialogOpen(player.Dump(), "UITip_Finish")) break;
      player.Do("frames 1");
    }
  }
  return seen;
}

TEST(CompletionPlayTest, HousesGlowAsTheyAreCompletedAndTheSolvedBoardHoldsBeforeTheDialog) {
  TempFolder folder;
  GamePlayer player(folder.Path() / "data");
  Watched seen = PlayWatching(player);
  EXPECT_GE(seen.glowingEntries, 9);  // at least every row once
  EXPECT_EQ(seen.lastGlow, 81);       // the whole board
  EXPECT_FALSE(seen.dialogAtOnce);
  EXPECT_GT(seen.framesToDialog, 10);
  EXPECT_LE(seen.framesToDialog, 18);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

TEST(CompletionPlayTest, UnderReducedMotionNothingGlowsButTheBoardStillHoldsItsMoment) {
  TempFolder folder;
  GamePlayer player(folder.Path() / "data", {.more = {"--reduced-motion"}});
  Watched seen = PlayWatching(player);
  EXPECT_EQ(seen.glowingEntries, 0);
  EXPECT_FALSE(seen.dialogAtOnce);
  EXPECT_GT(seen.framesToDialog, 10);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
