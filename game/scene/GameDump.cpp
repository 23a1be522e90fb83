#include "game/scene/GameDump.h"

#include "game/data/PlayerManager.h"
#include "game/session/SudokuManager.h"
#include "game/ui/HintCard.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITipBase.h"
#include "model/data/Constant.h"
#include "model/data/TypeNames.h"
#include "model/game/PuzzleData.h"
#include "model/solver/Techniques.h"

namespace sudoku {

namespace {

nlohmann::json CellAt(int index) {
  return nlohmann::json::array({index % 9, index / 9});
}

const char* StepName(const steps::Step& step) {
  switch (step.kind) {
    case steps::Kind::Wrong:
      return "WrongDigit";
    case steps::Kind::Struck:
      return "StruckDigit";
    case steps::Kind::Stuck:
      return "Stuck";
    case steps::Kind::Solved:
      return "Solved";
    case steps::Kind::Place:
    case steps::Kind::Remove:
      break;
  }
  return TechniqueId(step.technique);
}

// The open teaching card: what it says and what it points at, cells as [x, y].
nlohmann::json HintJson() {
  HintCard* card = HintCard::GetInstance();
  if (card == nullptr || !card->IsOpen()) return nullptr;
  const steps::Step& step = card->OpenStep();
  nlohmann::json cells = nlohmann::json::array(), removes = nlohmann::json::array();
  for (int c : step.cells) cells.push_back(CellAt(c));
  for (const steps::Removal& r : step.removes)
    removes.push_back(nlohmann::json::array({r.cell % 9, r.cell / 9, r.digit}));
  return {{"technique", StepName(step)},
          {"text", steps::Describe(step)},
          {"target", step.target >= 0 ? CellAt(step.target) : nlohmann::json()},
          {"digit", step.digit},
          {"digits", step.digits},
          {"cells", cells},
          {"removes", removes}};
}

}  // namespace

void DumpGameState(nlohmann::json& out) {
  UIManager* ui = UIManager::GetInstance();
  out["form"] = nullptr;
  for (UIFormBase* form : ui->formList) {
    if (form->canvasGroup && form->canvasGroup->blocksRaycasts && form->canvasGroup->alpha > 0) {
      out["form"] = ToName(form->formType);
      break;
    }
  }
  nlohmann::json dialogs = nlohmann::json::array();
  for (UITipBase* tip : ui->tipList)
    if (tip->showing) dialogs.push_back(ToName(tip->tipType));
  out["dialogs"] = dialogs;
  out["hint"] = HintJson();

  SudokuManager* manager = SudokuManager::GetInstance();
  PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  if (!board) return;
  nlohmann::json cells = nlohmann::json::array(), marks = nlohmann::json::array();
  for (int i = 0; i < 81; ++i) {
    const CellData* cell = board->GetCell(i);
    cells.push_back(cell ? cell->GetShowNum() : 0);
    marks.push_back(cell ? cell->newMarks : 0);
  }
  out["puzzle"] = board->origin;
  out["cells"] = cells;
  out["marks"] = marks;
  const CellData* selected = manager->GetSelectingCell();
  out["selected"] = selected ? nlohmann::json::array({selected->x, selected->y}) : nlohmann::json();
  out["errors"] = board->errorNum;
  out["time"] = board->costTime;
  out["level"] = ToName(board->gameLevel);
  out["type"] = ToName(board->gameType);
  out["extra"] = board->extraInfo;
  PlayerManager* player = PlayerManager::GetInstance();
  out["tips"] = player->GetTipCount();
  out["markAll"] = std::atoi(player->GetRecord(Constant::Core_MarkAllCount).c_str());
}

}  // namespace sudoku
