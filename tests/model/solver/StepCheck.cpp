/*
 * Judges one solving step against a grid by working its pattern out again from the candidates,
 * apart from whatever found the step. Check first tests that the digit placed, or each candidate
 * removed, is really there and agrees with the solution, then passes the step to the routine for
 * its technique. Those routines return an empty string for a step that holds and otherwise a text
 * saying what is wrong. Candidates are not stored: Grid::Allowed and Grid::Mask derive them on
 * each call from the shown digits and the ruled-out marks. Apply then writes the step into the
 * grid, so a step has to be checked before it is applied, as its own candidates are gone
 * afterwards.
 */
#include "tests/model/solver/StepCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <set>
#include <vector>

#include "model/puzzle/SudokuSearch.h"

namespace sudoku::steps::check {
namespace {

int R(int c) {
  return c / 9;
}
int C(int c) {
  return c % 9;
}
// Blocks count from 0, row by row. Cell 50 is row 5, column 5: 50 / 27 = 1 gives the middle band,
// 5 / 3 = 1 the middle stack, so block 1 * 3 + 1 = 4.
int B(int c) {
  return (c / 27) * 3 + (c % 9) / 3;
}
// A cell is not its own peer. The tests of removals lean on this: a removal from a cell of the
// pattern fails any test that it sees that cell.
bool Peer(int a, int b) {
  return a != b && (R(a) == R(b) || C(a) == C(b) || B(a) == B(b));
}
// One number names a house of any kind, so a loop over 0 to 26 covers the grid. House 13 is column
// 4 and house 22 is block 4, both counted from 0.
bool InHouse(int c, int h) {
  return h < 9 ? R(c) == h : h < 18 ? C(c) == h - 9 : B(c) == h - 18;
}
// Digits must be 1 to 9, as 0 would shift by a negative count. The way back from a mask with one
// bit is std::countr_zero plus 1.
int Bit(int d) {
  return 1 << (d - 1);
}

// Rows and columns are told from 1, so cell 40 reads r5c5.
std::string Cell(int c) {
  return "r" + std::to_string(R(c) + 1) + "c" + std::to_string(C(c) + 1);
}

// A chain node as a link names it: a digit in one cell or in a group of cells.
struct Node {
  std::vector<int> cells;
  int digit;
  // The vectors compare in order, so two links that meet in a group must list its cells in the
  // same sequence.
  bool operator==(const Node&) const = default;
};

// A filled group list takes precedence; the single cell in the link counts only when the list is
// empty.
Node From(const Link& l) {
  return {l.fromCells.empty() ? std::vector<int>{l.from.cell} : l.fromCells, l.from.digit};
}
Node To(const Link& l) {
  return {l.toCells.empty() ? std::vector<int>{l.to.cell} : l.toCells, l.to.digit};
}

bool Disjoint(const Node& a, const Node& b) {
  for (int c : a.cells) {
    if (std::find(b.cells.begin(), b.cells.end(), c) != b.cells.end()) return false;
  }
  return true;
}

bool SeesAll(int cell, const Node& n) {
  for (int c : n.cells) {
    if (!Peer(cell, c)) return false;
  }
  return true;
}

bool Within(const Node& n, int cell) {
  return std::find(n.cells.begin(), n.cells.end(), cell) != n.cells.end();
}

// A strong link: one of the two is true. A weak link: not both are.
std::string CheckLink(const Node& a, const Node& b, bool strong, const Grid& g) {
  for (const Node* n : {&a, &b}) {
    for (int c : n->cells) {
      if (!g.Allowed(c, n->digit)) return "a node that is no candidate at " + Cell(c);
    }
  }
  // Two digits of one cell exclude each other, so a weak link needs no further test. A strong one
  // also needs one of them to be true, which holds only when the cell has no third candidate.
  if (a.cells.size() == 1 && b.cells.size() == 1 && a.cells[0] == b.cells[0]) {
    if (a.digit == b.digit) return "a link of a candidate with itself";
    if (strong && std::popcount(static_cast<unsigned>(g.Mask(a.cells[0]))) != 2)
      return "a strong link in a cell that is not bivalue: " + Cell(a.cells[0]);
    return "";
  }
  if (a.digit != b.digit) return "a link between cells with different digits";
  if (!Disjoint(a, b)) return "overlapping nodes";
  // For groups, each cell of one must see each cell of the other. A single pair out of sight would
  // let both nodes be true at once.
  if (!strong) {
    for (int c : a.cells) {
      if (!SeesAll(c, b)) return "a weak link between cells that do not see each other";
    }
    return "";
  }
  // One house is enough. It must contain both nodes whole and have no place for the digit outside
  // them; since the house needs the digit, one of the two nodes then holds it.
  for (int h = 0; h < 27; ++h) {
    bool inside = true;
    for (const Node* n : {&a, &b}) {
      for (int c : n->cells) inside &= InHouse(c, h);
    }
    if (!inside) continue;
    bool only = true;
    for (int c = 0; c < 81; ++c) {
      if (InHouse(c, h) && g.Allowed(c, a.digit) && !Within(a, c) && !Within(b, c)) only = false;
    }
    if (only) return "";
  }
  return "a strong link that is not the digit's only two places in a house";
}

// If the first node is false, the strong link makes the second true, the weak link makes the third
// false, and the next strong link makes the fourth true. Carried on to the last link, which is
// strong too, this shows that at least one end is true. That needs an odd number of links,
// alternating and joined without a gap, and the removals are judged by the two ends alone.
std::string CheckChain(const Step& step, const Grid& g) {
  if (step.links.empty() || step.links.size() % 2 == 0)
    return "a chain needs an odd number of links";
  for (size_t i = 0; i < step.links.size(); ++i) {
    const Link& l = step.links[i];
    if (l.strong != (i % 2 == 0)) return "links do not alternate from a strong one";
    if (i > 0 && !(To(step.links[i - 1]) == From(l))) return "links do not join";
    std::string why = CheckLink(From(l), To(l), l.strong, g);
    if (!why.empty()) return why + " (link " + std::to_string(i) + ")";
  }
  // The ends: one of them is true.
  Node a = From(step.links.front()), b = To(step.links.back());
  for (const Removal& r : step.removes) {
    // With one digit at both ends, a removal must see every cell of both, because it is not known
    // which end, or which cell of a group, is the true one.
    if (a.digit == b.digit) {
      if (r.digit != a.digit || Within(a, r.cell) || Within(b, r.cell) || !SeesAll(r.cell, a) ||
          !SeesAll(r.cell, b))
        return "a removal that does not see both ends: " + Cell(r.cell);
      continue;
    }
    if (a.cells.size() != 1 || b.cells.size() != 1) return "ends of different digits in groups";
    int ca = a.cells[0], cb = b.cells[0];
    // Ends in one cell leave no room there for a third digit. Ends in two peers each lose the
    // other end's digit: with 4 at r1c1 and 7 at r1c5, a 7 at r1c1 would make both ends false, so
    // 7 goes from r1c1 and 4 from r1c5.
    bool ok = ca == cb ? r.cell == ca && r.digit != a.digit && r.digit != b.digit
                       : Peer(ca, cb) && ((r.cell == ca && r.digit == b.digit) ||
                                          (r.cell == cb && r.digit == a.digit));
    if (!ok) return "a removal the ends do not rule out: " + Cell(r.cell);
  }
  return "";
}

std::string CheckChainShape(const Step& step, const Grid& g) {
  // The general chain test comes first. It refuses an empty list of links, which the reads of
  // links[0] further down depend on.
  std::string why = CheckChain(step, g);
  if (!why.empty()) return why;
  const size_t n = step.links.size();
  bool oneDigit = true, inCell = false, grouped = false, xy = true;
  for (size_t i = 0; i < n; ++i) {
    const Link& l = step.links[i];
    bool same = l.from.cell == l.to.cell && l.fromCells.empty() && l.toCells.empty();
    oneDigit &= l.from.digit == step.links[0].from.digit && l.to.digit == l.from.digit;
    inCell |= same;
    grouped |= !l.fromCells.empty() || !l.toCells.empty();
    // An XY-chain has each strong link inside a cell and each weak link between cells. One link
    // that breaks the pattern clears the flag for good.
    xy &= same == l.strong;
  }
  switch (step.technique) {
    case Technique::Skyscraper:
    case Technique::TwoStringKite:
    case Technique::TurbotFish:
    case Technique::EmptyRectangle:
      // Three links are strong, weak, strong: two strong links of the digit joined by one weak
      // link.
      if (n != 3 || !oneDigit) return "not a three-link chain of one digit";
      if (step.technique != Technique::EmptyRectangle && step.technique != Technique::TurbotFish &&
          grouped)
        return "a grouped node";
      break;
    case Technique::XChain:
      if (!oneDigit || grouped) return "an X-chain of more than one digit or with groups";
      break;
    case Technique::RemotePair:
    case Technique::XYChain:
      if (!xy || grouped) return "not an XY-chain";
      if (step.technique == Technique::RemotePair) {
        // Every cell along the chain must have the same candidates as the first. That is what sets
        // a remote pair apart from an XY-chain, whose pairs may differ from cell to cell.
        int pair = g.Mask(step.links[0].from.cell);
        for (const Link& l : step.links) {
          if (g.Mask(l.from.cell) != pair || g.Mask(l.to.cell) != pair) return "pairs differ";
        }
      }
      break;
    case Technique::XYWing:
      // Five links in the XY pattern are three strong links within cells and two weak ones between
      // them, so the wing is made of three two-candidate cells.
      if (n != 5 || !xy) return "not an XY-wing";
      break;
    case Technique::WWing:
      if (n != 5 || step.links[0].from.cell != step.links[0].to.cell) return "not a W-wing";
      // The last link runs into the second wing, so its far cell is the one to compare with the
      // first wing.
      if (g.Mask(step.links[0].from.cell) != g.Mask(step.links[4].to.cell)) return "wings differ";
      break;
    case Technique::Aic:
      if (grouped) return "a group in a plain chain";
      break;
    case Technique::GroupedAic:
      if (!grouped) return "no group in a grouped chain";
      break;
    default:
      break;
  }
  return "";
}

// Each of the n base lines needs the digit once. If all its places there lie in n crossing lines,
// those base digits use up every cover line, and the digit can go from the rest of the cover. The
// routine checks these conditions one after the other.
std::string CheckFish(const Step& step, const Grid& g) {
  const int d = step.digit;
  const size_t n = step.baseHouses.size();
  if (n < 2 || n != step.coverHouses.size()) return "base and cover differ in size";
  const bool finned = step.technique == Technique::FinnedXWing ||
                      step.technique == Technique::FinnedSwordfish ||
                      step.technique == Technique::FinnedJellyfish;
  std::vector<int> fins;
  for (const PatternCandidate& p : step.pattern) {
    if (p.tone == Tone::Fin) fins.push_back(p.cell);
  }
  // The two sides are equal in both bad cases: a finned technique without fins, and a plain one
  // with fins.
  if (finned == fins.empty()) return "fins where none belong, or none where they do";
  auto inAny = [](int c, const std::vector<int>& houses) {
    return std::any_of(houses.begin(), houses.end(), [&](int h) { return InHouse(c, h); });
  };
  for (int h : step.baseHouses) {
    // Base houses must all be rows or all be columns; ids from 18 up are blocks and are refused.
    // The cover is then held to the other direction.
    if ((h < 9) != (step.baseHouses[0] < 9) || h >= 18) return "base houses of mixed kinds";
  }
  for (int h : step.coverHouses) {
    if ((h < 9) == (step.baseHouses[0] < 9) || h >= 18) return "cover houses of the wrong kind";
  }
  for (int c = 0; c < 81; ++c) {
    if (!g.Allowed(c, d) || !inAny(c, step.baseHouses) || inAny(c, step.coverHouses)) continue;
    // Only a marked fin may lie in the base and outside the cover. Any other such place would let
    // a base line put its digit where the cover does not reach.
    if (std::find(fins.begin(), fins.end(), c) == fins.end())
      return "the digit at " + Cell(c) + " is outside the cover";
  }
  for (const Removal& r : step.removes) {
    if (r.digit != d || !inAny(r.cell, step.coverHouses) || inAny(r.cell, step.baseHouses))
      return "a removal outside the cover: " + Cell(r.cell);
    // Either a fin is true or the plain fish holds, so a removal must follow in both cases. With
    // rows 1 and 5, columns 2 and 7 and a fin at r1c3, r2c2 may lose the digit because it shares
    // the fin's block, but r8c2 may not.
    for (int f : fins) {
      if (!Peer(r.cell, f)) return "a removal that does not see the fin " + Cell(f);
    }
  }
  return "";
}

// Colouring: each cluster has exactly one true colour; every choice of colours
// that breaks no rule must leave every removal false.
std::string CheckColouring(const Step& step, const Grid& g) {
  const int d = step.digit;
  // Every link is tested as a strong one, whatever its own flag says, since colours may alternate
  // only along strong links.
  for (const Link& l : step.links) {
    std::string why = CheckLink(From(l), To(l), true, g);
    if (!why.empty()) return why;
  }
  std::array<int, 81> colour, cluster;
  colour.fill(-1);
  cluster.fill(-1);
  int clusters = 0;
  // Each link whose first cell has no colour yet starts a new cluster. The passes below then
  // spread it over all links connected to it before the next seed is looked at.
  for (const Link& seed : step.links) {
    if (colour[seed.from.cell] >= 0) continue;
    colour[seed.from.cell] = 0;
    cluster[seed.from.cell] = clusters++;
    // The links may come in any order, so passes repeat until one adds no colour.
    for (bool changed = true; changed;) {
      changed = false;
      for (const Link& l : step.links) {
        int a = l.from.cell, b = l.to.cell;
        // The swap lets a link be followed from either end. If neither end has a colour, it waits
        // for a later pass or a later seed.
        if (colour[a] < 0) std::swap(a, b);
        if (colour[a] < 0) continue;
        if (colour[b] < 0) {
          colour[b] = 1 - colour[a];
          cluster[b] = cluster[a];
          changed = true;
        } else if (colour[b] == colour[a]) {
          return "a strong link between cells of one colour";
        }
      }
    }
  }
  if (clusters > 2) return "more than two clusters";
  bool any = false;
  // Bit k of pick is the true colour of cluster k. With two clusters, pick 2 takes colour 0 as
  // true in cluster 0 and colour 1 in cluster 1.
  for (int pick = 0; pick < (1 << clusters); ++pick) {
    std::vector<int> truth;
    for (int c = 0; c < 81; ++c) {
      if (colour[c] >= 0 && colour[c] == ((pick >> cluster[c]) & 1)) truth.push_back(c);
    }
    // A choice that puts the digit in two cells that see each other is impossible, so it has no
    // say about the removals.
    bool fine = true;
    for (int a : truth) {
      for (int b : truth) fine &= !Peer(a, b);
    }
    if (!fine) continue;
    any = true;
    for (const Removal& r : step.removes) {
      if (r.digit != d) return "a removal of another digit";
      bool isTrue = std::find(truth.begin(), truth.end(), r.cell) != truth.end();
      // In each remaining choice the removed candidate must be false: not itself a true cell, and
      // seen by one. If there are no links, the single choice has no true cell and the first
      // removal fails here.
      bool seen = std::any_of(truth.begin(), truth.end(), [&](int t) { return Peer(t, r.cell); });
      if (isTrue || !seen) return "a colouring that leaves " + Cell(r.cell) + " open";
    }
  }
  // If every choice broke a rule, no removal has been tested at all, so this may not count as
  // success.
  return any ? "" : "no colouring fits";
}

// The argument behind these steps is that four corners holding only x and y could be filled in two
// ways, which a puzzle with one solution does not allow.
std::string CheckRectangle(const Step& step, const Grid& g) {
  if (step.cells.size() != 4 || step.digits.size() != 2) return "not four cells and two digits";
  std::set<int> rows, cols, boxes;
  for (int c : step.cells) {
    rows.insert(R(c));
    cols.insert(C(c));
    boxes.insert(B(c));
    if (g.shown[c] != 0) return "a filled cell in the rectangle";
  }
  // Two blocks matter as much as two rows and two columns. With the corners in four blocks,
  // exchanging x and y would change what each block holds, and there would be no second filling.
  if (rows.size() != 2 || cols.size() != 2 || boxes.size() != 2) return "not a rectangle";
  const int x = step.digits[0], y = step.digits[1], pair = Bit(x) | Bit(y);
  for (int c : step.cells) {
    if ((g.Mask(c) & pair) != pair) return "a corner without both digits";
  }
  // The roof is the corners that have more candidates than the pair; the types differ in how many
  // there are and what the extras force.
  std::vector<int> roof;
  for (int c : step.cells) {
    if (g.Mask(c) != pair) roof.push_back(c);
  }
  if (step.technique == Technique::HiddenRectangle) {
    // Check has refused a step without removals before this point, so the first one exists.
    const Removal& r = step.removes.at(0);
    int opposite = -1;
    for (int c : step.cells) {
      if (R(c) != R(r.cell) && C(c) != C(r.cell)) opposite = c;
    }
    if (step.removes.size() != 1 || g.Mask(opposite) != pair) return "no bivalue opposite corner";
    // u is the pair's other digit. Every corner holds both digits, so a count of 2 leaves u only
    // the two corners of that row or column. If the removed digit were true here, u would go to
    // both neighbouring corners and the opposite one would get the removed digit, completing the
    // forbidden rectangle.
    int u = r.digit == x ? y : x, inRow = 0, inCol = 0;
    for (int k = 0; k < 9; ++k) {
      inRow += g.Allowed(9 * R(r.cell) + k, u);
      inCol += g.Allowed(9 * k + C(r.cell), u);
    }
    return inRow == 2 && inCol == 2 ? "" : "the digit is not locked in the rectangle";
  }
  switch (step.variant) {
    case 1:
      // The fourth corner must take one of its extras, as either pair digit there would complete
      // the rectangle. Both x and y may therefore go from it.
      if (roof.size() != 1) return "type 1 needs three bivalue corners";
      for (const Removal& r : step.removes) {
        if (r.cell != roof[0] || !(pair & Bit(r.digit))) return "type 1 removal elsewhere";
      }
      return "";
    case 2:
    case 3:
    case 4: {
      if (roof.size() != 2) return "needs two corners with extras";
      int a = roof[0], b = roof[1];
      if (R(a) != R(b) && C(a) != C(b)) return "a diagonal roof";
      int extra = (g.Mask(a) | g.Mask(b)) & ~pair;
      for (const Removal& r : step.removes) {
        if (step.variant == 2) {
          // The roof may have just one extra digit, and one of its two cells must hold it, so the
          // digit goes from cells that see both. An extra mask of 64 has six trailing zeros and
          // means digit 7.
          if (std::popcount(static_cast<unsigned>(extra)) != 1 ||
              r.digit != std::countr_zero(static_cast<unsigned>(extra)) + 1 || !Peer(r.cell, a) ||
              !Peer(r.cell, b))
            return "type 2 removal that does not see the roof";
        } else if (step.variant == 4) {
          if (r.cell != a && r.cell != b) return "type 4 removal off the roof";
          int u = r.digit == x ? y : x;
          // If a house of both roof cells has u only there, one of them is u. The other cannot be
          // the removed digit without completing the rectangle.
          bool locked = false;
          for (int h = 0; h < 27; ++h) {
            if (!InHouse(a, h) || !InHouse(b, h)) continue;
            int n = 0;
            for (int c = 0; c < 81; ++c) n += InHouse(c, h) && g.Allowed(c, u);
            locked |= n == 2;
          }
          if (!locked) return "type 4 without the other digit locked in the roof";
        } else if (r.cell == a || r.cell == b || !(Peer(r.cell, a) && Peer(r.cell, b))) {
          // For type 3 the test is of position: the removal lies outside both roof cells and sees
          // each of them.
          return "type 3 removal that does not see the roof";
        }
      }
      return "";
    }
    default:
      return "an unknown type";
  }
}

// Singles from an assumed digit, worked out the plain way: a contradiction shows.
bool SinglesContradict(const Grid& g, int cell, int digit) {
  Digits shown = g.shown;
  std::array<int, 81> mask{};
  // The work starts from the grid's candidates, so marks ruled out by earlier steps count here
  // too. The assumed digit is placed untested; a clash with a shown digit comes out in the first
  // pass.
  for (int c = 0; c < 81; ++c) mask[c] = shown[c] ? 0 : g.Mask(c);
  shown[cell] = digit;
  mask[cell] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int c = 0; c < 81; ++c) {
      if (shown[c] == 0) continue;
      for (int p = 0; p < 81; ++p) {
        if (!Peer(c, p)) continue;
        // This also catches singles that clash with each other. Two peers left with only 5 are
        // both filled in the same pass below, and the next pass finds the equal pair.
        if (shown[p] == shown[c]) return true;
        mask[p] &= ~Bit(shown[c]);
      }
    }
    for (int c = 0; c < 81; ++c) {
      if (shown[c] != 0) continue;
      if (mask[c] == 0) return true;
      if (std::popcount(static_cast<unsigned>(mask[c])) == 1) {
        shown[c] = std::countr_zero(static_cast<unsigned>(mask[c])) + 1;
        changed = true;
      }
    }
    // Hidden singles wait until naked ones bring nothing new, because a digit just placed has not
    // yet been struck from its peers. For the same reason the search stops after the first house
    // that places something.
    for (int h = 0; h < 27 && !changed; ++h) {
      for (int d = 1; d <= 9; ++d) {
        int n = 0, at = -1;
        bool placed = false;
        for (int c = 0; c < 81; ++c) {
          if (!InHouse(c, h)) continue;
          placed |= shown[c] == d;
          if (shown[c] == 0 && (mask[c] & Bit(d))) {
            ++n;
            at = c;
          }
        }
        if (placed) continue;
        // A cell filled a moment ago no longer counts as a place. If 2 and 6 both fit only r3c4, 2
        // is placed and 6 then has no place left, which is the contradiction wanted.
        if (n == 0) return true;
        if (n == 1) {
          shown[at] = d;
          changed = true;
        }
      }
    }
  }
  // Singles have run out without a clash. That does not show the assumed digit to be right.
  return false;
}

