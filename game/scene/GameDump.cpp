/*
 * Writes a snapshot of the game into a JSON object by reading live UI objects, the controller and
 * the player's records, without changing them. DumpGameState fills the screen fields first, using
 * HintJson and RecordsJson, which give null when their view is not showing. The board fields
 * follow only when the controller has a board. Cell indexes run row by row from 0 to 80 and are
 * written as column and row.
 */
#include "game/scene/GameDump.h"

#include "game/data/PlayerManager.h"
#include "game/session/SudokuManager.h"
#include "game/ui/Borad.h"
#include "game/ui/Cell.h"
#include "game/ui/HintCard.h"
#include "game/ui/RecordHistoryView.h"
#include "game/ui/Screens.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/UIMainForm.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITipBase.h"
#include "model/data/Constant.h"
#include "model/data/Global.h"
#include "model/data/TypeNames.h"
#include "model/game/PuzzleData.h"
#include "model/solver/Techniques.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace {

// Index 13 gives [4, 1]: the remainder by 9 is the column, the quotient the row.
nlohmann::json CellAt(int index) {
  return nlohmann::json::array({index % 9, index / 9});
}

// Four kinds have fixed names of their own; only Place and Remove fall through to the id of the
// step's technique.
const char* StepName(const Lesson& lesson) {
  const steps::Step& step = lesson.step;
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

// Each removal becomes column, row and digit, so digit 5 in cell 13 is [4, 1, 5].
nlohmann::json Candidates(const std::vector<steps::Removal>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const steps::Removal& r : list)
    out.push_back(nlohmann::json::array({r.cell % 9, r.cell / 9, r.digit}));
  return out;
}

// The open teaching card: what it says and what it points at, cells as [x, y], candidates as
// [x, y, digit]; a link as [x1, y1, d1, x2, y2, d2, "strong"|"weak"].
nlohmann::json HintJson() {
  HintCard* card = HintCard::GetInstance();
  if (card == nullptr || !card->IsOpen()) return nullptr;
  const Lesson& lesson = card->OpenLesson();
  const steps::Step& step = lesson.step;
  nlohmann::json cells = nlohmann::json::array(), links = nlohmann::json::array();
  for (int c : step.cells) cells.push_back(CellAt(c));
  nlohmann::json pattern = nlohmann::json::array();
  // The fourth number is the tone's enum value, so reordering that enum changes what readers of
  // the dump receive.
  for (const steps::PatternCandidate& p : HintPatternCandidates(step))
    pattern.push_back({p.cell % 9, p.cell / 9, p.digit, static_cast<int>(p.tone)});
  for (const ChainLink& l : HintLinks(step))
    links.push_back(
        nlohmann::json::array({l.fromCell % 9, l.fromCell / 9, l.fromDigit, l.toCell % 9,
                               l.toCell / 9, l.toDigit, l.strong ? "strong" : "weak"}));
  // A negative target means the step has no single cell to point at, and is written as null rather
  // than as a cell.
  return {{"technique", StepName(lesson)},
          {"level", card->Level()},
          {"text", card->Text()},
          {"target", step.target >= 0 ? CellAt(step.target) : nlohmann::json()},
          {"digit", step.digit},
          {"digits", step.digits},
          {"cells", cells},
          {"removes", Candidates(step.removes)},
          {"earlier", Candidates(lesson.earlier)},
          {"pattern", pattern},
          {"links", links}};
}

nlohmann::json WinsJson(const std::vector<Win>& wins) {
  nlohmann::json out = nlohmann::json::array();
  for (const Win& win : wins) out.push_back({{"day", win.day}, {"seconds", win.seconds}});
  return out;
}

// The records tab while it is shown: the slot, the view, and the slot's history as the chart
// and the rows draw it, with the chart in words for a screen reader.
nlohmann::json RecordsJson(UIManager& ui) {
  for (UIFormBase* form : ui.formList) {
    auto* main = dynamic_cast<UIMainForm*>(form);
    // Being in the form list does not mean being visible, so the records panel must be active and
    // its form not fully transparent.
    if (!main || !main->RecordPanel || !main->RecordPanel->ActiveInHierarchy()) continue;
    if (!form->canvasGroup || form->canvasGroup->alpha <= 0) continue;
    const int slot = Global::SelectRecordIndex;
    PlayerManager* player = PlayerManager::GetInstance();
    // The slot is a global that may lie outside the player's slots; then both win lists stay empty
    // and the player's history is not asked for it.
    const bool known = slot >= 0 && slot <= PlayerManager::OwnSlot;
    const std::vector<Win> recent = known ? player->GetRecentWins(slot) : std::vector<Win>{};
    // Stays null for every slot but the daily one, which alone has streaks here.
    nlohmann::json streaks = nullptr;
    if (slot == PlayerManager::DailySlot) {
      const history::Streaks s = player->GetDailyStreaks();
      streaks = {{"current", s.current}, {"longest", s.longest}};
    }
    return {{"slot", slot},
            {"view", main->ShowsHistory() ? "history" : "stats"},
            {"recent", WinsJson(recent)},
            {"best", WinsJson(known ? player->GetBestWins(slot) : std::vector<Win>{})},
            {"streaks", streaks},
            {"chart", RecordHistoryView::Spoken(recent)}};
  }
  return nullptr;
}

}  // namespace

