// Sound and vibration switched in the real program's settings screen, kept across restarts.
#include <gtest/gtest.h>

#include "engine/PreferenceStore.h"
#include "game/data/StorageManager.h"
#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/PlayerDataFixture.h"

namespace test {
namespace {

class SettingsTest : public PlayerDataFixture {
 protected:
  // The stored text of a setting in the game's data folder, read as the next run would.
  std::string Stored(const std::string& key) {
    sudoku::StorageManager::ResetInstance();
    sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(gameData));
    std::string value = sudoku::StorageManager::GetInstance()->Get(key);
    sudoku::StorageManager::ResetInstance();
    return value;
  }
  // Starts the game, opens the settings, presses the named switches and pictures the screen
  // before and after.
  void Run(const std::vector<std::string>& presses, const std::filesystem::path& before,
           const std::filesystem::path& after) {
    GamePlayer player(gameData);
    player.Do("tap SettingButton\nframes 30\nshot " + before.string());
    for (const std::string& name : presses) player.Do("tap " + name + "\nframes 30");
    player.Do("shot " + after.string());
    EXPECT_EQ(player.Dump()["form"], "UIForm_Setting");
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
  }
  std::filesystem::path Shot(const std::string& name) { return dataFolder.Path() / name; }

  std::filesystem::path gameData = dataFolder.Path() / "game";
};

bool Same(const std::filesystem::path& a, const std::filesystem::path& b) {
  return DifferenceBox(LoadPicture(a), LoadPicture(b)).Empty();
}

TEST_F(SettingsTest, SoundAndVibrationSwitchedOffAndOnAreKeptAcrossRestarts) {
  Run({"Setting_sounds"}, Shot("fresh.png"), Shot("soundOff.png"));
  EXPECT_FALSE(Same(Shot("fresh.png"), Shot("soundOff.png"))) << "the switch did not move";
  EXPECT_EQ(Stored("sounds"), "False");
  EXPECT_EQ(Stored("vibrate"), "true");  // the first-launch value, untouched

  // The next start draws sound off as it was left; now vibration goes off too.
  Run({"Setting_vibrate"}, Shot("restart1.png"), Shot("bothOff.png"));
  EXPECT_TRUE(Same(Shot("restart1.png"), Shot("soundOff.png")));
  EXPECT_FALSE(Same(Shot("bothOff.png"), Shot("soundOff.png")));
  EXPECT_EQ(Stored("sounds"), "False");
  EXPECT_EQ(Stored("vibrate"), "False");

  // Both back on: stored, and drawn as on a fresh installation at the next start.
  Run({"Setting_sounds", "Setting_vibrate"}, Shot("restart2.png"), Shot("bothOn.png"));
  EXPECT_TRUE(Same(Shot("restart2.png"), Shot("bothOff.png")));
  EXPECT_TRUE(Same(Shot("bothOn.png"), Shot("fresh.png")));
  EXPECT_EQ(Stored("sounds"), "True");
  EXPECT_EQ(Stored("vibrate"), "True");
  Run({}, Shot("restart3.png"), Shot("unused.png"));
  EXPECT_TRUE(Same(Shot("restart3.png"), Shot("fresh.png")));
}

}  // namespace
}  // namespace test
