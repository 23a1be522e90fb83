/*
 * Checks that errors logged by four threads at once all reach the capture: 4 threads times 100
 * lines must give 400 entries after every thread is joined.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"

TEST(PlatformLog, LinesFromManyThreadsArriveWhole) {
  test::LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) base::LogError("thread " + std::to_string(t));
    });
  for (auto& thread : threads) thread.join();
  base::LogInfo("done");

  ASSERT_EQ(capture.Errors().size(), 400u);
  EXPECT_TRUE(capture.HasError("thread 3"));
  EXPECT_EQ(capture.Infos(), std::vector<std::string>{"done"});
}