std::string CheckAls(const Step& step, const Grid& g) {
  std::array<std::vector<int>, 3> sets;
  for (const PatternCandidate& p : step.pattern) {
    // The tone of a pattern candidate names its set: On is the first, Off the second, any other
    // the third. A cell appears once per marked candidate, so repeats are dropped before cells are
    // counted.
    auto& set = sets[p.tone == Tone::On ? 0 : p.tone == Tone::Off ? 1 : 2];
    if (std::find(set.begin(), set.end(), p.cell) == set.end()) set.push_back(p.cell);
  }
  const int count = step.technique == Technique::AlsXz ? 2 : 3;
  for (int k = 0; k < count; ++k) {
    int mask = 0;
    bool house = false;
    for (int h = 0; h < 27; ++h) {
      house |= std::all_of(sets[k].begin(), sets[k].end(), [&](int c) { return InHouse(c, h); });
    }
    for (int c : sets[k]) mask |= g.Mask(c);
    // An almost locked set has one digit more than it has cells, all within one house: {1,4} and
    // {4,8} make two cells with three digits.
    if (sets[k].empty() || !house ||
        std::popcount(static_cast<unsigned>(mask)) != static_cast<int>(sets[k].size()) + 1)
      return "not an almost locked set";
  }
  // Each removal sees every cell of the first two sets that holds its digit.
  for (const Removal& r : step.removes) {
    for (int k = 0; k < 2; ++k) {
      bool holds = false;
      for (int c : sets[k]) {
        if (!g.Allowed(c, r.digit)) continue;
        holds = true;
        if (!Peer(c, r.cell)) return "a removal that does not see " + Cell(c);
      }
      // Without this, a set that lacks the digit would pass unnoticed, since the loop above would
      // have no cell to compare.
      if (!holds) return "a removal digit missing from a set";
    }
  }
  return "";
}

