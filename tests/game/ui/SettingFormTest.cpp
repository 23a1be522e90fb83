#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "engine/Text.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"
#include "game/ui/UISettingItem.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class SettingFormTest : public GameSceneTest {
 protected:
  void TearDown() override {
    engine::ResetHostPrefersDark();
    GameSceneTest::TearDown();
  }
  UISettingItem& Row(const std::string& key) { return *Component<UISettingItem>("Setting_" + key); }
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

// The larger text's switch starts off, stores as the sound switch does, changes every screen at
// once and comes back on the next launch.
TEST_F(SettingFormTest, LargeTextStartsOffAppliesAtOnceAndIsKeptAcrossLaunches) {
  struct Case {
    const char* key;
    const char* caption;
    theme::Look on;
  };
  for (const Case& c : {Case{"largeText", "大字号", {false, true}}}) {
    SCOPED_TRACE(c.key);
    Launch();
    Tap("SettingButton", 20);
    EXPECT_FALSE(Row(c.key).state);
    EXPECT_EQ(Row(c.key).title->GetText(), c.caption);
    EXPECT_EQ(theme::Current(), theme::Look{});
    engine::GameObject* titleObject = app->GetScene().Find("Canvas/UISettingForm/SafeArea/Title");
    ASSERT_NE(titleObject, nullptr);
    auto* title = titleObject->GetComponent<engine::Text>();
    const int height = title->TexturePixelHeight();

    Tap(std::string("Setting_") + c.key);
    EXPECT_EQ(Stored(c.key), "True");
    EXPECT_EQ(theme::Current(), c.on);
    // Drawn so at once: the page behind the title and the title itself.
    SDL_Surface* s = app->CapturePixels();
    const std::uint32_t corner = static_cast<std::uint32_t*>(s->pixels)[s->w - 2] & 0xFFFFFFu;
    SDL_FreeSurface(s);
    EXPECT_EQ(corner, c.on.dark ? 0x121316u : 0xF7F8FAu) << std::hex << corner;
    if (c.on.largeText) {
      EXPECT_GT(title->TexturePixelHeight(), height * 6 / 5);
    }
    Close();

    Launch();
    EXPECT_EQ(theme::Current(), c.on);
    Tap("SettingButton", 20);
    EXPECT_TRUE(Row(c.key).state);
    Tap(std::string("Setting_") + c.key);
    EXPECT_EQ(Stored(c.key), "False");
    EXPECT_EQ(theme::Current(), theme::Look{});
    Close();
  }
}

// The background's pixel at the screen's top right, as drawn now.
std::uint32_t Corner(engine::App& app) {
  SDL_Surface* s = app.CapturePixels();
  const std::uint32_t corner = static_cast<std::uint32_t*>(s->pixels)[s->w - 2] & 0xFFFFFFu;
  SDL_FreeSurface(s);
  return corner;
}
constexpr std::uint32_t kLightPaper = 0xF7F8FAu, kDarkPaper = 0x121316u;

// The look follows the system (live) until the player picks 浅色 or 深色; 跟随系统 gives it back.
// A press on the caption's side switches to the other look. The choice is kept across launches.
TEST_F(SettingFormTest, TheLookFollowsTheSystemUntilThePlayerChoosesAndKeepsTheChoice) {
  engine::SimulateHostPrefersDark(true);
  Launch();
  EXPECT_TRUE(theme::Current().dark) << "a fresh installation follows the dark system";
  Tap("SettingButton", 20);
  auto& look = *Component<UISettingItem>("SettingRow_darkMode");
  EXPECT_EQ(look.title->GetText(), "外观");
  EXPECT_EQ(look.choice, 0);
  EXPECT_EQ(look.choiceTexts[0]->GetText(), "跟随系统");
  EXPECT_EQ(Corner(*app), kDarkPaper);

  engine::SimulateHostPrefersDark(false);  // the system turns light while the game runs
  Frames(1);
  EXPECT_FALSE(theme::Current().dark);
  EXPECT_EQ(Corner(*app), kLightPaper);
  EXPECT_EQ(Stored("darkMode"), "") << "following the system stores nothing";

  struct Step {
    const char* tap;
    std::optional<bool> system;  // the system's preference then
    const char* stored;
    int choice;
    bool dark;
  };
  const Step steps[] = {
      {"Setting_darkMode_dark", false, "True", 2, true},
      {nullptr, true, "True", 2, true},  // the system changes: the choice stands
      {"Setting_darkMode_light", true, "False", 1, false},
      {nullptr, false, "False", 1, false},
      {"Setting_darkMode_system", std::nullopt, "System", 0, false},  // cannot tell: light
      {nullptr, true, "System", 0, true},
      {"Setting_darkMode", true, "False", 1, false},  // the caption's side: the other look
      {"Setting_darkMode", true, "True", 2, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tap ? step.tap : "the system changes");
    engine::SimulateHostPrefersDark(step.system);
    if (step.tap) Tap(step.tap);
    Frames(1);
    EXPECT_EQ(Stored("darkMode"), step.stored);
    EXPECT_EQ(look.choice, step.choice);
    EXPECT_EQ(theme::Current().dark, step.dark);
    EXPECT_EQ(Corner(*app), step.dark ? kDarkPaper : kLightPaper);
    EXPECT_EQ(look.choiceFaces[step.choice]->color, theme::Primary) << "the chosen one filled";
  }
  Close();

  engine::SimulateHostPrefersDark(false);
  Launch();
  EXPECT_TRUE(theme::Current().dark) << "the choice, not the system, after a launch";
  Tap("SettingButton", 20);
  EXPECT_EQ(Component<UISettingItem>("SettingRow_darkMode")->choice, 2);
  Close();
}

// A store of the earlier on/off switch reads as the choice it meant.
TEST_F(SettingFormTest, TheEarlierDarkSwitchReadsAsLightOrDarkChosen) {
  struct Case {
    const char* stored;
    int choice;
    bool dark;
  };
  for (const Case& c : {Case{"True", 2, true}, Case{"False", 1, false}, Case{"", 0, true}}) {
    SCOPED_TRACE(c.stored);
    engine::SimulateHostPrefersDark(true);
    Launch();
    Store("darkMode", c.stored);
    Close();
    Launch();
    EXPECT_EQ(theme::Current().dark, c.dark);
    Tap("SettingButton", 20);
    EXPECT_EQ(Component<UISettingItem>("SettingRow_darkMode")->choice, c.choice);
    Close();
  }
}

}  // namespace
}  // namespace scene_test
