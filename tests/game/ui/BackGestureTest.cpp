// The platform's back gesture in the whole scene: Escape, as App::GoBack sends it, closes what
// the player opened last, and the open levels (the page's history entries) follow.
#include "game/scene/BackDepth.h"
#include "game/services/ZindleAdsManager.h"
#include "game/services/ads/RewardVideoOverlay.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIMainForm.h"
#include "model/data/Constant.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class BackGestureTest : public GameSceneTest {
 protected:
  void Back(int framesAfter = 30) { Key("Escape", framesAfter); }
  int Levels() { return OpenLevels(app->GetScene()); }
  UIFailForm& Fail() { return *Component<UIFailForm>("UIFailForm"); }
  bool VideoShown() {
    return app->GetScene().Find(ads::RewardVideoOverlay::kObjectName) != nullptr;
  }
  std::string Form() { return Dump()["form"]; }
  // A Newbee game lost by the wrong 2 at (2, 0), its fail dialog open.
  void Lose() {
    StartNewbeeGame();
    Tap("Cell_2_0");
    for (int i = 0; i < 3; ++i) {
      Tap("Solver_2");
      if (i < 2) Tap("clearBtn");
    }
    Frames(80);  // the wrong digit flashes for a second first
    ASSERT_TRUE(Fail().showing);
  }
  // Frames until the stand-in video is on screen and playing (its close button not yet shown).
  void AwaitVideo() {
    for (int i = 0; i < 60 * 3 && !VideoShown(); ++i) Frames(1);
    ASSERT_TRUE(VideoShown());
  }
};

TEST_F(BackGestureTest, OnTheFailDialogBackGoesHomeAndContinueBringsTheDialogBack) {
  Launch();
  Lose();
  EXPECT_EQ(Levels(), 2);  // the game screen and its dialog
  Back();
  EXPECT_EQ(Form(), "UIForm_Main");
  EXPECT_FALSE(Fail().showing);
  EXPECT_EQ(Levels(), 0);
  Tap("ContinueGameButton", 100);
  EXPECT_EQ(Form(), "UIForm_Core");
  EXPECT_TRUE(Fail().showing);
  EXPECT_EQ(Board()->errorNum, Constant::MaxErrorNum);
}

TEST_F(BackGestureTest, OnTheFailDialogsPickerBackClosesThePickerOnly) {
  Launch();
  Lose();
  Tap("newGameBtn", 20);
  EXPECT_EQ(Levels(), 3);
  Back();
  EXPECT_EQ(Form(), "UIForm_Core");  // the lost game stays on screen, as the close button leaves it
  EXPECT_FALSE(Tappable("Level_Easy"));
}

TEST_F(BackGestureTest, OnTheVideoBackCancelsItWithNothingGrantedOrSpent) {
  Launch();
  Lose();
  Tap("continueBtn");
  AwaitVideo();
  EXPECT_EQ(Levels(), 3);
  Back();
  EXPECT_FALSE(VideoShown());
  EXPECT_FALSE(ZindleAdsManager::GetInstance()->HasPendingAd());
  Frames(60 * 8);  // no reward comes late either
  EXPECT_TRUE(Fail().showing);
  EXPECT_EQ(Board()->errorNum, Constant::MaxErrorNum);
  EXPECT_EQ(Levels(), 2);
}

TEST_F(BackGestureTest, TheMainScreensTabsAreLevelsAndBackReturnsHome) {
  Launch();
  UIMainForm& main = *Component<UIMainForm>("UIMainForm");
  EXPECT_EQ(Levels(), 0);
  for (engine::Toggle* tab : {main.DailyChallengeToggle, main.RecordToggle}) {
    tab->SetIsOn(true);
    Frames(20);
    EXPECT_EQ(Levels(), 1);
    Back();
    EXPECT_TRUE(main.HomeToggle->IsOn());
    EXPECT_EQ(Levels(), 0);
  }
  Back();  // at home nothing is left to close
  EXPECT_TRUE(main.HomeToggle->IsOn());
  EXPECT_EQ(Form(), "UIForm_Main");
}

}  // namespace
}  // namespace scene_test
