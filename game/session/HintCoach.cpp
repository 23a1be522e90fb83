/*
 * Feeds the step finder with the board's digits, solution and pencil marks plus the candidates
 * ruled out by earlier lessons. Teaching a removal adds to that memory, which is dropped first if
 * it no longer fits the board.
 */
#include "game/session/HintCoach.h"

#include "model/game/CellData.h"
#include "model/game/PuzzleData.h"

namespace sudoku {

namespace {

constexpr int kAll = 0x1FF;

int Bit(int digit) {
  return 1 << (digit - 1);
}

}  // namespace

steps::Digits HintCoach::Shown(const PuzzleData& board) {
  steps::Digits shown{};
  for (int i = 0; i < 81; ++i) shown[i] = board.GetCell(i)->GetShowNum();
  return shown;
}

steps::Masks HintCoach::PlayerMarks(const PuzzleData& board) {
  steps::Masks marks{};
  for (int i = 0; i < 81; ++i) {
    const CellData* cell = board.GetCell(i);
    if (cell->GetShowNum() == 0) marks[i] = static_cast<std::uint16_t>(cell->newMarks & kAll);
  }
  return marks;
}

void HintCoach::ForgetWhenStale(const PuzzleData& board, const steps::Digits& shown) {
  bool stale = board.origin != m_Origin;
  // Cells empty in the basis are not compared: filling one keeps the knowledge, while erasing or
  // changing a basis digit drops it.
  for (int i = 0; i < 81 && !stale; ++i) stale = m_Basis[i] != 0 && shown[i] != m_Basis[i];
  if (!stale) return;
  m_Origin = board.origin;
  m_Basis = {};
  m_RuledOut = {};
}

Lesson HintCoach::Next(const PuzzleData& board) {
  steps::Digits shown = Shown(board), solution{};
  for (int i = 0; i < 81; ++i) solution[i] = board.GetCell(i)->answer;
  ForgetWhenStale(board, shown);
  const steps::Masks marks = PlayerMarks(board);
  Lesson lesson{steps::FindNextStep(shown, solution, m_RuledOut, marks), {}};
  // What the step rests on that the player struck is on the board; the rest was only told.
  for (const steps::Removal& r : lesson.step.restsOn) {
    // With marks 0b101 (digits 1 and 3), a removal of 3 is listed but one of 2 is not.
    if (marks[r.cell] == 0 || (marks[r.cell] & Bit(r.digit))) lesson.earlier.push_back(r);
  }
  return lesson;
}

void HintCoach::Taught(const PuzzleData& board, const steps::Step& step) {
  if (step.kind != steps::Kind::Remove) return;
  steps::Digits shown = Shown(board);
  ForgetWhenStale(board, shown);
  for (const steps::Removal& r : step.removes) m_RuledOut[r.cell] |= 1 << (r.digit - 1);
  // After the stale check the current digits still include the old basis, so earlier removals keep
  // their grounds.
  m_Basis = shown;
}

}  // namespace sudoku
