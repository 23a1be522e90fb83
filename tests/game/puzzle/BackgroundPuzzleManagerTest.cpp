#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <numeric>
#include <thread>

#include "engine/FrameTasks.h"
#include "engine/Scheduler.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/puzzle/BackgroundPuzzleManager.h"
#include "game/services/ResManager.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"
#include "tests/model/game/PuzzleFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"
#include "tests/support/TempFolder.h"

namespace sudoku {
namespace {

// Line `i` of list `list`: the known puzzle with its digits relabelled by a
// permutation numbered 1000 * list + i, so every line is a different valid puzzle.
std::string Line(int list, int i) {
  std::vector<char> digits(9);
  std::iota(digits.begin(), digits.end(), '1');
  int code = 1000 * list + i;
  for (int k = 9; k > 1 && code > 0; --k) {  // a Lehmer code picks the permutation
    std::swap(digits[9 - k], digits[9 - k + code % k]);
    code /= k;
  }
  std::string q = test_puzzle::kQuestion;
  for (char& c : q) {
    if (c != '0') c = digits[c - '1'];
  }
  return q;
}

class BackgroundPuzzleManagerTest : public test::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    ResManager::ResetInstance();
    std::filesystem::create_directories(assets.Path() / "Puzzle");
    ResManager::GetInstance()->SetRoot(assets.Path());
  }
  void TearDown() override {
    ResManager::ResetInstance();
    PlayerDataFixture::TearDown();
  }

  // Writes Puzzle/<name>.txt with `count` lines of list `list`.
  void WriteList(const std::string& name, int list, int count, const char* ending = "\n") {
    std::ofstream out(assets.Path() / "Puzzle" / (name + ".txt"), std::ios::binary);
    for (int i = 0; i < count; ++i) out << Line(list, i) << ending;
  }
  // Runs the routine to its end, one Tick a frame; returns the frames it took.
  int Run(engine::Routine routine) {
    engine::RoutineId id = scheduler.Start(std::move(routine));
    int frames = 0;
    while (scheduler.IsRunning(id) && frames < 1000) {
      scheduler.Tick(1.0f / 60);
      ++frames;
    }
    return frames;
  }
  int Counter(GameLevel level) { return PlayerManager::GetInstance()->GetSudokuIndex(level); }
  void SetCounter(GameLevel level, int n) {
    PlayerManager::GetInstance()->SetSudokuIndex(level, n);
  }
  // The question part of what GetPuzzle hands out, checked to be completed.
  std::string Next(GameLevel level) {
    std::string p = manager.GetPuzzle(level);
    if (p.empty()) return "";
    EXPECT_EQ(p.size(), 163u);
    EXPECT_TRUE(test_puzzle::IsValidSolution(p.substr(82))) << p;
    return p.substr(0, 81);
  }

  test::LogCapture quiet;  // the positions and missing lists are logged as errors
  test::TempFolder assets;
  engine::Scheduler scheduler;
  BackgroundPuzzleManager manager;
};

TEST_F(BackgroundPuzzleManagerTest, AFreshCounterHandsOutLineZeroOfTheFirstList) {
  WriteList("hard01", 1, 1000);
  test::LogCapture log;
  EXPECT_EQ(Run(manager.TryGetPuzzle(GameLevel::Hard)), 10);  // nine pauses and the last frame
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 0));
  EXPECT_EQ(Counter(GameLevel::Hard), 1);
  EXPECT_TRUE(log.HasError("0"));                            // the position, always logged
  EXPECT_EQ(Run(manager.TryGetPuzzle(GameLevel::Hard)), 1);  // same file: nothing read
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 1));
}

