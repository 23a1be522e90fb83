/*
 * Drives the settings screen in the running scene and checks the switches through the row's state,
 * the stored text, the animation state and the effect on sound or look. Rows are tapped by name,
 * and the store is read back as the text True or False. Two of the tests close the app and launch
 * it again, so what they stored must survive Close. Sound is judged by how far a count of started
 * sounds has moved.
 */
#include <gtest/gtest.h>

#include "engine/Text.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"
#include "game/ui/UISettingItem.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class SettingFormTest : public GameSceneTest {
 protected:
  // The key is both the name in the store and the end of the row object's name, so one string
  // serves for both.
  UISettingItem& Row(const std::string& key) { return *Component<UISettingItem>("Setting_" + key); }
  // A missing player reads as 0 starts, so the count can be taken at any time after launch.
  int Clicks() {
    engine::AudioPlayer* player = SoundManager::GetInstance()->AudioSource();
    return player ? player->StartCount() : 0;
  }
};

TEST_F(SettingFormTest, SwitchesStartOnAndStoreEveryPress) {
  Launch();
  Tap("SettingButton", 20);
  EXPECT_EQ(Dump()["form"], "UIForm_Setting");
  EXPECT_TRUE(Row("sounds").state);
  EXPECT_TRUE(Row("vibrate").state);
  EXPECT_EQ(Row("sounds").title->GetText(), "声音");
  EXPECT_EQ(Row("vibrate").title->GetText(), "震动");
  // Teaching hints are asked for, not imposed.
  EXPECT_FALSE(Row("teachHints").state);
  EXPECT_EQ(Row("teachHints").title->GetText(), "提示先讲思路");
  Tap("Setting_teachHints");
  EXPECT_EQ(Stored("teachHints"), "True");

  Tap("Setting_vibrate");
  EXPECT_FALSE(Row("vibrate").state);
  EXPECT_EQ(Stored("vibrate"), "False");
  EXPECT_EQ(Row("vibrate").animator->CurrentState(), "close");
  Tap("Setting_vibrate");
  EXPECT_TRUE(Row("vibrate").state);
  EXPECT_EQ(Stored("vibrate"), "True");
  EXPECT_EQ(Row("vibrate").animator->CurrentState(), "open");
}

TEST_F(SettingFormTest, SoundsOffClicksOnceThenEveryScreenIsSilentUntilItIsOnAgain) {
  Launch();
  Tap("SettingButton", 20);
  const int before = Clicks();
  Tap("Setting_sounds");
  // The click goes by the value before the press: sound is still on here, so it is heard, and
  // still off when it is switched on again below.
  EXPECT_EQ(Clicks(), before + 1);  // the last click
  Tap("backBtn");
  Tap("DailyChallengeToggle");
  Tap("leftMonth");
  Tap("HomeToggle");
  Tap("SettingButton", 20);
  // Five taps over several screens have added nothing.
  EXPECT_EQ(Clicks(), before + 1);
  Tap("Setting_sounds");  // switching on is silent too
  EXPECT_EQ(Clicks(), before + 1);
  Tap("Setting_vibrate");
  EXPECT_EQ(Clicks(), before + 2);
}

TEST_F(SettingFormTest, LeavingAndComingBackKeepsTheRowsAndANewLaunchReadsTheStore) {
  Launch();
  Tap("SettingButton", 20);
  Tap("Setting_sounds");
  Key("Escape");  // the desktop's back
  EXPECT_EQ(Dump()["form"], "UIForm_Main");
  Tap("SettingButton", 20);
  EXPECT_EQ(app->GetScene().FindAllNamed("Setting_sounds", true).size(), 1u);
  EXPECT_FALSE(Row("sounds").state);
  Close();

  Launch();
  // Read straight after the launch, before the settings screen is opened in this run.
  EXPECT_FALSE(Row("sounds").state);
  EXPECT_TRUE(Row("vibrate").state);
  EXPECT_EQ(Row("sounds").animator->CurrentState(), "close");
}

// The look's switches start off, store as the sound switch does, change every screen at once
// and come back on the next launch.
TEST_F(SettingFormTest, DarkModeAndLargeTextStartOffApplyAtOnceAndAreKeptAcrossLaunches) {
  struct Case {
    const char* key;
    const char* caption;
    // The whole look expected with the switch on, so a switch that also changed the other setting
    // would fail.
    theme::Look on;
  };
  for (const Case& c :
       {Case{"darkMode", "深色模式", {true, false}}, Case{"largeText", "大字号", {false, true}}}) {
    SCOPED_TRACE(c.key);
    Launch();
    Tap("SettingButton", 20);
    EXPECT_FALSE(Row(c.key).state);
    EXPECT_EQ(Row(c.key).title->GetText(), c.caption);
    EXPECT_EQ(theme::Current(), theme::Look{});
    engine::GameObject* titleObject = app->GetScene().Find("Canvas/UISettingForm/SafeArea/Title");
    ASSERT_NE(titleObject, nullptr);
    auto* title = titleObject->GetComponent<engine::Text>();
    // Taken before the press, as the base for the large-text check.
    const int height = title->TexturePixelHeight();

    Tap(std::string("Setting_") + c.key);
    EXPECT_EQ(Stored(c.key), "True");
    EXPECT_EQ(theme::Current(), c.on);
    // Drawn so at once: the page behind the title and the title itself.
    SDL_Surface* s = app->CapturePixels();
    // The last pixel but one of the top row, which can be reached without the row pitch. Pixels
    // are read as 32 bits and the mask keeps the lower 24, the colour.
    const std::uint32_t corner = static_cast<std::uint32_t*>(s->pixels)[s->w - 2] & 0xFFFFFFu;
    SDL_FreeSurface(s);
    EXPECT_EQ(corner, c.on.dark ? 0x121316u : 0xF7F8FAu) << std::hex << corner;
    if (c.on.largeText) {
      // More than a fifth taller: a title of 50 pixels must come out above 60.
      EXPECT_GT(title->TexturePixelHeight(), height * 6 / 5);
    }
    Close();

    Launch();
    EXPECT_EQ(theme::Current(), c.on);
    Tap("SettingButton", 20);
    EXPECT_TRUE(Row(c.key).state);
    // Switched off again because the store carries over to the next case, which expects the
    // default look at its start.
    Tap(std::string("Setting_") + c.key);
    EXPECT_EQ(Stored(c.key), "False");
    EXPECT_EQ(theme::Current(), theme::Look{});
    Close();
  }
}

}  // namespace
}  // namespace scene_test
