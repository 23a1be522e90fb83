/*
 * Shows one model cell and turns presses on it into controller calls. UpdateUI gathers what the
 * views depend on into a Shown snapshot and runs UpdateMark, UpdateNumber and UpdateSelect when it
 * differs from the last one, while ShowWarning runs either way. ArrangeChildren is a separate path
 * that depends on position, scale and text size. Presses go to SudokuManager and Solver and do not
 * touch the views, which follow at the next UpdateUI. The digit texts, the mark container and the
 * two highlight objects have to be wired before the first refresh.
 */
#include "game/ui/Cell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Image.h"
#include "engine/Style.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"
#include "game/ui/PixelGrid.h"
#include "game/ui/Solver.h"
#include "model/game/CellData.h"
#include "model/game/PuzzleData.h"
#include "model/services/LogHelper.h"

namespace sudoku {

namespace {

// Reference units inside a cell.
constexpr float kMarkMargin = 5;           // between the selection outline and the marks
constexpr float kUnderline = 5;            // a wrong digit's underline: thickness
constexpr float kUnderlineGap = 5;         // and its distance below the digit
constexpr float kUnderlineShare = 0.36f;   // its width, of the cell's
constexpr float kDigitHalfHeight = 0.36f;  // half a digit's height, of the font size

// Null stands for a missing manager as well as for no selection, so callers need one test.
CellData* Selection() {
  SudokuManager* manager = SudokuManager::GetInstance();
  return manager ? manager->GetSelectingCell() : nullptr;
}

}  // namespace

void Mark::Init(int index) {
  markNum = index + 1;
  if (num) num->SetText(std::to_string(markNum));
  // The label is written although a new mark is not shown. Copying isShow leaves the flag false in
  // that case, so the first Hide does not return early and blanks the label.
  m_Labelled = isShow;
}

void Mark::Show() {
  if (isShow && m_Labelled) return;
  isShow = m_Labelled = true;
  if (num) num->SetText(std::to_string(markNum));
}

void Mark::Hide() {
  if (!isShow && m_Labelled) return;
  isShow = false;
  m_Labelled = true;
  if (num) num->SetText("");
}

void Mark::Highlight(const CellData* selection) {
  if (selected == nullptr) return;
  // Reads isShow, so it has to follow Show or Hide in the same refresh, as UpdateMark does. An
  // empty selection, showing 0, lights no mark.
  bool on = selection != nullptr && isShow && selection->GetShowNum() != 0 &&
            selection->GetShowNum() == markNum;
  selected->SetActive(on);
}

void Cell::Awake() {
  animator = GetComponent<engine::Animator>();
}

void Cell::Start() {
  if (clickBtn) {
    clickBtn->onClick.AddListener([this] { OnCellClick(); });
    clickBtn->longPressIsSecondary = true;
    clickBtn->onSecondaryClick.AddListener([this] { OnCellSecondaryClick(); });
  }
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i]->Init(static_cast<int>(i));
}

void Cell::UpdateUI() {
  SudokuManager* manager = SudokuManager::GetInstance();
  PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  CellData* value = board ? board->GetCell(x, y) : nullptr;
  if (value == nullptr) return;
  const CellData* selection = Selection();
  // The braces fill the first six fields of Shown in declaration order, so reordering the struct
  // would mix them up.
  Shown now{value->question, value->answer, value->playerAnswer,
            value->newMarks, covered,       selection != nullptr};
  // The controller counts cells row by row: (7, 5) is 9*5 + 7 = 52.
  now.hinted = manager->IsHinted(9 * y + x);
  now.flashHidden = manager->GetFlashingCell() == 9 * y + x && manager->FlashHidden();
  if (selection != nullptr) {
    now.selectionX = selection->x;
    now.selectionY = selection->y;
    now.selectionNum = selection->GetShowNum();
  }
  // Whatever else the views come to depend on has to join Shown, or its changes would be missed
  // here. The warning flag is not part of it, hence the separate call. m_HaveShown forces the
  // first refresh, as an empty cell can equal a default Shown.
  if (m_HaveShown && now == m_Shown) {
    ShowWarning(*value);
    return;
  }
  m_Shown = now;
  m_HaveShown = true;
  // Digits and marks exclude each other: marks show only while the cell has no digit. The hidden
  // phase of the flash affects the player's digit, not a given one.
  bool empty = value->GetShowNum() == 0;
  markTrans->SetActive(empty && !covered);
  number->Object().SetActive(!empty && !covered);
  playerAnswer->Object().SetActive(!empty && !covered && !now.flashHidden);
  if (hintMark) hintMark->SetActive(now.hinted && !covered);
  UpdateMark(*value);
  UpdateNumber(*value);
  UpdateSelect(*value);
  ShowWarning(*value);
}

