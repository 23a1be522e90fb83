#include "game/ui/Cell.h"

#include <string>

#include "game/session/SudokuManager.h"
#include "model/game/CellData.h"
#include "model/game/PuzzleData.h"
#include "model/services/LogHelper.h"

namespace sudoku {

namespace {

const engine::Color kWrongColor = engine::Color::FromBytes(255, 0, 0, 255);
const engine::Color kRightColor = engine::Color::FromBytes(14, 99, 199, 255);

CellData* Selection() {
  SudokuManager* manager = SudokuManager::GetInstance();
  return manager ? manager->GetSelectingCell() : nullptr;
}

}  // namespace

void Mark::Init(int index) {
  markNum = index + 1;
  if (num) num->SetText(std::to_string(markNum));
}

void Mark::Show() {
  isShow = true;
  if (num) num->SetText(std::to_string(markNum));
}

void Mark::Hide() {
  isShow = false;
  if (num) num->SetText("");
}

void Mark::Update(float) {
  if (selected == nullptr) return;
  const CellData* selection = Selection();
  bool on = selection != nullptr && isShow && selection->GetShowNum() != 0 &&
            selection->GetShowNum() == markNum;
  selected->SetActive(on);
}

void Cell::Awake() {
  animator = GetComponent<engine::Animator>();
}

void Cell::Start() {
  if (clickBtn) clickBtn->onClick.AddListener([this] { OnCellClick(); });
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i]->Init(static_cast<int>(i));
}

void Cell::UpdateUI() {
  SudokuManager* manager = SudokuManager::GetInstance();
  PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  CellData* value = board ? board->GetCell(x, y) : nullptr;
  if (value == nullptr) return;
  bool empty = value->GetShowNum() == 0;
  markTrans->SetActive(empty);
  number->Object().SetActive(!empty);
  playerAnswer->Object().SetActive(!empty);
  UpdateMark(*value);
  UpdateNumber(*value);
  UpdateSelect(*value);
  ShowWarning(*value);
}

void Cell::UpdateMark(const CellData& value) {
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (value.IsPlayerMarkSet(static_cast<int>(i) + 1))
      marks[i]->Show();
    else
      marks[i]->Hide();
  }
}

void Cell::UpdateNumber(const CellData& value) {
  if (value.question != 0) {
    number->SetText(std::to_string(value.question));
    playerAnswer->SetText("");
    return;
  }
  number->SetText("");
  if (value.playerAnswer == 0) {
    playerAnswer->SetText("");
    playerAnswer->color = kRightColor;
    return;
  }
  playerAnswer->SetText(std::to_string(value.playerAnswer));
  playerAnswer->color = value.playerAnswer != value.answer ? kWrongColor : kRightColor;
}

void Cell::UpdateSelect(const CellData& value) {
  const CellData* selection = Selection();
  bool isSelected = false;
  bool isRelated = false;
  bool isSelection = false;
  if (selection != nullptr) {
    int s = selection->GetShowNum();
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
  value.warning = false;
  if (animator) animator->Play("show", 0, 0);
}

void Cell::OnCellClick() {
  LogHelper::Log("Cell " + std::to_string(x) + " " + std::to_string(y) + " OnCellClick !");
  if (SudokuManager* manager = SudokuManager::GetInstance()) manager->SelectCell(x, y);
}

}  // namespace sudoku
