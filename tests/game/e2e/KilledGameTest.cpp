// The real program killed outright (kill -9) after random moves of every kind and a while of
// play or pause: the game continued at the next start shows exactly what the last frame before
// the kill showed, its clock included.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

// The board as the player sees it, the clock aside (checked on its own below).
Json Shown(const Json& dump) {
  Json shown;
  for (const char* key : {"puzzle", "cells", "marks", "errors", "tips", "markAll", "level"})
    shown[key] = dump.value(key, Json());
  return shown;
}

// Whether the dump lists a visible object of that name (the video badge, say).
bool Shows(const Json& dump, const std::string& name) {
  for (const Json& object : dump.value("objects", Json::array()))
    if (object.value("name", "") == name) return true;
  return false;
}

// The continued clock against the last frame's: never behind the second that frame showed, and
// ahead of that frame by no more than the few frames of the continue itself.
void ExpectClockContinued(const Json& continued, const Json& last, const std::string& round) {
  const double lastTime = last.value("time", -1.0);
  const double time = continued.value("time", -1.0);
  EXPECT_GE(time, std::floor(lastTime)) << round << ": the clock went back from " << lastTime;
  EXPECT_LE(time, lastTime + 0.25) << round << ": the clock went on from " << lastTime;
}

// One random move of the kinds a player makes; none loses the game or asks for a video.
void RandomMove(GamePlayer& player, const Json& board, std::mt19937& random) {
  std::vector<int> empty = EmptyCells(board);
  std::vector<int> filled;  // player digits, right or wrong
  for (int i = 0; i < 81; ++i)
    if (QuestionAt(board, i) == 0 && board["cells"][i].get<int>() != 0) filled.push_back(i);
  auto pick = [&](const std::vector<int>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  switch (std::uniform_int_distribution<int>(0, 7)(random)) {
    case 0:
    case 1:  // a right digit
      if (!empty.empty()) {
        int i = pick(empty);
        player.Enter(i % 9, i / 9, SolutionAt(board, i));
      }
      break;
    case 2:  // a wrong digit, while a third one is still far
      if (!empty.empty() && board["errors"].get<int>() < 2) {
        int i = pick(empty);
        if (int digit = WrongButAllowedDigit(board, i)) player.Enter(i % 9, i / 9, digit);
      }
      break;
    case 3:  // a pencil mark
      if (!empty.empty()) {
        int i = pick(empty);
        player.Do("tap markBtn\ntap " + CellName(i) + "\ntap Solver_" +
                  std::to_string(SolutionAt(board, i)) + "\ntap markBtn");
      }
      break;
    case 4:  // erase
      if (!filled.empty()) player.Do("tap " + CellName(pick(filled)) + "\ntap clearBtn");
      break;
    case 5:
      player.Do("tap undoBtn");
      break;
    case 6:  // a hint, while hints are left
      if (!empty.empty() && board["tips"].get<int>() > 0)
        player.Do("tap " + CellName(pick(empty)) + "\ntap tipBtn");
      break;
    case 7:  // mark-all on or off, while it is free
      if (board["markAll"].get<int>() > 0 || !Shows(board, "markAllAds"))
        player.Do("tap markAllBtn");
      break;
  }
}

TEST(KilledGameTest, AGameKilledAfterRandomMovesContinuesAsItsLastFrameShowedIt) {
  TempFolder folder;
  const auto data = folder.Path() / "data";
  std::mt19937 random(20240315);
  Json last;
  {
    GamePlayer player(data);
    last = player.StartClassicGame("Easy");
  }
  for (int round = 0;; ++round) {
    auto player = std::make_unique<GamePlayer>(data);  // back on the game it was killed in
    const std::string name = "round " + std::to_string(round);
    Json continued = player->WaitFor(Playing, "the continued game, " + name);
    ASSERT_EQ(Shown(continued), Shown(last)) << name;
    ExpectClockContinued(continued, last, name);
    if (round == 5) break;

    const int moves = std::uniform_int_distribution<int>(1, 8)(random);
    for (int m = 0; m < moves; ++m) {
      last = player->Dump();
      ASSERT_TRUE(Playing(last)) << name << ", move " << m;
      RandomMove(*player, last, random);
    }
    // Seconds without a move, the clock running, or standing behind the pause dialog.
    const bool pause = round % 3 == 2;
    if (pause) player->Do("frames 20\ntap pauseBtn");
    const int frames = std::uniform_int_distribution<int>(70, 250)(random);
    player->Do("frames " + std::to_string(frames));
    last = player->Dump();  // the last frame drawn
    ASSERT_TRUE(pause ? DialogOpen(last, "UITip_Pause") : Playing(last)) << name;
    player.reset();  // kill -9
  }
}

}  // namespace
}  // namespace test
