#pragma once
// A player at the real program on a fresh data folder, and the start of a classic game that
// the test plays on.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {

class PlayerFixture : public ::testing::Test {
 protected:
  // A new classic game of `level`; fails unless its board is on screen with at least
  // `empties` empty cells. Keeps the board's dump and its empty cells.
  void StartGame(const std::string& level, std::size_t empties) {
    board = player.StartClassicGame(level);
    ASSERT_TRUE(Playing(board));
    empty = EmptyCells(board);
    ASSERT_GE(empty.size(), empties);
  }

  TempFolder folder;
  GamePlayer player{folder.Path() / "data"};
  Json board;              // as the new game showed it
  std::vector<int> empty;  // its empty cells
};

}  // namespace test
