#pragma once
// A short line over the game screen that tells the player what a tool could not do or what
// it will cost next time ("先选一个空格，再点提示"), for a few seconds; it never takes a touch.
// Frame thread only.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace sudoku {

class ToolNote : public engine::Component {
 public:
  static constexpr float ShowSeconds = 2.5f;

  engine::GameObject* note = nullptr;  // inactive while hidden
  engine::Text* text = nullptr;

  void Say(const std::string& line);
  void Clear();
  bool Showing() const { return left > 0; }

 protected:
  void Update(float dt) override;

 private:
  float left = 0;
};

}  // namespace sudoku
