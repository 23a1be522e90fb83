#pragma once
// Desktop keys of the game screen, pressing the same buttons a finger would: 1-9 the pad,
// arrows move the selection, Backspace/Delete erase, N marking mode, Ctrl+Z undo, Ctrl+Y and
// Ctrl+Shift+Z redo, H hint, Space pause, Escape back. While the pause dialog is open, Space and
// Escape resume; on the fail dialog Escape goes back too (the lost game keeps its dialog for
// 继续游戏). Keys do nothing while the screen is hidden, another dialog or a picker is open, or a
// video shows. Frame thread only.

#include <array>

#include "engine/Component.h"

namespace sudoku {

class UICoreForm;
class PausePanel;
class Cell;
class Solver;

class CoreKeyboard : public engine::Component {
 public:
  UICoreForm* form = nullptr;
  std::array<Solver*, 9> pad{};                 // element n-1 enters n
  std::array<std::array<Cell*, 9>, 9> cells{};  // [x][y]

 protected:
  void OnKey(const engine::InputEvent& e) override;

 private:
  void MoveSelection(int dx, int dy);
};

}  // namespace sudoku
