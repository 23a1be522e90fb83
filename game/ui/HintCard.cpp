/*
 * Teaches one solving step at a time, as a card over the controls and highlights in the board's
 * cells. BuildHintCard creates the highlights once, hidden, and Open only recolours and shows
 * them. Open stores the coach's step together with a snapshot of the grid; Update compares that
 * snapshot with the live grid and closes the card when they differ. The button handlers work from
 * the stored step, so they depend on an earlier Open. Applying or dismissing a step reports it to
 * the coach, which affects what comes next.
 */
#include "game/ui/HintCard.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"
#include "game/session/ClearMarksCommand.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"
#include "game/ui/Borad.h"
#include "game/ui/Cell.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/Widgets.h"
#include "model/game/CellData.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

namespace {

namespace t = theme;
using engine::Color;
using engine::GameObject;

// Translucent layers over the cells, so digits and marks stay readable under them.
Color Layer(Color c, int alpha) {
  // Turns a 0 to 255 alpha into the 0 to 1 that Color holds: 30 becomes about 0.12.
  c.a = static_cast<float>(alpha) / 255.0f;
  return c;
}
const Color kGroupTint = Layer(t::Primary, 30);
const Color kUsedTint = Layer(t::Badge, 80);
const Color kTargetTint = Layer(t::Primary, 110);

SudokuManager* Manager() {
  return SudokuManager::GetInstance();
}

PuzzleData* Board() {
  return Manager() ? Manager()->GetPuzzleData() : nullptr;
}

// A cell has one tint object for all three roles, so the last colour set is the one seen.
void SetTint(GameObject* tint, Color color) {
  if (tint == nullptr) return;
  if (auto* image = tint->GetComponent<engine::Image>()) image->color = color;
  tint->SetActive(true);
}

void Click() {
  SoundManager::GetInstance()->Play("commonclick");
}

}  // namespace

void HintCard::Awake() {
  m_Instance = this;
}

void HintCard::OnDestroy() {
  // Clears the pointer only while it still names this card, so destroying an old card does not
  // drop a newer one.
  if (m_Instance == this) m_Instance = nullptr;
}

void HintCard::Start() {
  hintRevealBtn->onClick.AddListener([this] { OnRevealClick(); });
  hintApplyBtn->onClick.AddListener([this] { OnApplyClick(); });
  hintCloseBtn->onClick.AddListener([this] { OnCloseClick(); });
}

bool HintCard::Open() {
  SudokuManager* manager = Manager();
  PuzzleData* board = Board();
  // Board() is null when there is no manager, so testing it first makes the manager calls after it
  // valid.
  if (board == nullptr || !manager->IsGameStart() || manager->gamePausing) return false;
  step_ = coach_.Next(*board);
  if (step_.kind == steps::Kind::Solved) return false;
  // The snapshot belongs to the same grid the step was found on; Update closes the card when the
  // two no longer match.
  shownWhenOpened_ = HintCoach::Shown(*board);
  title->SetText("下一步");
  sentence->SetText(steps::Describe(step_));
  // A removal step has marks to clear and gets 应用; other steps get 显示答案. The two buttons share one
  // place, so exactly one is active.
  const bool removal = step_.kind == steps::Kind::Remove;
  hintRevealBtn->Object().SetActive(!removal);
  hintApplyBtn->Object().SetActive(removal);
  card->SetActive(true);
  open_ = true;
  ShowHighlights(true);
  return true;
}

void HintCard::Close() {
  open_ = false;
  if (card) card->SetActive(false);
  ShowHighlights(false);
}

void HintCard::Update(float) {
  if (!open_) return;
  PuzzleData* board = Board();
  // A pause hides the board, and so the card that points into it.
  if (board == nullptr || !Manager()->IsGameStart() || Manager()->gamePausing ||
      HintCoach::Shown(*board) != shownWhenOpened_)
    Close();
}

void HintCard::OnRevealClick() {
  Click();
  // A copy, so the target below does not depend on what happens to step_ once the card is closed.
  steps::Step step = step_;
  Close();
  // Cells are numbered 9*y + x: target 23 gives x 5 and y 2. A negative target means the step has
  // none, and the selection stays. The cell is selected before GiveHint is called.
  if (step.target >= 0 && Manager()) Manager()->SelectCell(step.target % 9, step.target / 9);
  if (form) form->GiveHint();
}

void HintCard::OnApplyClick() {
  Click();
  PuzzleData* board = Board();
  if (board != nullptr) {
    // The marks go into one command, so a single undo brings them all back.
    std::vector<std::pair<CellData*, int>> marks;
    for (const steps::Removal& r : step_.removes)
      marks.push_back({board->GetCell(r.cell), r.digit});
    auto command = std::make_unique<ClearMarksCommand>(std::move(marks));
    // An empty command is neither added nor saved; otherwise the player could undo a step that
    // changed nothing.
    if (!command->Empty()) {
      CommandManager::GetInstance()->AddCommand(std::move(command));
      Manager()->SaveSudoku();
    }
    // Reported even when no mark was left to clear, so the coach does not depend on the command.
    coach_.Taught(*board, step_);
  }
  Close();
}

void HintCard::OnCloseClick() {
  Click();
  // A removal once explained counts as known, so the next hint moves on.
  if (PuzzleData* board = Board()) coach_.Taught(*board, step_);
  Close();
}