// Sue de Coq: the cells where the line meets the block, with the marked cells of the
// rest of the line and of the block, hold as many digits as cells, and the line's part
// and the block's part share no digit.
std::string CheckSueDeCoq(const Step& step, const Grid& g) {
  if (step.baseHouses.size() != 2) return "no line and block";
  const int line = step.baseHouses[0], block = step.baseHouses[1];
  std::vector<int> core, lineCells, blockCells;
  for (const PatternCandidate& p : step.pattern) {
    // Here the tones mean something else than for almost locked sets: Plain marks the meeting
    // cells, On the rest of the line, any other tone the rest of the block.
    auto& part = p.tone == Tone::Plain ? core : p.tone == Tone::On ? lineCells : blockCells;
    if (std::find(part.begin(), part.end(), p.cell) == part.end()) part.push_back(p.cell);
  }
  int v = 0, dl = 0, db = 0;
  for (int c : core) {
    if (!InHouse(c, line) || !InHouse(c, block)) return "a core cell outside the meeting";
    v |= g.Mask(c);
  }
  for (int c : lineCells) {
    if (!InHouse(c, line) || InHouse(c, block)) return "a line cell out of place";
    dl |= g.Mask(c);
  }
  for (int c : blockCells) {
    if (InHouse(c, line) || !InHouse(c, block)) return "a block cell out of place";
    db |= g.Mask(c);
  }
  const size_t cells = core.size() + lineCells.size() + blockCells.size();
  // With the two parts sharing no digit, each digit has all its places in one house and fits only
  // once, so as many digits as cells means each is used exactly once. Two meeting cells with
  // {1,2,3,4}, a line cell {1,2} and a block cell {3,4} make four of both.
  if ((dl & db) || std::popcount(static_cast<unsigned>(v | dl | db)) != static_cast<int>(cells))
    return "the digits do not fill the cells exactly";
  auto listed = [&](int c) {
    for (const auto* part : {&core, &lineCells, &blockCells}) {
      if (std::find(part->begin(), part->end(), c) != part->end()) return true;
    }
    return false;
  };
  for (const Removal& r : step.removes) {
    if (listed(r.cell)) return "a removal inside the pattern";
    const bool inLine = InHouse(r.cell, line), inBlock = InHouse(r.cell, block);
    // A digit goes from the house that contains all its places in the pattern. In the example 1
    // goes from the rest of the line and 3 from the rest of the block; a digit found only in the
    // meeting cells would go from both.
    const bool lineDigit = ((dl | v) & ~db) & Bit(r.digit),
               blockDigit = ((db | v) & ~dl) & Bit(r.digit);
    if (!((inLine && lineDigit) || (inBlock && blockDigit)))
      return "a removal the pattern does not make";
  }
  return "";
}

