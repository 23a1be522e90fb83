/*
 * Checks how deployment settings are read from JSON: which values come out, which defaults fill
 * the gaps and which inputs are refused. A failure comes back as a value, with config empty and
 * the reason in error, so each success test asserts config before dereferencing it and prints
 * error if that fails. Parsing tests build their text with Settings, varying a field or two at a
 * time, while the loading tests pass paths and so also cover file handling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "game/services/DeploymentConfig.h"
#include "tests/support/PlayerDataFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// 64 hex digits make 32 bytes. The second half repeats the first in upper case, so one key covers
// both cases.
const std::string ValidKey = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
// 32 hex digits make 16 bytes, counting down from 0f to 00.
const std::string ValidIV = "0f0e0d0c0b0a09080706050403020100";

// The arguments are pasted in as raw JSON, so the caller supplies any quotes. That is what lets a
// test pass a value of the wrong type, such as 12 for the key. Text given as extra must begin with
// a comma, because it follows the last built-in setting.
std::string Settings(const std::string& key, const std::string& iv,
                     const std::string& clientId = "\"abcdefghij01234567\"",
                     const std::string& extra = "") {
  return "{\"storeKey\": " + key + ", \"storeIV\": " + iv + ", \"analyticsClientId\": " + clientId +
         ", \"adMediaId\": \"5210487\", \"adPlacementId\": \"952104871\""
         ", \"hostActivityClass\": \"com.example.Host\"" +
         extra + "}";
}

// Adds quotes without escaping anything, which is enough for the hex texts used here.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

TEST(DeploymentConfig, TheShippedSettingsLoad) {
  sudoku::DeploymentConfigLoad load = sudoku::LoadDeploymentConfig(
      std::filesystem::path(SUDOKU_SOURCE_DIR) / "assets/config/deployment.json");
  ASSERT_TRUE(load.config) << load.error;
  // The store's key and IV may never change: data written under them must stay readable.
  EXPECT_EQ(load.config->storeKey.front(), 0xb0);
  EXPECT_EQ(load.config->storeKey.back(), 0xd6);
  EXPECT_EQ(load.config->storeIV.front(), 0xdf);
  EXPECT_EQ(load.config->storeIV.back(), 0xba);
  EXPECT_EQ(load.config->analyticsClientId.size(), 18u);
  EXPECT_EQ(load.config->oaid, "");
}

TEST(DeploymentConfig, TheDefaultIsTheAssetsCopy) {
  sudoku::DeploymentConfigLoad load =
      sudoku::LoadDeploymentConfig(sudoku::DeploymentConfig::DefaultPath());
  ASSERT_TRUE(load.config) << load.error;
}

TEST(DeploymentConfig, ParsesHexInEitherCase) {
  sudoku::DeploymentConfigLoad load = sudoku::ParseDeploymentConfig(
      Settings(Quoted(ValidKey), Quoted(ValidIV), "\"abcdefghij01234567\"", ", \"oaid\": \"A-1\""),
      "test");
  ASSERT_TRUE(load.config) << load.error;
  EXPECT_EQ(load.config->storeKey[0], 0x00);
  EXPECT_EQ(load.config->storeKey[1], 0x11);
  // Byte 31 comes from the final upper-case FF, whereas the bytes checked before it come from the
  // lower-case half.
  EXPECT_EQ(load.config->storeKey[31], 0xff);
  EXPECT_EQ(load.config->storeIV[0], 0x0f);
  EXPECT_EQ(load.config->oaid, "A-1");
  EXPECT_EQ(load.config->hostActivityClass, "com.example.Host");
  // The ad network's name, key and client id may be left out.
  EXPECT_EQ(load.config->adMediaName, "Sudoku");
  EXPECT_EQ(load.config->adMediaKey, "");
  EXPECT_EQ(load.config->adClientId, "");
}

// Three of the six values are built into Settings and the other three arrive through extra,
// replacing the defaults seen in the previous test.
TEST(DeploymentConfig, ReadsAllSixAdSettings) {
  sudoku::DeploymentConfigLoad load = sudoku::ParseDeploymentConfig(
      Settings(
          Quoted(ValidKey), Quoted(ValidIV), "\"abcdefghij01234567\"",
          ", \"adMediaName\": \"Puzzles\", \"adMediaKey\": \"mk-1\", \"adClientId\": \"ci-2\""),
      "test");
  ASSERT_TRUE(load.config) << load.error;
  EXPECT_EQ(load.config->adMediaId, "5210487");
  EXPECT_EQ(load.config->adPlacementId, "952104871");
  EXPECT_EQ(load.config->hostActivityClass, "com.example.Host");
  EXPECT_EQ(load.config->adMediaName, "Puzzles");
  EXPECT_EQ(load.config->adMediaKey, "mk-1");
  EXPECT_EQ(load.config->adClientId, "ci-2");
}

struct BadSettings {
  const char* why;
  std::string text;
  const char* named;  // the setting the message must name
};

TEST(DeploymentConfig, RefusesMissingOrMalformedSettingsWithoutShowingValues) {
  // Each row breaks one thing. In the "no key" row, position 0 is the brace and the next 10
  // characters are the quoted storeKey, so the replacement renames that setting. The short key has
  // 62 digits and the long IV 34. The "zz" and leading-space rows keep the right length, so only a
  // check of the characters can refuse them.
  const BadSettings cases[] = {
      {"not JSON", "{\"storeKey\": ", "JSON"},
      {"an array", "[1, 2]", "JSON"},
      {"no key", Settings(Quoted(ValidKey), Quoted(ValidIV)).replace(1, 10, "\"storeKeys\""),
       "storeKey"},
      {"short key", Settings(Quoted(ValidKey.substr(2)), Quoted(ValidIV)), "storeKey"},
      {"non-hex key", Settings(Quoted("zz" + ValidKey.substr(2)), Quoted(ValidIV)), "storeKey"},
      {"key as number", Settings("12", Quoted(ValidIV)), "storeKey"},
      {"long IV", Settings(Quoted(ValidKey), Quoted(ValidIV + "00")), "storeIV"},
      {"IV with space", Settings(Quoted(ValidKey), Quoted(" " + ValidIV.substr(1))), "storeIV"},
      {"client id upper case",
       Settings(Quoted(ValidKey), Quoted(ValidIV), "\"ABCDEFGHIJ01234567\""), "analyticsClientId"},
      {"client id short", Settings(Quoted(ValidKey), Quoted(ValidIV), "\"abc\""),
       "analyticsClientId"},
      {"oaid as number",
       Settings(Quoted(ValidKey), Quoted(ValidIV), "\"abcdefghij01234567\"", ", \"oaid\": 5"),
       "oaid"},
      {"media key as number",
       Settings(Quoted(ValidKey), Quoted(ValidIV), "\"abcdefghij01234567\"", ", \"adMediaKey\": 5"),
       "adMediaKey"},
  };
  for (const BadSettings& bad : cases) {
    sudoku::DeploymentConfigLoad load = sudoku::ParseDeploymentConfig(bad.text, "deploy.json");
    EXPECT_FALSE(load.config) << bad.why;
    EXPECT_NE(load.error.find(bad.named), std::string::npos) << bad.why << ": " << load.error;
    // The message must also carry the source name given to the parser, so that a reader knows
    // which settings to correct.
    EXPECT_NE(load.error.find("deploy.json"), std::string::npos) << bad.why << ": " << load.error;
    // The search starts at the third digit because some rows drop or overwrite the first two;
    // these 20 digits are still present in the altered keys and would reveal an echoed value. The
    // IV check below works the same way.
    EXPECT_EQ(load.error.find(ValidKey.substr(2, 20)), std::string::npos) << bad.why;
    EXPECT_EQ(load.error.find(ValidIV.substr(2, 20)), std::string::npos) << bad.why;
  }
}

TEST(DeploymentConfig, AMissingFileIsAnErrorValue) {
  sudoku::DeploymentConfigLoad load = sudoku::LoadDeploymentConfig("/nonexistent/deployment.json");
  EXPECT_FALSE(load.config);
  EXPECT_NE(load.error.find("/nonexistent/deployment.json"), std::string::npos);
}

// Nothing but a regular file of settings' size is read: a folder, an endless device and a
// huge file are refused at once, each by its fault.
TEST(DeploymentConfig, OnlyARegularFileOfBoundedSizeIsRead) {
  test::TempFolder folder;
  const std::filesystem::path big = folder.Path() / "big.json";
  // Creates the file empty, since resize_file needs an existing one.
  std::ofstream{big};
  // One byte over the limit, the smallest size that must be refused; no content has to be written
  // for it.
  std::filesystem::resize_file(big, sudoku::DeploymentConfig::MaxFileBytes + 1);
  // Reading /dev/zero until its end would never finish, so the kind of file has to be checked
  // before its content is read.
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {folder.Path(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {big, "larger than"},
  };
  for (const auto& [file, fault] : cases) {
    sudoku::DeploymentConfigLoad load = sudoku::LoadDeploymentConfig(file);
    EXPECT_FALSE(load.config) << file;
    // Expects the path, a colon and the fault together, so a refusal for a different reason does
    // not pass.
    EXPECT_NE(load.error.find(file.string() + ": " + fault), std::string::npos) << load.error;
  }
}

}  // namespace
