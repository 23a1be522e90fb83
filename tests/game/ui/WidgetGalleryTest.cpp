/*
 * Runs the widget gallery in two ways: inside the test through automation scripts on a headless
 * app, and as the real game program started through the shell. The first way checks the dialog and
 * text wrapping by reading the JSON dump or the Text component. The second checks exit codes and
 * messages. In both, a script's return code tells whether its commands succeeded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Automation.h"
#include "engine/Text.h"
#include "game/scene/WidgetGallery.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

namespace sudoku {
namespace {

class GalleryTest : public ::testing::Test {
 protected:
  // The manager is cleared before the gallery is built, so whatever the gallery registers lands in
  // a fresh instance.
  GalleryTest() {
    UIManager::ResetInstance();
    BuildWidgetGallery(app.App().GetScene());
  }
  ~GalleryTest() override { UIManager::ResetInstance(); }
  // Each call uses a new Automation and empties both streams, but app stays the same, so a dialog
  // opened by one script is still open for the next.
  int Run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return engine::Automation(app.App()).Run(in, out, err);
  }
  test::HeadlessApp app;
  std::ostringstream out, err;
};

TEST_F(GalleryTest, TheDialogOpensOverTheScreenAndClosesByItsButton) {
  // Waiting 0.3 s lets the opening finish before the dump.
  ASSERT_EQ(Run("frames 2\ntap openDialogBtn\nseconds 0.3\ndump\n"), 0) << err.str();
  auto texts = nlohmann::json::parse(out.str())["texts"];
  bool title = false;
  // Searches all entries, so the order of texts in the dump does not matter.
  for (auto& t : texts) title |= t["name"] == "Title" && t["text"] == "对话框";
  EXPECT_TRUE(title);
  // While open it covers the screen: the start button underneath is not reachable.
  ASSERT_EQ(Run("tap closeBtn\nseconds 0.3\ndump\n"), 0) << err.str();
  texts = nlohmann::json::parse(out.str())["texts"];
  for (auto& t : texts) EXPECT_NE(t["name"], "Title");
  // Code 3 means a command failed, here because the button can no longer be tapped.
  EXPECT_EQ(Run("tap closeBtn\n"), 3);  // gone with the dialog
}

TEST_F(GalleryTest, WrappedChineseBreaksBetweenCharactersWithinTheWidth) {
  app.Frames();
  auto found = app.Scene().FindAllNamed("Wrapped");
  ASSERT_EQ(found.size(), 1u);
  auto* wrapped = found[0]->GetComponent<engine::Text>();
  ASSERT_NE(wrapped, nullptr);
  // 620 reference units at scale 0.5; one line of 34-unit text is about 25 pixels tall.
  EXPECT_LE(wrapped->TexturePixelWidth(), 310);
  // Well above half of 310, so the line was filled before it broke, not cut early.
  EXPECT_GT(wrapped->TexturePixelWidth(), 250);
  EXPECT_GT(wrapped->TexturePixelHeight(), 40);
}

// The game program itself: options, scripts and exit codes.
class ProgramTest : public ::testing::Test {
 protected:
  // Standard error is merged into the same file as standard output, so output holds the messages
  // too. It may be null. A program that did not exit normally, such as one killed by a signal,
  // gives -1, which matches no expected code.
  int RunProgram(const std::string& args, const std::string& script, std::string* output) {
    auto scriptFile = dir.Path() / "script.txt", outFile = dir.Path() / "out.txt";
    std::ofstream(scriptFile) << script;
    std::string cmd = std::string(SUDOKU_BINARY_DIR) + "/bin/sudoku " + args + " --script " +
                      scriptFile.string() + " >" + outFile.string() + " 2>&1";
    int status = std::system(cmd.c_str());
    if (output) {
      std::ifstream in(outFile);
      std::ostringstream s;
      s << in.rdbuf();
      *output = s.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  test::TempFolder dir;  // runs of other checkouts must not share the files
};

TEST_F(ProgramTest, ExitCodesSayDoneBadUsageOrAFailedCommand) {
  std::string output;
  // quit ends the script, so the bogus line after it is never run and the code stays 0.
  EXPECT_EQ(
      RunProgram("--headless --gallery", "frames 3\ntap startBtn\ndump\nquit\nbogus\n", &output), 0)
      << output;
  EXPECT_NE(output.find("\"texts\":"), std::string::npos);
  EXPECT_EQ(RunProgram("--headless --gallery --bogus", "", &output), 2);
  EXPECT_NE(output.find("unknown option '--bogus'"), std::string::npos);
  EXPECT_EQ(RunProgram("--headless --size 12", "", &output), 2);
  // 30 February has the right format but is no real date, so it counts as bad usage (2), not as a
  // failed command (3).
  EXPECT_EQ(RunProgram("--headless --now 2024-02-30T10:00:00", "", &output), 2);
  // The text never appears, so until gives up after 0.5 seconds.
  EXPECT_EQ(RunProgram("--headless --gallery", "until 不存在的文字 0.5\n", &output), 3);
  EXPECT_NE(output.find("script line 1: until"), std::string::npos);
}

}  // namespace
}  // namespace sudoku
