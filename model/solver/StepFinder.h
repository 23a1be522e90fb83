#pragma once
// The next logical step on a player's grid, for the teaching hint: the
// technique, the group it works in, the cells it rests on and what it places
// or removes, and the sentence that tells it.
//
// Candidates follow from the digits on the grid, less the ones earlier steps
// ruled out. A wrong digit is reported before anything else. Stateless; any
// thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/solver/Techniques.h"

namespace sudoku::steps {

using Digits = std::array<int, 81>;           // puzzle-string order (9*row + column), 0 = empty
using Masks = std::array<std::uint16_t, 81>;  // bit d-1 stands for digit d

enum class Kind {
  Place,   // a digit for the target cell
  Remove,  // candidates that cannot stay
  Wrong,   // the target shows a wrong digit
  Stuck,   // the techniques find nothing more
  Solved,  // no empty cell is left
};

enum class House { None, Row, Column, Block };

struct Removal {
  int cell;   // index 0..80
  int digit;  // 1..9
  bool operator==(const Removal&) const = default;
};

struct Step {
  Kind kind = Kind::Stuck;
  Technique technique = Technique::FullHouse;  // meaningful for Place and Remove
  bool claiming = false;                       // LockedCandidates: a line's digits in one block
  House house = House::None;                   // the group the step works in
  int houseIndex = -1;                         // 0..8
  House other = House::None;                   // LockedCandidates: the group it clears
  int otherIndex = -1;
  int target = -1;          // the cell placed or found wrong, -1 for a removal
  int digit = 0;            // the digit placed, or the locked digit
  std::vector<int> digits;  // a subset's digits, ascending
  std::vector<int> cells;   // the cells the step rests on, ascending
  std::vector<Removal> removes;
};

// The candidates of every empty cell from the digits in its row, column and block.
Masks CandidatesOf(const Digits& shown);

// The next step. solution is the grid's completion (for wrong digits and as a
// check); ruledOut lists candidates known to be impossible from earlier steps.
Step FindNextStep(const Digits& shown, const Digits& solution, const Masks& ruledOut);

// The steps from question to the end, each applied before the next is sought; the
// last is Solved or Stuck (or Wrong when question disagrees with solution).
std::vector<Step> Explain(const Digits& question, const Digits& solution);

// The sentence of a step, e.g. "唯一余数：这一格只剩 7 可以填".
std::string Describe(const Step& step);

// Whether the cell (index 0..80) lies in the row, column or block `index` (0..8).
bool InHouse(int cell, House house, int index);

// The name of a group kind as the sentences use it: "行", "列" or "宫".
const char* HouseWord(House house);

}  // namespace sudoku::steps
