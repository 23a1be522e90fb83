// The teaching hint on the real program, as a player uses it: pencil marks of their own, the
// three levels and what each costs.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "tests/game/e2e/PlayerFixture.h"

namespace test {
namespace {

class TeachingHintPlayTest : public PlayerFixture {
 protected:
  void SetUp() override {
    player.Do(
        "frames 30\ntap SettingButton\nframes 30\ntap Setting_teachHints\ntap backBtn\n"
        "frames 20");
  }
  // Toggles the mark of `digit` in cell i in pencil mode.
  void Mark(int i, int digit) {
    player.Do("tap markBtn\ntap " + CellName(i) + "\ntap Solver_" + std::to_string(digit) +
              "\ntap markBtn");
  }
};

TEST_F(TeachingHintPlayTest, MarksComeFirstThenEachLevelAsksOneTapMoreAndOnlyTheAnswerCosts) {
  ASSERT_NO_FATAL_FAILURE(StartGame("Middle", 20));
  player.Do("tap markAllBtn");
  // The player strikes a cell's solution digit from its marks.
  const int struck = empty[0], answer = SolutionAt(board, struck);
  Mark(struck, answer);
  Json d = player.Dump();
  ASSERT_EQ(d["marks"][struck].get<int>() & (1 << (answer - 1)), 0);
  const int tips = d["tips"];

  player.Do("tap tipBtn\nframes 10");
  Json hint = player.Dump()["hint"];
  ASSERT_FALSE(hint.is_null());
  EXPECT_EQ(hint["technique"], "StruckDigit");
  EXPECT_EQ(hint["target"], Json::array({struck % 9, struck / 9}));
  EXPECT_EQ(hint["text"].get<std::string>().find(std::to_string(answer)), std::string::npos)
      << "the card does not tell the answer";
  player.Do("tap hintApplyBtn\nframes 10");
  d = player.Dump();
  EXPECT_NE(d["marks"][struck].get<int>() & (1 << (answer - 1)), 0) << "the mark is back";
  EXPECT_EQ(d["tips"], tips);

  // Level 1: the technique and the region, nothing of the answer.
  player.Do("tap tipBtn\nframes 10");
  hint = player.Dump()["hint"];
  ASSERT_FALSE(hint.is_null());
  EXPECT_EQ(hint["level"], 1);
  const std::string named = hint["text"];
  EXPECT_EQ(named.rfind("第 ", 0), 0u) << named;
  EXPECT_NE(named.find("有一个"), std::string::npos) << named;
  EXPECT_EQ(named.find("填"), std::string::npos) << named;
  // Level 2: the pattern; still free.
  player.Do("tap hintMoreBtn\nframes 10");
  Json shown = player.Dump();
  EXPECT_EQ(shown["hint"]["level"], 2);
  EXPECT_EQ(shown["tips"], tips);
  ASSERT_FALSE(shown["hint"]["target"].is_null()) << "a Middle game opens with a placement";
  const int x = shown["hint"]["target"][0], y = shown["hint"]["target"][1];
  EXPECT_EQ(shown["cells"][9 * y + x], 0);
  // Closed, the highlights stay on the board until a move.
  player.Do("tap hintCloseBtn\nframes 10");
  Json closed = player.Dump();
  EXPECT_TRUE(closed["hint"].is_null());
  int tinted = 0;
  for (const auto& o : closed["objects"]) tinted += o["name"] == "hintTint";
  EXPECT_GT(tinted, 0);
  // Level 3: the answer, for one hint.
  player.Do("tap tipBtn\nframes 10");
  EXPECT_EQ(player.Dump()["hint"]["level"], 2) << "asked again, it goes on where it was";
  player.Do("tap hintRevealBtn\nframes 10");
  Json placed = player.Dump();
  EXPECT_EQ(placed["cells"][9 * y + x], SolutionAt(board, 9 * y + x));
  EXPECT_EQ(placed["tips"], tips - 1);
  tinted = 0;
  for (const auto& o : placed["objects"]) tinted += o["name"] == "hintTint";
  EXPECT_EQ(tinted, 0);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
