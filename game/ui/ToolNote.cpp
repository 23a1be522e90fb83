/*
 * Shows one line and counts its time down in Update until it hides itself.
 */
#include "game/ui/ToolNote.h"

#include "engine/Scene.h"

namespace sudoku {

void ToolNote::Say(const std::string& line) {
  if (text) text->SetText(line);
  if (note) note->SetActive(true);
  // A new line restarts the full time instead of adding to what was left.
  left = ShowSeconds;
  GetScene().RequestFrameIn(left);
}

void ToolNote::Clear() {
  left = 0;
  if (note) note->SetActive(false);
}

void ToolNote::Update(float dt) {
  if (left <= 0) return;
  left -= dt;
  if (left <= 0)
    Clear();
  else
    GetScene().RequestFrameIn(left);  // it goes on time
}

}  // namespace sudoku
