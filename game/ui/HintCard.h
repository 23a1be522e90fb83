#pragma once
// The teaching hint: a card over the tools and the pad that helps with the next logical step on
// the player's grid in three levels, as a teacher would. The first tap only names the
// technique and the region ("第 3 宫有一个排除法") and tints that region; "再提示" shows the
// pattern on the board (its cells, its candidates ringed, a chain's links, the candidates it
// removes), still without the digit a placement puts; the third level acts: "显示答案" places
// the digit as the plain hint does (and pays for it the same way), "应用" removes a removal
// step's pencil marks as one undoable command (free). A wrong digit and a struck solution mark
// are shown at the second level at once. "知道了" closes the card and costs nothing; what the
// board shows stays until the player moves (a digit or a mark changes), pauses, asks for the
// next hint, or closes the same hint a second time.
// Frame thread only.

#include <array>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/session/HintCoach.h"
#include "game/ui/ChainLines.h"
#include "model/solver/StepFinder.h"

namespace sudoku {

class Borad;
class UICoreForm;

class HintCard : public engine::Component {
 public:
  static HintCard* GetInstance() { return m_Instance; }  // null when none exists

  UICoreForm* form = nullptr;
  engine::GameObject* card = nullptr;  // shown while open
  engine::Text* title = nullptr;
  engine::Text* sentence = nullptr;
  engine::Button* hintMoreBtn = nullptr;
  engine::Button* hintRevealBtn = nullptr;
  engine::Button* hintApplyBtn = nullptr;
  engine::Button* hintCloseBtn = nullptr;
  // Highlights laid over each cell (index 9*y + x): the tint, and one badge per candidate
  // (a removal, a ringed candidate of the pattern, or an earlier removal the step needs).
  std::array<engine::GameObject*, 81> tints{};
  std::array<std::array<engine::GameObject*, 9>, 81> badges{};
  ChainLines* chain = nullptr;

  // Works out the step and shows its first level; false (and nothing shown) without a running
  // game. Asked again with nothing changed, it opens at the level reached before.
  bool Open();
  // Shows a lesson worked out elsewhere (an example of a technique, say) at `level`.
  bool OpenWith(Lesson lesson, int level);
  void Close();  // the card and what it shows on the board
  bool IsOpen() const { return m_Open; }
  int Level() const { return m_Level; }                  // 1 or 2 while open
  const Lesson& OpenLesson() const { return m_Lesson; }  // meaningful while open
  const steps::Step& OpenStep() const { return m_Lesson.step; }
  bool BoardLit() const { return m_Lit; }  // highlights on the board, with or without the card
  // What the card says now.
  std::string Text() const;

  void OnMoreClick();
  void OnRevealClick();
  void OnApplyClick();
  void OnCloseClick();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  struct Seen {
    steps::Digits digits{};
    steps::Masks marks{};
    bool operator==(const Seen&) const = default;
  };
  void ShowLevel(int level);
  void ShowHighlights();
  void ClearHighlights();
  void HideCard();

  static inline HintCard* m_Instance = nullptr;
  HintCoach m_Coach;
  Lesson m_Lesson;
  Seen m_SeenWhenOpened;
  bool m_Open = false;
  bool m_Lit = false;
  bool m_Reopened = false;  // opened again on the step whose highlights were left on the board
  int m_Level = 0;
};

// Builds the card in `controls` (the screen's layout places it over the tools and the pad) and the
// highlights over `board`'s cells; the component lives on the form's object.
HintCard& BuildHintCard(UICoreForm& form, Borad& board, engine::GameObject& controls);

// The card's words for a lesson at a level (1: technique and region only; 2: the pattern).
std::string HintHeadline(const Lesson& lesson);
std::string HintExplanation(const Lesson& lesson);
// Whether the second level marks a placement's target cell (it never shows the digit).
bool HintShowsTarget(const Lesson& lesson);
// The candidates of the pattern the second level rings (never a placement's own digit).
std::vector<steps::PatternCandidate> HintPatternCandidates(const steps::Step& step);
// The links the second level draws between candidates.
std::vector<ChainLink> HintLinks(const steps::Step& step);

}  // namespace sudoku
