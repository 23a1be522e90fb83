/*
 * Chooses the next human step on a sudoku board, puts it into words and rates its difficulty.
 * FindNextStep reports wrong entries first, then tries placements from the shown digits,
 * placements from the narrowed candidates, eliminations and the ladder's techniques, in that
 * order. Finder turns a pattern hit into a Step, and Annotated adds the candidates that form the
 * pattern and the earlier removals it relies on. Explain repeats this, carrying placed digits and
 * ruled-out candidates forward, and RatePuzzle takes the highest rating along that path.
 */
#include "model/solver/StepFinder.h"

#include <algorithm>
#include <bit>
#include <cctype>

#include "model/solver/Patterns.h"
#include "model/solver/StepLadder.h"
#include "model/text/Texts.h"

namespace sudoku::steps {
namespace {

// Nine candidate bits, digit d on bit d - 1; the candidate masks below share this layout.
constexpr int kAll = 0x1FF;

int Row(int cell) {
  return cell / 9;
}
int Column(int cell) {
  return cell % 9;
}
int BlockOf(int cell) {
  return 3 * (Row(cell) / 3) + Column(cell) / 3;
}

// A cell does not see itself, so a digit is never its own witness.
bool Sees(int a, int b) {
  return a != b && (Row(a) == Row(b) || Column(a) == Column(b) || BlockOf(a) == BlockOf(b));
}

// Ascending order: mask 0x005 has bits 0 and 2 set and gives {1, 3}.
std::vector<int> DigitsOf(int mask) {
  std::vector<int> digits;
  for (int d = 1; d <= 9; ++d) {
    if (mask & (1 << (d - 1))) digits.push_back(d);
  }
  return digits;
}

// std::unique drops neighbouring repeats alone, so the sort has to come first.
void SortUnique(std::vector<int>& cells) {
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

// The shared pattern finders, read the player's way, and their finds told as steps.
class Finder {
 public:
  // Filled cells get no candidates whatever the caller's masks say. Build runs last because it
  // works on the arrays the loop fills. The shown digits are kept by reference, so they must
  // outlive the Finder.
  Finder(const Digits& shown, const Digits& solution, const Masks& candidates) : m_Shown(shown) {
    for (int c = 0; c < 81; ++c) {
      m_Grid.shown[c] = static_cast<std::uint8_t>(shown[c]);
      m_Grid.cand[c] = shown[c] == 0 ? candidates[c] : 0;
      m_Grid.answer[c] = static_cast<std::uint8_t>(solution[c]);
    }
    m_Grid.Build();
  }

  // The short-circuit keeps the first hit in the order full house, hidden single, naked single.
  // When none is found, step is left untouched.
  bool Placement(Step& step) const {
    patterns::Hit hit;
    if (!patterns::FullHouse(m_Grid, patterns::kPlayer, hit) &&
        !patterns::HiddenSingle(m_Grid, patterns::kPlayer, hit) &&
        !patterns::NakedSingle(m_Grid, patterns::kPlayer, hit))
      return false;
    Place(hit, step);
    return true;
  }

  // Locked candidates come first, then subsets by size with naked before hidden at each size, so a
  // hidden pair is preferred to a naked triple. The loop stops as soon as found is set, which
  // keeps hit from being searched over again.
  bool Elimination(Step& step) const {
    patterns::Hit hit;
    bool found = patterns::Pointing(m_Grid, patterns::kPlayer, hit) ||
                 patterns::Claiming(m_Grid, patterns::kPlayer, hit);
    for (int size = 2; size <= 4 && !found; ++size) {
      found = patterns::NakedSubset(m_Grid, patterns::kPlayer, size, 0, patterns::kGroups, hit) ||
              patterns::HiddenSubset(m_Grid, patterns::kPlayer, size, 0, patterns::kGroups, hit);
    }
    if (!found) return false;
    Remove(hit, step);
    return true;
  }

 private:
  bool Empty(int cell) const { return m_Shown[cell] == 0; }

  // The finders' group g (blocks, rows, columns) as a house of the step.
  static void HouseOf(int g, House& house, int& index) {
    // The finders count blocks, rows, columns, whereas baseHouses and coverHouses count rows,
    // columns, blocks (see HouseKind). The two numberings must not be mixed; this is the one place
    // that converts a finder group.
    house = g < patterns::kRows      ? House::Block
            : g < patterns::kColumns ? House::Row
                                     : House::Column;
    index = g % 9;
  }

  // A cell showing digit that sees cell, preferring one already listed.
  int Witness(int cell, int digit, const std::vector<int>& listed) const {
    // Reusing a cell already listed keeps the explanation short: one digit often accounts for
    // several cells.
    for (int w : listed) {
      if (m_Shown[w] == digit && Sees(w, cell)) return w;
    }
    for (int w = 0; w < 81; ++w) {
      if (m_Shown[w] == digit && Sees(w, cell)) return w;
    }
    // No shown digit explains the exclusion; the candidate was then removed by an earlier step or
    // by the player's marks, and the caller lists no cell for it.
    return -1;
  }

  // A placement, with the cells that explain it: the group's other cells for a
  // full house, the digits that keep the other cells out (hidden single) or
  // every other digit out of the cell (naked single).
  void Place(const patterns::Hit& hit, Step& step) const {
    step.kind = Kind::Place;
    step.technique = hit.technique;
    if (hit.group >= 0) HouseOf(hit.group, step.house, step.houseIndex);
    step.target = hit.cell;
    step.digit = hit.digit;
    // Null when the hit names no group. The full house and hidden single cases index it directly,
    // so hits of those techniques must carry a group.
    const std::uint8_t* members = hit.group >= 0 ? patterns::kTables.members[hit.group] : nullptr;
    switch (hit.technique) {
      case Technique::FullHouse:
        for (int k = 0; k < 9; ++k) {
          if (members[k] != hit.cell) step.cells.push_back(members[k]);
        }
        // The eight cells are distinct already, so this case skips the sort and keeps the group's
        // own order.
        return;
      case Technique::HiddenSingle:
        for (int k = 0; k < 9; ++k) {
          const int c = members[k];
          // Filled cells need no witness, as they cannot take the digit anyway.
          if (c == hit.cell || !Empty(c)) continue;
          int w = Witness(c, hit.digit, step.cells);
          if (w >= 0) step.cells.push_back(w);
        }
        break;
      // Naked single: one witness for each of the eight other digits, where a shown one exists.
      default:
        for (int d = 1; d <= 9; ++d) {
          if (d == hit.digit) continue;
          int w = Witness(hit.cell, d, step.cells);
          if (w >= 0) step.cells.push_back(w);
        }
        break;
    }
    // Witness may return a cell that is already listed, and it is pushed again. If one 5 in a row
    // keeps 5 out of three cells of a block, it stands in the list three times before this call
    // and once after it.
    SortUnique(step.cells);
  }

  // A removal: locked candidates name the group the digit is locked in and the
  // one it is taken from; a subset its group, cells and digits.
  void Remove(const patterns::Hit& hit, Step& step) const {
    step.kind = Kind::Remove;
    step.technique = hit.technique;
    HouseOf(hit.group, step.house, step.houseIndex);
    const std::uint8_t* members = patterns::kTables.members[hit.group];
    if (hit.technique == Technique::LockedCandidates) {
      // A digit locked in a row or column and taken from a block is claiming; one locked in a
      // block is pointing. RateStep rates the two differently.
      step.claiming = hit.group >= patterns::kRows;
      HouseOf(hit.clear, step.other, step.otherIndex);
      step.digit = hit.digit;
      for (int k = 0; k < 9; ++k) {
        // The shift binds tighter than the mask, so this tests bit k of the digit's places in the
        // group. Places 0b000000101 pick members 0 and 2.
        if (m_Grid.where[hit.group][hit.digit - 1] >> k & 1) step.cells.push_back(members[k]);
      }
    } else {
      for (int k = 0; k < 9; ++k) {
        if (hit.places >> k & 1) step.cells.push_back(members[k]);
      }
      std::sort(step.cells.begin(), step.cells.end());
      step.digits = DigitsOf(static_cast<int>(hit.digits));
    }
    // strike is indexed by place in the cleared group, not in hit.group. For locked candidates
    // these are two different groups, so the cells must be looked up through hit.clear.
    const std::uint8_t* cleared = patterns::kTables.members[hit.clear];
    for (int k = 0; k < 9; ++k) {
      for (int d : DigitsOf(hit.strike[k])) step.removes.push_back({cleared[k], d});
    }
  }

  // A reference, not a copy: FindNextStep builds each Finder as a temporary over digits that live
  // through the whole call.
  const Digits& m_Shown;
  patterns::Grid m_Grid;
};

std::string Number(int value) {
  return std::to_string(value);
}

// The index runs from 0 to 8 and is shown from 1. A house that is neither row nor column gets the
// box wording, House::None included.
std::string GroupName(House house, int index) {
  const Txt key = house == House::Row      ? Txt::HouseRow
                  : house == House::Column ? Txt::HouseColumn
                                           : Txt::HouseBox;
  return Tr(key, {{"n", Number(index + 1)}});
}

std::string DigitList(const std::vector<int>& digits) {
  std::string text;
  for (int d : digits) {
    if (!text.empty()) text += Tr(Txt::ListSeparator);
    text += Number(d);
  }
  return text;
}

// A cell as the longer sentences name it: "R3C5" (row 3, column 5).
std::string CellName(int cell) {
  return "R" + Number(cell / 9 + 1) + "C" + Number(cell % 9 + 1);
}

// Houses 0..26 of one kind as one phrase: "第 2、5 行".
std::string HouseList(const std::vector<int>& houses) {
  // The kind is read from the first house alone, so the list must not mix kinds. Houses {10, 13}
  // are columns: 10 % 9 + 1 = 2 and 13 % 9 + 1 = 5. A single house takes the same wording as
  // GroupName.
  if (houses.empty()) return "";
  std::string list;
  for (size_t i = 0; i < houses.size(); ++i) {
    if (i) list += Tr(Txt::ListSeparator);
    list += Number(houses[i] % 9 + 1);
  }
  const House kind = houses[0] < 9 ? House::Row : houses[0] < 18 ? House::Column : House::Block;
  if (houses.size() == 1) return GroupName(kind, houses[0] % 9);
  const Txt key = kind == House::Row      ? Txt::HouseRows
                  : kind == House::Column ? Txt::HouseColumns
                                          : Txt::HouseBoxes;
  return Tr(key, {{"list", list}});
}

// A chain's two ends: "R1C2 和 R5C2".
std::string Ends(const Step& step) {
  // The front and back links are read below, so a step without links has to leave here.
  if (step.links.empty()) return "";
  return Tr(Txt::BothCells, {{"a", CellName(step.links.front().from.cell)},
                             {"b", CellName(step.links.back().to.cell)}});
}

// A chain's end node: "R1C2 的 5" (a group names its first cell and says so).
std::string NodeText(const Link& link, bool from) {
  const Candidate& c = from ? link.from : link.to;
  const bool group = !(from ? link.fromCells : link.toCells).empty();
  return Tr(group ? Txt::NodeGroup : Txt::NodeOne,
            {{"cell", CellName(c.cell)}, {"digit", Number(c.digit)}});
}

// The removals: "R2C3 的 4" for one, "标出的 5 个候选数" for more.
std::string RemovalText(const Step& step) {
  if (step.removes.size() == 1)
    return Tr(Txt::RemovalOne,
              {{"cell", CellName(step.removes[0].cell)}, {"digit", Number(step.removes[0].digit)}});
  return Tr(Txt::RemovalMany, {{"count", Number(static_cast<int>(step.removes.size()))}});
}

// A space between a Chinese character and a Latin letter or digit where the text
// lacks one, as the shorter sentences write "第 3 行".
std::string Spaced(const std::string& text) {
  std::string out;
  int previous = 0;  // 1 a Chinese character, 2 a Latin letter or digit, 0 anything else
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of a UTF-8 character, so whole characters are copied and
    // never split. The text must be well-formed, since the bytes after the lead are read without a
    // length check.
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    int kind = 0;
    if (length == 3) {
      // Joins the payload bits of a three-byte character. For E8 A1 8C that is 0x8000 | 0x0840 |
      // 0x000C = 0x884C, which lies in the range below. Full-width punctuation such as U+FF0C
      // falls outside it and gets no space.
      unsigned point = (c & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F);
      kind = point >= 0x4E00 && point <= 0x9FFF ? 1 : 0;
    } else if (length == 1 && std::isalnum(c)) {
      kind = 2;
    }
    // A space already in the text has kind 0 and so breaks the pair, which prevents a double
    // space.
    if ((previous == 1 && kind == 2) || (previous == 2 && kind == 1)) out += ' ';
    out.append(text, i, length);
    previous = kind;
    i += length;
  }
  return out;
}

// Meant for subset sizes 2 to 4; any size other than 2 or 3 gets the word for four.
const std::string& CountWord(int size) {
  return Tr(size == 2 ? Txt::Count2 : size == 3 ? Txt::Count3 : Txt::Count4);
}

}  // namespace

// index counts from 0 to 8 within its kind. House::None contains no cell, so the answer is false
// for it.
bool InHouse(int cell, House house, int index) {
  switch (house) {
    case House::Row:
      return Row(cell) == index;
    case House::Column:
      return Column(cell) == index;
    case House::Block:
      return BlockOf(cell) == index;
    case House::None:
      break;
  }
  return false;
}

// The pointer leads into the string Tr returns and is good only while that string exists
// unchanged; a caller that keeps the word should copy it. House::None gives an empty word.
const char* HouseWord(House house) {
  switch (house) {
    case House::Row:
      return Tr(Txt::HouseWordRow).c_str();
    case House::Column:
      return Tr(Txt::HouseWordColumn).c_str();
    case House::Block:
      return Tr(Txt::HouseWordBox).c_str();
    case House::None:
      break;
  }
  return "";
}

// Two passes, because a digit later on the board also restricts an earlier cell. seen holds one
// mask per row, column and block, at offsets 0, 9 and 18. If a cell's houses show just 1, 2 and 3,
// its mask is 0x1FF & ~0x007 = 0x1F8, the digits 4 to 9. Filled cells keep mask 0.
Masks CandidatesOf(const Digits& shown) {
  Masks masks{};
  std::array<int, 27> seen{};
  for (int c = 0; c < 81; ++c) {
    if (shown[c] < 1 || shown[c] > 9) continue;
    int bit = 1 << (shown[c] - 1);
    seen[Row(c)] |= bit;
    seen[9 + Column(c)] |= bit;
    seen[18 + BlockOf(c)] |= bit;
  }
  for (int c = 0; c < 81; ++c) {
    if (shown[c] != 0) continue;
    masks[c] = static_cast<std::uint16_t>(
        kAll & ~(seen[Row(c)] | seen[9 + Column(c)] | seen[18 + BlockOf(c)]));
  }
  return masks;
}

namespace {

// The digit must be 1 to 9: zero would shift by a negative count, which is undefined. Callers with
// a possibly unknown digit test it first.
int Bit(int digit) {
  return 1 << (digit - 1);
}

// Houses number rows 0 to 8, columns 9 to 17 and blocks 18 to 26; h % 9 is then the index within
// the kind. House 22 is block 4, counted from 0.
House HouseKind(int h) {
  return h < 9 ? House::Row : h < 18 ? House::Column : House::Block;
}

// The pattern of a step of the simpler techniques, when its finder left it out.
void FillPattern(Step& step, const Masks& cand) {
  // A pattern supplied by the step's finder is kept as it is.
  if (!step.pattern.empty()) return;
  if (step.kind == Kind::Place) {
    step.pattern.push_back({step.target, step.digit});
    return;
  }
  switch (step.technique) {
    case Technique::LockedCandidates:
      for (int c : step.cells) step.pattern.push_back({c, step.digit});
      break;
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuadruple:
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuadruple:
      for (int c : step.cells) {
        for (int d : step.digits) {
          // A subset cell need not hold each of the subset's digits. In a triple on 1, 2, 3 a cell
          // with just 1 and 2 adds two entries, not three.
          if (cand[c] & Bit(d)) step.pattern.push_back({c, d});
        }
      }
      break;
    default:
      break;
  }
}

// The candidates the step needs gone that the digits alone allow (plain but not reduced).
void FillRestsOn(Step& step, const Masks& plain, const Masks& reduced) {
  // True for a candidate the shown digits allow but marks or earlier steps removed. When both
  // masks are the same, nothing is gone and restsOn comes out empty.
  auto gone = [&](int c, int d) { return (plain[c] & Bit(d)) && !(reduced[c] & Bit(d)); };
  auto inCells = [&](int c) {
    return std::find(step.cells.begin(), step.cells.end(), c) != step.cells.end();
  };
  auto inDigits = [&](int d) {
    return std::find(step.digits.begin(), step.digits.end(), d) != step.digits.end();
  };
  std::vector<Removal> rests;
  switch (step.technique) {
    case Technique::FullHouse:
      break;
    // The cell is down to one digit because the others went; those that no shown digit excludes
    // are the removals to explain.
    case Technique::NakedSingle:
      for (int d = 1; d <= 9; ++d) {
        if (d != step.digit && gone(step.target, d)) rests.push_back({step.target, d});
      }
      break;
    case Technique::HiddenSingle:
    case Technique::LockedCandidates:
      for (int c = 0; c < 81; ++c) {
        // The house is the one the digit is confined to, so each other cell there that lost it
        // through a removal supports the step.
        if (c != step.target && InHouse(c, step.house, step.houseIndex) && gone(c, step.digit))
          rests.push_back({c, step.digit});
      }
      break;
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuadruple:
      // A naked subset depends on its own cells holding no further digits.
      for (int c : step.cells) {
        for (int d = 1; d <= 9; ++d) {
          if (!inDigits(d) && gone(c, d)) rests.push_back({c, d});
        }
      }
      break;
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuadruple:
      // A hidden subset depends on the opposite: its digits missing from the house's remaining
      // cells.
      for (int c = 0; c < 81; ++c) {
        if (!InHouse(c, step.house, step.houseIndex) || inCells(c)) continue;
        for (int d : step.digits) {
          if (gone(c, d)) rests.push_back({c, d});
        }
      }
      break;
    default:
      // Fish are recognised by having base houses instead of by name. Sue de Coq fills baseHouses
      // too, as DescribeLadder shows, and must be kept out of this branch.
      if (!step.baseHouses.empty() && step.technique != Technique::SueDeCoq) {
        // A fish: its digit gone from the base houses outside the cover.
        for (int c = 0; c < 81; ++c) {
          bool base = false, cover = false;
          for (int h : step.baseHouses) base |= InHouse(c, HouseKind(h), h % 9);
          for (int h : step.coverHouses) cover |= InHouse(c, HouseKind(h), h % 9);
          // Fins need no entry: they lie outside the cover but still hold the digit, so gone is
          // false for them.
          if (base && !cover && gone(c, step.digit)) rests.push_back({c, step.digit});
        }
      } else if (!step.links.empty() && step.technique != Technique::ForcingChain &&
                 step.technique != Technique::ForcingNet) {
        // A chain: what makes each strong link strong.
        for (const Link& l : step.links) {
          // A weak link follows from the rules alone, as two cells that see each other cannot
          // share a digit. A strong link also needs the alternatives to be absent, and that may
          // rest on removals.
          if (!l.strong) continue;
          // Both ends as cells: an end with a cell list is a group and contributes its whole list,
          // any other end its single cell.
          std::vector<int> nodes =
              l.fromCells.empty() ? std::vector<int>{l.from.cell} : l.fromCells;
          for (int c : l.toCells.empty() ? std::vector<int>{l.to.cell} : l.toCells)
            nodes.push_back(c);
          // A link inside one cell joins two digits. It is strong because the cell has no third
          // candidate, so the other digits gone from this cell are what it rests on.
          if (l.from.cell == l.to.cell && l.fromCells.empty() && l.toCells.empty()) {
            for (int d = 1; d <= 9; ++d) {
              if (d != l.from.digit && d != l.to.digit && gone(l.from.cell, d))
                rests.push_back({l.from.cell, d});
            }
            continue;
          }
          // The house where the digit is left only at the two ends.
          for (int h = 0; h < 27; ++h) {
            const House kind = HouseKind(h);
            // A house qualifies when it contains both ends completely; rows are tried before
            // columns, and columns before blocks.
            if (!std::all_of(nodes.begin(), nodes.end(),
                             [&](int c) { return InHouse(c, kind, h % 9); }))
              continue;
            bool only = true;
            std::vector<Removal> here;
            for (int c = 0; c < 81; ++c) {
              if (!InHouse(c, kind, h % 9) ||
                  std::find(nodes.begin(), nodes.end(), c) != nodes.end())
                continue;
              // Another cell that still holds the digit means this house does not make the link
              // strong. What was collected in here is then dropped and the next house is tried.
              if (reduced[c] & Bit(l.from.digit)) only = false;
              if (gone(c, l.from.digit)) here.push_back({c, l.from.digit});
            }
            if (!only) continue;
            rests.insert(rests.end(), here.begin(), here.end());
            // One qualifying house is enough proof. Going on could add removals from a second
            // shared house that the link does not need.
            break;
          }
        }
      } else {
        // The pattern's own cells: what they lack beyond what the digits rule out.
        for (const PatternCandidate& p : step.pattern) {
          for (int d = 1; d <= 9; ++d) {
            if (gone(p.cell, d)) rests.push_back({p.cell, d});
          }
        }
      }
      // Several links can rest on the same removal, and a cell appears in the pattern once per
      // digit, so repeats are normal. Sorting by cell, then digit, puts them side by side for
      // std::unique.
      std::sort(rests.begin(), rests.end(), [](const Removal& a, const Removal& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.digit < b.digit;
      });
      rests.erase(std::unique(rests.begin(), rests.end()), rests.end());
      break;
  }
  step.restsOn = std::move(rests);
}

// The pattern is filled first because the last branch of FillRestsOn reads it. The step is taken
// by value, so the caller's copy stays unchanged.
Step Annotated(Step step, const Masks& plain, const Masks& reduced, const Masks& cand) {
  FillPattern(step, cand);
  FillRestsOn(step, plain, reduced);
  return step;
}

}  // namespace

// All-zero marks stand for a player without notes, so they narrow nothing.
Step FindNextStep(const Digits& shown, const Digits& solution, const Masks& ruledOut) {
  return FindNextStep(shown, solution, ruledOut, Masks{});
}

Step FindNextStep(const Digits& shown, const Digits& solution, const Masks& ruledOut,
                  const Masks& marks) {
  Step step;
  for (int c = 0; c < 81; ++c) {
    // A zero in solution means the digit is unknown, and such a cell is not judged. This check
    // comes first because later deductions would build on the wrong digit.
    if (shown[c] != 0 && solution[c] != 0 && shown[c] != solution[c]) {
      step.kind = Kind::Wrong;
      step.target = c;
      step.digit = shown[c];
      return step;
    }
  }
  for (int c = 0; c < 81; ++c) {
    // Marks of zero mean no notes in the cell, not that no digit fits. The test for a known
    // solution digit must precede Bit, which cannot take zero.
    if (shown[c] == 0 && marks[c] != 0 && solution[c] != 0 && !(marks[c] & Bit(solution[c]))) {
      step.kind = Kind::Struck;
      step.target = c;
      step.digit = solution[c];
      return step;
    }
  }
  // A full board counts as solved because the first loop has already returned for any digit that
  // differs from a known solution digit.
  if (std::none_of(shown.begin(), shown.end(), [](int d) { return d == 0; })) {
    step.kind = Kind::Solved;
    return step;
  }
  // A step seen from the digits alone reads best; the steps already taught come next.
  Masks plain = CandidatesOf(shown);
  Masks reduced = plain;
  for (int c = 0; c < 81; ++c) {
    // Marks and ruled-out digits can only narrow the plain candidates. With plain {2, 5, 7} =
    // 0x052, marks {2, 5} = 0x012 and 5 ruled out = 0x010, the result is 0x002, the digit 2 alone.
    int keep = marks[c] != 0 ? marks[c] : kAll;
    reduced[c] = static_cast<std::uint16_t>(reduced[c] & keep & ~ruledOut[c]);
  }
  // Passing plain three times leaves restsOn empty: this placement needs no earlier removal.
  if (Finder(shown, solution, plain).Placement(step)) return Annotated(step, plain, plain, plain);
  step = {};
  if (Finder(shown, solution, reduced).Placement(step))
    return Annotated(step, plain, reduced, reduced);
  step = {};
  // The search runs on the reduced masks so that earlier removals count towards new patterns.
  if (Finder(shown, solution, reduced).Elimination(step))
    return Annotated(step, plain, reduced, reduced);
  step = {};
  if (ladder::Advanced(shown, solution, reduced, step))
    return Annotated(step, plain, reduced, reduced);
  // A fresh step, so nothing a failed attempt may have written reaches the caller.
  return Step{};
}

// Plays the puzzle forward without player marks. The step that ends the walk, solved or otherwise,
// is also put on the path, and RatePuzzle looks for it there.
std::vector<Step> Explain(const Digits& question, const Digits& solution) {
  std::vector<Step> path;
  Digits shown = question;
  Masks ruledOut{};
  // Every step places a digit or removes a candidate: 81 + 729 bounds the walk.
  for (int guard = 0; guard < 81 + 729; ++guard) {
    Step step = FindNextStep(shown, solution, ruledOut);
    if (step.kind == Kind::Place) {
      shown[step.target] = step.digit;
    } else if (step.kind == Kind::Remove) {
      // Entries are never cleared, even after the cell is filled; that does no harm because a
      // filled cell has no plain candidates to narrow.
      for (const Removal& r : step.removes) ruledOut[r.cell] |= 1 << (r.digit - 1);
    }
    // Worked out before the move below, after which step should no longer be read.
    const bool more = step.kind == Kind::Place || step.kind == Kind::Remove;
    path.push_back(std::move(step));
    if (!more) break;
  }
  return path;
}

namespace {

std::string DescribeLadder(const Step& step) {
  const std::string digit = Number(step.digit);
  const std::string name = TechniqueName(step.technique);
  switch (step.technique) {
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
    case Technique::FinnedXWing:
    case Technique::FinnedSwordfish:
    case Technique::FinnedJellyfish: {
      const bool finned = step.technique == Technique::FinnedXWing ||
                          step.technique == Technique::FinnedSwordfish ||
                          step.technique == Technique::FinnedJellyfish;
      return Tr(finned ? Txt::StepFinnedFish : Txt::StepFish,
                {{"technique", name},
                 {"base", HouseList(step.baseHouses)},
                 {"cover", HouseList(step.coverHouses)},
                 {"digit", digit}});
    }
    case Technique::Skyscraper:
    case Technique::TwoStringKite:
    case Technique::TurbotFish:
    case Technique::EmptyRectangle:
    case Technique::XChain:
      return Tr(Txt::StepSingleDigitChain,
                {{"technique", name}, {"digit", digit}, {"ends", Ends(step)}});
    // Both end links are read unchecked, so a W-wing step must come with links; the same holds for
    // the XY-wing and AIC cases.
    case Technique::WWing: {
      const Link& first = step.links.front();
      const Link& last = step.links.back();
      return Tr(Txt::StepWWing, {{"technique", name},
                                 {"a", CellName(first.from.cell)},
                                 {"b", CellName(last.to.cell)},
                                 {"digits", DigitList(step.digits)},
                                 {"y", Number(first.to.digit)},
                                 {"digit", digit}});
    }
    case Technique::XYWing: {
      // The third link is the one inside the pivot: its ends give the pivot's two digits, while
      // the first and last links give the wing cells. The step must therefore carry its links in
      // chain order.
      const Link& l = step.links[2];
      return Tr(Txt::StepXYWing, {{"technique", name},
                                  {"pivot", CellName(l.from.cell)},
                                  {"x", Number(l.from.digit)},
                                  {"y", Number(l.to.digit)},
                                  {"a", CellName(step.links.front().from.cell)},
                                  {"b", CellName(step.links.back().to.cell)},
                                  {"digit", digit}});
    }
    case Technique::XYZWing:
      return Tr(Txt::StepXYZWing, {{"technique", name}, {"digit", digit}});
    case Technique::SimpleColouring:
    case Technique::MultiColouring:
      return Tr(Txt::StepColouring,
                {{"technique", name}, {"digit", digit}, {"removal", RemovalText(step)}});
    case Technique::UniqueRectangle:
      return Tr(Txt::StepUniqueRectangle, {{"technique", name},
                                           {"type", Number(step.variant)},
                                           {"digits", DigitList(step.digits)},
                                           {"removal", RemovalText(step)}});
    case Technique::HiddenRectangle:
      // The sentence names one cell and digit, taken from the first removal, which must exist.
      return Tr(Txt::StepHiddenRectangle, {{"technique", name},
                                           {"digit", Number(step.digit)},
                                           {"cell", CellName(step.removes.front().cell)},
                                           {"removed", Number(step.removes.front().digit)}});
    case Technique::BugPlusOne:
      return Tr(Txt::StepBug, {{"technique", name}, {"digit", digit}});
    case Technique::RemotePair:
    case Technique::XYChain:
      return Tr(Txt::StepBivalueChain,
                {{"technique", name}, {"ends", Ends(step)}, {"removal", RemovalText(step)}});
    case Technique::Aic:
    case Technique::GroupedAic:
      return Tr(Txt::StepAic, {{"technique", name},
                               {"start", NodeText(step.links.front(), true)},
                               {"end", NodeText(step.links.back(), false)},
                               {"removal", RemovalText(step)}});
    case Technique::AlsXz:
    case Technique::AlsXyWing:
      return Tr(Txt::StepAls, {{"technique", name}, {"removal", RemovalText(step)}});
    case Technique::ForcingChain:
    case Technique::ForcingNet: {
      const Removal& r = step.removes.front();
      // Variant 2 picks the dead-end wording before the technique is looked at, so it applies to
      // forcing chains and nets alike.
      const Txt key = step.variant == 2                           ? Txt::StepForcingDeadEnd
                      : step.technique == Technique::ForcingChain ? Txt::StepForcingChain
                                                                  : Txt::StepForcingNet;
      return Tr(key, {{"technique", name}, {"cell", CellName(r.cell)}, {"digit", Number(r.digit)}});
    }
    case Technique::SueDeCoq: {
      // The second base house is the block in row, column, block numbering, so 22 becomes 4 and is
      // shown as box 5. Without a second entry it falls back to block 0.
      const int block = step.baseHouses.size() > 1 ? step.baseHouses[1] - 18 : 0;
      return Tr(Txt::StepSueDeCoq, {{"technique", name},
                                    {"line", GroupName(step.house, step.houseIndex)},
                                    {"box", GroupName(House::Block, block)},
                                    {"removal", RemovalText(step)}});
    }
    default:
      break;
  }
  return name;
}

}  // namespace

std::string Describe(const Step& step) {
  // Techniques from kTechniqueCount upwards get the ladder's sentences, and Spaced is applied to
  // those alone. The kind is tested as well because the other kinds are described without regard
  // to technique.
  if (static_cast<int>(step.technique) >= kTechniqueCount &&
      (step.kind == Kind::Place || step.kind == Kind::Remove))
    return Spaced(DescribeLadder(step));
  const std::string digit = Number(step.digit);
  switch (step.kind) {
    case Kind::Wrong:
      return Tr(Txt::StepWrong);
    case Kind::Struck:
      return Tr(Txt::StepStruck, {{"digit", digit}});
    case Kind::Stuck:
      return Tr(Txt::StepStuck);
    case Kind::Solved:
      return Tr(Txt::StepSolved);
    case Kind::Place:
    case Kind::Remove:
      break;
  }
  const std::string name = TechniqueName(step.technique);
  const std::string group = GroupName(step.house, step.houseIndex);
  switch (step.technique) {
    case Technique::FullHouse:
      return Tr(Txt::StepFullHouse, {{"technique", name}, {"group", group}, {"digit", digit}});
    case Technique::HiddenSingle:
      return Tr(Txt::StepHiddenSingle, {{"technique", name}, {"group", group}, {"digit", digit}});
    case Technique::NakedSingle:
      return Tr(Txt::StepNakedSingle, {{"technique", name}, {"digit", digit}});
    case Technique::LockedCandidates: {
      const std::string other = GroupName(step.other, step.otherIndex);
      return Tr(Txt::StepLocked,
                {{"technique", name}, {"group", group}, {"other", other}, {"digit", digit}});
    }
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuadruple: {
      const std::string digits = DigitList(step.digits);
      // A subset has as many cells as digits, so the number of cells picks the count word.
      const int size = static_cast<int>(step.cells.size());
      return Tr(
          Txt::StepNakedSubset,
          {{"technique", name}, {"group", group}, {"count", CountWord(size)}, {"digits", digits}});
    }
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuadruple: {
      const int size = static_cast<int>(step.cells.size());
      return Tr(Txt::StepHiddenSubset, {{"technique", name},
                                        {"group", group},
                                        {"digits", DigitList(step.digits)},
                                        {"count", CountWord(size)}});
    }
    default:
      break;
  }
  return name;
}

namespace {

// The extra a chain's length adds, as the explainer ratings count it: nothing up to
// four nodes, then a tenth for each step of the doubling scale 6, 8, 12, 16, 24, ...
double LengthBonus(int nodes) {
  double bonus = 0;
  int limit = 4;
  bool half = true;
  // The factors alternate between 3/2 and 4/3, and the integer division is exact for these limits.
  // Seven nodes exceed 4 and 6 but not 8, which makes 0.2.
  while (nodes > limit) {
    bonus += 0.1;
    limit = half ? limit * 3 / 2 : limit * 4 / 3;
    half = !half;
  }
  return bonus;
}

}  // namespace

double RateStep(const Step& step) {
  if (step.kind != Kind::Place && step.kind != Kind::Remove) return 0;
  // The explainer scale rates what it knows by name (singles to XYZ-wings, unique
  // rectangles, BUG) and everything else as the chain it is: a three-link chain of
  // one digit as a turbot fish (6.6), longer chains by their length.
  const int nodes = static_cast<int>(step.links.size()) + 1;
  const double bonus = LengthBonus(nodes);
  switch (step.technique) {
    case Technique::FullHouse:
      return 1.0;
    case Technique::HiddenSingle:
      return step.house == House::Block ? 1.2 : 1.5;
    case Technique::NakedSingle:
      return 2.3;
    case Technique::LockedCandidates:
      return step.claiming ? 2.8 : 2.6;
    case Technique::NakedPair:
      return 3.0;
    case Technique::XWing:
      return 3.2;
    case Technique::HiddenPair:
      return 3.4;
    case Technique::NakedTriple:
      return 3.6;
    case Technique::Swordfish:
      return 3.8;
    case Technique::HiddenTriple:
      return 4.0;
    case Technique::XYWing:
      return 4.2;
    case Technique::XYZWing:
      return 4.4;
    case Technique::UniqueRectangle:
      // Type 1 rates 4.5, types 2 and 4 rate 4.6, and any other variant 4.7.
      return step.variant == 1 ? 4.5 : step.variant == 2 || step.variant == 4 ? 4.6 : 4.7;
    case Technique::HiddenRectangle:
      return 4.7;
    case Technique::NakedQuadruple:
      return 5.0;
    case Technique::Jellyfish:
      return 5.2;
    case Technique::HiddenQuadruple:
      return 5.4;
    case Technique::BugPlusOne:
      return 5.6;
    case Technique::Skyscraper:
    case Technique::TwoStringKite:
    case Technique::TurbotFish:
      return 6.6;
    case Technique::EmptyRectangle:
      return 6.7;
    case Technique::FinnedXWing:
      return 6.6;
    case Technique::FinnedSwordfish:
      return 6.8;
    case Technique::FinnedJellyfish:
      return 7.0;
    case Technique::WWing:
      return 6.6 + bonus;
    case Technique::SimpleColouring:
      return 6.6 + bonus;
    case Technique::MultiColouring:
      return 6.8 + bonus;
    case Technique::RemotePair:
    case Technique::XChain:
    case Technique::XYChain:
      return 6.6 + bonus;
    case Technique::Aic:
      return 7.0 + bonus;
    case Technique::GroupedAic:
      return 7.2 + bonus;
    case Technique::AlsXz:
    case Technique::SueDeCoq:
      return 7.1;
    case Technique::AlsXyWing:
      return 7.4;
    case Technique::ForcingChain:
      return 7.6 + bonus;
    case Technique::ForcingNet:
      // The cap keeps a long net below the fixed 10.0 of the dead-end variant.
      return step.variant == 2 ? 10.0 : std::min(9.9, 8.4 + bonus);
  }
  return 0;
}

Rating RatePuzzle(const Digits& question, const Digits& solution) {
  Rating rating;
  for (const Step& step : Explain(question, solution)) {
    if (step.kind == Kind::Solved) rating.solved = true;
    double r = RateStep(step);
    // The strict comparison leaves hardest at the first step on the path that reaches the top
    // rating.
    if (r > rating.rating) {
      rating.rating = r;
      rating.hardest = step.technique;
    }
  }
  // A path that stops short of the solution gives a blank rating instead of the maximum of the
  // steps found so far.
  if (!rating.solved) rating = {};
  return rating;
}

Rating RatePuzzle(std::string_view puzzle) {
  // The layout is 81 question characters, one separator and 81 solution characters, 163 in all;
  // solution cell i is at 82 + i. The separator is not checked and anything after the solution is
  // ignored.
  if (puzzle.size() < 163) return {};
  Digits question{}, solution{};
  for (int i = 0; i < 81; ++i) {
    // Any character outside 1 to 9 becomes 0: an empty cell in the question, an unknown digit in
    // the solution.
    question[i] = puzzle[i] >= '1' && puzzle[i] <= '9' ? puzzle[i] - '0' : 0;
    solution[i] = puzzle[82 + i] >= '1' && puzzle[82 + i] <= '9' ? puzzle[82 + i] - '0' : 0;
  }
  return RatePuzzle(question, solution);
}

}  // namespace sudoku::steps
