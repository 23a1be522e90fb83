// The real program killed at every write its store makes during one player action (a finishing
// move, a win by a hint, a loss, a daily win, a hint, mark-all): the next start finds the action
// either wholly kept or not at all, never half of it (a win without its record, a record
// without its day's mark, a paid hint without its digit).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/PreferenceStore.h"
#include "game/data/StorageManager.h"
#include "model/data/Constant.h"
#include "model/game/CellData.h"
#include "model/game/PuzzleData.h"
#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/PlayerDataFixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using sudoku::Constant;

constexpr const char* kDay = "20240310";  // Day_14 of the calendar on 15 March 2024

// Everything an action may change in the store, as the next start reads it (the clock aside).
std::map<std::string, std::string> Facts(const fs::path& data) {
  sudoku::StorageManager::ResetInstance();
  sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(data));
  sudoku::StorageManager& storage = *sudoku::StorageManager::GetInstance();
  std::map<std::string, std::string> facts;
  for (const std::string& key :
       {Constant::Record_PlayTimes + "1", Constant::Record_PlayWinTimes + "1",
        Constant::Record_PlayTimes + "5", Constant::Record_PlayWinTimes + "5",
        Constant::ContinuousWinTimes, Constant::Core_TipCount, Constant::Core_MarkAllCount,
        Constant::DailyRecord + kDay})
    facts[key] = storage.Get(key);
  for (const std::string& key : {Constant::MainSudoku, Constant::DailySudoku + kDay}) {
    const std::string saved = storage.Get(key);
    sudoku::PuzzleData board;
    if (saved.empty() || !board.Deserialize(saved)) {
      facts[key] = saved.empty() ? "none" : "unreadable";
      continue;
    }
    std::string shown;
    for (int i = 0; i < Constant::CellNum; ++i)
      shown += std::to_string(board.GetCell(i)->playerAnswer);
    facts[key] = shown + " errors " + std::to_string(board.errorNum) + " markAll " +
                 std::to_string(board.markAll);
  }
  sudoku::StorageManager::ResetInstance();  // the folder is the next game's
  return facts;
}

std::string Describe(const std::map<std::string, std::string>& facts) {
  std::string text;
  for (const auto& [key, value] : facts) text += "  " + key + " = " + value + "\n";
  return text;
}

// Every empty cell but the last gets its solution.
void FillAllButOne(GamePlayer& player, const Json& board) {
  std::vector<int> empty = EmptyCells(board);
  for (std::size_t k = 0; k + 1 < empty.size(); ++k)
    player.Enter(empty[k] % 9, empty[k] / 9, SolutionAt(board, empty[k]));
  player.Do("frames 5");
}

std::string Tap(int cell, int digit) {
  return "tap " + CellName(cell) + "\ntap Solver_" + std::to_string(digit) + "\n";
}

// The game left open when the preparing run quit comes back by itself at the next start.
const char* kContinue = "frames 30\n";
const char* kContinueDaily =
    "tap DailyChallengeToggle\nframes 10\ntap Day_14\nframes 5\ntap startDailyBtn\nframes 30\n";

struct Action {
  const char* name;
  // Plays up to the moment before the action; returns the script of the action itself.
  std::function<std::string(GamePlayer&)> prepare;
};

const Action kActions[] = {
    {"finishing move",
     [](GamePlayer& player) {
       Json board = player.StartClassicGame("Easy");
       FillAllButOne(player, board);
       const int last = EmptyCells(player.Dump()).front();
       return kContinue + Tap(last, SolutionAt(board, last));
     }},
    {"win by a hint",
     [](GamePlayer& player) {
       Json board = player.StartClassicGame("Easy");
       FillAllButOne(player, board);
       const int last = EmptyCells(player.Dump()).front();
       return kContinue + ("tap " + CellName(last) + "\ntap tipBtn\n");
     }},
    {"loss",
     [](GamePlayer& player) {
       player.StartClassicGame("Easy");
       // A wrong digit the pad takes, on the board as it stands now.
       auto wrong = [&player](std::string& tap) {
         Json board = player.Dump();
         for (int i : EmptyCells(board))
           if (int digit = WrongButAllowedDigit(board, i)) {
             tap = Tap(i, digit);
             return true;
           }
         return false;
       };
       std::string tap;
       for (int k = 0; k < 2; ++k) {
         EXPECT_TRUE(wrong(tap));
         player.Do(tap + "frames 5");
       }
       EXPECT_EQ(player.Dump().value("errors", 0), 2);
       EXPECT_TRUE(wrong(tap));
       return kContinue + tap;
     }},
    {"daily win",
     [](GamePlayer& player) {
       player.Do(kContinueDaily);
       Json board = player.WaitFor(Playing, "the daily game");
       FillAllButOne(player, board);
       const int last = EmptyCells(player.Dump()).front();
       return kContinue + Tap(last, SolutionAt(board, last));
     }},
    {"hint",
     [](GamePlayer& player) {
       Json board = player.StartClassicGame("Easy");
       return kContinue + ("tap " + CellName(EmptyCells(board).front()) + "\ntap tipBtn\n");
     }},
    {"mark-all",
     [](GamePlayer& player) {
       player.StartClassicGame("Easy");
       return std::string(kContinue) + "tap markAllBtn\n";
     }},
};

void PrintTo(const Action& action, std::ostream* out) {
  *out << action.name;
}

class KilledActionTest : public PlayerDataFixture, public ::testing::WithParamInterface<Action> {};

TEST_P(KilledActionTest, AKillAtAnyWriteKeepsTheWholeActionOrNoneOfIt) {
  sudoku::StorageManager::ResetInstance();
  const fs::path prepared = dataFolder.Path() / "prepared";
  const fs::path work = dataFolder.Path() / "work";
  std::string action;
  {
    GamePlayer player(prepared);
    action = GetParam().prepare(player);
    ASSERT_EQ(player.Quit(), 0);
  }
  action += "frames 120\nquit\n";
  const auto before = Facts(prepared);

  auto run = [&](long killAt) {
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::copy(prepared, work, fs::copy_options::recursive);
    // A game killed while its first frames or the script are still being written closes its
    // input: that is the point of the run, not a fault of it (the exit code says what happened).
    ::testing::TestPartResultArray ignored;
    std::optional<::testing::ScopedFakeTestPartResultReporter> quiet;
    if (killAt > 0) {
      quiet.emplace(&ignored);
      setenv("SUDOKU_KILL_AT_WRITE", std::to_string(killAt).c_str(), 1);
    }
    GamePlayer player(work);
    unsetenv("SUDOKU_KILL_AT_WRITE");
    player.Do(action);
    quiet.reset();
    return player.Game().CloseInput();
  };
  ASSERT_EQ(run(0), 0);
  const auto after = Facts(work);
  ASSERT_NE(before, after) << "the action changed nothing:\n" << Describe(before);

  int kills = 0;
  for (long n = 1;; ++n) {
    ASSERT_LT(n, 400) << "the game never got through its writes";
    const int code = run(n);
    if (code == 0) break;  // past its last write
    ASSERT_EQ(code, -1) << "killed at write " << n;
    ++kills;
    const auto found = Facts(work);
    EXPECT_TRUE(found == before || found == after)
        << "killed at write " << n << ", half the action is kept:\n"
        << Describe(found) << "before:\n"
        << Describe(before) << "after:\n"
        << Describe(after);
  }
  EXPECT_GT(kills, 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, KilledActionTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace test
