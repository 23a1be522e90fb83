#include "game/session/HintCoach.h"

#include <algorithm>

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
  bool stale = board.origin != origin_;
  for (int i = 0; i < 81 && !stale; ++i) stale = basis_[i] != 0 && shown[i] != basis_[i];
  if (!stale) return;
  origin_ = board.origin;
  basis_ = {};
  ruledOut_ = {};
}

bool StepLooksAt(const steps::Step& step, int cell, int digit) {
  if (cell == step.target) return true;
  if (std::find(step.cells.begin(), step.cells.end(), cell) != step.cells.end()) return true;
  if (step.house == steps::House::None || !steps::InHouse(cell, step.house, step.houseIndex))
    return false;
  return digit == step.digit ||
         std::find(step.digits.begin(), step.digits.end(), digit) != step.digits.end();
}

Lesson HintCoach::Next(const PuzzleData& board) {
  Lesson lesson;
  steps::Digits shown = Shown(board), solution{};
  for (int i = 0; i < 81; ++i) solution[i] = board.GetCell(i)->answer;
  ForgetWhenStale(board, shown);
  const steps::Masks marks = PlayerMarks(board);
  for (int c = 0; c < 81; ++c) {
    if (shown[c] != 0 && solution[c] != 0 && shown[c] != solution[c]) {
      lesson.step = steps::FindNextStep(shown, solution, ruledOut_);  // the wrong digit
      return lesson;
    }
  }
  for (int c = 0; c < 81; ++c) {
    if (marks[c] == 0 || solution[c] == 0 || (marks[c] & Bit(solution[c]))) continue;
    lesson.step.kind = steps::Kind::Wrong;
    lesson.step.target = c;
    lesson.step.digit = solution[c];
    lesson.struck = true;
    return lesson;
  }
  // What the board shows of each cell: its marks, or every candidate when it has none.
  steps::Masks known = ruledOut_;
  for (int c = 0; c < 81; ++c) {
    if (marks[c] != 0) known[c] = static_cast<std::uint16_t>(known[c] | (kAll & ~marks[c]));
  }
  lesson.step = steps::FindNextStep(shown, solution, known);
  if (lesson.step.kind != steps::Kind::Place && lesson.step.kind != steps::Kind::Remove)
    return lesson;
  const steps::Masks plain = steps::CandidatesOf(shown);
  for (int c = 0; c < 81; ++c) {
    const int seen = marks[c] != 0 ? marks[c] : plain[c];
    for (int d = 1; d <= 9; ++d) {
      if ((ruledOut_[c] & Bit(d)) && (seen & Bit(d)) && StepLooksAt(lesson.step, c, d))
        lesson.earlier.push_back({c, d});
    }
  }
  return lesson;
}

void HintCoach::Taught(const PuzzleData& board, const steps::Step& step) {
  if (step.kind != steps::Kind::Remove) return;
  steps::Digits shown = Shown(board);
  ForgetWhenStale(board, shown);
  for (const steps::Removal& r : step.removes) ruledOut_[r.cell] |= 1 << (r.digit - 1);
  basis_ = shown;
}

}  // namespace sudoku