TEST_F(BackgroundPuzzleManagerTest, TheCounterWalksIntoTheNextFileAndBackToTheFirst) {
  WriteList("hard01", 1, 1000);
  WriteList("hard02", 2, 1000);
  SetCounter(GameLevel::Hard, 999);
  Run(manager.TryGetPuzzle(GameLevel::Hard));
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 999));
  EXPECT_EQ(Counter(GameLevel::Hard), 1000);
  EXPECT_EQ(Run(manager.TryGetPuzzle(GameLevel::Hard)), 10);
  EXPECT_EQ(Next(GameLevel::Hard), Line(2, 0));
  // Past the last shipped file the lists are used again from the first; the counter goes on.
  SetCounter(GameLevel::Hard, 2005);
  Run(manager.TryGetPuzzle(GameLevel::Hard));
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 5));
  EXPECT_EQ(Counter(GameLevel::Hard), 2006);
  // A counter at the largest int (a damaged store) still hands out a line and stays there.
  const int most = std::numeric_limits<int>::max();
  SetCounter(GameLevel::Hard, most);
  Run(manager.TryGetPuzzle(GameLevel::Hard));
  EXPECT_EQ(Next(GameLevel::Hard), Line((most / 1000) % 2 + 1, most % 1000));
  EXPECT_EQ(Counter(GameLevel::Hard), most);
}

// The browser fetches the lists after its first frame: a start that found none hands out
// nothing (as for any missing list), and the next start counts and reads them once they are there.
TEST_F(BackgroundPuzzleManagerTest, ListsMissingAtOneStartAreReadAtTheNext) {
  Run(manager.TryGetPuzzle(GameLevel::Master));
  EXPECT_EQ(Next(GameLevel::Master), "");
  WriteList("master01", 1, 1000);
  WriteList("master02", 2, 1000);
  SetCounter(GameLevel::Master, 3);
  Run(manager.TryGetPuzzle(GameLevel::Master));
  EXPECT_EQ(Next(GameLevel::Master), Line(1, 3));  // the first file read now, not kept empty
  SetCounter(GameLevel::Master, 2000);
  Run(manager.TryGetPuzzle(GameLevel::Master));
  EXPECT_EQ(Next(GameLevel::Master), Line(1, 0));  // two files counted, not the first start's none
}

TEST_F(BackgroundPuzzleManagerTest, HardAndMasterKeepTheirOwnFilesAndCounters) {
  WriteList("hard01", 1, 1000);
  WriteList("master01", 3, 1000);
  SetCounter(GameLevel::Master, 7);
  Run(manager.TryGetPuzzle(GameLevel::Hard));
  Run(manager.TryGetPuzzle(GameLevel::Master));
  EXPECT_EQ(Next(GameLevel::Master), Line(3, 7));
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 0));
  EXPECT_EQ(Counter(GameLevel::Master), 8);
  EXPECT_EQ(Counter(GameLevel::Hard), 1);
}

TEST_F(BackgroundPuzzleManagerTest, LongFilesFillTheSlotsAndShortOnesLeaveTheRest) {
  WriteList("hard01", 1, 1200, "\r\n");
  WriteList("hard02", 2, 10, "\r");
  SetCounter(GameLevel::Hard, 999);
  Run(manager.TryGetPuzzle(GameLevel::Hard));
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 999));
  EXPECT_EQ(Run(manager.TryGetPuzzle(GameLevel::Hard)), 1);  // 10 lines: no pause
  EXPECT_EQ(Next(GameLevel::Hard), Line(2, 0));
  SetCounter(GameLevel::Hard, 1010);
  Run(manager.TryGetPuzzle(GameLevel::Hard));
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 10));  // slot 10 still holds the first file's line
}

