// The loading dialog's bar on the real program, frame by frame: it follows the work and the
// game comes as soon as the work is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

struct Loading {
  std::vector<float> bar;  // the bar as drawn in each frame the dialog was open
  int frames = 0;          // from the level's tap to the board on screen
};

Loading LoadLevel(GamePlayer& player, const std::string& level) {
  player.Do("tap NewGameButton\nframes 30\ntap Level_" + level);
  Loading loading;
  for (; loading.frames < 120; ++loading.frames) {
    player.Do("frames 1");
    Json dump = player.Dump();
    if (!dump["loadingBar"].is_null()) loading.bar.push_back(dump["loadingBar"].get<float>());
    // The game comes in the frame the dialog goes: never the one under the other.
    EXPECT_FALSE(dump.value("form", "") == "UIForm_Core" && DialogOpen(dump, "UITip_Loading"))
        << "frame " << loading.frames;
    if (Playing(dump) && dump.value("level", "") == level) break;
  }
  return loading;
}

TEST(LoadingBarTest, TheBarMovesWithTheWorkAndNeverStandsStillToLeapToTheEnd) {
  TempFolder folder;
  GamePlayer player(folder.Path() / "data");
  // Master reads its preset list over several frames; Newbee and Middle make theirs at once.
  for (const char* level : {"Master", "Newbee", "Middle", "Hard"}) {
    SCOPED_TRACE(level);
    Loading loading = LoadLevel(player, level);
    ASSERT_LT(loading.frames, 120) << "no game came";
    EXPECT_LE(loading.frames, 20);  // no wait beyond the work (a third of a second)
    const std::vector<float>& bar = loading.bar;
    ASSERT_FALSE(bar.empty());
    int still = 0;
    for (std::size_t i = 1; i < bar.size(); ++i) {
      EXPECT_GE(bar[i], bar[i - 1]);
      EXPECT_LE(bar[i], 1.0f);
      if (bar[i] == bar[i - 1]) {
        ++still;
        continue;
      }
      EXPECT_FALSE(still >= 3 && bar[i] - bar[i - 1] > 0.25f)
          << "stood " << still + 1 << " frames at " << bar[i - 1] << ", then " << bar[i];
      still = 0;
    }
    if (std::string(level) == "Master") {
      // A list read part by part: the bar is seen on its way, by small steps.
      EXPECT_GE(bar.size(), 6u);
      for (std::size_t i = 1; i < bar.size(); ++i) EXPECT_LT(bar[i] - bar[i - 1], 0.2f);
      EXPECT_GE(bar.back(), 0.85f);
    }
    player.Do("tap backBtn\nframes 30");
  }
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
