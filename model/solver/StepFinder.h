#pragma once
// The next logical step on a player's grid, for the teaching hint: the
// technique, the group it works in, the cells it rests on and what it places
// or removes, and the sentence that tells it.
//
// Candidates follow from the digits on the grid, less the ones earlier steps
// ruled out and, when the caller passes them, less the ones the player struck
// from a cell's marks. A wrong digit is reported before anything else, then a
// solution digit the player struck. Stateless; any thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/solver/Techniques.h"

namespace sudoku::steps {

using Digits = std::array<int, 81>;           // puzzle-string order (9*row + column), 0 = empty
using Masks = std::array<std::uint16_t, 81>;  // bit d-1 stands for digit d

enum class Kind {
  Place,   // a digit for the target cell
  Remove,  // candidates that cannot stay
  Wrong,   // the target shows a wrong digit
  Struck,  // the player's marks of the target lack its solution digit (digit)
  Stuck,   // the techniques find nothing more
  Solved,  // no empty cell is left
};

enum class House { None, Row, Column, Block };

struct Removal {
  int cell;   // index 0..80
  int digit;  // 1..9
  bool operator==(const Removal&) const = default;
};

// One candidate: a digit that may still go in a cell.
struct Candidate {
  int cell;   // index 0..80
  int digit;  // 1..9
  bool operator==(const Candidate&) const = default;
};

// The role a pattern candidate plays, for the board's highlights.
enum class Tone {
  Plain,  // a candidate the pattern is made of
  Fin,    // a finned fish's fin, a unique rectangle's extra candidate
  On,     // colouring and chains: one colour (the candidates that are true together)
  Off,    // the other colour
};

struct PatternCandidate {
  int cell;
  int digit;
  Tone tone = Tone::Plain;
  bool operator==(const PatternCandidate&) const = default;
};

// One link of a chain, read from `from` to `to`. A strong link: if from is
// false, to is true. A weak link: if from is true, to is false. A grouped node
// lists its cells in fromCells/toCells (the first of them is from/to.cell).
struct Link {
  Candidate from;
  Candidate to;
  bool strong = false;
  std::vector<int> fromCells;  // empty unless the node is a group of cells
  std::vector<int> toCells;
  bool operator==(const Link&) const = default;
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
  // What the board shows while the step is taught: the candidates the pattern
  // is made of, and a chain's or colouring's links in the order they are read.
  std::vector<PatternCandidate> pattern;
  std::vector<Link> links;
  // Candidates the step needs to be gone that the digits alone still allow:
  // removed by earlier steps or by the player's own marks.
  std::vector<Removal> restsOn;
  int variant = 0;  // a unique rectangle's type 1..4; a fish's size
  // Fish: the base and cover houses, 0..26 (rows, then columns, then blocks).
  std::vector<int> baseHouses;
  std::vector<int> coverHouses;
};

// The candidates of every empty cell from the digits in its row, column and block.
Masks CandidatesOf(const Digits& shown);

// The next step. solution is the grid's completion (for wrong digits and as a
// check); ruledOut lists candidates known to be impossible from earlier steps.
Step FindNextStep(const Digits& shown, const Digits& solution, const Masks& ruledOut);

// The same on the candidates the player sees: marks[c] is the player's pencil
// marks of cell c (bit d-1 for digit d), 0 for a cell with no marks, which then
// keeps all the candidates its digits allow. A solution digit missing from a
// marked cell is reported first (Kind::Struck); a removal the marks already made
// is never found again.
Step FindNextStep(const Digits& shown, const Digits& solution, const Masks& ruledOut,
                  const Masks& marks);

// The steps from question to the end, each applied before the next is sought; the
// last is Solved or Stuck (or Wrong when question disagrees with solution).
std::vector<Step> Explain(const Digits& question, const Digits& solution);

// The sentence of a step, e.g. "唯一余数：这一格只剩 7 可以填".
std::string Describe(const Step& step);

// How hard a step is on the 1.0-11 scale of the common explainer ratings
// (a hidden single in a block 1.2, an X-wing 3.2, a turbot fish 6.6, a forcing
// net 8.4 and up); 0 for a step that places or removes nothing.
double RateStep(const Step& step);

// A puzzle's rating: its hardest step when explained simplest first, and the
// technique of that step. rating is 0 when the walk does not end solved.
struct Rating {
  double rating = 0;
  Technique hardest = Technique::FullHouse;
  bool solved = false;
};
Rating RatePuzzle(const Digits& question, const Digits& solution);
// puzzle as "question,solution" (PuzzleData::origin), 81 digits each.
Rating RatePuzzle(std::string_view puzzle);

// Whether the cell (index 0..80) lies in the row, column or block `index` (0..8).
bool InHouse(int cell, House house, int index);

// The name of a group kind as the sentences use it: "行", "列" or "宫".
const char* HouseWord(House house);

}  // namespace sudoku::steps
