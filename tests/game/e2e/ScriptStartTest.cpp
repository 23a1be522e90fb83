// What a script's first command sees: the first frame, as a player sees the window before
// touching it, not the scene as it is built with every screen still showing.
#include <gtest/gtest.h>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

std::vector<std::string> Start(const std::filesystem::path& dataDir) {
  return {"--data-dir", dataDir.string(), "--now", "2024-03-15T10:00:00", "--seed", "1"};
}

TEST(ScriptStartTest, TheFirstDumpShowsOnlyTheMainScreen) {
  TempFolder folder;
  GameProcess game(Start(folder.Path()));
  Json first = game.Dump();
  EXPECT_EQ(first["form"], "UIForm_Main");
  EXPECT_TRUE(HasText(first, "新游戏"));
  EXPECT_FALSE(HasText(first, "经典数独")) << "the game screen is hidden";
  EXPECT_FALSE(HasText(first, "震动")) << "the settings screen is hidden";
  EXPECT_FALSE(HasText(first, "继续游戏")) << "there is no game to continue";
  EXPECT_EQ(game.Quit(), 0) << game.Errors();
}

TEST(ScriptStartTest, AFirstTapOnAButtonTheFirstFrameHidesFails) {
  TempFolder folder;
  GameProcess game(Start(folder.Path()));
  game.Send("tap ContinueGameButton");
  EXPECT_EQ(game.CloseInput(), 3);
  EXPECT_NE(game.Errors().find("ContinueGameButton"), std::string::npos) << game.Errors();
}

}  // namespace
}  // namespace test