void Cell::ArrangeChildren() {
  const engine::GameObject& cell = Object();
  const engine::Transform2D& toScreen = cell.ToScreen();
  SDL_Rect px = pixels::OnScreen(cell);
  float scale = std::min(toScreen.scale.x, toScreen.scale.y);
  if (px.w <= 0 || px.h <= 0 || scale <= 0) return;
  float textScale = engine::Style::GetInstance().TextScale();
  // A new text size moves no rectangle but does move the underline, so it is compared separately.
  if (!m_Arranged.Moved(cell.LayoutRect(), toScreen) && textScale == m_ArrangedTextScale) return;
  m_ArrangedTextScale = textScale;
  const engine::Rect& layout = cell.LayoutRect();
  int ring = pixels::Thickness(theme::SelectedOutline, scale);
  // The ring is a whole number of pixels, while the outline width is in canvas units: 6 pixels at
  // scale 1.5 become 4 units.
  for (engine::GameObject* o : {outline, flashRing})
    if (o)
      if (auto* image = o->GetComponent<engine::Image>()) image->outlineWidth = ring / scale;

  if (markTrans) {
    int inset = ring + pixels::Thickness(kMarkMargin, scale);
    SDL_Rect area{px.x + inset, px.y + inset, std::max(0, px.w - 2 * inset),
                  std::max(0, px.h - 2 * inset)};
    engine::Rect areaLayout = pixels::Place(*markTrans, layout, toScreen, area);
    // Four boundaries of zero width give three columns with nothing between them.
    pixels::Span columns = pixels::Split(area.x, area.w, {0, 0, 0, 0});
    pixels::Span rows = pixels::Split(area.y, area.h, {0, 0, 0, 0});
    for (std::size_t i = 0; i < marks.size() && i < 9; ++i) {
      SDL_Rect slot{columns.cellStart[i % 3], rows.cellStart[i / 3], columns.cellSize[i % 3],
                    rows.cellSize[i / 3]};
      engine::Rect slotLayout = pixels::Place(marks[i]->Object(), areaLayout, toScreen, slot);
      // One pixel in on each side, so the highlights of neighbouring marks do not touch.
      if (engine::GameObject* glow = marks[i]->selected)
        pixels::Place(*glow, slotLayout, toScreen,
                      {slot.x + 1, slot.y + 1, slot.w - 2, slot.h - 2});
    }
  }

  if (wrongMark) {
    float font = std::lround(theme::BoardDigitSize * textScale * scale);
    int w = std::max(2, static_cast<int>(std::lround(px.w * kUnderlineShare)));
    int h = pixels::Thickness(kUnderline, scale);
    // In a 60-pixel cell at y 100 with a 40-pixel font and a 3-pixel gap, this is 100 + 30 + 15 +
    // 3 = 148. With a 60-pixel font it is 155, which the limit below cuts to 153 for a ring and an
    // underline of 3 pixels each.
    int top = px.y + px.h / 2 + static_cast<int>(std::ceil(font * kDigitHalfHeight)) +
              pixels::Thickness(kUnderlineGap, scale);
    top = std::min(top, px.y + px.h - ring - 1 - h);  // clear of the selection outline
    pixels::Place(*wrongMark, layout, toScreen, {px.x + (px.w - w) / 2, top, w, h});
  }
}