// Null and missing differ in the result: form, loadingBar, hint and records are written on every
// call, while the fields from puzzle onward are absent when there is no board.
void DumpGameState(nlohmann::json& out) {
  UIManager* ui = UIManager::GetInstance();
  out["lang"] = TextCatalog::GetInstance().Language();  // the language the texts use now
  out["form"] = nullptr;
  for (UIFormBase* form : ui->formList) {
    // The first form in list order that both catches input and is not transparent is reported, so
    // a form that is fading out with its input already off is passed over.
    if (form->canvasGroup && form->canvasGroup->blocksRaycasts && form->canvasGroup->alpha > 0) {
      out["form"] = ToName(form->formType);
      break;
    }
  }
  nlohmann::json dialogs = nlohmann::json::array();
  out["loadingBar"] = nullptr;  // the loading dialog's bar as drawn, while it is open
  for (UITipBase* tip : ui->tipList) {
    if (!tip->showing) continue;
    dialogs.push_back(ToName(tip->tipType));
    // The bar's value comes from the slider itself, so it is what is drawn and not the progress of
    // the work behind it.
    if (auto* loading = dynamic_cast<UILoadingPanel*>(tip); loading && loading->slider)
      out["loadingBar"] = loading->slider->Value();
  }
  out["dialogs"] = dialogs;
  out["hint"] = HintJson();
  out["records"] = RecordsJson(*ui);

  SudokuManager* manager = SudokuManager::GetInstance();
  PuzzleData* board = manager ? manager->GetPuzzleData() : nullptr;
  // Everything below reads the board or the controller without another check, and a board implies
  // a controller.
  if (!board) return;
  nlohmann::json cells = nlohmann::json::array(), marks = nlohmann::json::array();
  for (int i = 0; i < 81; ++i) {
    // A missing cell counts as 0 in both lists, which keeps them at 81 entries with matching
    // positions.
    const CellData* cell = board->GetCell(i);
    cells.push_back(cell ? cell->GetShowNum() : 0);
    marks.push_back(cell ? cell->newMarks : 0);
  }
  out["puzzle"] = board->origin;
  out["cells"] = cells;
  out["marks"] = marks;
  const CellData* selected = manager->GetSelectingCell();
  out["selected"] = selected ? nlohmann::json::array({selected->x, selected->y}) : nlohmann::json();
  out["picked"] = manager->GetPickedDigit();  // digit-first play's digit, 0 for none
  out["pencil"] = manager->IsGameMarking();
  out["errors"] = board->errorNum;
  out["mistakes"] = manager->GetMistakesMade();
  out["revives"] = board->reviveNum;
  // The digit that lost the game while it flashes before the fail dialog.
  const int flashing = manager->GetFlashingCell();
  // A negative index means nothing is flashing and gives null; index 40 gives [4, 4].
  out["flashing"] =
      flashing >= 0 ? nlohmann::json::array({flashing % 9, flashing / 9}) : nlohmann::json();
  // The cells a completion glows over now (a completed house or digit, the solved board).
  nlohmann::json glowing = nlohmann::json::array();
  // Taken from the cells' animators rather than from the board, so a glow is listed only while it
  // is playing. Forms other than the game screen, and a game screen without its board object, add
  // nothing.
  for (UIFormBase* form : ui->formList)
    if (auto* core = dynamic_cast<UICoreForm*>(form); core && core->borad)
      for (int i = 0; i < 81; ++i)
        if (Cell* cell = core->borad->CellAt(i % 9, i / 9);
            cell && cell->animator && cell->animator->IsPlaying(1))
          glowing.push_back(nlohmann::json::array({i % 9, i / 9}));
  out["glowing"] = glowing;
  out["time"] = board->costTime;
  out["level"] = ToName(board->gameLevel);
  out["type"] = ToName(board->gameType);
  out["extra"] = board->extraInfo;
  PlayerManager* player = PlayerManager::GetInstance();
  out["tips"] = player->GetTipCount();
  // The record is kept as text; atoi turns text that does not start with a number, an empty one
  // included, into 0.
  out["markAll"] = std::atoi(player->GetRecord(Constant::Core_MarkAllCount).c_str());
}

}  // namespace sudoku
