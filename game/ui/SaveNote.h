#pragma once
// A short note over every screen when the store refuses a save (a full disk, say):
// "存档失败，请检查存储空间" for a few seconds, never in the way of a touch. The refused
// save is kept and tried again with the next one (StorageManager); this only tells the
// player. Frame thread only.

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace sudoku {

class SaveNote : public engine::Component {
 public:
  static constexpr float ShowSeconds = 3;
  static constexpr const char* Text = "存档失败，请检查存储空间";

  engine::GameObject* note = nullptr;  // the pill with the text; inactive while hidden

 protected:
  void Update(float dt) override;

 private:
  int seenFailures = 0;  // refused saves already told
  float left = 0;        // seconds the note stays
};

// The note's layer over everything under `canvas`, inside the safe area below the top bar.
SaveNote& BuildSaveNote(engine::GameObject& canvas);

}  // namespace sudoku
