#pragma once
// The player's own puzzle, over the main screen: a board filled as it is entered (a cell
// tapped, then a digit; erase, or the keys 1-9, 0, Backspace, Delete and the arrows), the
// clipboard pasted in (Ctrl+V too: 81 digits or dots, with the spaces, lines and grid of a
// printed puzzle), and 开始, which plays a puzzle with one solution at the level the grader
// gives it, or says why not: the text's fault, the two givens that break a rule, no
// solution, or more than one (the cells whose digit differs between solutions marked).
// Open while its canvas group catches input. Frame thread.

#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace sudoku {

class OwnPuzzlePanel : public engine::Component {
 public:
  std::array<engine::Button*, 81> cellButtons{};
  std::array<engine::Image*, 81> cellFills{};
  std::array<engine::Text*, 81> cellTexts{};
  std::array<engine::Button*, 9> digitButtons{};
  engine::Button* eraseBtn = nullptr;
  engine::Button* clearBtn = nullptr;
  engine::Button* pasteBtn = nullptr;
  engine::Button* playBtn = nullptr;
  engine::Button* closeBtn = nullptr;
  engine::Text* message = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;

  void Show();
  void Hide();
  bool IsOpen() const { return canvasGroup && canvasGroup->blocksRaycasts; }

  void SelectCell(int index);
  void Enter(int digit);  // 0 erases
  void Paste();           // the clipboard's text
  void PasteText(const std::string& text);
  void Clear();
  void Play();

  const std::string& Question() const { return question; }
  int Selected() const { return selected; }
  const std::string& Message() const { return messageText; }

 protected:
  void Start() override;
  void OnKey(const engine::InputEvent& e) override;

 private:
  void Refresh();
  void Say(const std::string& text, bool fault);

  std::string question = std::string(81, '0');
  int selected = 0;
  std::array<bool, 81> marked{};  // cells that show why the puzzle was refused
  std::string messageText;
};

// Builds the panel, hidden, as a child of `parent` (the main screen's root).
OwnPuzzlePanel& BuildOwnPuzzlePanel(engine::GameObject& parent);

}  // namespace sudoku