// The checker's house id (rows 0-8, columns 9-17, blocks 18-26) of a step's house; -1 for none.
int HouseId(House house, int index) {
  // The range test keeps a bad index from sliding into the next kind of house: row 9 would
  // otherwise read as the first column.
  if (index < 0 || index > 8) return -1;
  switch (house) {
    case House::Row:
      return index;
    case House::Column:
      return 9 + index;
    case House::Block:
      return 18 + index;
    case House::None:
      break;
  }
  return -1;
}

bool Listed(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Singles: the house has one empty cell (full house), the digit one place in the house
// (hidden single), the cell one candidate (naked single).
std::string CheckSingle(const Step& step, const Grid& g) {
  const int t = step.target, d = step.digit;
  const int h = HouseId(step.house, step.houseIndex);
  switch (step.technique) {
    case Technique::FullHouse:
    case Technique::HiddenSingle: {
      if (h < 0 || !InHouse(t, h)) return "the cell is not in the step's house";
      bool otherEmpty = false;
      for (int c = 0; c < 81; ++c) {
        if (!InHouse(c, h) || c == t) continue;
        otherEmpty |= g.shown[c] == 0;
        if (step.technique == Technique::HiddenSingle && g.Allowed(c, d))
          return "the digit has another place in the house: " + Cell(c);
      }
      if (step.technique == Technique::FullHouse && otherEmpty)
        return "the house has another empty cell";
      // When the cell is the last empty one, the step must be named a full house, so the two
      // techniques exclude each other.
      if (step.technique == Technique::HiddenSingle && !otherEmpty)
        return "a full house told as a hidden single";
      return "";
    }
    case Technique::NakedSingle:
      return g.Mask(t) == Bit(d) ? "" : "the cell has other candidates";
    default:
      return "";
  }
}

// Locked candidates: every place of the digit in the step's house lies in the other house,
// and every other place of it there is removed.
std::string CheckLocked(const Step& step, const Grid& g) {
  const int from = HouseId(step.house, step.houseIndex);
  const int into = HouseId(step.other, step.otherIndex);
  const int d = step.digit;
  // Exactly one of the two houses must be a block; two lines or two blocks fail.
  if (from < 0 || into < 0 || (from < 18) == (into < 18)) return "not a line and a block";
  if (step.claiming != (from < 18)) return "claiming is a line's digit locked in a block";
  std::vector<int> places;
  for (int c = 0; c < 81; ++c) {
    if (!InHouse(c, from) || !g.Allowed(c, d)) continue;
    if (!InHouse(c, into)) return "the digit is not locked: " + Cell(c);
    places.push_back(c);
  }
  if (places.size() < 2) return "fewer than two places";
  // The places were gathered in rising cell order, so the step must list its cells in that order
  // as well.
  if (places != step.cells) return "the cells are not the digit's places";
  std::size_t open = 0;
  for (int c = 0; c < 81; ++c) open += InHouse(c, into) && !InHouse(c, from) && g.Allowed(c, d);
  for (const Removal& r : step.removes) {
    if (r.digit != d || !InHouse(r.cell, into) || InHouse(r.cell, from))
      return "a removal outside the other house: " + Cell(r.cell);
  }
  // Each removal was shown to be one of the open places, so equal counts mean that none was left
  // out. The count is of entries, so a removal may be listed only once.
  return step.removes.size() == open ? "" : "a place of the digit left in the other house";
}

// Naked subsets: n cells of the house with n digits between them, taken from the house's
// other cells. Hidden subsets: n digits of the house found only in n cells, whose other
// candidates go.
std::string CheckSubset(const Step& step, const Grid& g, int n, bool naked) {
  const int h = HouseId(step.house, step.houseIndex);
  if (h < 0) return "no house";
  if (static_cast<int>(step.cells.size()) != n || static_cast<int>(step.digits.size()) != n)
    return "not " + std::to_string(n) + " cells and digits";
  int digits = 0;
  for (int d : step.digits) digits |= Bit(d);
  for (int c : step.cells) {
    if (!InHouse(c, h) || g.shown[c] != 0) return "a cell outside the house or not empty";
  }
  std::size_t expected = 0;
  if (naked) {
    int all = 0;
    for (int c : step.cells) all |= g.Mask(c);
    // The cells together must hold exactly the named digits, but no single cell needs them all:
    // {1,4}, {4,8} and {1,8} are a naked triple.
    if (all != digits) return "the cells hold other digits than the subset's";
    for (int c = 0; c < 81; ++c) {
      if (InHouse(c, h) && !Listed(step.cells, c))
        expected += std::popcount(static_cast<unsigned>(g.Mask(c) & digits));
    }
    for (const Removal& r : step.removes) {
      if (!InHouse(r.cell, h) || Listed(step.cells, r.cell) || !(digits & Bit(r.digit)))
        return "a removal the naked subset does not make: " + Cell(r.cell);
    }
  } else {
    for (int c = 0; c < 81; ++c) {
      if (!InHouse(c, h) || Listed(step.cells, c)) continue;
      // One place outside the cells is enough to break a hidden subset, as the digit could then
      // leave them.
      if (g.Mask(c) & digits) return "a subset digit outside the cells: " + Cell(c);
    }
    for (int d : step.digits) {
      bool somewhere = false;
      for (int c : step.cells) somewhere |= g.Allowed(c, d);
      if (!somewhere) return "a subset digit in none of the cells";
    }
    // Everything in the cells besides the subset's digits has to go, so the expected number is the
    // sum of those extras.
    for (int c : step.cells) expected += std::popcount(static_cast<unsigned>(g.Mask(c) & ~digits));
    for (const Removal& r : step.removes) {
      if (!Listed(step.cells, r.cell) || (digits & Bit(r.digit)))
        return "a removal the hidden subset does not make: " + Cell(r.cell);
    }
  }
  return step.removes.size() == expected ? "" : "a removal left out";
}
}  // namespace

