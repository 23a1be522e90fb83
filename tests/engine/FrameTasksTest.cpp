/*
 * Checks a registry of tasks that share a time budget on each RunSlices call, which returns how
 * many seconds may pass before the next one is wanted. The registry is static and outlives a test,
 * so tasks go in through the fixture's Add, which records the ids TearDown removes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/FrameTasks.h"

namespace {

using engine::FrameTasks;

// Every test starts from an empty registry and leaves it empty by removing what it added.
class FrameTasksTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameTasks::Reset(); }
  void TearDown() override {
    // Removal comes before the slice call because the tasks hold references to locals of a test
    // body that has already returned.
    for (FrameTasks::TaskId id : ids) FrameTasks::Remove(id);
    FrameTasks::RunSlices(0);
    EXPECT_EQ(FrameTasks::Count(), 0u);
  }
  FrameTasks::TaskId Add(FrameTasks::Task task) {
    ids.push_back(FrameTasks::Add(std::move(task)));
    return ids.back();
  }
  std::vector<FrameTasks::TaskId> ids;
};

TEST_F(FrameTasksTest, EveryTaskGetsAnEvenShareOfTheBudgetEachCall) {
  std::vector<double> a, b;
  Add([&](double budget) {
    a.push_back(budget);
    return 0.0;
  });
  Add([&](double budget) {
    b.push_back(budget);
    return 0.0;
  });
  FrameTasks::RunSlices(0.004);
  FrameTasks::RunSlices();
  // Two tasks split 0.004 into 0.002 each; the call without an argument splits kBudgetSeconds
  // instead.
  EXPECT_EQ(a, (std::vector<double>{0.002, FrameTasks::kBudgetSeconds / 2}));
  EXPECT_EQ(b, a);
}

TEST_F(FrameTasksTest, TasksMayRemoveThemselvesOrOthersAndAddedOnesWaitForTheNextCall) {
  int first = 0, second = 0, added = 0;
  FrameTasks::TaskId secondId = 0;
  // Both ids are captured by reference, so the task sees the values assigned after Add returns; it
  // first runs inside RunSlices.
  FrameTasks::TaskId firstId = Add([&](double) {
    ++first;
    FrameTasks::Remove(firstId);
    FrameTasks::Remove(secondId);
    Add([&](double) {
      ++added;
      return 0.0;
    });
    return 0.0;
  });
  secondId = Add([&](double) {
    ++second;
    return 0.0;
  });
  FrameTasks::RunSlices(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);  // removed before its turn
  EXPECT_EQ(added, 0);
  // Only the task added during the call is left.
  EXPECT_EQ(FrameTasks::Count(), 1u);
  FrameTasks::RunSlices(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 1);
  FrameTasks::Remove(12345);  // an id that never was: nothing happens
  FrameTasks::Remove(firstId);
  EXPECT_EQ(FrameTasks::Count(), 1u);
}

TEST_F(FrameTasksTest, ReturnsTheSoonestWantOfTheTasksAndAtOnceForOnesAddedMeanwhile) {
  EXPECT_EQ(FrameTasks::RunSlices(), FrameTasks::kNoWork);  // no task: nothing to wake for
  double firstWants = 0.5;
  Add([&](double) { return firstWants; });
  Add([](double) { return FrameTasks::kNoWork; });
  EXPECT_EQ(FrameTasks::RunSlices(), 0.5);
  firstWants = -1;  // overdue counts as now
  EXPECT_EQ(FrameTasks::RunSlices(), 0);
  firstWants = FrameTasks::kNoWork;
  EXPECT_EQ(FrameTasks::RunSlices(), FrameTasks::kNoWork);
  bool added = false;
  Add([&](double) {
    // The flag limits this to one addition; adding on every call would make each result 0.
    if (!added) {
      added = true;
      Add([](double) { return 2.0; });
    }
    return FrameTasks::kNoWork;
  });
  EXPECT_EQ(FrameTasks::RunSlices(), 0);  // the new task's first slice is due
  // The other three tasks want nothing, so the new task's 2.0 is the soonest.
  EXPECT_EQ(FrameTasks::RunSlices(), 2.0);
}

}  // namespace