TEST_F(BackgroundPuzzleManagerTest, DamagedLinesAreSkippedAndAListWithoutAGoodOneGivesNoPuzzle) {
  // No list at all: nothing, and the counter moves on to the next file.
  Run(manager.TryGetPuzzle(GameLevel::Master));
  {
    test::LogCapture log;
    EXPECT_EQ(manager.GetPuzzle(GameLevel::Master), "");
    EXPECT_TRUE(
        log.HasError("1000 damaged Master preset puzzle(s) skipped from position 0; "
                     "none usable in that list"));
  }
  EXPECT_EQ(Counter(GameLevel::Master), 1000);
  // A short line, a line with a letter, givens that clash, a line too long, a question with
  // many solutions, one with none (which the plain search takes seconds to exhaust), then two
  // good lines.
  {
    std::ofstream out(assets.Path() / "Puzzle" / "hard01.txt", std::ios::binary);
    out << Line(1, 0).substr(0, 80) << "\n" << Line(1, 1).substr(0, 80) << "x\n";
    out << "11" << std::string(79, '0') << "\n" << Line(1, 3) << "0\n";
    out << std::string(81, '0') << "\n"
        << "000000000000000000005300070000701530000000000000503017000000000000000000000000000\n";
    out << Line(1, 6) << "\n" << Line(1, 7) << "\n";
  }
  Run(manager.TryGetPuzzle(GameLevel::Hard));
  {
    test::LogCapture log;
    EXPECT_EQ(Next(GameLevel::Hard), Line(1, 6));
    EXPECT_TRUE(log.HasError("6 damaged Hard preset puzzle(s) skipped from position 0"));
  }
  EXPECT_EQ(Counter(GameLevel::Hard), 7);
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 7));
  EXPECT_EQ(manager.GetPuzzle(GameLevel::Hard), "");  // the rest of the list is empty
  EXPECT_EQ(Counter(GameLevel::Hard), 1000);
  // A damaged counter below zero counts as the start.
  SetCounter(GameLevel::Hard, -5);
  EXPECT_EQ(Next(GameLevel::Hard), Line(1, 6));
  EXPECT_EQ(manager.GetPuzzle(GameLevel::Easy), "");
  EXPECT_EQ(manager.GetPuzzle(GameLevel::Newbee), "");
}

TEST_F(BackgroundPuzzleManagerTest, AnEmptyQueueGivesNoPuzzleAndNoLoadFinish) {
  EXPECT_FALSE(manager.LoadFinish);
  EXPECT_EQ(manager.GetPuzzle(GameLevel::Middle), "");
  manager.Stop();  // never started: nothing to end
}