void HintCard::ShowHighlights(bool on) {
  // Everything is switched off first, because the highlights of the previous step may lie in other
  // cells.
  for (int c = 0; c < 81; ++c) {
    if (tints[c]) tints[c]->SetActive(false);
    for (GameObject* mark : removed[c]) {
      if (mark) mark->SetActive(false);
    }
  }
  if (!on) return;
  // Painted from the widest to the narrowest: the house, then the cells used, then the target. A
  // target inside the house thus ends in the target colour.
  if (step_.house != steps::House::None) {
    for (int c = 0; c < 81; ++c) {
      if (steps::InHouse(c, step_.house, step_.houseIndex)) SetTint(tints[c], kGroupTint);
    }
  }
  for (int c : step_.cells) SetTint(tints[c], kUsedTint);
  if (step_.target >= 0) SetTint(tints[step_.target], kTargetTint);
  for (const steps::Removal& r : step_.removes) {
    // Digits run from 1 to 9 and the array from 0: digit 7 is at index 6. A cell with fewer mark
    // objects leaves nulls here.
    if (GameObject* mark = removed[r.cell][r.digit - 1]) mark->SetActive(true);
  }
}

HintCard& BuildHintCard(UICoreForm& form, Borad& board, GameObject& controls) {
  auto& hint = form.Object().AddComponent<HintCard>();
  hint.form = &form;
  for (int i = 0; i < 9; ++i) {
    for (int a = 0; a < 9; ++a) {
      Cell* cell = board.blocks[i]->cells[a];
      GameObject& o = cell->Object();
      // Turns block i and place a in it into 9*y + x. Block 4, place 5: y is 3 + 1 = 4 and x is 3
      // + 2 = 5, so the index is 41.
      int index = 9 * (3 * (i / 3) + a / 3) + 3 * (i % 3) + a % 3;
      GameObject& tint = widgets::AddFill(o, "hintTint");
      widgets::Fill(tint, kGroupTint);
      // Under the marks and digits, over the selection's own highlights.
      if (cell->markTrans)
        tint.SetSiblingIndex(static_cast<std::size_t>(cell->markTrans->SiblingIndex()));
      tint.SetActive(false);
      hint.tints[index] = &tint;
      for (std::size_t d = 0; d < cell->marks.size() && d < 9; ++d) {
        GameObject& mark = cell->marks[d]->Object();
        GameObject& ring = widgets::AddFill(mark, "hintRemove");
        // A solid badge, so the digit reads the same over any cell tint.
        widgets::Fill(ring, t::ErrorText, t::MarkHighlightRadius);
        // The badge covers the mark's own digit, so it carries a copy of it.
        widgets::Label(widgets::AddFill(ring, "digit"), std::to_string(d + 1),
                       {t::MarkSize, t::OnPrimary, true});
        ring.SetActive(false);
        hint.removed[index][d] = &ring;
      }
    }
  }

  // The card covers the controls while it is open; the board stays in view.
  GameObject& card = widgets::AddFill(controls, "HintCard");
  widgets::Fill(card, t::Card, t::CardRadius, true);
  widgets::Fill(widgets::AddFill(card, "hintOutline"), t::Primary, t::CardRadius).outlineWidth = 4;
  hint.card = &card;
  constexpr float kPad = 40;
  GameObject& head = card.AddChild("hintTitle");
  // Y grows downwards. The title takes 18 to 78 from the top and the text starts at 82; at the
  // bottom the text ends 8 above the buttons.
  head.Transform().anchorMin = {0, 0};
  head.Transform().anchorMax = {1, 0};
  head.Transform().offsetMin = {kPad, 18};
  head.Transform().offsetMax = {-kPad, 18 + 60};
  hint.title =
      &widgets::Label(head, "", {t::BodySize, t::Primary, true, engine::TextAnchor::MiddleLeft});
  GameObject& words = card.AddChild("hintText");
  words.Transform().anchorMin = {0, 0};
  words.Transform().anchorMax = {1, 1};
  words.Transform().offsetMin = {kPad, 82};
  words.Transform().offsetMax = {-kPad, -(t::MinTouch + 24)};
  hint.sentence =
      &widgets::Label(words, "", {40, t::TextColor, false, engine::TextAnchor::UpperLeft});
  hint.sentence->wrap = true;

  // Two buttons along the bottom: the step's action on the left, 知道了 on the right.
  GameObject& row = card.AddChild("hintButtons");
  row.Transform().anchorMin = {0, 1};
  row.Transform().anchorMax = {1, 1};
  row.Transform().offsetMin = {kPad, -(t::MinTouch + 16)};
  row.Transform().offsetMax = {-kPad, -16};
  auto half = [&](const std::string& name, const std::string& text, bool left, bool filled) {
    // The rectangle given here is a placeholder; the anchors below replace it with half of the
    // row. Both halves stop 12 short of the middle, leaving a gap of 24.
    engine::Button& button = build::LargeButton(row, name, text, {0, 0, 100, 100}, filled);
    engine::RectTransform& r = button.Object().Transform();
    r.anchorMin = {left ? 0.0f : 0.5f, 0};
    r.anchorMax = {left ? 0.5f : 1.0f, 1};
    r.offsetMin = {left ? 0.0f : 12.0f, 0};
    r.offsetMax = {left ? -12.0f : 0.0f, 0};
    return &button;
  };
  hint.hintRevealBtn = half("hintRevealBtn", "显示答案", true, true);
  hint.hintApplyBtn = half("hintApplyBtn", "应用", true, true);
  hint.hintCloseBtn = half("hintCloseBtn", "知道了", false, false);
  card.SetActive(false);
  return hint;
}

}  // namespace sudoku
