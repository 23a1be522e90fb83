/*
 * Checks how text resources are found and read below a root folder, and which names are refused. A
 * test runs against its own temporary folder, with the assets in a subfolder and one file beside
 * it that must stay out of reach. The manager is a singleton, so it is reset before and after a
 * test and pointed at the temporary root in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/services/ResManager.h"
#include "tests/support/LogCapture.h"

namespace sudoku {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are created first. Binary mode keeps \r\n as written, which the
// byte-for-byte test depends on.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct ResManagerTest : ::testing::Test {
  void SetUp() override {
    ResManager::ResetInstance();
    // The clock reading goes into the folder name so that runs don't meet in the same folder.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    base = fs::temp_directory_path() / ("resmanager-test-" + std::to_string(stamp));
    root = base / "assets";
    WriteFile(root / "Puzzle" / "hard01.txt", "123\r\n456\n");
    // This file really exists one level above the root, so a name that got out would load
    // something and fail the test.
    WriteFile(base / "secret.txt", "outside");
    ResManager::GetInstance()->SetRoot(root);
  }
  void TearDown() override {
    ResManager::ResetInstance();
    fs::remove_all(base);
  }
  fs::path base;
  fs::path root;
};

TEST_F(ResManagerTest, LoadsATextResourceByPathWithoutExtensionByteForByte) {
  EXPECT_EQ(ResManager::GetInstance()->LoadRes("Puzzle/hard01"), "123\r\n456\n");
}

TEST_F(ResManagerTest, AMissingResourceGivesNothingQuietly) {
  test::LogCapture capture;
  // A folder named folder.txt matches the path with its extension but is not a file, so it counts
  // as missing.
  fs::create_directories(root / "Puzzle" / "folder.txt");
  // The extension is added by LoadRes, so "Puzzle/hard01.txt" looks for hard01.txt.txt and finds
  // nothing.
  for (const char* name : {"Puzzle/hard02", "Puzzle/hard01.txt", "Sound/click", "Puzzle/folder"}) {
    EXPECT_FALSE(ResManager::GetInstance()->LoadRes(name).has_value()) << name;
  }
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(ResManagerTest, EveryLoadReadsTheFileAgain) {
  ResManager* manager = ResManager::GetInstance();
  ASSERT_TRUE(manager->LoadRes("Puzzle/hard01").has_value());
  // The file is changed and later removed behind the manager's back; a cached text would show up
  // in either check.
  WriteFile(root / "Puzzle" / "hard01.txt", "changed");
  EXPECT_EQ(manager->LoadRes("Puzzle/hard01"), "changed");
  fs::remove(root / "Puzzle" / "hard01.txt");
  EXPECT_FALSE(manager->LoadRes("Puzzle/hard01").has_value());
}

TEST_F(ResManagerTest, PathsLeavingTheAssetsFolderAreRefusedAndLogged) {
  // The last name is built with its length, 15, because it holds a zero byte after the 13
  // characters of Puzzle/hard01. Without the length the string would end there and be a valid
  // name.
  const std::vector<std::string> names = {
      "../secret",
      "Puzzle/../../secret",
      (base / "secret").string(),
      "/secret",
      "",
      "Puzzle/",
      "Puzzle//hard01",
      "./Puzzle/hard01",
      "..\\secret",
      "C:secret",
      std::string("Puzzle/hard01\0x", 15),
  };
  for (const std::string& name : names) {
    // A new capture for each name ties the one expected error to that name.
    test::LogCapture capture;
    EXPECT_FALSE(ResManager::GetInstance()->LoadRes(name).has_value()) << name;
    EXPECT_EQ(capture.Errors().size(), 1u) << name;
  }
}

TEST_F(ResManagerTest, FindResGivesTheFileOfAnyKind) {
  WriteFile(root / "Sound" / "click.wav", "RIFF");
  EXPECT_EQ(ResManager::GetInstance()->FindRes("Sound/click", ".wav"),
            root / "Sound" / "click.wav");
  // The file exists as .wav, and asking for another extension must not fall back to it.
  EXPECT_FALSE(ResManager::GetInstance()->FindRes("Sound/click", ".txt").has_value());
}

TEST_F(ResManagerTest, ResetInstanceStartsOverWithTheBuildAssetsFolder) {
  ResManager* first = ResManager::GetInstance();
  EXPECT_EQ(first, ResManager::GetInstance());
  ResManager::ResetInstance();
  // The root set in SetUp is gone after the reset, so the manager is back at its default folder.
  EXPECT_EQ(ResManager::GetInstance()->GetRoot(), fs::path(SUDOKU_ASSETS_DIR));
}

}  // namespace
}  // namespace sudoku
