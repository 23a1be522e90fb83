#pragma once
// Progress of the game being loaded, written by the session's loading routine
// and read every frame by the loading dialog. Main thread only.

#include <string>

namespace sudoku {

class GameHandler {
 public:
  float progress = 0.0f;  // 0 at the start of loading, 1 when it is over
  bool finish = false;    // loading is over, whether or not a game started
  std::string failure;    // what the player is told when loading ended without a game

  void Create() {
    progress = 0.0f;
    finish = false;
    failure.clear();
  }
};

}  // namespace sudoku
