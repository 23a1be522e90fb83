/*
 * Turns a solver step into a teaching card and highlights on the Sudoku board. Open asks the coach
 * for the next lesson and hands it to OpenWith, which stores it, snapshots the player's digits and
 * marks, and calls ShowLevel to set the words, the buttons and the highlights. Update compares
 * that snapshot with the live board and closes everything once they differ. Card and highlights
 * have separate lifetimes: HideCard leaves the highlights lit, while Close removes both.
 * BuildHintCard must have wired the widgets, tints and badges before a lesson is shown.
 */
#include "game/ui/HintCard.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Focus.h"
#include "engine/Scene.h"
#include "game/session/ClearMarksCommand.h"
#include "game/session/SetMarkCommand.h"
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
#include "model/text/Texts.h"

namespace sudoku {

namespace {

namespace t = theme;
using engine::Color;
using engine::GameObject;

// Translucent layers over the cells, so digits and marks stay readable under them.
Color Layer(Color c, int alpha) {
  // Takes alpha on a 0-255 scale and stores it as a 0-1 float: 30 becomes about 0.12, 110 about
  // 0.43.
  c.a = static_cast<float>(alpha) / 255.0f;
  return c;
}
// Group, used and target tints share one object per cell, so they replace one another rather than
// blend; the order in which ShowHighlights applies them decides which is seen.
const Color kGroupTint = Layer(t::Primary, 30);
const Color kUsedTint = Layer(t::Badge, 80);
const Color kTargetTint = Layer(t::Primary, 110);

SudokuManager* Manager() {
  return SudokuManager::GetInstance();
}

// Null when there is no manager, so a caller that has found the board non-null may go on to use
// Manager() without a check of its own.
PuzzleData* Board() {
  return Manager() ? Manager()->GetPuzzleData() : nullptr;
}

// Recolours the cell's single tint object and switches it on; a second call on the same cell
// overwrites the first colour.
void SetTint(GameObject* tint, Color color) {
  if (tint == nullptr) return;
  if (auto* image = tint->GetComponent<engine::Image>()) image->color = color;
  tint->SetActive(true);
}

// The looks of a candidate's badge: a removal (solid), a candidate of the pattern (ringed:
// a circle; the other colour of a colouring, orange in a square; a fin, a filled square), an
// earlier removal the step needs (solid grey).
enum class Badge { Remove, Earlier };

// Finds the label by the child name "digit" that BuildHintCard gives it; the two names must stay
// the same.
engine::Text* BadgeLabel(GameObject& badge) {
  GameObject* digit = badge.Find("digit");
  return digit ? digit->GetComponent<engine::Text>() : nullptr;
}

// A badge: a fill, an edge drawn over it when `edge` is not transparent, and the digit.
void Style(GameObject* badge, const char* name, Color fill, Color edge, float radius, Color text) {
  // The badge's own name follows its current look, while its children keep "edge" and "digit", so
  // the lookups here still work after a rename.
  badge->SetName(name);
  auto* image = badge->GetComponent<engine::Image>();
  image->color = fill;
  image->cornerRadius = radius;
  if (GameObject* ring = badge->Find("edge")) {
    auto* line = ring->GetComponent<engine::Image>();
    line->color = edge;
    line->cornerRadius = radius;
    // A transparent edge has alpha 0 and switches the ring off, which is how the solid looks do
    // without one.
    ring->SetActive(edge.a > 0);
  }
  if (engine::Text* label = BadgeLabel(*badge)) label->color = text;
  badge->SetActive(true);
}

// Round enough to read as a circle around a pencil mark.
constexpr float kRing = 40;

void ShowBadge(GameObject* badge, Badge look) {
  if (badge == nullptr) return;
  if (look == Badge::Remove)  // solid, so the digit reads the same over any cell tint
    Style(badge, "hintRemove", t::ErrorText, t::Transparent, t::MarkHighlightRadius, t::OnPrimary);
  else
    Style(badge, "hintEarlier", t::SecondaryText, t::Transparent, t::MarkHighlightRadius,
          t::OnPrimary);
}

void ShowBadge(GameObject* badge, steps::Tone tone) {
  if (badge == nullptr) return;
  // Plain and On share the circle; Off and Fin pass radius 0 and come out square, Off as an
  // outline on the card colour and Fin filled.
  switch (tone) {
    case steps::Tone::Plain:
    case steps::Tone::On:
      Style(badge, "hintPattern", t::Card, t::Primary, kRing, t::Primary);
      break;
    case steps::Tone::Off:
      Style(badge, "hintPatternOff", t::Card, t::ChainOther, 0, t::ChainOther);
      break;
    case steps::Tone::Fin:
      Style(badge, "hintFin", t::Primary, t::Transparent, 0, t::OnPrimary);
      break;
  }
}

void Click() {
  SoundManager::GetInstance()->Play("commonclick");
}

// Blocks are numbered 0-8 row by row, with cell = 9*y + x. Cell 33 is x 6, y 3: 33/27 = 1 and 6/3
// = 2, so block 3*1 + 2 = 5.
int BlockOf(int cell) {
  return 3 * (cell / 27) + (cell % 9) / 3;
}

std::string GroupName(steps::House house, int index) {
  // Whatever is neither Row nor Column is worded as a box, None included, so Region tests for None
  // first. The index counts from 0 and is shown from 1: block 5 reads as number 6.
  const Txt key = house == steps::House::Row      ? Txt::HouseRow
                  : house == steps::House::Column ? Txt::HouseColumn
                                                  : Txt::HouseBox;
  return Tr(key, {{"n", std::to_string(index + 1)}});
}

// Where the step is, as the first level names it: its group, or the block it acts in.
std::string Region(const steps::Step& s) {
  // The step's own house wins; without one the block comes from the target, else the first
  // removal, else the first pattern cell. A step with none of these gives an empty string.
  if (s.house != steps::House::None) return GroupName(s.house, s.houseIndex);
  int cell = s.target >= 0        ? s.target
             : !s.removes.empty() ? s.removes.front().cell
             : !s.cells.empty()   ? s.cells.front()
                                  : -1;
  return cell >= 0 ? GroupName(steps::House::Block, BlockOf(cell)) : std::string();
}

std::string DigitList(std::vector<int> digits) {
  // Sorting comes first because unique drops only adjacent repeats: {7, 3, 7} becomes {3, 7, 7},
  // then {3, 7}.
  std::sort(digits.begin(), digits.end());
  digits.erase(std::unique(digits.begin(), digits.end()), digits.end());
  std::string text;
  for (int d : digits) text += (text.empty() ? "" : Tr(Txt::ListSeparator)) + std::to_string(d);
  return text;
}

// True for the steps that change the grid through a technique. The other kinds have no technique
// to name, so they skip the first level and take their words from a description.
bool Acts(const steps::Step& step) {
  return step.kind == steps::Kind::Place || step.kind == steps::Kind::Remove;
}

}  // namespace

std::string HintHeadline(const Lesson& lesson) {
  const steps::Step& step = lesson.step;
  if (!Acts(step)) return HintExplanation(lesson);
  // A pattern across the board is named by where it acts.
  if (step.kind == steps::Kind::Remove && step.house == steps::House::None)
    return Tr(Txt::HintHeadRemove,
              {{"technique", TechniqueName(step.technique)}, {"region", Region(step)}});
  // Placements come here, and so do removals that have a house, since both can be named by that
  // group.
  return Tr(Txt::HintHeadPlace,
            {{"technique", TechniqueName(step.technique)}, {"region", Region(step)}});
}

std::string HintExplanation(const Lesson& lesson) {
  const steps::Step& step = lesson.step;
  // Tested before Acts, which is false for Struck too and would send it to the general
  // description.
  if (step.kind == steps::Kind::Struck) return Tr(Txt::HintStruck);
  if (!Acts(step)) return steps::Describe(step);
  std::string text;
  const std::string name = TechniqueName(step.technique);
  const std::string digit = std::to_string(step.digit);
  if (step.kind == steps::Kind::Remove) {
    text = steps::Describe(step);
  } else if (step.technique == Technique::HiddenSingle) {
    text = Tr(
        Txt::HintHiddenSingle,
        {{"technique", name}, {"group", GroupName(step.house, step.houseIndex)}, {"digit", digit}});
  } else if (step.technique == Technique::NakedSingle) {
    text = Tr(Txt::HintNakedSingle, {{"technique", name}});
  } else if (step.technique == Technique::FullHouse) {
    text = Tr(Txt::HintFullHouse,
              {{"technique", name}, {"group", GroupName(step.house, step.houseIndex)}});
  } else {
    text = Tr(Txt::HintPlaceOther, {{"technique", name}});
  }
  // Lists the digits of the earlier removals without their cells, each digit once; the cells are
  // shown by the grey badges.
  if (!lesson.earlier.empty()) {
    std::vector<int> digits;
    for (const steps::Removal& r : lesson.earlier) digits.push_back(r.digit);
    text += Tr(Txt::HintEarlier, {{"digits", DigitList(digits)}});
  }
  return text;
}

bool HintShowsTarget(const Lesson& lesson) {
  const steps::Step& step = lesson.step;
  if (step.kind == steps::Kind::Wrong || step.kind == steps::Kind::Struck ||
      step.kind == steps::Kind::Stuck)
    return true;
  // A naked single or full house gets its cell marked while its text is given no digit. A hidden
  // single is the reverse: HintExplanation passes the digit, so the cell stays unmarked and the
  // answer is not given away.
  return step.kind == steps::Kind::Place &&
         (step.technique == Technique::NakedSingle || step.technique == Technique::FullHouse);
}

std::vector<steps::PatternCandidate> HintPatternCandidates(const steps::Step& step) {
  std::vector<steps::PatternCandidate> ringed;
  for (const steps::PatternCandidate& p : step.pattern) {
    // A placement's own digit is what the player is to find.
    if (step.kind == steps::Kind::Place && p.cell == step.target) continue;
    // The test above goes by cell, so for a placement every pattern candidate in the target cell
    // is dropped, whatever its digit. Removal steps keep their whole pattern.
    ringed.push_back(p);
  }
  return ringed;
}

std::vector<ChainLink> HintLinks(const steps::Step& step) {
  std::vector<ChainLink> links;
  for (const steps::Link& l : step.links)
    links.push_back(
        {l.from.cell, l.from.digit, l.to.cell, l.to.digit, l.strong, l.fromCells, l.toCells});
  return links;
}

void HintCard::Awake() {
  m_Instance = this;
}

void HintCard::OnDestroy() {
  // Clears the pointer only if it still refers to this card; a newer card that has since
  // registered itself in Awake stays reachable.
  if (m_Instance == this) m_Instance = nullptr;
}

void HintCard::Start() {
  // The four buttons are used without a null check, so they must be assigned before Start runs.
  hintMoreBtn->onClick.AddListener([this] { OnMoreClick(); });
  hintRevealBtn->onClick.AddListener([this] { OnRevealClick(); });
  hintApplyBtn->onClick.AddListener([this] { OnApplyClick(); });
  hintCloseBtn->onClick.AddListener([this] { OnCloseClick(); });
}

namespace {

// Compares what identifies a step and leaves out its pattern and links. Open uses it to tell a
// repeated request from a new hint.
bool SameStep(const steps::Step& a, const steps::Step& b) {
  return a.kind == b.kind && a.technique == b.technique && a.target == b.target &&
         a.digit == b.digit && a.cells == b.cells && a.removes == b.removes && a.house == b.house &&
         a.houseIndex == b.houseIndex;
}

}  // namespace

bool HintCard::Open() {
  SudokuManager* manager = Manager();
  PuzzleData* board = Board();
  // The null test on the board has to come first: it also guarantees that manager is not null in
  // the tests after it.
  if (board == nullptr || !manager->IsGameStart() || manager->gamePausing) return false;
  Lesson lesson = m_Coach.Next(*board);
  if (lesson.step.kind == steps::Kind::Solved) return false;
  // Asked again over an unchanged board: the same step, at the level it had reached.
  const bool again = m_Lit && SameStep(lesson.step, m_Lesson.step);
  const int level = again ? m_Level : 1;
  // The comparison with m_Lesson has to be done by now, because this call overwrites m_Lesson with
  // the new lesson.
  OpenWith(std::move(lesson), level);
  // Set after OpenWith, which resets it to false.
  m_Reopened = again;
  return true;
}

bool HintCard::OpenWith(Lesson lesson, int level) {
  PuzzleData* board = Board();
  if (board == nullptr) return false;
  m_Lesson = std::move(lesson);
  m_Reopened = false;
  if (!Acts(m_Lesson.step)) level = 2;  // a mistake or a plain offer: nothing to find first
  // Update closes the hint as soon as the board's digits or marks differ from this snapshot.
  m_SeenWhenOpened = {HintCoach::Shown(*board), HintCoach::PlayerMarks(*board)};
  card->SetActive(true);
  m_Open = true;
  ShowLevel(level);
  return true;
}

std::string HintCard::Text() const {
  return m_Level >= 2 ? HintExplanation(m_Lesson) : HintHeadline(m_Lesson);
}

void HintCard::ShowLevel(int level) {
  // Must be stored before Text() and ShowHighlights() run, since both read m_Level rather than
  // take the level as an argument.
  m_Level = level;
  const steps::Step& step = m_Lesson.step;
  title->SetText(level == 1   ? Tr(Txt::HintTitle)
                 : Acts(step) ? std::string(TechniqueName(step.technique))
                              : Tr(Txt::HintNextStep));
  sentence->SetText(Text());
  const bool second = level >= 2;
  const bool removes = step.kind == steps::Kind::Remove || step.kind == steps::Kind::Struck;
  // One of the three action buttons is visible at a time: More at level 1, then Apply for a
  // removal or a struck mark, and Reveal for the other kinds.
  hintMoreBtn->Object().SetActive(!second);
  hintRevealBtn->Object().SetActive(second && !removes);
  hintApplyBtn->Object().SetActive(second && removes);
  ShowHighlights();
}

void HintCard::HideCard() {
  // m_Lit, m_Level and the lesson are left alone, so Open can recognise the same step and return
  // at the level reached.
  m_Open = false;
  if (card) card->SetActive(false);
}

void HintCard::Close() {
  HideCard();
  ClearHighlights();
  m_Level = 0;
}

void HintCard::Update(float) {
  // Keeps watching after the card is hidden for as long as highlights remain on the board.
  if (!m_Open && !m_Lit) return;
  PuzzleData* board = Board();
  // A pause hides the board, and so what points into it; a move makes it stale.
  if (board == nullptr || !Manager()->IsGameStart() || Manager()->gamePausing ||
      Seen{HintCoach::Shown(*board), HintCoach::PlayerMarks(*board)} != m_SeenWhenOpened)
    Close();
}

void HintCard::OnMoreClick() {
  Click();
  if (m_Open) ShowLevel(2);
}

void HintCard::OnRevealClick() {
  Click();
  steps::Step step = m_Lesson.step;
  Close();
  // SelectCell takes column, then row: target 33 gives 33 % 9 = 6 and 33 / 9 = 3. The selection
  // precedes GiveHint so that the hint is asked for with the step's cell selected.
  if (step.target >= 0 && Manager()) Manager()->SelectCell(step.target % 9, step.target / 9);
  if (form) form->GiveHint();
}

void HintCard::OnApplyClick() {
  Click();
  PuzzleData* board = Board();
  if (board != nullptr && m_Lesson.step.kind == steps::Kind::Struck) {
    // The struck solution digit goes back among the cell's marks.
    const int target = m_Lesson.step.target;
    // The command below is given just the digit, so its cell has to be selected before it is
    // added.
    Manager()->SelectCell(target % 9, target / 9);
    CommandManager::GetInstance()->AddCommand(
        std::make_unique<SetMarkCommand>(m_Lesson.step.digit));
    Manager()->SaveSudoku();
  } else if (board != nullptr) {
    std::vector<std::pair<CellData*, int>> marks;
    for (const steps::Removal& r : m_Lesson.step.removes)
      marks.push_back({board->GetCell(r.cell), r.digit});
    auto command = std::make_unique<ClearMarksCommand>(std::move(marks));
    // When no mark is left to clear, nothing is added to the undo history and nothing is saved.
    if (!command->Empty()) {
      CommandManager::GetInstance()->AddCommand(std::move(command));
      Manager()->SaveSudoku();
    }
    // Reported even if the command was empty, so the coach knows the step has been dealt with.
    m_Coach.Taught(*board, m_Lesson.step);
  }
  Close();
}

// Hiding the card leaves m_Lit set, so Update goes on guarding the remaining highlights.
// m_Reopened becomes true only when Open finds the same step still lit.
void HintCard::OnCloseClick() {
  Click();
  // A removal once shown counts as known, so the next hint moves on; a name alone does not.
  if (PuzzleData* board = Board(); board != nullptr && m_Level >= 2)
    m_Coach.Taught(*board, m_Lesson.step);
  // The first 知道了 leaves the board's highlights for the player to work with; closing the
  // same hint again puts them away too.
  if (m_Reopened)
    Close();
  else
    HideCard();
}

void HintCard::ClearHighlights() {
  m_Lit = false;
  for (int c = 0; c < 81; ++c) {
    if (tints[c]) tints[c]->SetActive(false);
    // Entries can be null: a cell with fewer than nine mark objects has no badge for the remaining
    // digits.
    for (GameObject* badge : badges[c]) {
      if (badge) badge->SetActive(false);
    }
  }
  if (chain) chain->links.clear();
}

void HintCard::ShowHighlights() {
  // Tints and badges are only ever switched on below, so the previous level or lesson has to be
  // wiped first.
  ClearHighlights();
  PuzzleData* board = Board();
  if (board == nullptr) return;
  m_Lit = true;
  const steps::Step& step = m_Lesson.step;
  if (m_Level == 1) {
    for (int c = 0; c < 81; ++c) {
      // Without a house, a cell is lit when its block's name equals the region the headline gives.
      // For target 40 that is block 4: cells 30-32, 39-41 and 48-50. An empty region matches no
      // cell.
      const bool in = step.house != steps::House::None
                          ? steps::InHouse(c, step.house, step.houseIndex)
                          : Region(step) == GroupName(steps::House::Block, BlockOf(c));
      if (in) SetTint(tints[c], kGroupTint);
    }
    // The first level stops at the region; pattern, removals and links wait for the second.
    return;
  }
  // From the general to the particular: group, then used cells, then target. Each later tint
  // replaces the earlier one on a shared cell.
  if (step.house != steps::House::None) {
    for (int c = 0; c < 81; ++c) {
      if (steps::InHouse(c, step.house, step.houseIndex)) SetTint(tints[c], kGroupTint);
    }
  }
  for (int c : step.cells) SetTint(tints[c], kUsedTint);
  if (step.target >= 0 && HintShowsTarget(m_Lesson)) SetTint(tints[step.target], kTargetTint);
  // Digits run 1-9 and badge slots 0-8, hence the - 1. Pattern, removals and earlier removals
  // share the badges, so where two name the same candidate the later look stays.
  for (const steps::PatternCandidate& p : HintPatternCandidates(step))
    ShowBadge(badges[p.cell][p.digit - 1], p.tone);
  if (step.kind == steps::Kind::Remove) {
    for (const steps::Removal& r : step.removes)
      ShowBadge(badges[r.cell][r.digit - 1], Badge::Remove);
  }
  for (const steps::Removal& r : m_Lesson.earlier)
    ShowBadge(badges[r.cell][r.digit - 1], Badge::Earlier);
  if (chain) chain->links = HintLinks(step);
}

HintCard& BuildHintCard(UICoreForm& form, Borad& board, GameObject& controls) {
  auto& hint = form.Object().AddComponent<HintCard>();
  hint.form = &form;
  GameObject& lines = widgets::AddFill(board.Object(), "hintChain");
  auto& chain = lines.AddComponent<ChainLines>();
  chain.color = t::Primary;
  hint.chain = &chain;
  for (int i = 0; i < 9; ++i) {
    for (int a = 0; a < 9; ++a) {
      Cell* cell = board.blocks[i]->cells[a];
      GameObject& o = cell->Object();
      // Converts block i and place a within it to 9*y + x. For i = 5, a = 7: row 3*1 + 2 = 5,
      // column 3*2 + 1 = 7, index 52. The highlights are addressed by this index, so it must agree
      // with BlockOf.
      int index = 9 * (3 * (i / 3) + a / 3) + 3 * (i % 3) + a % 3;
      GameObject& tint = widgets::AddFill(o, "hintTint");
      widgets::Paint(tint, kGroupTint);
      // Under the marks and digits, over the selection's own highlights.
      if (cell->markTrans)
        tint.SetSiblingIndex(static_cast<std::size_t>(cell->markTrans->SiblingIndex()));
      tint.SetActive(false);
      hint.tints[index] = &tint;
      for (std::size_t d = 0; d < cell->marks.size() && d < 9; ++d) {
        GameObject& mark = cell->marks[d]->Object();
        // Records the mark's object under the same cell and digit indices as the badges, giving
        // the chain lines their candidate positions.
        chain.candidates[index][d] = &mark;
        GameObject& badge = widgets::AddFill(mark, "hintRemove");
        widgets::Paint(badge, t::ErrorText, t::MarkHighlightRadius);
        widgets::Paint(widgets::AddFill(badge, "edge"), t::Primary, kRing).outlineWidth =
            t::BadgeRing;
        // A size smaller than the mark's, so the digit stays inside its ring with larger text too.
        widgets::Label(widgets::AddFill(badge, "digit"), std::to_string(d + 1),
                       {t::MarkSize - 4, t::OnPrimary, true});
        // A little larger than the mark, so a ring sits around its digit.
        badge.Transform().offsetMin = {-6, -6};
        badge.Transform().offsetMax = {6, 6};
        badge.SetActive(false);
        hint.badges[index][d] = &badge;
        chain.clearOf.push_back(&badge);
      }
    }
  }
  // Puts the chain lines after the board's other children, so they are drawn over the cells.
  lines.SetAsLastSibling();

  // The card covers the controls while it is open; the board stays in view.
  GameObject& card = widgets::AddFill(controls, "HintCard");
  widgets::Paint(card, t::Card, t::CardRadius, true);
  widgets::Paint(widgets::AddFill(card, "hintOutline"), t::Primary, t::CardRadius).outlineWidth = 4;
  hint.card = &card;
  constexpr float kPad = 40;
  GameObject& head = card.AddChild("hintTitle");
  // Offsets grow downwards: anchored to the top edge, the title takes 18 to 78 and the text starts
  // at 82.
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
  // Ends the text 8 above the button row, whose top lies MinTouch + 16 from the bottom edge.
  words.Transform().offsetMax = {-kPad, -(t::MinTouch + 24)};
  hint.sentence =
      &widgets::Label(words, "", {40, t::TextColor, false, engine::TextAnchor::UpperLeft});
  hint.sentence->wrap = true;

  // Two buttons along the bottom: the next level or the step's action on the left, 知道了 on
  // the right.
  GameObject& row = card.AddChild("hintButtons");
  row.Transform().anchorMin = {0, 1};
  row.Transform().anchorMax = {1, 1};
  row.Transform().offsetMin = {kPad, -(t::MinTouch + 16)};
  row.Transform().offsetMax = {-kPad, -16};
  // Anchors a button to one half of the row and insets it by 12 on the inner side, leaving a gap
  // of 24 between the halves. The anchors and offsets set here replace the placeholder rectangle
  // passed to LargeButton.
  auto half = [&](const std::string& name, const std::string& text, bool left, bool filled) {
    engine::Button& button = build::LargeButton(row, name, text, {0, 0, 100, 100}, filled);
    engine::RectTransform& r = button.Object().Transform();
    r.anchorMin = {left ? 0.0f : 0.5f, 0};
    r.anchorMax = {left ? 0.5f : 1.0f, 1};
    r.offsetMin = {left ? 0.0f : 12.0f, 0};
    r.offsetMax = {left ? -12.0f : 0.0f, 0};
    return &button;
  };
  // These three buttons occupy the same left half, which works because ShowLevel leaves just one
  // of them active.
  hint.hintMoreBtn = half("hintMoreBtn", Tr(Txt::HintMore), true, true);
  hint.hintRevealBtn = half("hintRevealBtn", Tr(Txt::HintReveal), true, true);
  hint.hintApplyBtn = half("hintApplyBtn", Tr(Txt::HintApply), true, true);
  hint.hintCloseBtn = half("hintCloseBtn", Tr(Txt::HintGotIt), false, false);
  hint.hintCloseBtn->Object().AddComponent<engine::Focusable>().cancel = true;
  // Starts hidden; OpenWith activates the card when there is a lesson to show.
  card.SetActive(false);
  return hint;
}

}  // namespace sudoku
