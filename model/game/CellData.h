#pragma once
// One cell of a board: its given, solution and entered digits and its two
// candidate masks (bit d-1 stands for digit d). Owned by its PuzzleData; used
// by one thread at a time.

#include <bit>
#include <string>
#include <string_view>

namespace sudoku {

class CellData {
 public:
  CellData(int x, int y);

  int x;                 // column 0..8; also the index of the cell's row group
  int y;                 // row 0..8; also the index of the cell's column group
  int b;                 // block 3*(y/3) + x/3
  int playerAnswer = 0;  // entered digit, 0 for none; may be wrong
  int question = 0;      // given digit, 0 when the cell is not a given
  int answer = 0;        // solution digit
  bool isSelect = false;
  int newMarks = 0;        // player marks
  int newSolverMarks = 0;  // candidates left by the digits shown in the cell's groups
  char serChar = ',';      // separator of the saved cell record
  bool warning = false;    // one-shot flag for the cell view; not saved

  void Init(int question, int answer);  // a fresh cell: no entry, no marks, not selected
  void SetPlayerAnswer(int num);        // ignored on a given; recomputes nothing
  void SetSelect(bool state);
  // The small queries are defined here: the grader asks them millions of times a second.
  int GetShowNum() const { return playerAnswer != 0 ? playerAnswer : question; }
  bool IsEmpty() const { return playerAnswer == 0 && question == 0; }  // neither given nor entry
  bool IsFinish() const { return question != 0 || playerAnswer == answer; }
  std::string ToString() const;  // "Cell x y", as the solver's log writes it

  // Digit num uses bit num-1, the shift taken modulo 32 (so no digit is undefined behaviour).
  void SwitchPlayerNewMark(int num) { newMarks ^= Bit(num); }
  void SetPlayerNewMark(int num) { newMarks |= Bit(num); }
  void ClearPlayerNewMark(int num) { newMarks &= ~Bit(num); }
  bool IsPlayerMarkSet(int num) const { return (newMarks & Bit(num)) != 0; }
  void SetSolverMasks(int num) { newSolverMarks |= Bit(num); }
  void ClearSolverNewMark(int num) { newSolverMarks &= ~Bit(num); }
  bool IsSolverMarkSet(int num) const { return (newSolverMarks & Bit(num)) != 0; }
  int GetNewSolverMarksNum() const {  // number of candidates
    return std::popcount(static_cast<unsigned>(newSolverMarks));
  }

  bool HasOnlyOneSpace() const {  // an empty cell with exactly one candidate
    const auto marks = static_cast<unsigned>(newSolverMarks);
    return IsEmpty() && marks <= 511u && std::has_single_bit(marks);
  }
  int GetOnlyOnePos() const {  // that candidate's digit (1..9), 0 when HasOnlyOneSpace fails
    return HasOnlyOneSpace() ? std::countr_zero(static_cast<unsigned>(newSolverMarks)) + 1 : 0;
  }

  // The saved cell record "question,answer,playerAnswer,True|False,newMarks,newSolverMarks,
  // newSolverMarks".
  std::string Serialize() const;
  // Reads the first six fields of a record. On a record it cannot read (fewer than six
  // fields, a number field that is not a decimal int, a digit outside 0..9) it returns
  // false and leaves the cell as it was. Logs nothing; the board reports the failure.
  bool Deserialize(std::string_view str);

  static constexpr int Bit(int num) { return static_cast<int>(1u << ((num - 1) & 31)); }
};

}  // namespace sudoku
