#pragma once
// The start-up component of the scene: on creation it fills the global tables, creates the
// player manager (a fresh installation gets its first-launch values here) and sets 60 frames
// per second, and watches the system's light or dark preference for a look that follows it;
// before its first frame, once every start-up object exists, it shows the main screen, or the
// game left open. Holds no state. Frame thread.

#include "engine/Component.h"

namespace sudoku {

class Entry : public engine::Component {
 public:
  static constexpr int TargetFrameRate = 60;

  Entry();
  ~Entry() override;

 protected:
  void Start() override;
};

}  // namespace sudoku
