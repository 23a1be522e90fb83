// The how-to-play screen: offered to a new player, reached from the main screen, its two tabs,
// and a worked example that is right.
#include <gtest/gtest.h>

#include <set>

#include "engine/Text.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class HelpFormTest : public GameSceneTest {
 protected:
  bool Shown(const std::string& name) {
    engine::GameObject* o = Find(name);
    return o != nullptr && o->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* o = Find(path);
    auto* text = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->GetText() : "";
  }
};

TEST_F(HelpFormTest, OfferedAtTheFirstLaunchUntilItIsReadAndAlwaysReachable) {
  Launch();
  ASSERT_TRUE(Tappable("helpOfferBtn"));
  EXPECT_EQ(TextOf("helpOfferBtn"), "第一次玩？看看玩法");
  Tap("helpOfferBtn", 20);
  EXPECT_EQ(Dump()["form"], "UIForm_Help");
  EXPECT_TRUE(Shown("RulesCard"));
  EXPECT_FALSE(Shown("ControlsCard"));
  Tap("HelpControlsToggle", 5);
  EXPECT_FALSE(Shown("RulesCard"));
  EXPECT_TRUE(Shown("ControlsCard"));
  Key("Escape");
  EXPECT_EQ(Dump()["form"], "UIForm_Main");
  EXPECT_FALSE(Tappable("helpOfferBtn"));  // read once: no longer offered
  Launch();
  EXPECT_FALSE(Tappable("helpOfferBtn"));
  Tap("HelpButton", 20);  // still there for who wants it
  EXPECT_EQ(Dump()["form"], "UIForm_Help");
  EXPECT_TRUE(Shown("RulesCard"));  // every visit starts at the rules
  Tap("backBtn", 20);
  EXPECT_EQ(Dump()["form"], "UIForm_Main");
}

TEST_F(HelpFormTest, APlayerWhoStartsAGameIsNotOfferedTheRulesAgain) {
  Launch();
  Tap("NewGameButton", 20);
  Tap("closeBtn", 20);
  Launch();
  EXPECT_FALSE(Tappable("helpOfferBtn"));
  EXPECT_TRUE(Tappable("HelpButton"));
}

TEST_F(HelpFormTest, TheWorkedExampleIsARowWithItsOneMissingDigitFilledIn) {
  Launch();
  Tap("HelpButton", 20);
  std::set<std::string> digits;
  for (int i = 0; i < 9; ++i) digits.insert(TextOf("Example_" + std::to_string(i)));
  EXPECT_EQ(digits, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(TextOf("Example_3"), "5");  // the highlighted cell, the one the text explains
  EXPECT_NE(TextOf("exampleText").find("只缺 5"), std::string::npos);
  for (const char* rule : {"rule1", "rule2", "rule3"}) EXPECT_FALSE(TextOf(rule).empty());
}

}  // namespace
}  // namespace scene_test
