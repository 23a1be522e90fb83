/*
 * Feeds argument lists to the engine's option parser and checks both of its results: the filled
 * options with the shortened list, or a refusal with an error text.
 */
#include <gtest/gtest.h>

#include "engine/Options.h"

namespace {

TEST(EngineOptions, TakesItsOwnOptionsAndLeavesTheGamesInOrder) {
  std::vector<std::string> args{"--data-dir",  "/tmp/x", "--headless", "--size", "1080x2400",
                                "--safe-area", "120,0",  "--seed",     "7",      "--script",
                                "-",           "--ads",  "fail"};
  engine::AppOptions o;
  std::string error;
  ASSERT_TRUE(engine::ParseEngineOptions(args, o, error)) << error;
  // The parser edits the list it is given: recognised options go together with their values, and
  // what remains keeps its order for the game.
  EXPECT_EQ(args, (std::vector<std::string>{"--data-dir", "/tmp/x", "--ads", "fail"}));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 2400);
  EXPECT_EQ(o.safeTop, 120);
  EXPECT_EQ(o.safeBottom, 0);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.script, "-");
}

TEST(EngineOptions, RefusesMalformedValuesWithAMessage) {
  // The loop copies each list because the parser needs one it can change. "0x960" has the right
  // shape but a width of 0, and the last two lists lack the value altogether.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--size", "540"},
                                       {"--size", "0x960"},
                                       {"--size", "axb"},
                                       {"--safe-area", "10"},
                                       {"--safe-area", "-1,0"},
                                       {"--seed", "-3"},
                                       {"--seed", "x"},
                                       {"--now", "2024-13-01T00:00:00"},
                                       {"--now", "2024-01-01 00:00:00"},
                                       {"--script"},
                                       {"--size"}}) {
    engine::AppOptions o;
    std::string error;
    EXPECT_FALSE(engine::ParseEngineOptions(bad, o, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
