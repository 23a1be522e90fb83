/*
 * Sends one info, one error and one solver line through the logger under different switch settings
 * and compares what the capture received as errors and as infos.
 */
#include <gtest/gtest.h>

#include "model/services/LogHelper.h"
#include "tests/support/LogCapture.h"

namespace sudoku {
namespace {

struct LogHelperTest : ::testing::Test {
  // The switches are static and outlive the fixture, so one left on would leak into the next test.
  void TearDown() override { LogHelper::Reset(); }
  void LogAll() {
    LogHelper::Log("info");
    LogHelper::LogError("error");
    LogHelper::LogSolver("solver");
  }
  test::LogCapture capture;
};

TEST_F(LogHelperTest, SwitchesOffWriteNothing) {
  LogAll();
  EXPECT_TRUE(capture.Errors().empty());
  EXPECT_TRUE(capture.Infos().empty());
}

TEST_F(LogHelperTest, SolverSwitchAloneWritesSolverLinesAtErrorLevel) {
  LogHelper::IsShowSolverLog = true;
  LogAll();
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"solver"});
  EXPECT_TRUE(capture.Infos().empty());
}

TEST_F(LogHelperTest, GeneralSwitchWritesInfoAndErrorButNotSolver) {
  LogHelper::IsShowLog = true;
  LogAll();
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"error"});
  EXPECT_EQ(capture.Infos(), std::vector<std::string>{"info"});
}

}  // namespace
}  // namespace sudoku