// A filled cell has no candidates at all. In an empty one a digit is out if an earlier step struck
// it or a peer shows it, so a placement takes effect on its peers without any update.
bool Grid::Allowed(int cell, int digit) const {
  if (shown[cell] != 0 || (ruledOut[cell] & Bit(digit))) return false;
  for (int p = 0; p < 81; ++p) {
    if (Peer(cell, p) && shown[p] == digit) return false;
  }
  return true;
}

// The result is 0 for a filled cell and also for an empty one with nothing left, so callers that
// must tell these apart look at shown as well.
int Grid::Mask(int cell) const {
  int mask = 0;
  for (int d = 1; d <= 9; ++d) {
    if (Allowed(cell, d)) mask |= Bit(d);
  }
  return mask;
}

std::string Check(const Step& step, const Grid& g) {
  if (step.kind == Kind::Place) {
    if (!g.Allowed(step.target, step.digit)) return "places a digit that is no candidate";
    if (step.digit != g.solution[step.target]) return "places a wrong digit";
    if (step.technique == Technique::BugPlusOne) {
      // In a BUG+1 grid every empty cell has two candidates except the target, which has three.
      for (int c = 0; c < 81; ++c) {
        int n = std::popcount(static_cast<unsigned>(g.Mask(c)));
        if (g.shown[c] == 0 && n != (c == step.target ? 3 : 2)) return "not a BUG+1 grid";
      }
    }
    return CheckSingle(step, g);
  }
  // Steps of the other kinds neither place nor remove a digit, so there is nothing to test.
  if (step.kind != Kind::Remove) return "";
  if (step.removes.empty()) return "removes nothing";
  // These tests hold for every technique and come before the pattern is looked at. A removal must
  // take a candidate that is still there and may not take the solution's digit.
  for (const Removal& r : step.removes) {
    if (!g.Allowed(r.cell, r.digit)) return "removes what is not there at " + Cell(r.cell);
    if (g.solution[r.cell] == r.digit) return "removes the solution at " + Cell(r.cell);
  }
  switch (step.technique) {
    case Technique::LockedCandidates:
      return CheckLocked(step, g);
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuadruple:
      // The size comes from the distance in the enum: NakedTriple is one after NakedPair, so 2 + 1
      // = 3. The pair, triple and quadruple have to stay next to each other in that order, and the
      // hidden ones likewise.
      return CheckSubset(
          step, g, 2 + static_cast<int>(step.technique) - static_cast<int>(Technique::NakedPair),
          true);
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuadruple:
      return CheckSubset(
          step, g, 2 + static_cast<int>(step.technique) - static_cast<int>(Technique::HiddenPair),
          false);
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
    case Technique::FinnedXWing:
    case Technique::FinnedSwordfish:
    case Technique::FinnedJellyfish:
      return CheckFish(step, g);
    case Technique::Skyscraper:
    case Technique::TwoStringKite:
    case Technique::TurbotFish:
    case Technique::EmptyRectangle:
    case Technique::WWing:
    case Technique::XYWing:
    case Technique::RemotePair:
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::Aic:
    case Technique::GroupedAic:
      return CheckChainShape(step, g);
    case Technique::XYZWing: {
      if (step.cells.size() != 3) return "not three cells";
      for (const Removal& r : step.removes) {
        for (int c : step.cells) {
          // The removed digit must be a candidate of all three cells and the removal must see
          // each, since any of them may turn out to hold it.
          if (!Peer(r.cell, c) || !g.Allowed(c, r.digit)) return "a removal the wing does not see";
        }
      }
      int all = 0;
      for (int c : step.cells) all |= g.Mask(c);
      return std::popcount(static_cast<unsigned>(all)) == 3 ? "" : "more than three digits";
    }
    case Technique::SimpleColouring:
    case Technique::MultiColouring:
      return CheckColouring(step, g);
    case Technique::UniqueRectangle:
    case Technique::HiddenRectangle:
      return CheckRectangle(step, g);
    case Technique::AlsXz:
    case Technique::AlsXyWing:
      return CheckAls(step, g);
    case Technique::SueDeCoq:
      return CheckSueDeCoq(step, g);
    case Technique::ForcingChain:
    case Technique::ForcingNet:
      for (const Removal& r : step.removes) {
        // Variant 1 claims that singles alone refute the assumed digit, so each removal is tried
        // by itself from the same grid.
        if (step.variant == 1 && !SinglesContradict(g, r.cell, r.digit))
          return "singles from " + Cell(r.cell) + " show no contradiction";
        if (step.variant == 2) {
          Board board{};
          // Only the shown digits are copied, not the ruled-out marks, so variant 2 must be
          // refuted by the digits alone. If the assumption already breaks a rule, that is
          // contradiction enough and no completion is searched for.
          for (int c = 0; c < 81; ++c) board[c / 9][c % 9] = g.shown[c];
          board[r.cell / 9][r.cell % 9] = r.digit;
          if (search::FollowsRules(board) && search::CountCompletions(board, 1) != 0)
            return "the assumption has a completion";
        }
      }
      return "";
    default:
      return "";
  }
}

void Apply(const Step& step, Grid& g) {
  if (step.kind == Kind::Place) g.shown[step.target] = step.digit;
  if (step.kind == Kind::Remove) {
    // Marks are only added here, so a candidate once removed stays out through all later steps.
    for (const Removal& r : step.removes) g.ruledOut[r.cell] |= Bit(r.digit);
  }
}

}  // namespace sudoku::steps::check
