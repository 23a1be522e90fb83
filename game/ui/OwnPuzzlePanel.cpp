/*
 * Turns 81 characters, row by row with '0' for an empty cell, into a puzzle that can be edited,
 * checked and started as a game. Buttons and keys lead to the same few methods, which change the
 * question, the selected cell or the marks, choose a message through Say, and call Refresh to
 * repaint the board from that state. Play passes the question to the checker and, when there is
 * one solution, on to the grader and the session manager. The builder at the end creates the
 * widgets with placeholder rectangles and leaves their real places to a layout callback.
 */
#include "game/ui/OwnPuzzlePanel.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <optional>

#include "engine/Focus.h"
#include "engine/Platform.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"
#include "game/ui/AdaptiveLayout.h"
#include "game/ui/Widgets.h"
#include "model/data/Constant.h"
#include "model/puzzle/PuzzleImport.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/solver/StepFinder.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

void Click() {
  SoundManager::GetInstance()->Play("commonclick");
}

// Adding 0.5 before the cast rounds to the nearest tenth for values of zero or more: 3.47 becomes
// 35.2, then 35, and reads "3.5".
std::string OneDecimal(double value) {
  const int tenths = static_cast<int>(value * 10 + 0.5);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

// The listeners made in the loops capture their index by value, so a button keeps its own cell or
// digit after the loop ends. Digit buttons count from 0, hence d + 1.
void OwnPuzzlePanel::Start() {
  for (int i = 0; i < 81; ++i)
    if (cellButtons[i]) cellButtons[i]->onClick.AddListener([this, i] { SelectCell(i); });
  for (int d = 0; d < 9; ++d)
    if (digitButtons[d])
      digitButtons[d]->onClick.AddListener([this, d] {
        Click();
        Enter(d + 1);
      });
  if (eraseBtn)
    eraseBtn->onClick.AddListener([this] {
      Click();
      Enter(0);
    });
  if (clearBtn)
    clearBtn->onClick.AddListener([this] {
      Click();
      Clear();
    });
  if (pasteBtn)
    pasteBtn->onClick.AddListener([this] {
      Click();
      Paste();
    });
  // No click is played here: Play sounds it itself, once the puzzle has proved to have one
  // solution.
  if (playBtn) playBtn->onClick.AddListener([this] { Play(); });
  if (closeBtn)
    closeBtn->onClick.AddListener([this] {
      Click();
      Hide();
    });
  Refresh();
}

// Hiding leaves the question, selection and marks alone, so reopening goes on from the last entry;
// only the message returns to the prompt.
void OwnPuzzlePanel::Show() {
  if (canvasGroup) {
    canvasGroup->alpha = 1;
    // IsOpen reads this flag, so it also decides whether OnKey reacts.
    canvasGroup->blocksRaycasts = true;
  }
  Say(Tr(Txt::OwnPrompt), false);
  Refresh();
}

void OwnPuzzlePanel::Hide() {
  if (canvasGroup) {
    canvasGroup->alpha = 0;
    canvasGroup->blocksRaycasts = false;
  }
}

void OwnPuzzlePanel::OnKey(const engine::InputEvent& e) {
  if (e.type != engine::InputEvent::Type::KeyDown || !IsOpen()) return;
  const bool ctrl = (e.modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
  if (ctrl && e.key == "V") {
    Paste();
  } else if (e.key.size() == 1 && e.key[0] >= '0' && e.key[0] <= '9' && !ctrl) {
    // The key "7" gives 7, and "0" gives 0, which erases just as Backspace does.
    Enter(e.key[0] - '0');
  } else if (e.key == "Backspace" || e.key == "Delete") {
    Enter(0);
  } else if (e.key == "Escape") {
    Hide();
  }
}

void OwnPuzzlePanel::SelectCell(int index) {
  if (index < 0 || index >= 81) return;
  selected = index;
  Refresh();
}

// An erased cell stays selected, and so does cell 80 after a digit, since there is no next one;
// that keeps the index inside the 81 characters.
void OwnPuzzlePanel::Enter(int digit) {
  if (digit < 0 || digit > 9) return;
  question[selected] = static_cast<char>('0' + digit);
  // The marks explain why the previous grid was refused, so they no longer hold once a cell
  // changes.
  marked.fill(false);
  // Typing goes on to the next cell, as a line of digits is read.
  if (digit != 0 && selected < 80) ++selected;
  Say(Tr(Txt::OwnPrompt), false);
  Refresh();
}

void OwnPuzzlePanel::Paste() {
  PasteText(engine::ClipboardText());
}

void OwnPuzzlePanel::PasteText(const std::string& text) {
  marked.fill(false);
  const import::ParsedText parsed = import::ParseText(text);
  using Fault = import::ParsedText::Fault;
  // Only a text without a fault replaces the question. The other cases leave the entered grid as
  // it was and report what was wrong, with the cell count the parser reached.
  switch (parsed.fault) {
    case Fault::None:
      question = parsed.question;
      selected = 0;
      Say(Tr(Txt::OwnPasted), false);
      break;
    case Fault::UnknownCharacter:
      Say(Tr(Txt::OwnUnknownCharacter,
             {{"char", std::string(1, parsed.unknown)}, {"count", std::to_string(parsed.cells)}}),
          true);
      break;
    case Fault::TooFewCells:
      Say(Tr(Txt::OwnTooFewCells, {{"count", std::to_string(parsed.cells)}}), true);
      break;
    case Fault::TooManyCells:
      Say(Tr(Txt::OwnTooManyCells, {{"count", std::to_string(parsed.cells)}}), true);
      break;
  }
  Refresh();
}

void OwnPuzzlePanel::Clear() {
  question.assign(81, '0');
  selected = 0;
  marked.fill(false);
  Say(Tr(Txt::OwnPrompt), false);
  Refresh();
}

void OwnPuzzlePanel::Play() {
  marked.fill(false);
  const import::Check check = import::CheckQuestion(question);
  // The range test keeps an index from the checker from writing outside the 81 marks.
  for (int cell : check.cells)
    if (cell >= 0 && cell < 81) marked[cell] = true;
  switch (check.verdict) {
    case import::Check::Verdict::BrokenRule: {
      // The message names the digit of the first reported cell; the empty test is there because
      // front() on an empty vector is undefined.
      const int cell = check.cells.empty() ? 0 : check.cells.front();
      Say(Tr(Txt::OwnBrokenRule, {{"digit", std::string(1, question[cell])}}), true);
      break;
    }
    case import::Check::Verdict::NoSolution:
      Say(Tr(Txt::OwnNoSolution), true);
      break;
    case import::Check::Verdict::ManySolutions:
      Say(Tr(Txt::OwnManySolutions), true);
      break;
    case import::Check::Verdict::Unique: {
      SoundManager::GetInstance()->Play("commonclick");
      PuzzleManager grader;
      const GameLevel level = grader.GetPuzzleLevel(question);
      const std::string name = Constant::GetGameLevelName(static_cast<int>(level));
      SudokuManager* manager = SudokuManager::GetInstance();
      // A null manager makes this false without a call. The rating below is asked for only after a
      // successful start, because it is read from the manager's current game.
      const bool started = manager && manager->StartOwnGame(question, check.solution, level);
      // The game's start has its rating made off the frame thread; the line names it only
      // when it is known already (the same puzzle played before).
      const std::optional<steps::Rating> rating =
          started ? manager->GetRating() : std::optional<steps::Rating>();
      Say(rating ? Tr(Txt::OwnGraded, {{"level", name}, {"rating", OneDecimal(rating->rating)}})
                 : Tr(Txt::OwnGradedLevel, {{"level", name}}),
          false);
      // If the game did not start, the panel stays open with the question still in it.
      if (started) Hide();
      break;
    }
  }
  Refresh();
}

// The text is stored even without a message widget, so Message() still answers; `fault` changes
// only the colour.
void OwnPuzzlePanel::Say(const std::string& text, bool fault) {
  messageText = text;
  if (message) {
    message->SetText(text);
    message->color = fault ? theme::ErrorText : theme::SecondaryText;
  }
}

void OwnPuzzlePanel::Refresh() {
  for (int i = 0; i < 81; ++i) {
    if (cellTexts[i]) {
      cellTexts[i]->SetText(question[i] == '0' ? std::string() : std::string(1, question[i]));
      cellTexts[i]->color = marked[i] ? theme::WrongDigit : theme::TextColor;
    }
    // Selection wins over a mark in the fill, while the digit above keeps its wrong-digit colour,
    // so a marked given is still recognisable when selected.
    if (cellFills[i])
      cellFills[i]->color = i == selected ? theme::Selected
                            : marked[i]   ? theme::WrongCell
                                          : theme::Card;
  }
}

// ---- building ----

OwnPuzzlePanel& BuildOwnPuzzlePanel(engine::GameObject& parent) {
  using engine::GameObject;
  using widgets::AddAt;
  using widgets::AddFill;
  using widgets::Paint;
  constexpr float M = theme::ScreenMargin;

  GameObject& root = AddFill(parent, "OwnPuzzlePanel");
  auto& group = root.AddComponent<engine::CanvasGroup>();
  // Both values match Hide, so IsOpen is false until Show is called.
  group.alpha = 0;
  group.blocksRaycasts = false;
  Paint(root, theme::Background, 0, true);
  auto& panel = root.AddComponent<OwnPuzzlePanel>();
  panel.canvasGroup = &group;

  GameObject& title = AddAt(root, "OwnTitle", {0, 0, 10, 10});
  widgets::Label(title, Tr(Txt::OwnTitle), {theme::DialogTitleSize, theme::TextColor, true});
  auto button = [](GameObject& parent, const std::string& name, const std::string& caption,
                   bool primary) -> engine::Button& {
    GameObject& o = AddAt(parent, name, {0, 0, 10, 10});
    engine::Button& b =
        widgets::MakeButton(o, primary ? theme::Primary : theme::Card, theme::ButtonRadius);
    if (!primary)
      Paint(AddFill(o, "Outline"), theme::Primary, theme::ButtonRadius).outlineWidth = 3;
    widgets::Label(AddFill(o, "Label"), caption,
                   {theme::BodySize, primary ? theme::OnPrimary : theme::Primary, true});
    return b;
  };
  panel.closeBtn = &button(root, "ownCloseBtn", Tr(Txt::OwnClose), false);
  panel.closeBtn->Object().AddComponent<engine::Focusable>().cancel = true;
  GameObject& message = AddAt(root, "OwnMessage", {0, 0, 10, 10});
  panel.message =
      &widgets::Label(message, Tr(Txt::OwnPrompt), {theme::CaptionSize, theme::SecondaryText});
  panel.message->wrap = true;

  GameObject& board = AddAt(root, "OwnBoard", {0, 0, 10, 10});
  // The board's own colour shows through the gaps left between the cells, and those gaps are the
  // grid lines.
  Paint(board, theme::ThickLine, 0);
  for (int i = 0; i < 81; ++i) {
    GameObject& cell = AddAt(board, "OwnCell_" + std::to_string(i), {0, 0, 10, 10});
    panel.cellButtons[i] = &widgets::MakeButton(cell, theme::Card, 0);
    // Kept so that Refresh can recolour the cell; it is looked up after MakeButton has set the
    // cell up.
    panel.cellFills[i] = cell.GetComponent<engine::Image>();
    panel.cellTexts[i] =
        &widgets::Label(AddFill(cell, "Digit"), "", {theme::BodySize, theme::TextColor, true});
    panel.cellTexts[i]->alignInk = true;
  }
  for (int d = 0; d < 9; ++d)
    panel.digitButtons[d] =
        &button(root, "OwnDigit_" + std::to_string(d + 1), std::to_string(d + 1), false);
  panel.eraseBtn = &button(root, "ownEraseBtn", Tr(Txt::OwnErase), false);
  panel.clearBtn = &button(root, "ownClearBtn", Tr(Txt::OwnClear), false);
  panel.pasteBtn = &button(root, "ownPasteBtn", Tr(Txt::OwnPaste), false);
  panel.playBtn = &button(root, "ownPlayBtn", Tr(Txt::OwnPlay), true);
  panel.playBtn->Object().AddComponent<engine::Focusable>().preferred = true;

  auto& fit = root.AddComponent<AdaptiveLayout>();
  // The captured names are references to scene objects, not locals, so they stay valid after the
  // builder returns for as long as those objects exist.
  fit.arrange = [&root, &panel, &board, &title, &message](const engine::Rect& room) {
    const layout::Insets insets = layout::ScreenInsets(root);
    const float top = insets.top + 10, bottom = room.h - insets.bottom - 20;
    const bool landscape = layout::Landscape(room);
    const float gap = 16;
    const float key = theme::MinTouch;
    // The controls' column: the heading, the message, the pad (five keys a row) and the
    // actions.
    const float columnW = landscape ? std::min(900.0f, room.w / 2 - 2 * M) : room.w - 2 * M;
    const float controlsH = 3 * (key + gap);  // two pad rows and the actions
    float boardSize = 0, boardX = 0, boardY = 0, columnX = 0;
    if (landscape) {
      // The board is a square, limited by the height between the insets or by its half of the
      // width, whichever is smaller, then centred in that space.
      boardSize = std::min(bottom - top, room.w / 2 - 2 * M);
      boardX = M + (room.w / 2 - M - boardSize) / 2;
      boardY = top + (bottom - top - boardSize) / 2;
      columnX = room.w / 2 + M;
    } else {
      // Title row, gap and the 120-unit message, with 10 units left before the board.
      const float head = key + gap + 130;
      boardSize = std::min(room.w - 2 * M, bottom - top - head - controlsH - gap);
      // Applied after the fit above, so the board never drops below 360 units, about 40 a cell,
      // even when the height is short.
      boardSize = std::max(boardSize, 9.0f * 40);
      boardX = (room.w - boardSize) / 2;
      boardY = top + head;
      columnX = M;
    }
    const float closeW = 220;
    title.Transform().SetTopLeft({columnX, top}, {columnW - closeW - gap, key});
    panel.closeBtn->Object().Transform().SetTopLeft({columnX + columnW - closeW, top},
                                                    {closeW, key});
    message.Transform().SetTopLeft({columnX, top + key + gap}, {columnW, 120});

    board.Transform().SetTopLeft({boardX, boardY}, {boardSize, boardSize});
    const float thick = 6, thin = 2;
    // Ten lines cross each axis: two borders and two block lines are thick, six are thin. A
    // 360-unit board leaves 360 - 24 - 12 = 324, or 36 a cell.
    const float cellSize = (boardSize - 4 * thick - 6 * thin) / 9;
    for (int i = 0; i < 81; ++i) {
      const int row = i / 9, col = i % 9;
      // Start of row or column k: k thin lines, with the difference added for each block line
      // passed. With 36-unit cells, k = 3 gives 6 + 108 + 4 + 6 = 124, and k = 8 gives 318, whose
      // cell ends at 354, just before the 6-unit border.
      auto offset = [&](int k) {
        return thick + k * cellSize + (k / 3) * (thick - thin) + k * thin;
      };
      GameObject& cell = panel.cellButtons[i]->Object();
      cell.Transform().SetTopLeft({offset(col), offset(row)}, {cellSize, cellSize});
      // The cell limits the digit on a small board: a 36-unit cell allows at most 21.6.
      panel.cellTexts[i]->fontSize = std::min<float>(theme::BodySize * 1.4f, cellSize * 0.6f);
    }

    // Pad: 1-5, then 6-9; then paste, erase, clear and play.
    float padTop = landscape ? top + key + gap + 120 + gap : boardY + boardSize + gap;
    // Pulls the controls up when the board reaches too low, so that the action row stays above the
    // bottom edge.
    padTop = std::min(padTop, bottom - controlsH);
    const float keyW = (columnW - 4 * gap) / 5;
    // Index 4 (digit 5) ends the first row and index 5 (digit 6) starts the second, whose fifth
    // place stays empty.
    for (int d = 0; d < 9; ++d)
      panel.digitButtons[d]->Object().Transform().SetTopLeft(
          {columnX + (d % 5) * (keyW + gap), padTop + (d / 5) * (key + gap)}, {keyW, key});
    const float actionsTop = padTop + 2 * (key + gap);
    // Four buttons share the width with three gaps, so they come out wider than the pad's keys.
    const float actionW = (columnW - 3 * gap) / 4;
    engine::Button* actions[] = {panel.pasteBtn, panel.eraseBtn, panel.clearBtn, panel.playBtn};
    for (int k = 0; k < 4; ++k)
      actions[k]->Object().Transform().SetTopLeft({columnX + k * (actionW + gap), actionsTop},
                                                  {actionW, key});
  };
  return panel;
}

}  // namespace sudoku
