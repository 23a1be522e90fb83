// The real program played by keys alone, from the first launch through the rules page to a won
// game and back to the main screen, reading where the keyboard focus is from the dumps.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

std::string FocusOf(const Json& dump) {
  return dump.contains("focus") && dump["focus"].is_string() ? dump["focus"].get<std::string>()
                                                             : "";
}

class KeyboardPlayer {
 public:
  explicit KeyboardPlayer(GamePlayer& player) : m_Player(player) {}

  // Presses a key (with its modifiers, "Shift+Tab") and lets the screen settle.
  Json Key(const std::string& key, int frames = 20) {
    m_Player.Do("key " + key + "\nframes " + std::to_string(frames));
    return m_Player.Dump();
  }
  // Tab until `name` has the focus; fails after going round more than `most` times.
  Json TabTo(const std::string& name, int most = 60) {
    Json dump = m_Player.Dump();
    for (int i = 0; i < most && FocusOf(dump) != name; ++i) dump = Key("Tab", 2);
    EXPECT_EQ(FocusOf(dump), name);
    return dump;
  }

 private:
  GamePlayer& m_Player;
};

TEST(KeyboardGameTest, AFirstLaunchToAWonGameAndBackByKeysAlone) {
  TempFolder folder;
  GamePlayer player(folder.Path() / "data");
  KeyboardPlayer keys(player);
  Json home = player.WaitFor(MainScreen, "the main screen");
  EXPECT_TRUE(home["focus"].is_null());  // no key yet

  // The first Tab lands on the new game; the offer of the rules is one further.
  EXPECT_EQ(FocusOf(keys.Key("Tab", 2)), "NewGameButton");
  EXPECT_EQ(FocusOf(keys.Key("Tab", 2)), "helpOfferBtn");
  Json help = keys.Key("Return", 30);
  EXPECT_EQ(help["form"], "UIForm_Help");
  EXPECT_TRUE(HasText(help, "例子"));
  keys.TabTo("HelpControlsToggle");
  EXPECT_TRUE(HasText(keys.Key("Space"), "快捷键"));
  Json back = keys.Key("Escape", 30);
  EXPECT_TRUE(MainScreen(back));
  EXPECT_FALSE(HasText(back, "第一次玩？看看玩法"));  // read: no longer offered

  // N opens the level picker with the keys on its first level; Down and Return pick Easy.
  Json picker = keys.Key("N", 30);
  EXPECT_EQ(FocusOf(picker), "Level_Newbee");
  EXPECT_EQ(FocusOf(keys.Key("Down", 2)), "Level_Easy");
  EXPECT_EQ(FocusOf(keys.Key("Up", 2)), "Level_Newbee");
  keys.Key("Return", 2);
  Json board =
      player.WaitFor([](const Json& d) { return Playing(d) && d.value("level", "") == "Newbee"; },
                     "a new Newbee game on screen");
  ASSERT_EQ(FocusOf(board), "Borad");  // the arrows and digits go to the board

  // Every empty cell in reading order: the arrows to it, then its digit from the solution.
  int x = -1, y = -1;
  if (board["selected"].is_array()) {
    x = board["selected"][0];
    y = board["selected"][1];
  }
  std::string script;
  if (x < 0) {
    script += "key Right\n";  // the first arrow selects the corner
    x = y = 0;
  }
  const std::vector<int> empty = EmptyCells(board);
  ASSERT_FALSE(empty.empty());
  for (int i : empty) {
    const int tx = i % 9, ty = i / 9;
    for (; x < tx; ++x) script += "key Right\n";
    for (; x > tx; --x) script += "key Left\n";
    for (; y < ty; ++y) script += "key Down\n";
    for (; y > ty; --y) script += "key Up\n";
    script += "key " + std::to_string(SolutionAt(board, i)) + "\nframes 2\n";
  }
  player.Do(script);
  Json finish = player.WaitFor([](const Json& d) { return DialogOpen(d, "UITip_Finish"); },
                               "the finish dialog");
  for (int i = 0; i < 81; ++i) EXPECT_EQ(finish["cells"][i].get<int>(), SolutionAt(board, i)) << i;
  EXPECT_EQ(finish["errors"], 0);
  EXPECT_EQ(FocusOf(finish), "nextGameBtn");

  // Escape is the dialog's way home; the records, reached by keys, count the win.
  keys.Key("Escape", 2);
  Json main = player.WaitFor(MainScreen, "the main screen");
  EXPECT_FALSE(HasText(main, "继续游戏"));
  keys.TabTo("RecordToggle");
  keys.Key("Return");
  EXPECT_EQ(RecordValue(player.Dump(), "胜利局数"), "1");
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

TEST(KeyboardGameTest, TheGameScreensKeysAndItsDialogsByKeys) {
  TempFolder folder;
  GamePlayer player(folder.Path() / "data");
  KeyboardPlayer keys(player);
  player.WaitFor(MainScreen, "the main screen");
  // The first Return shows where the keys are (the new game), the next ones press.
  EXPECT_EQ(FocusOf(keys.Key("Return", 2)), "NewGameButton");
  EXPECT_EQ(FocusOf(keys.Key("Return", 30)), "Level_Newbee");
  keys.Key("Return", 2);
  Json board = player.WaitFor(Playing, "a game on screen");
  const int i = EmptyCells(board).front();
  // Shift+Tab from the board goes back to the controls above it; Tab returns to it.
  EXPECT_EQ(FocusOf(board), "Borad");
  EXPECT_NE(FocusOf(keys.Key("Shift+Tab", 2)), "Borad");
  EXPECT_EQ(FocusOf(keys.Key("Tab", 2)), "Borad");
  // Ctrl+Z takes back a digit typed on the board, Ctrl+Y puts it back.
  std::string moves;
  int x = board["selected"].is_array() ? board["selected"][0].get<int>() : 0;
  int y = board["selected"].is_array() ? board["selected"][1].get<int>() : 0;
  if (!board["selected"].is_array()) moves += "key Right\n";
  for (; x < i % 9; ++x) moves += "key Right\n";
  for (; x > i % 9; --x) moves += "key Left\n";
  for (; y < i / 9; ++y) moves += "key Down\n";
  for (; y > i / 9; --y) moves += "key Up\n";
  player.Do(moves + "key " + std::to_string(SolutionAt(board, i)) + "\nframes 10");
  EXPECT_EQ(player.Dump()["cells"][i].get<int>(), SolutionAt(board, i));
  EXPECT_EQ(keys.Key("Ctrl+Z")["cells"][i].get<int>(), 0);
  EXPECT_EQ(keys.Key("Ctrl+Y")["cells"][i].get<int>(), SolutionAt(board, i));  // and redo

  // Space pauses; the ring is up, so the arrows and Return work the dialog's buttons.
  Json paused = keys.Key("Space");
  ASSERT_TRUE(DialogOpen(paused, "UITip_Pause"));
  EXPECT_EQ(FocusOf(paused), "ResumeBtn");
  EXPECT_EQ(FocusOf(keys.Key("Down", 2)), "RestartBtn");
  Json question = keys.Key("Return");
  EXPECT_EQ(FocusOf(question), "RestartCancelBtn");            // the safe answer
  EXPECT_TRUE(DialogOpen(keys.Key("Return"), "UITip_Pause"));  // 取消: still paused
  Json resumed = keys.Key("Escape", 30);
  EXPECT_TRUE(Playing(resumed));
  // Escape on the game screen goes back to the main screen.
  keys.Key("Escape", 30);
  player.WaitFor(MainScreen, "the main screen");
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
