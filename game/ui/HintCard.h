#pragma once
// The teaching hint: a card over the tools and the pad that names the next logical step on the
// player's grid, and highlights on the board of what the step uses (its group, the cells that
// rule the digit out, the target, the candidates it removes). "显示答案" places the digit as the
// plain hint does (and pays for it the same way), "应用" removes a removal step's pencil marks as
// one undoable command, "知道了" closes the card and costs nothing. The card closes by itself
// when the board changes under it. Frame thread only.

#include <array>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/session/HintCoach.h"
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
  engine::Button* hintRevealBtn = nullptr;
  engine::Button* hintApplyBtn = nullptr;
  engine::Button* hintCloseBtn = nullptr;
  // Highlights laid over each cell (index 9*y + x): the tint, and one mark per digit removed.
  std::array<engine::GameObject*, 81> tints{};
  std::array<std::array<engine::GameObject*, 9>, 81> removed{};

  // Works out the step and shows it; false (and nothing shown) without a running game.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }
  const steps::Step& OpenStep() const { return step_; }  // meaningful while open

  void OnRevealClick();
  void OnApplyClick();
  void OnCloseClick();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void ShowHighlights(bool on);

  static inline HintCard* m_Instance = nullptr;
  HintCoach coach_;
  steps::Step step_;
  steps::Digits shownWhenOpened_{};
  bool open_ = false;
};

// Builds the card in `controls` (the screen's layout places it over the tools and the pad) and the
// highlights over `board`'s cells; the component lives on the form's object.
HintCard& BuildHintCard(UICoreForm& form, Borad& board, engine::GameObject& controls);

}  // namespace sudoku