// The generation thread tops the queue up to 20 and no further, while the main
// thread makes puzzles of its own (as the loading routine does) and takes from it.
TEST_F(BackgroundPuzzleManagerTest, TheThreadKeepsTwentyMiddlePuzzlesReady) {
  manager.SetPause(std::chrono::milliseconds(0));
  manager.StartGenerate(7);
  PuzzleManager mainThreadManager;
  PuzzleCreate2::Seed(8);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (manager.WaitingCount() < 20 && std::chrono::steady_clock::now() < deadline) {
    mainThreadManager.LoadPuzzle(GameLevel::Newbee, GameType::Main);
    EXPECT_EQ(manager.LoadFinish.load(), manager.WaitingCount() > 0);
  }
  ASSERT_EQ(manager.WaitingCount(), 20u);
  // A full queue sleeps (no pause here to pace it) until a puzzle is taken.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  long rounds = manager.Rounds();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(manager.WaitingCount(), 20u);
  EXPECT_EQ(manager.Rounds(), rounds);
  EXPECT_TRUE(manager.LoadFinish);

  std::string p = manager.GetPuzzle(GameLevel::Middle);
  ASSERT_EQ(p.size(), 163u);
  EXPECT_EQ(mainThreadManager.GetPuzzleLevel(p), GameLevel::Middle);
  Board question{};
  for (int i = 0; i < 81; ++i) question[i / 9][i % 9] = p[i] - '0';
  EXPECT_EQ(PuzzleCreate2::CountSolutions(question, 0), 1);
  while (manager.WaitingCount() < 20 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(manager.WaitingCount(), 20u);
  manager.Stop();
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(manager.GetPuzzle(GameLevel::Middle).empty());
  EXPECT_FALSE(manager.LoadFinish);
  EXPECT_EQ(manager.GetPuzzle(GameLevel::Middle), "");
}

// The next run starts with the oldest five queued Middle puzzles ready, before its
// thread has made any; they leave the store as they are queued, so a run killed
// before its end never hands one out twice.
TEST_F(BackgroundPuzzleManagerTest, TheOldestQueuedMiddlePuzzlesWaitInTheStoreForTheNextRun) {
  std::vector<std::string> made;  // what the thread's seed makes, oldest first
  {
    PuzzleManager maker;
    PuzzleCreate2::Seed(11);
    while (made.size() < 7) {
      std::string p = maker.CreatePuzzleNew(GameLevel::Middle);
      if (!p.empty()) made.push_back(p);
    }
  }
  {
    BackgroundPuzzleManager first;
    first.SetPause(std::chrono::milliseconds(0));
    first.StartGenerate(11);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (first.WaitingCount() < 7 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(first.WaitingCount(), 7u);
  }  // stopped: the oldest five are stored

  auto nextRun = [] {
    auto next = std::make_unique<BackgroundPuzzleManager>();
    next->SetPause(std::chrono::hours(1));  // its thread makes nothing meanwhile
    next->StartGenerate(12);
    return next;
  };
  auto next = nextRun();
  EXPECT_TRUE(next->LoadFinish);
  EXPECT_EQ(next->WaitingCount(), 5u);
  EXPECT_EQ(StorageManager::GetInstance()->Get("MiddleReady"), "");
  EXPECT_EQ(next->GetPuzzle(GameLevel::Middle), made[0]);
  next.reset();  // closed: the four left go back to the store
  next = nextRun();
  EXPECT_EQ(next->WaitingCount(), 4u);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(next->GetPuzzle(GameLevel::Middle), made[i]) << i;
  EXPECT_FALSE(next->LoadFinish);
  next.reset();

  // A damaged stored list keeps only its puzzle strings.
  StorageManager::GetInstance()->Save(
      "MiddleReady", "junk;" + made[5] + ";" + made[6].substr(0, 100) + ";" + made[6]);
  test::LogCapture log;
  next = nextRun();
  EXPECT_EQ(next->WaitingCount(), 2u);
  EXPECT_EQ(next->GetPuzzle(GameLevel::Middle), made[5]);
  EXPECT_EQ(next->GetPuzzle(GameLevel::Middle), made[6]);
  EXPECT_TRUE(log.HasError("A stored Middle puzzle is no puzzle string; it is dropped"));
}

// The threads of this process, as the kernel lists them.
std::size_t ThreadCount() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST_F(BackgroundPuzzleManagerTest, DestroyingTheOwnerEndsTheThread) {
  const std::size_t before = ThreadCount();
  for (int i = 0; i < 3; ++i) {
    auto owner = std::make_unique<BackgroundPuzzleManager>();
    owner->SetPause(std::chrono::milliseconds(i));
    owner->StartGenerate();
    owner->StartGenerate();  // a second start changes nothing
    EXPECT_EQ(ThreadCount(), before + 1) << "one generation thread, however often started";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(ThreadCount(), before) << "each destructor joins its thread";
}

// Without threads the queue fills on the frame thread: each frame's slice makes attempts only
// while its budget lasts (a spent budget still allows one), one a pause, never past twenty.
TEST_F(BackgroundPuzzleManagerTest, SlicesBetweenFramesFillTheQueueWithoutAThread) {
  manager.UseSlices(true);
  manager.SetPause(std::chrono::milliseconds(0));
  manager.StartGenerate(7);
  ASSERT_EQ(engine::FrameTasks::Count(), 1u);
  std::size_t before = 0;
  int slices = 0;
  while (manager.WaitingCount() < 20 && slices < 100000) {
    engine::FrameTasks::RunSlices(0);
    ++slices;
    ASSERT_LE(manager.WaitingCount(), before + 1) << "one attempt per spent budget";
    before = manager.WaitingCount();
    EXPECT_EQ(manager.LoadFinish.load(), before > 0);
  }
  ASSERT_EQ(manager.WaitingCount(), 20u);
  EXPECT_GT(slices, 20);  // Middle attempts are mostly refused
  for (int i = 0; i < 5; ++i) engine::FrameTasks::RunSlices(1.0);
  EXPECT_EQ(manager.WaitingCount(), 20u);

  std::string p = manager.GetPuzzle(GameLevel::Middle);
  ASSERT_EQ(p.size(), 163u);
  PuzzleManager check;
  EXPECT_EQ(check.GetPuzzleLevel(p), GameLevel::Middle);
  while (manager.WaitingCount() < 20) engine::FrameTasks::RunSlices(0.01);
  manager.Stop();
  EXPECT_EQ(engine::FrameTasks::Count(), 0u);
  engine::FrameTasks::RunSlices(1.0);  // a stopped supply takes no more slices
  EXPECT_EQ(manager.WaitingCount(), 20u);
}

// The slices draw on a source of their own: the main thread's seeded puzzles come out the same
// however many attempts the slices made in between.
TEST_F(BackgroundPuzzleManagerTest, SlicesLeaveTheMainThreadsRandomSourceAlone) {
  auto mainDraws = [] {
    std::vector<int> draws;
    for (int i = 0; i < 20; ++i) draws.push_back(PuzzleCreate2::RandomInt(1, 1000000));
    return draws;
  };
  PuzzleCreate2::Seed(5);
  std::vector<int> alone = mainDraws();

  PuzzleCreate2::Seed(5);
  manager.UseSlices(true);
  manager.SetPause(std::chrono::milliseconds(0));
  manager.StartGenerate(9);
  std::vector<int> interleaved;
  for (int i = 0; i < 20; ++i) {
    engine::FrameTasks::RunSlices(0);
    interleaved.push_back(PuzzleCreate2::RandomInt(1, 1000000));
  }
  manager.Stop();
  EXPECT_EQ(interleaved, alone);
}

// After the first pause an empty queue is filled without pauses, so the first Middle puzzle is
// ready a few milliseconds into a first run instead of about nine pauses later.
TEST_F(BackgroundPuzzleManagerTest, AnEmptyQueueMakesItsFirstPuzzleWithoutPauses) {
  constexpr uint64_t kSeed = 7;
  int attemptsForOne = 0;
  {
    PuzzleManager maker;
    PuzzleCreate2::Seed(kSeed);
    for (std::string p; p.empty(); ++attemptsForOne) p = maker.CreatePuzzleNew(GameLevel::Middle);
  }
  ASSERT_GT(attemptsForOne, 1) << "a seed whose first attempt is refused shows the rule";

  // No clock in the test: the pause is set long or to nothing around each slice.
  manager.UseSlices(true);
  manager.SetPause(std::chrono::hours(1));
  manager.StartGenerate(kSeed);
  engine::FrameTasks::RunSlices(1.0);
  EXPECT_EQ(manager.WaitingCount(), 0u) << "the first attempt is a pause away";
  manager.SetPause(std::chrono::milliseconds(0));
  engine::FrameTasks::RunSlices(0);  // a spent budget allows one attempt: refused
  EXPECT_EQ(manager.WaitingCount(), 0u);
  manager.SetPause(std::chrono::hours(1));
  engine::FrameTasks::RunSlices(5.0);  // one slice: attempts until the first is accepted
  EXPECT_EQ(manager.WaitingCount(), 1u) << "then the pauses come back";
  EXPECT_TRUE(manager.LoadFinish);
  manager.Stop();
}

TEST_F(BackgroundPuzzleManagerTest, SlicesWaitThePauseAndEndWithTheirOwner) {
  {
    BackgroundPuzzleManager owner;
    owner.UseSlices(true);
    owner.SetPause(std::chrono::hours(1));
    owner.StartGenerate(3);
    owner.StartGenerate(3);  // a second start changes nothing
    EXPECT_EQ(engine::FrameTasks::Count(), 1u);
    for (int i = 0; i < 10; ++i) engine::FrameTasks::RunSlices(1.0);
    EXPECT_EQ(owner.WaitingCount(), 0u);  // the first attempt is a pause away
  }
  EXPECT_EQ(engine::FrameTasks::Count(), 0u);  // a task left behind would call a dead owner
  engine::FrameTasks::RunSlices(1.0);
}

}  // namespace
}  // namespace sudoku