void Cell::UpdateMark(const CellData& value) {
  const CellData* selection = Selection();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (value.IsPlayerMarkSet(static_cast<int>(i) + 1))
      marks[i]->Show();
    else
      marks[i]->Hide();
    marks[i]->Highlight(selection);
  }
}

void Cell::UpdateNumber(const CellData& value) {
  // A given digit is not judged, and the tint and underline are switched off because the cell may
  // have held a wrong digit before.
  if (value.question != 0) {
    number->SetText(std::to_string(value.question));
    playerAnswer->SetText("");
    if (wrongTint) wrongTint->SetActive(false);
    if (wrongMark) wrongMark->SetActive(false);
    return;
  }
  number->SetText("");
  bool wrong = value.playerAnswer != 0 && value.playerAnswer != value.answer;
  if (wrongTint) wrongTint->SetActive(wrong && !covered);
  if (wrongMark) wrongMark->SetActive(wrong && !covered);
  if (value.playerAnswer == 0) {
    playerAnswer->SetText("");
    playerAnswer->color = theme::Primary;
    return;
  }
  playerAnswer->SetText(std::to_string(value.playerAnswer));
  playerAnswer->color = wrong ? theme::WrongDigit : theme::Primary;
}

void Cell::UpdateSelect(const CellData& value) {
  // While covered, the cell acts as if nothing were selected, which clears its highlights and
  // leaves the controller's selection alone.
  const CellData* selection = covered ? nullptr : Selection();
  bool isSelected = false;
  bool isRelated = false;
  bool isSelection = false;
  if (selection != nullptr) {
    int s = selection->GetShowNum();
    // The order decides which highlight wins: with a 5 selected at (4, 4), another 5 at (4, 8)
    // counts as selected, and a 3 there only as related. Testing s against 0 keeps an empty
    // selection from matching every empty cell.
    if (selection->x == value.x && selection->y == value.y) {
      isSelected = isSelection = true;
    } else if (s != 0 && value.GetShowNum() == s) {
      isSelected = true;
    } else if (selection->x == value.x || selection->y == value.y || selection->b == value.b) {
      isRelated = true;
    }
  }
  selected->SetActive(isSelected);
  related->SetActive(isRelated);
  if (outline) outline->SetActive(isSelection);
}

void Cell::ShowWarning(CellData& value) {
  if (!value.warning) return;
  // Cleared even without an animator, so each request is used up once.
  value.warning = false;
  if (animator) animator->Play("show", 0, 0);
}

void Cell::PlayCompletion(int distance, bool pulse) {
  if (animator == nullptr) return;
  // Animation states exist only for distances up to CompletionReach, so farther cells share the
  // last one.
  distance = std::clamp(distance, 0, theme::CompletionReach);
  animator->Play((pulse ? "pulse" : "glow") + std::to_string(distance), 1, 0);
}

void Cell::OnCellClick() {
  LogHelper::Log("Cell " + std::to_string(x) + " " + std::to_string(y) + " OnCellClick !");
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr) return;
  // Solver::Enter is given no cell, so the digit goes in only if the selection really landed on
  // this one.
  manager->SelectCell(x, y);
  // Digit-first: the picked digit goes in, as the pad would put it.
  if (int n = manager->GetPickedDigit();
      n != 0 && Solver::DigitFirst() && manager->GetSelectingCell() == manager->GetCellData(x, y)) {
    SoundManager::GetInstance()->Play("solverclick");
    Solver::Enter(n, manager->IsGameMarking());
  }
}

void Cell::OnCellSecondaryClick() {
  SudokuManager* manager = SudokuManager::GetInstance();
  if (manager == nullptr || !manager->gameStart) return;
  manager->SelectCell(x, y);
  int n = manager->GetPickedDigit() != 0 ? manager->GetPickedDigit() : manager->GetLastDigit();
  if (n == 0 || manager->GetSelectingCell() != manager->GetCellData(x, y)) return;
  SoundManager::GetInstance()->Play("solverclick");
  // Always entered as a mark, whatever the current marking mode.
  Solver::Enter(n, true);
}

}  // namespace sudoku
