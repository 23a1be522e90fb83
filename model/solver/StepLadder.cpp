/*
 * Tries a ladder of elimination techniques on a grid's candidates and fills a Step for the first
 * that removes a candidate or, in Bug, places a digit. Advanced builds a Ladder whose candidates
 * stay fixed after construction, so the chain graph, the almost locked sets and the uniqueness
 * answer are built on first need and reused. Run sets the order. Apart from Bug and Forcing, which
 * compare with the solution themselves, rungs collect removals, pass them through Safe and only
 * then write the Step. The Step must arrive fresh, because rungs append to its lists.
 */
#include "model/solver/StepLadder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/puzzle/SudokuSearch.h"

namespace sudoku::steps::ladder {
namespace {

using CellSet = std::bitset<81>;

int RowOf(int c) {
  return c / 9;
}
int ColOf(int c) {
  return c % 9;
}
// Blocks count 0..8 in reading order: c / 27 picks the band of three rows and (c % 9) / 3 the
// stack of three columns. Cell 50 (row 5, column 5) gives 3 * 1 + 1 = 4.
int BoxOf(int c) {
  return 3 * (c / 27) + (c % 9) / 3;
}
// d must be 1..9, digit 4 giving 8. The 0 of an empty cell would shift by -1, which the language
// leaves undefined, so callers pass digits and not raw grid values that may be 0.
int Bit(int d) {
  return 1 << (d - 1);
}
int Count(unsigned mask) {
  return std::popcount(mask);
}
// The mask must not be 0: countr_zero would then return the full width of the type rather than a
// digit. For 68 (digits 3 and 7) it gives 3, and clearing Bit(3) first gives 7.
int Lowest(unsigned mask) {
  return std::countr_zero(mask) + 1;
}

// Lookup tables over one numbering of the 27 houses: rows 0..8, columns 9..17, blocks 18..26. The
// offsets 9 and 18 are written out in the methods below, so the order of the three kinds must not
// change.
struct Tables {
  std::array<std::array<int, 9>, 27> house{};  // rows, columns, blocks
  std::array<CellSet, 27> houseSet{};
  std::array<CellSet, 81> peers{};
  std::array<std::array<int, 3>, 81> housesOf{};
};

// Built once, on the first call. The language makes the initialisation of a function's static
// variable safe between threads, and the tables are const afterwards, so callers may keep
// references to them.
const Tables& T() {
  static const Tables tables = [] {
    Tables t;
    for (int i = 0; i < 9; ++i) {
      for (int k = 0; k < 9; ++k) {
        t.house[i][k] = 9 * i + k;
        t.house[9 + i][k] = 9 * k + i;
        // Cell k of block i, both in reading order. Block 4 with k = 5 gives row 3 * 1 + 1 = 4 and
        // column 3 * 1 + 2 = 5, which is cell 41, and BoxOf(41) is 4 again.
        t.house[18 + i][k] = 9 * (3 * (i / 3) + k / 3) + 3 * (i % 3) + k % 3;
      }
    }
    for (int h = 0; h < 27; ++h) {
      for (int c : t.house[h]) t.houseSet[h].set(c);
    }
    for (int c = 0; c < 81; ++c) {
      t.housesOf[c] = {RowOf(c), 9 + ColOf(c), 18 + BoxOf(c)};
      // The union of the three houses holds c itself, so it is taken out afterwards; 8 + 8 + 4 =
      // 20 peers remain. Methods that intersect peers count on a cell not being its own peer.
      for (int h : t.housesOf[c]) t.peers[c] |= t.houseSet[h];
      t.peers[c].reset(c);
    }
    return t;
  }();
  return tables;
}

// False for a == b, since a cell is not among its own peers.
bool Sees(int a, int b) {
  return T().peers[a].test(b);
}

// Both fish tables are indexed by size less two, so sizes 2, 3 and 4 are the ones Run may ask for.
constexpr Technique kBasicFish[] = {Technique::XWing, Technique::Swordfish, Technique::Jellyfish};
constexpr Technique kFinnedFish[] = {Technique::FinnedXWing, Technique::FinnedSwordfish,
                                     Technique::FinnedJellyfish};

// Orders by cell, then digit. std::unique drops only neighbours that are equal, so the sort has to
// come first.
void SortRemovals(std::vector<Removal>& removes) {
  std::sort(removes.begin(), removes.end(), [](const Removal& a, const Removal& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.digit < b.digit;
  });
  removes.erase(std::unique(removes.begin(), removes.end()), removes.end());
}

// A chain node: one candidate, or a digit in two or three cells of one line and block.
struct Node {
  // 0 marks an unused slot: the first 729 nodes are reserved for single candidates, whether or not
  // the candidate is there.
  int digit = 0;
  // Ascending; the first cell stands for a whole group where a Link needs a single cell.
  std::vector<int> cells;
  CellSet set;
  CellSet seen;  // cells that see every cell of the node
  bool group = false;
};

// A link to node `to`. inCell tells a link between two digits of one cell from a link between two
// places of one digit, which is what the filters choose by.
struct Edge {
  int to;
  bool inCell;
};

struct Filter {
  bool digitLinks = true;
  bool cellLinks = true;
  bool groups = false;
  bool xy = false;  // strong links inside bivalue cells, weak links between cells
  // A candidate mask, not a digit: the pair 3 and 7 is 4 + 64 = 68.
  int pair = 0;     // nonzero: only cells whose candidates are exactly these
  int maxLinks = 99;
};

struct Chain {
  std::vector<int> nodes;  // start (false) .. end (true), alternating links from a strong one
  std::vector<Removal> removes;
};

// What a propagation from an assumed candidate learned; facts traced on request.
struct Fact {
  int cell;
  // 0 in the fact that records the contradiction itself, which belongs to no digit.
  int digit;
  bool on;
  // Indices of the facts this one follows from. They were recorded earlier, so a premise's index
  // is lower than its fact's own.
  std::vector<int> premises;
};

// One pass over one grid. The caches are not refreshed when candidates change, so a grid with new
// candidates needs a new Ladder.
class Ladder {
 public:
  // The grids are held by reference and must outlive the object, while the candidates are copied
  // so that filled cells can be cleared. With mask 0 in filled cells, a scan for candidates skips
  // them without looking at the grid.
  Ladder(const Digits& shown, const Digits& solution, const Masks& cand)
      : m_Shown(shown), m_Solution(solution), m_Cand(cand) {
    for (int c = 0; c < 81; ++c) {
      if (m_Shown[c] != 0) m_Cand[c] = 0;
    }
  }

  // The order decides which technique is taught when several apply, so moving a rung changes the
  // hints. A rung that returns false has left step as it was, and the next one can use it as it
  // is.
  bool Run(Step& step) {
    for (int n = 2; n <= 4; ++n) {
      if (Fish(n, false, step)) return true;
    }
    if (ShortSingleDigit(step)) return true;
    if (WWing(step) || XYWing(step) || XYZWing(step)) return true;
    if (SimpleColouring(step) || MultiColouring(step)) return true;
    // Uniqueness holds only where the grid has one completion, which the game's have.
    if (Unique()) {
      for (int type = 1; type <= 4; ++type) {
        if (UniqueRectangle(type, step)) return true;
      }
      if (HiddenRectangle(step) || Bug(step)) return true;
    }
    for (int n = 2; n <= 4; ++n) {
      if (Fish(n, true, step)) return true;
    }
    if (RemotePair(step)) return true;
    if (ChainRung(Filter{.digitLinks = true, .cellLinks = false}, Technique::XChain, step))
      return true;
    if (ChainRung(Filter{.xy = true}, Technique::XYChain, step)) return true;
    if (ChainRung(Filter{}, Technique::Aic, step)) return true;
    if (ChainRung(Filter{.groups = true}, Technique::GroupedAic, step)) return true;
    if (AlsXz(step) || AlsXyWing(step) || SueDeCoq(step)) return true;
    return Forcing(step);
  }

 private:
  bool Has(int c, int d) const { return (m_Cand[c] >> (d - 1)) & 1; }
  // True when taking d out of c would be wrong, because d is the solution's digit there. A
  // solution entry of 0 matches no digit.
  bool Wrong(int c, int d) const { return m_Solution[c] == d; }

  // Removals that can be taught: some, and none of them the solution's digit.
  bool Safe(std::vector<Removal>& removes) const {
    if (removes.empty()) return false;
    for (const Removal& r : removes) {
      if (Wrong(r.cell, r.digit)) return false;
    }
    SortRemovals(removes);
    return true;
  }

  // Sets the parts a removal step has in common. The caller has already run the list through Safe,
  // so it is sorted and free of duplicates here.
  void Remove(Step& step, Technique technique, std::vector<Removal> removes) const {
    step.kind = Kind::Remove;
    step.technique = technique;
    step.removes = std::move(removes);
  }

  // Sorts and drops repeats, because callers add cells as they meet them: a chain that passes
  // through two digits of one cell lists that cell twice.
  void AddCells(Step& step, std::vector<int> cells) const {
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    step.cells = std::move(cells);
  }

  CellSet DigitCells(int d) const {
    CellSet set;
    for (int c = 0; c < 81; ++c) {
      if (Has(c, d)) set.set(c);
    }
    return set;
  }

  // ---- fish -------------------------------------------------------------------

  bool Fish(int n, bool finned, Step& step) {
    for (int d = 1; d <= 9; ++d) {
      for (int orient = 0; orient < 2; ++orient) {
        // orient 0 takes rows as base lines and columns as positions; orient 1 swaps the two, so
        // the rest is written once for both directions.
        auto cellAt = [&](int line, int pos) { return orient ? 9 * pos + line : 9 * line + pos; };
        std::array<int, 9> pos{};
        std::vector<int> lines;
        for (int i = 0; i < 9; ++i) {
          for (int k = 0; k < 9; ++k) {
            if (Has(cellAt(i, k), d)) pos[i] |= 1 << k;
          }
          int count = Count(pos[i]);
          // A plain fish line needs 2 to n places. A finned one may have n + 3: up to n on the
          // cover lines, and up to three fins, since the fins must share a block and a line
          // crosses a block in three cells.
          if (count >= 1 && (finned ? count <= n + 3 : count >= 2 && count <= n))
            lines.push_back(i);
        }
        // The callback returns true to stop the search with a finding and false to try the next
        // choice of lines.
        bool found = Combinations(static_cast<int>(lines.size()), n, [&](const auto& pick) {
          int base = 0, uni = 0;
          for (int k = 0; k < n; ++k) {
            base |= 1 << lines[pick[k]];
            uni |= pos[lines[pick[k]]];
          }
          if (!finned) {
            // n lines need n different positions for their digits. For an X-wing, rows 1 and 4
            // with the digit in columns 3 and 7 only give a union of two bits, and the digit
            // leaves the other rows of those columns.
            if (Count(uni) != n) return false;
            std::vector<Removal> removes;
            for (int k = 0; k < 9; ++k) {
              if (!(uni >> k & 1)) continue;
              for (int i = 0; i < 9; ++i) {
                if (!(base >> i & 1) && Has(cellAt(i, k), d)) removes.push_back({cellAt(i, k), d});
              }
            }
            if (!Safe(removes)) return false;
            FishStep(step, kBasicFish[n - 2], d, orient, base, uni, {}, std::move(removes), pos);
            return true;
          }
          // With n positions or fewer there is no fin. With more, a choice of n cover lines leaves
          // at least one used position uncovered, so fins is not empty when fins[0] is read below.
          if (Count(uni) <= n) return false;
          std::vector<int> positions;
          for (int k = 0; k < 9; ++k) {
            if (uni >> k & 1) positions.push_back(k);
          }
          // Tries each choice of n cover lines among the used positions; what the base lines hold
          // outside them becomes the fins.
          return Combinations(static_cast<int>(positions.size()), n, [&](const auto& cov) {
            int cover = 0;
            for (int k = 0; k < n; ++k) cover |= 1 << positions[cov[k]];
            std::vector<int> fins;
            for (int i = 0; i < 9; ++i) {
              if (!(base >> i & 1)) continue;
              if (!(pos[i] & cover)) return false;  // every base line meets a cover line
              for (int k = 0; k < 9; ++k) {
                if ((pos[i] >> k & 1) && !(cover >> k & 1)) fins.push_back(cellAt(i, k));
              }
            }
            int box = BoxOf(fins[0]);
            for (int f : fins) {
              if (BoxOf(f) != box) return false;
            }
            // Either a fin is true, which clears its block, or no fin is and the plain fish clears
            // the cover lines. Only cells in both, on a cover line and in the fins' block, lose
            // the digit in both cases.
            std::vector<Removal> removes;
            for (int k = 0; k < 9; ++k) {
              if (!(cover >> k & 1)) continue;
              for (int i = 0; i < 9; ++i) {
                int c = cellAt(i, k);
                if (!(base >> i & 1) && BoxOf(c) == box && Has(c, d)) removes.push_back({c, d});
              }
            }
            if (!Safe(removes)) return false;
            FishStep(step, kFinnedFish[n - 2], d, orient, base, cover, fins, std::move(removes),
                     pos);
            return true;
          });
        });
        if (found) return true;
      }
    }
    return false;
  }

  // base and cover are nine-bit masks of line indices, and pos holds the digit's places per base
  // line. An empty fins list gives a plain fish.
  void FishStep(Step& step, Technique technique, int d, int orient, int base, int cover,
                const std::vector<int>& fins, std::vector<Removal> removes,
                const std::array<int, 9>& pos) const {
    Remove(step, technique, std::move(removes));
    step.digit = d;
    step.variant = Count(base);
    step.house = orient ? House::Column : House::Row;
    step.other = orient ? House::Row : House::Column;
    // The first base line stands for the fish here; the full list goes to baseHouses. Rows 1 and 4
    // make base 18, whose lowest set bit is 1.
    step.houseIndex = std::countr_zero(static_cast<unsigned>(base));
    std::vector<int> cells;
    for (int i = 0; i < 9; ++i) {
      // House numbers follow Tables: for a row fish, base rows 1 and 4 stay 1 and 4 while cover
      // columns 3 and 7 become 12 and 16. The one counter i serves for both masks.
      if (base >> i & 1) step.baseHouses.push_back(orient * 9 + i);
      if (cover >> i & 1) step.coverHouses.push_back((1 - orient) * 9 + i);
      if (!(base >> i & 1)) continue;
      for (int k = 0; k < 9; ++k) {
        if (!(pos[i] >> k & 1)) continue;
        int c = orient ? 9 * k + i : 9 * i + k;
        cells.push_back(c);
        bool fin = std::find(fins.begin(), fins.end(), c) != fins.end();
        step.pattern.push_back({c, d, fin ? Tone::Fin : Tone::Plain});
      }
    }
    AddCells(step, std::move(cells));
  }

  // ---- the chain graph ----------------------------------------------------------

  void BuildGraph() {
    if (m_Built) return;
    m_Built = true;
    const Tables& t = T();
    // Candidate d of cell c sits at c * 9 + d - 1, so cell 10 with digit 4 is node 93. Groups are
    // appended after the 729 slots and have no such formula.
    m_Nodes.assign(729, Node{});
    for (int c = 0; c < 81; ++c) {
      for (int d = 1; d <= 9; ++d) {
        if (!Has(c, d)) continue;
        Node& n = m_Nodes[c * 9 + d - 1];
        n.digit = d;
        n.cells = {c};
        n.set.set(c);
        n.seen = t.peers[c];
      }
    }
    // Groups: a digit's candidates where a block meets a line, when two or three.
    for (int b = 0; b < 9; ++b) {
      for (int d = 1; d <= 9; ++d) {
        for (int line = 0; line < 18; ++line) {
          CellSet where = t.houseSet[18 + b] & t.houseSet[line] & DigitCells(d);
          if (where.count() < 2) continue;
          Node n;
          n.digit = d;
          n.group = true;
          // Starts with every cell and narrows to those that see each cell of the group. The peers
          // leave out the group's own cells.
          n.seen.set();
          for (int c = 0; c < 81; ++c) {
            if (!where.test(c)) continue;
            n.cells.push_back(c);
            n.seen &= t.peers[c];
          }
          n.set = where;
          m_Nodes.push_back(std::move(n));
        }
      }
    }
    const int count = static_cast<int>(m_Nodes.size());
    m_Strong.assign(count, {});
    m_Weak.assign(count, {});
    std::array<std::vector<int>, 10> byDigit;
    for (int i = 0; i < count; ++i) {
      if (m_Nodes[i].digit) byDigit[m_Nodes[i].digit].push_back(i);
    }
    auto addStrong = [&](int a, int b, bool inCell) {
      // Two nodes can share both a line and a block and would be linked once for each house; the
      // check keeps one link.
      for (const Edge& e : m_Strong[a]) {
        if (e.to == b) return;
      }
      m_Strong[a].push_back({b, inCell});
      m_Strong[b].push_back({a, inCell});
    };
    for (int d = 1; d <= 9; ++d) {
      CellSet all = DigitCells(d);
      for (int h = 0; h < 27; ++h) {
        CellSet in = all & t.houseSet[h];
        if (in.count() < 2) continue;
        std::vector<int> inside;
        for (int id : byDigit[d]) {
          // Keeps the nodes that lie wholly inside the house. A group may belong to the house's
          // line or to its block, and both are wanted.
          if ((m_Nodes[id].set & ~t.houseSet[h]).none()) inside.push_back(id);
        }
        for (size_t i = 0; i < inside.size(); ++i) {
          for (size_t j = i + 1; j < inside.size(); ++j) {
            const Node &a = m_Nodes[inside[i]], &b = m_Nodes[inside[j]];
            // Strong when the two nodes do not overlap and together hold every place the digit has
            // in the house, so one of them must contain it. With places {a, b, c}, the node a and
            // the group {b, c} qualify.
            if ((a.set & b.set).none() && (a.set | b.set) == in)
              addStrong(inside[i], inside[j], false);
          }
        }
      }
      const auto& ids = byDigit[d];
      for (size_t i = 0; i < ids.size(); ++i) {
        for (size_t j = i + 1; j < ids.size(); ++j) {
          const Node &a = m_Nodes[ids[i]], &b = m_Nodes[ids[j]];
          // Weak when every cell of b sees every cell of a. Overlapping nodes are left out,
          // because the digit in a shared cell would make both true.
          if ((a.set & b.set).none() && (b.set & ~a.seen).none()) {
            m_Weak[ids[i]].push_back({ids[j], false});
            m_Weak[ids[j]].push_back({ids[i], false});
          }
        }
      }
    }
    for (int c = 0; c < 81; ++c) {
      std::vector<int> ds;
      for (int d = 1; d <= 9; ++d) {
        if (Has(c, d)) ds.push_back(c * 9 + d - 1);
      }
      // Digits of one cell exclude each other, so each pair gets a weak link. With exactly two
      // digits one of them must be true, which adds the strong link.
      for (size_t i = 0; i < ds.size(); ++i) {
        for (size_t j = i + 1; j < ds.size(); ++j) {
          m_Weak[ds[i]].push_back({ds[j], true});
          m_Weak[ds[j]].push_back({ds[i], true});
          if (ds.size() == 2) addStrong(ds[i], ds[j], true);
        }
      }
    }
  }

  bool NodeAllowed(int id, const Filter& f) const {
    const Node& n = m_Nodes[id];
    if (n.digit == 0 || (n.group && !f.groups)) return false;
    // A pair filter compares the whole mask, so a cell with a third candidate is out, and so are
    // groups.
    return f.pair == 0 || (!n.group && m_Cand[n.cells[0]] == f.pair);
  }

  bool EdgeAllowed(const Edge& e, bool strong, const Filter& f) const {
    if (e.inCell ? !f.cellLinks : !f.digitLinks) return false;
    // In an xy chain the strong links stay inside a cell and the weak links go between cells. An
    // edge whose inCell differs from strong is therefore the wrong kind for its turn.
    if (f.xy && e.inCell != strong) return false;
    return NodeAllowed(e.to, f);
  }

  // What "a or b" (one of the two nodes is true) removes.
  std::vector<Removal> EitherRemoves(int a, int b) const {
    std::vector<Removal> removes;
    const Node &x = m_Nodes[a], &y = m_Nodes[b];
    // A chain that returns to its own start shows the start to be true, which is not an "either of
    // two" and yields no removal here.
    if (a == b) return removes;
    if (x.digit == y.digit) {
      // One digit: cells that see all of both nodes lose it, whichever of the two is true.
      CellSet both = x.seen & y.seen & ~x.set & ~y.set;
      for (int c = 0; c < 81; ++c) {
        if (both.test(c) && Has(c, x.digit)) removes.push_back({c, x.digit});
      }
      return removes;
    }
    if (x.group || y.group) return removes;
    int ca = x.cells[0], cb = y.cells[0];
    // Two digits of one cell: one of them fills it, so the others go. In a cell with 1, 2 and 5,
    // "1 or 2" removes 5.
    if (ca == cb) {
      for (int d = 1; d <= 9; ++d) {
        if (d != x.digit && d != y.digit && Has(ca, d)) removes.push_back({ca, d});
      }
    } else if (Sees(ca, cb)) {
      // Different digits in cells that see each other: if ca holds its own digit it cannot hold
      // y's, and if cb holds y's then ca cannot either. The same reasoning clears x's digit from
      // cb.
      if (Has(ca, y.digit)) removes.push_back({ca, y.digit});
      if (Has(cb, x.digit)) removes.push_back({cb, x.digit});
    }
    return removes;
  }

  // The shortest chain from start (assumed false) to a true node that removes something.
  bool Search(int start, const Filter& f, int maxLinks, Chain& out) {
    const int count = static_cast<int>(m_Nodes.size());
    // -2 marks a state not yet reached and -1 the start, which also ends the walk back below. Each
    // state is entered once, so loops in the graph cannot keep the search going.
    m_Parent.assign(2 * count, -2);
    std::vector<int> frontier{2 * start}, next;
    m_Parent[2 * start] = -1;
    for (int depth = 1; depth <= maxLinks && !frontier.empty(); ++depth) {
      next.clear();
      const bool strong = depth % 2 == 1;  // odd links are strong: off -> on
      for (int state : frontier) {
        int id = state / 2;
        for (const Edge& e : strong ? m_Strong[id] : m_Weak[id]) {
          if (!EdgeAllowed(e, strong, f)) continue;
          int to = 2 * e.to + (strong ? 1 : 0);
          if (m_Parent[to] != -2) continue;
          m_Parent[to] = state;
          next.push_back(to);
          // Only after a strong link is the reached node true, which is what "start or this node"
          // needs; after a weak link there is nothing to conclude.
          if (!strong) continue;
          std::vector<Removal> removes = EitherRemoves(start, e.to);
          if (!Safe(removes)) continue;
          out.nodes.clear();
          // Follows the parents from the end to the start, so the list comes out backwards and is
          // reversed. Halving a state gives the node.
          for (int s = to; s >= 0; s = m_Parent[s]) out.nodes.push_back(s / 2);
          std::reverse(out.nodes.begin(), out.nodes.end());
          out.removes = std::move(removes);
          return true;
        }
      }
      frontier.swap(next);
    }
    return false;
  }

  // Runs Search from each allowed node and keeps the shortest chain; between equal lengths the
  // lowest start node wins.
  bool BestChain(const Filter& f, Chain& best) {
    BuildGraph();
    bool found = false;
    int limit = f.maxLinks;
    for (int id = 0; id < static_cast<int>(m_Nodes.size()); ++id) {
      if (!NodeAllowed(id, f)) continue;
      Chain chain;
      if (!Search(id, f, limit, chain)) continue;
      best = std::move(chain);
      found = true;
      // Chains have an odd number of links. Six nodes are five links, so the limit becomes 4 and
      // the next find has at most 3.
      limit = static_cast<int>(best.nodes.size()) - 2;  // only a shorter one replaces it
      // A limit below 3 leaves nothing but single links, so the scan ends.
      if (limit < 3) break;
    }
    return found;
  }

  // Turns node indices into what the board draws. Nodes at even positions are the ones false under
  // the starting assumption and get Off; the odd ones get On.
  void ChainStep(Step& step, Technique technique, const Chain& chain) const {
    Remove(step, technique, chain.removes);
    std::vector<int> cells;
    for (size_t i = 0; i < chain.nodes.size(); ++i) {
      const Node& n = m_Nodes[chain.nodes[i]];
      for (int c : n.cells) {
        cells.push_back(c);
        step.pattern.push_back({c, n.digit, i % 2 == 0 ? Tone::Off : Tone::On});
      }
      if (i == 0) continue;
      const Node& from = m_Nodes[chain.nodes[i - 1]];
      // Link i joins nodes i - 1 and i, and odd links are strong, the same rule Search follows.
      Link link{{from.cells[0], from.digit}, {n.cells[0], n.digit}, i % 2 == 1, {}, {}};
      if (from.group) link.fromCells = from.cells;
      if (n.group) link.toCells = n.cells;
      step.links.push_back(std::move(link));
    }
    step.digit = m_Nodes[chain.nodes.front()].digit;
    AddCells(step, std::move(cells));
  }

  bool ChainRung(const Filter& f, Technique technique, Step& step) {
    Chain chain;
    if (!BestChain(f, chain)) return false;
    // The filter permits groups but does not demand them, so a chain that uses none is given the
    // ungrouped name.
    if (technique == Technique::GroupedAic) {
      bool grouped = false;
      for (int id : chain.nodes) grouped |= m_Nodes[id].group;
      if (!grouped) technique = Technique::Aic;
    }
    ChainStep(step, technique, chain);
    return true;
  }

  // Skyscraper, two-string kite, turbot fish, empty rectangle: one digit, three links.
  bool ShortSingleDigit(Step& step) {
    Chain chain;
    // Without cell links the digit cannot change along the chain. Its four nodes are a and b
    // joined strongly, b and c weakly, c and d strongly, and the names below depend on where those
    // links lie.
    if (!BestChain(Filter{.cellLinks = false, .groups = true, .maxLinks = 3}, chain)) return false;
    const Node &a = m_Nodes[chain.nodes[0]], &b = m_Nodes[chain.nodes[1]],
               &c = m_Nodes[chain.nodes[2]], &d = m_Nodes[chain.nodes[3]];
    Technique technique = Technique::TurbotFish;
    auto sameLine = [](const Node& x, const Node& y, bool row) {
      for (int p : x.cells) {
        for (int q : y.cells) {
          if (row ? RowOf(p) != RowOf(q) : ColOf(p) != ColOf(q)) return false;
        }
      }
      return true;
    };
    auto sameBox = [](const Node& x, const Node& y) {
      for (int p : x.cells) {
        for (int q : y.cells) {
          if (BoxOf(p) != BoxOf(q)) return false;
        }
      }
      return true;
    };
    // With a group, the name turns on whether a strong link with a group lies inside one block,
    // which is the empty rectangle; other grouped shapes keep the general name.
    if (a.group || b.group || c.group || d.group) {
      technique = (a.group || b.group) && sameBox(a, b)   ? Technique::EmptyRectangle
                  : (c.group || d.group) && sameBox(c, d) ? Technique::EmptyRectangle
                                                          : Technique::TurbotFish;
    } else if ((sameLine(a, b, true) && sameLine(c, d, true) && sameLine(b, c, false)) ||
               (sameLine(a, b, false) && sameLine(c, d, false) && sameLine(b, c, true))) {
      // Both strong links run along parallel lines and the weak link crosses between them.
      technique = Technique::Skyscraper;
    } else if (((sameLine(a, b, true) && sameLine(c, d, false)) ||
                (sameLine(a, b, false) && sameLine(c, d, true))) &&
               sameBox(b, c) && !sameBox(a, b) && !sameBox(c, d)) {
      // One strong link in a row and one in a column, joined by a weak link inside a block. Strong
      // links that lie within a block are not taken as the strings.
      technique = Technique::TwoStringKite;
    }
    ChainStep(step, technique, chain);
    return true;
  }

  // Runs an xy chain limited to cells with one and the same pair, once for each pair on the grid.
  // The cells then alternate between the two digits.
  bool RemotePair(Step& step) {
    BuildGraph();
    std::vector<int> pairs;
    for (int c = 0; c < 81; ++c) {
      if (Count(m_Cand[c]) == 2 && std::find(pairs.begin(), pairs.end(), m_Cand[c]) == pairs.end())
        pairs.push_back(m_Cand[c]);
    }
    for (int pair : pairs) {
      Chain chain;
      if (!BestChain(Filter{.xy = true, .pair = pair}, chain)) continue;
      // Each cell adds two nodes, one per digit, so four cells make 8 nodes and 7 links.
      if (chain.nodes.size() < 8) continue;  // four cells or more
      ChainStep(step, Technique::RemotePair, chain);
      return true;
    }
    return false;
  }

  // ---- wings -------------------------------------------------------------------

  // Cells with digit d that see every cell listed, less the listed ones.
  std::vector<Removal> SeeingAll(int d, std::initializer_list<int> cells) const {
    // Starts full and is cut down by the peers of each listed cell. As no cell is its own peer,
    // the listed cells drop out without a separate test.
    CellSet seen;
    seen.set();
    for (int c : cells) seen &= T().peers[c];
    std::vector<Removal> removes;
    for (int c = 0; c < 81; ++c) {
      if (seen.test(c) && Has(c, d)) removes.push_back({c, d});
    }
    return removes;
  }

  // Takes links as {from cell, from digit, to cell, to digit}, strong and weak in turn from a
  // strong one. step.links must be empty before, because the pattern is read back from it; five
  // links give six pattern candidates.
  void WingLinks(Step& step, std::initializer_list<std::array<int, 4>> links) const {
    bool strong = true;
    for (const auto& l : links) {
      step.links.push_back({{l[0], l[1]}, {l[2], l[3]}, strong, {}, {}});
      strong = !strong;
    }
    for (const Link& l : step.links) {
      step.pattern.push_back({l.from.cell, l.from.digit, Tone::Plain});
    }
    const Link& last = step.links.back();
    step.pattern.push_back({last.to.cell, last.to.digit, Tone::Plain});
  }

  // Two cells with the same pair {x, y} and a house with just two places for y, one seen by each
  // cell. If neither cell were x, both would be y and the house would have no place for y. So one
  // of them is x, and cells that see both lose x.
  bool WWing(Step& step) {
    for (int c1 = 0; c1 < 81; ++c1) {
      if (Count(m_Cand[c1]) != 2) continue;
      for (int c4 = c1 + 1; c4 < 81; ++c4) {
        // Cells that see each other would be a plain naked pair, so they are passed over.
        if (m_Cand[c4] != m_Cand[c1] || Sees(c1, c4)) continue;
        // Splits the pair by its lowest bit: for 68, lo is 3 and the mask left is 64, so hi is 7.
        // Both are then tried as the linking digit y.
        const int lo = Lowest(m_Cand[c1]), hi = Lowest(m_Cand[c1] & ~Bit(lo));
        for (int y : {lo, hi}) {
          int x = y == lo ? hi : lo;
          for (int h = 0; h < 27; ++h) {
            int s1 = -1, s2 = -1, n = 0;
            for (int c : T().house[h]) {
              if (!Has(c, y)) continue;
              (n == 0 ? s1 : s2) = c;
              ++n;
            }
            if (n != 2 || s1 == c1 || s1 == c4 || s2 == c1 || s2 == c4) continue;
            // The house is read in order, not by which cell sees which, so the two places are
            // swapped once before giving up.
            if (!(Sees(s1, c1) && Sees(s2, c4))) std::swap(s1, s2);
            if (!(Sees(s1, c1) && Sees(s2, c4))) continue;
            std::vector<Removal> removes = SeeingAll(x, {c1, c4});
            if (!Safe(removes)) continue;
            Remove(step, Technique::WWing, std::move(removes));
            step.digit = x;
            WingLinks(
                step,
                {{c1, x, c1, y}, {c1, y, s1, y}, {s1, y, s2, y}, {s2, y, c4, y}, {c4, y, c4, x}});
            AddCells(step, {c1, c4, s1, s2});
            step.digits = {std::min(x, y), std::max(x, y)};
            return true;
          }
        }
      }
    }
    return false;
  }

  // Pivot {x, y} sees one wing {x, z} and another {y, z}. Whichever digit the pivot takes, one
  // wing is left with z. With pivot {1, 2} and wings {1, 5} and {2, 5}, cells that see both wings
  // lose 5.
  bool XYWing(Step& step) {
    for (int p = 0; p < 81; ++p) {
      if (Count(m_Cand[p]) != 2) continue;
      int x = Lowest(m_Cand[p]), y = Lowest(m_Cand[p] & ~Bit(x));
      for (int w1 = 0; w1 < 81; ++w1) {
        // The first wing must share x and not y, which makes its other digit z. The opposite
        // arrangement needs no case of its own, as the second wing is sought over the whole grid.
        if (!Sees(p, w1) || Count(m_Cand[w1]) != 2 || !(m_Cand[w1] & Bit(x)) ||
            (m_Cand[w1] & Bit(y)))
          continue;
        int z = Lowest(m_Cand[w1] & ~Bit(x));
        for (int w2 = 0; w2 < 81; ++w2) {
          if (w2 == w1 || !Sees(p, w2) || m_Cand[w2] != (Bit(y) | Bit(z))) continue;
          std::vector<Removal> removes = SeeingAll(z, {w1, w2});
          if (!Safe(removes)) continue;
          Remove(step, Technique::XYWing, std::move(removes));
          step.digit = z;
          step.target = -1;
          WingLinks(step,
                    {{w1, z, w1, x}, {w1, x, p, x}, {p, x, p, y}, {p, y, w2, y}, {w2, y, w2, z}});
          AddCells(step, {p, w1, w2});
          step.digits = {x, y, z};
          return true;
        }
      }
    }
    return false;
  }

  // As XYWing, but the pivot also holds z. With pivot {1, 2, 5} and wings {1, 5} and {2, 5}, one
  // of the three cells is 5 whatever the pivot takes.
  bool XYZWing(Step& step) {
    for (int p = 0; p < 81; ++p) {
      if (Count(m_Cand[p]) != 3) continue;
      for (int w1 = 0; w1 < 81; ++w1) {
        if (!Sees(p, w1) || Count(m_Cand[w1]) != 2 || (m_Cand[w1] & ~m_Cand[p])) continue;
        for (int w2 = w1 + 1; w2 < 81; ++w2) {
          if (!Sees(p, w2) || Count(m_Cand[w2]) != 2 || (m_Cand[w2] & ~m_Cand[p])) continue;
          int common = m_Cand[w1] & m_Cand[w2];
          // Two different pairs out of three digits share exactly one, and that is z.
          if (Count(common) != 1 || m_Cand[w1] == m_Cand[w2]) continue;
          int z = Lowest(common);
          // The pivot is listed too, since it may itself be the z; a cell that sees only the wings
          // keeps the digit.
          std::vector<Removal> removes = SeeingAll(z, {p, w1, w2});
          if (!Safe(removes)) continue;
          Remove(step, Technique::XYZWing, std::move(removes));
          step.digit = z;
          for (int c : {p, w1, w2}) {
            for (int d = 1; d <= 9; ++d) {
              if (Has(c, d)) step.pattern.push_back({c, d, d == z ? Tone::Fin : Tone::Plain});
            }
          }
          AddCells(step, {p, w1, w2});
          return true;
        }
      }
    }
    return false;
  }

  // ---- colouring ----------------------------------------------------------------

  struct Cluster {
    std::vector<int> cells;
    // Cells of one colour are true together, and exactly one of the colours is true.
    std::array<int, 81> colour;  // -1 outside, else 0 or 1
    // The links by which the colouring reached its cells: n cells give n - 1 edges, so a link that
    // closes a loop is not listed.
    std::vector<std::pair<int, int>> edges;
    std::array<CellSet, 2> of;
  };

  // Joins the two places of the digit in each house that has just two, then walks each connected
  // part breadth first and switches the colour at every link. A cell belongs to one cluster, and
  // cells in no such house to none.
  std::vector<Cluster> Clusters(int d) const {
    std::array<std::vector<int>, 81> adj;
    for (int h = 0; h < 27; ++h) {
      int a = -1, b = -1, n = 0;
      for (int c : T().house[h]) {
        if (!Has(c, d)) continue;
        (n == 0 ? a : b) = c;
        ++n;
      }
      if (n != 2) continue;
      // Two cells may share both a line and a block, and would otherwise be joined twice.
      if (std::find(adj[a].begin(), adj[a].end(), b) != adj[a].end()) continue;
      adj[a].push_back(b);
      adj[b].push_back(a);
    }
    std::vector<Cluster> clusters;
    std::array<bool, 81> done{};
    for (int s = 0; s < 81; ++s) {
      if (done[s] || adj[s].empty()) continue;
      Cluster k;
      k.colour.fill(-1);
      std::deque<int> queue{s};
      k.colour[s] = 0;
      done[s] = true;
      while (!queue.empty()) {
        int c = queue.front();
        queue.pop_front();
        k.cells.push_back(c);
        k.of[k.colour[c]].set(c);
        for (int n : adj[c]) {
          if (done[n]) continue;
          done[n] = true;
          k.colour[n] = 1 - k.colour[c];
          k.edges.push_back({c, n});
          queue.push_back(n);
        }
      }
      clusters.push_back(std::move(k));
    }
    return clusters;
  }

  // The union of the peers. A member of the set can be in the result, namely when it sees another
  // member; the wrap test in SimpleColouring depends on that.
  CellSet SeenByAny(const CellSet& cells) const {
    CellSet seen;
    for (int c = 0; c < 81; ++c) {
      if (cells.test(c)) seen |= T().peers[c];
    }
    return seen;
  }

  // Draws one or two clusters. The clusters are borrowed through pointers and must stay alive
  // during the call.
  void ColourStep(Step& step, Technique technique, int d, std::initializer_list<const Cluster*> ks,
                  std::vector<Removal> removes) const {
    Remove(step, technique, std::move(removes));
    step.digit = d;
    std::vector<int> cells;
    for (const Cluster* k : ks) {
      for (int c : k->cells) {
        cells.push_back(c);
        step.pattern.push_back({c, d, k->colour[c] == 0 ? Tone::On : Tone::Off});
      }
      for (auto [a, b] : k->edges) step.links.push_back({{a, d}, {b, d}, true, {}, {}});
    }
    AddCells(step, std::move(cells));
  }

  bool SimpleColouring(Step& step) {
    for (int d = 1; d <= 9; ++d) {
      for (const Cluster& k : Clusters(d)) {
        // Two cells joined in a house are one strong link, which leaves no chain of colours to
        // teach.
        if (k.cells.size() < 3) continue;
        // Trap: a cell that sees both colours.
        CellSet both = SeenByAny(k.of[0]) & SeenByAny(k.of[1]);
        std::vector<Removal> removes;
        for (int c = 0; c < 81; ++c) {
          // One of the colours is true, so a cell that sees a cell of each cannot hold the digit.
          // Cells of the cluster itself are left to the wrap below.
          if (both.test(c) && k.colour[c] < 0 && Has(c, d)) removes.push_back({c, d});
        }
        if (Safe(removes)) {
          ColourStep(step, Technique::SimpleColouring, d, {&k}, std::move(removes));
          return true;
        }
        // Wrap: two cells of one colour see each other, so that colour is false.
        for (int colour = 0; colour < 2; ++colour) {
          if ((SeenByAny(k.of[colour]) & k.of[colour]).none()) continue;
          removes.clear();
          for (int c : k.cells) {
            if (k.colour[c] == colour) removes.push_back({c, d});
          }
          if (Safe(removes)) {
            ColourStep(step, Technique::SimpleColouring, d, {&k}, std::move(removes));
            return true;
          }
        }
      }
    }
    return false;
  }

  bool MultiColouring(Step& step) {
    for (int d = 1; d <= 9; ++d) {
      std::vector<Cluster> ks = Clusters(d);
      for (size_t i = 0; i < ks.size(); ++i) {
        // Runs over ordered pairs, because the first test below is one-sided: k1 against k2 says
        // nothing about k2 against k1.
        for (size_t j = 0; j < ks.size(); ++j) {
          if (i == j) continue;
          const Cluster &k1 = ks[i], &k2 = ks[j];
          for (int a = 0; a < 2; ++a) {
            CellSet seesA = SeenByAny(k1.of[a]);
            // Colour a of k1 sees both colours of k2: a is false.
            if ((seesA & k2.of[0]).any() && (seesA & k2.of[1]).any()) {
              std::vector<Removal> removes;
              for (int c : k1.cells) {
                if (k1.colour[c] == a) removes.push_back({c, d});
              }
              if (Safe(removes)) {
                ColourStep(step, Technique::MultiColouring, d, {&k1, &k2}, std::move(removes));
                return true;
              }
            }
            // The second test gives the same result with the clusters swapped, so it is done for
            // one order only.
            if (j < i) continue;
            for (int b = 0; b < 2; ++b) {
              if ((seesA & k2.of[b]).none()) continue;
              // a and b are not both true: one of their opposites is.
              CellSet trap = SeenByAny(k1.of[1 - a]) & SeenByAny(k2.of[1 - b]);
              std::vector<Removal> removes;
              for (int c = 0; c < 81; ++c) {
                // Cells of the two clusters are kept out, so only uncoloured cells lose the digit.
                if (trap.test(c) && k1.colour[c] < 0 && k2.colour[c] < 0 && Has(c, d))
                  removes.push_back({c, d});
              }
              if (Safe(removes)) {
                ColourStep(step, Technique::MultiColouring, d, {&k1, &k2}, std::move(removes));
                return true;
              }
            }
          }
        }
      }
    }
    return false;
  }

  // ---- uniqueness -------------------------------------------------------------

  bool Unique() {
    if (m_Unique < 0) {
      Board board{};
      for (int c = 0; c < 81; ++c) board[c / 9][c % 9] = m_Shown[c];
      m_Unique = search::FollowsRules(board) && search::CountCompletions(board, 2) == 1;
    }
    return m_Unique == 1;
  }

  // Every rectangle of empty cells in two rows, two columns and two blocks whose
  // four cells all hold both digits of a pair; visit(cells, x, y) stops when true.
  template <typename Visit>
  bool Rectangles(Visit visit) const {
    for (int r1 = 0; r1 < 9; ++r1) {
      for (int r2 = r1 + 1; r2 < 9; ++r2) {
        for (int c1 = 0; c1 < 9; ++c1) {
          for (int c2 = c1 + 1; c2 < 9; ++c2) {
            // In two blocks, swapping the two digits of the four cells leaves each row, column and
            // block with the same digits, so such a rectangle would have a second solution. With
            // one block or four, that does not hold.
            if ((r1 / 3 == r2 / 3) == (c1 / 3 == c2 / 3)) continue;  // two blocks exactly
            // The order matters: cells[3 - i] is the corner diagonally opposite cells[i], which
            // HiddenRectangle uses.
            std::array<int, 4> cells = {9 * r1 + c1, 9 * r1 + c2, 9 * r2 + c1, 9 * r2 + c2};
            int common = 0x1FF;
            // A filled cell has mask 0 and makes the common digits empty, so rectangles that touch
            // one are dropped.
            for (int c : cells) common &= m_Cand[c];
            if (Count(common) < 2) continue;
            for (int x = 1; x <= 9; ++x) {
              for (int y = x + 1; y <= 9; ++y) {
                if ((common & Bit(x)) && (common & Bit(y)) && visit(cells, x, y)) return true;
              }
            }
          }
        }
      }
    }
    return false;
  }

  // Marks the pair's digits as plain and the extra candidates, which are what prevents the second
  // solution, as fins. The callers pass type 0 for a hidden rectangle.
  void RectangleStep(Step& step, Technique technique, int type, const std::array<int, 4>& cells,
                     int x, int y, std::vector<Removal> removes) const {
    Remove(step, technique, std::move(removes));
    step.variant = type;
    step.digits = {x, y};
    for (int c : cells) {
      for (int d = 1; d <= 9; ++d) {
        if (Has(c, d)) step.pattern.push_back({c, d, d == x || d == y ? Tone::Plain : Tone::Fin});
      }
    }
    AddCells(step, {cells.begin(), cells.end()});
  }

  // Looks at row, column and block in that order and returns the first shared house other than
  // skip, or -1. A second call with the first result as skip finds the block when two cells share
  // a line and a block.
  static int SharedHouse(int a, int b, int skip) {
    const auto& ha = T().housesOf[a];
    const auto& hb = T().housesOf[b];
    for (int k = 0; k < 3; ++k) {
      if (ha[k] == hb[k] && ha[k] != skip) return ha[k];
    }
    return -1;
  }

  // The roof is the set of corners with more than the pair. Left with the pair alone, all four
  // corners could swap their digits, so some roof cell must take an extra candidate; the four
  // types draw different conclusions from that.
  bool UniqueRectangle(int type, Step& step) {
    return Rectangles([&](const std::array<int, 4>& cells, int x, int y) {
      const int pair = Bit(x) | Bit(y);
      std::vector<int> roof;
      for (int c : cells) {
        if (m_Cand[c] != pair) roof.push_back(c);
      }
      std::vector<Removal> removes;
      if (type == 1) {
        // Three corners hold the pair alone, so the fourth can be neither x nor y.
        if (roof.size() != 1) return false;
        for (int d : {x, y}) removes.push_back({roof[0], d});
      } else {
        if (roof.size() != 2) return false;
        int a = roof[0], b = roof[1];
        if (RowOf(a) != RowOf(b) && ColOf(a) != ColOf(b)) return false;  // a diagonal
        int extra = (m_Cand[a] | m_Cand[b]) & ~pair;
        if (type == 2) {
          // Both roof cells have the same single extra digit. One of them must be it, so cells
          // that see both lose it.
          if (Count(extra) != 1 || (m_Cand[a] & ~pair) != extra || (m_Cand[b] & ~pair) != extra)
            return false;
          removes = SeeingAll(Lowest(extra), {a, b});
        } else if (type == 3) {
          // The roof acts as one cell holding the extras: a naked subset with it.
          for (int h : {SharedHouse(a, b, -1), SharedHouse(a, b, SharedHouse(a, b, -1))}) {
            // The second house is -1 when the roof cells share no block.
            if (h < 0) continue;
            std::vector<int> others;
            for (int c : T().house[h]) {
              // A subset of up to three cells plus the roof holds at most four digits, so a cell
              // with more candidates cannot take part.
              if (c != a && c != b && m_Cand[c] && Count(m_Cand[c]) <= 4) others.push_back(c);
            }
            for (int size = 1; size <= 3 && removes.empty(); ++size) {
              Combinations(static_cast<int>(others.size()), size, [&](const auto& pick) {
                int digits = extra;
                std::vector<int> subset;
                for (int k = 0; k < size; ++k) {
                  digits |= m_Cand[others[pick[k]]];
                  subset.push_back(others[pick[k]]);
                }
                // size cells and the roof, counted as one, must hold size + 1 digits. With extras
                // {4, 6} and one cell {4, 6} that is two digits in two places, so 4 and 6 leave
                // the rest of the house.
                if (Count(digits) != size + 1) return false;
                for (int c : T().house[h]) {
                  if (c == a || c == b ||
                      std::find(subset.begin(), subset.end(), c) != subset.end())
                    continue;
                  for (int d = 1; d <= 9; ++d) {
                    if ((digits & Bit(d)) && Has(c, d)) removes.push_back({c, d});
                  }
                }
                // Clears a refused list, because both the loop conditions and the break below read
                // an empty removes as "nothing found yet".
                if (!Safe(removes)) {
                  removes.clear();
                  return false;
                }
                return true;
              });
            }
            if (!removes.empty()) break;
          }
        } else {
          // Type 4: u has no place in the house beyond the two roof cells, so one of them is u. If
          // the other were v, the four corners would be the swappable pattern, so v leaves both.
          for (int k = 0; k < 2 && removes.empty(); ++k) {
            int h = k == 0 ? SharedHouse(a, b, -1) : SharedHouse(a, b, SharedHouse(a, b, -1));
            if (h < 0) continue;
            for (int u : {x, y}) {
              int n = 0;
              for (int c : T().house[h]) n += Has(c, u);
              if (n != 2) continue;
              int v = u == x ? y : x;
              removes = {{a, v}, {b, v}};
              break;
            }
          }
        }
      }
      if (!Safe(removes)) return false;
      RectangleStep(step, Technique::UniqueRectangle, type, cells, x, y, std::move(removes));
      return true;
    });
  }

  bool HiddenRectangle(Step& step) {
    return Rectangles([&](const std::array<int, 4>& cells, int x, int y) {
      const int pair = Bit(x) | Bit(y);
      for (int corner = 0; corner < 4; ++corner) {
        int a = cells[corner], d = cells[3 - corner];
        if (m_Cand[a] != pair) continue;
        for (int u : {x, y}) {
          // u only in the rectangle in d's row and column: d cannot be the other digit.
          int inRow = 0, inCol = 0;
          for (int k = 0; k < 9; ++k) {
            inRow += Has(9 * RowOf(d) + k, u);
            inCol += Has(9 * k + ColOf(d), u);
          }
          // Two places in the row and two in the column means d and its neighbouring corners. If d
          // were v, both neighbours would be u and the opposite corner, which has only the pair,
          // would be v: the swappable pattern.
          if (inRow != 2 || inCol != 2) continue;
          int v = u == x ? y : x;
          std::vector<Removal> removes = {{d, v}};
          if (!Safe(removes)) continue;
          RectangleStep(step, Technique::HiddenRectangle, 0, cells, x, y, std::move(removes));
          step.digit = u;
          return true;
        }
      }
      return false;
    });
  }

  // Each unsolved cell has two candidates except one with three, and each digit left in a house
  // has two places there but for one digit z at that cell. Without z the grid would have no single
  // solution, so z goes in the cell.
  bool Bug(Step& step) {
    int three = -1;
    for (int c = 0; c < 81; ++c) {
      int n = Count(m_Cand[c]);
      // An empty cell without candidates means a broken grid. A filled cell also counts 0 and
      // passes on.
      if (n == 0 && m_Shown[c] == 0) return false;
      if (n <= 2) continue;
      if (n > 3 || three >= 0) return false;
      three = c;
    }
    if (three < 0) return false;
    int z = 0;
    for (int d = 1; d <= 9; ++d) {
      if (!Has(three, d)) continue;
      bool extra = true;
      // The extra digit is the one with three places in the cell's row, column and block alike.
      for (int h : T().housesOf[three]) {
        int n = 0;
        for (int c : T().house[h]) n += Has(c, d);
        extra &= n == 3;
      }
      if (extra) z = d;
    }
    if (z == 0) return false;
    // Checks the whole pattern, house by house: two places for a digit or none, and three only for
    // z in the houses of the special cell. One exception spoils the argument.
    for (int h = 0; h < 27; ++h) {
      for (int d = 1; d <= 9; ++d) {
        int n = 0;
        for (int c : T().house[h]) n += Has(c, d);
        bool there = T().houseSet[h].test(three) && d == z;
        if (n != 0 && n != (there ? 3 : 2)) return false;
      }
    }
    // This rung places a digit and has no removals to give to Safe, so it compares with the
    // solution itself; 0 means unknown.
    if (m_Solution[three] != 0 && m_Solution[three] != z) return false;
    step.kind = Kind::Place;
    step.technique = Technique::BugPlusOne;
    step.target = three;
    step.digit = z;
    for (int d = 1; d <= 9; ++d) {
      if (Has(three, d)) step.pattern.push_back({three, d, d == z ? Tone::On : Tone::Plain});
    }
    step.cells = {three};
    return true;
  }

  // ---- almost locked sets --------------------------------------------------------

  struct Als {
    CellSet cells;
    // The digits of the set, one more than it has cells. If one digit is taken away, the others
    // each have to fill one of the cells.
    int mask;
    std::array<CellSet, 10> where;  // the cells holding each digit
    std::array<CellSet, 10> seen;   // the cells that see all of those
  };

  // Collects each set of one to four cells in a house that hold one digit more than their number,
  // such as {1, 2} and {2, 3} with three digits in two cells. The result is kept, so references to
  // its entries stay good after the first call.
  const std::vector<Als>& AlsList() {
    if (m_AlsBuilt) return m_Als;
    m_AlsBuilt = true;
    for (int h = 0; h < 27; ++h) {
      std::vector<int> empty;
      for (int c : T().house[h]) {
        if (m_Cand[c]) empty.push_back(c);
      }
      for (int size = 1; size <= 4; ++size) {
        Combinations(static_cast<int>(empty.size()), size, [&](const auto& pick) {
          Als a{};
          a.mask = 0;
          for (int k = 0; k < size; ++k) {
            a.cells.set(empty[pick[k]]);
            a.mask |= m_Cand[empty[pick[k]]];
          }
          if (Count(a.mask) != size + 1) return false;
          // Cells in both a line and a block turn up once for each house, and the set is stored
          // once.
          for (const Als& b : m_Als) {
            if (b.cells == a.cells) return false;
          }
          for (int d = 1; d <= 9; ++d) {
            // For a digit the set lacks, seen stays full, so readers must test mask before they
            // use it.
            a.seen[d].set();
            if (!(a.mask & Bit(d))) continue;
            for (int k = 0; k < size; ++k) {
              int c = empty[pick[k]];
              if (Has(c, d)) {
                a.where[d].set(c);
                a.seen[d] &= T().peers[c];
              }
            }
          }
          m_Als.push_back(a);
          return false;
        });
      }
    }
    return m_Als;
  }

  // The digits that are a restricted common candidate of a and b.
  static int Restricted(const Als& a, const Als& b) {
    if ((a.cells & b.cells).any()) return 0;
    int rcc = 0;
    for (int d = 1; d <= 9; ++d) {
      if ((a.mask & b.mask & Bit(d)) && (b.where[d] & ~a.seen[d]).none()) rcc |= Bit(d);
    }
    return rcc;
  }

  // Used once it is known that one of the two sets keeps all its digits but a restricted one. A
  // shared digit z is then in a or b, and cells that see all its places in both lose it. except
  // masks the restricted digits.
  std::vector<Removal> AlsRemoves(const Als& a, const Als& b, int except) const {
    std::vector<Removal> removes;
    for (int z = 1; z <= 9; ++z) {
      if (!(a.mask & b.mask & Bit(z)) || (except & Bit(z))) continue;
      CellSet target = a.seen[z] & b.seen[z] & ~a.cells & ~b.cells;
      for (int c = 0; c < 81; ++c) {
        if (target.test(c) && Has(c, z)) removes.push_back({c, z});
      }
    }
    return removes;
  }

  void AlsStep(Step& step, Technique technique, std::initializer_list<const Als*> sets,
               std::vector<Removal> removes) const {
    Remove(step, technique, std::move(removes));
    std::vector<int> cells;
    // One tone per set in the order given, so at most three sets can be drawn; AlsXyWing passes
    // its pivot last.
    Tone tones[] = {Tone::On, Tone::Off, Tone::Plain};
    int k = 0;
    for (const Als* a : sets) {
      for (int c = 0; c < 81; ++c) {
        if (!a->cells.test(c)) continue;
        cells.push_back(c);
        for (int d = 1; d <= 9; ++d) {
          if (Has(c, d)) step.pattern.push_back({c, d, tones[k]});
        }
      }
      ++k;
    }
    AddCells(step, std::move(cells));
  }

  // With one restricted digit x, one of the sets lacks it and is locked to its other digits. For
  // sets {1, 5} and {1, 2, 5} linked by 1, the digit 5 must be in one of them.
  bool AlsXz(Step& step) {
    const std::vector<Als>& list = AlsList();
    for (size_t i = 0; i < list.size(); ++i) {
      for (size_t j = i + 1; j < list.size(); ++j) {
        int rcc = Restricted(list[i], list[j]);
        if (rcc == 0 || Count(rcc) > 1) continue;  // doubly linked ones are left to later rungs
        std::vector<Removal> removes = AlsRemoves(list[i], list[j], rcc);
        if (!Safe(removes)) continue;
        AlsStep(step, Technique::AlsXz, {&list[i], &list[j]}, std::move(removes));
        step.digit = Lowest(rcc);
        return true;
      }
    }
    return false;
  }

  // The pivot set c shares restricted x with a and restricted y with b. It is one digit over its
  // size, so it cannot lack both; whichever it keeps, a loses x or b loses y, and that set is then
  // locked.
  bool AlsXyWing(Step& step) {
    const std::vector<Als>& list = AlsList();
    const int n = static_cast<int>(list.size());
    // Pivot, first and second set are nested loops, so the work can grow with the cube of n.
    if (n > 600) return false;  // left to the forcing rung on crowded grids
    for (int c = 0; c < n; ++c) {
      std::vector<std::pair<int, int>> linked;
      for (int k = 0; k < n; ++k) {
        if (k == c) continue;
        int rcc = Restricted(list[c], list[k]);
        if (rcc) linked.push_back({k, rcc});
      }
      for (size_t i = 0; i < linked.size(); ++i) {
        for (size_t j = i + 1; j < linked.size(); ++j) {
          auto [a, ra] = linked[i];
          auto [b, rb] = linked[j];
          if ((list[a].cells & list[b].cells).any()) continue;
          for (int x = 1; x <= 9; ++x) {
            if (!(ra & Bit(x))) continue;
            for (int y = 1; y <= 9; ++y) {
              // x and y must differ: with one digit for both links, the pivot could lack it and
              // leave both a and b as they were.
              if (y == x || !(rb & Bit(y))) continue;
              std::vector<Removal> removes = AlsRemoves(list[a], list[b], Bit(x) | Bit(y));
              // A target inside the pivot set would rest on itself.
              std::erase_if(removes, [&](const Removal& r) { return list[c].cells.test(r.cell); });
              if (!Safe(removes)) continue;
              AlsStep(step, Technique::AlsXyWing, {&list[a], &list[b], &list[c]},
                      std::move(removes));
              step.digits = {x, y};
              return true;
            }
          }
        }
      }
    }
    return false;
  }

  // Where a block meets a line, cells whose digits, with some cells of the rest of the
  // line and some of the rest of the block, fill exactly as many cells as they are: the
  // line's part keeps its digits to the line, the block's part to the block.
  bool SueDeCoq(Step& step) {
    const Tables& t = T();
    for (int b = 0; b < 9; ++b) {
      for (int line = 0; line < 18; ++line) {
        CellSet meet = t.houseSet[18 + b] & t.houseSet[line];
        if (meet.none()) continue;
        // Splits the two houses into their crossing, the rest of the line and the rest of the
        // block; cells without candidates go nowhere.
        std::vector<int> inner, lineRest, boxRest;
        for (int c = 0; c < 81; ++c) {
          if (!m_Cand[c]) continue;
          if (meet.test(c)) {
            inner.push_back(c);
          } else if (t.houseSet[line].test(c)) {
            lineRest.push_back(c);
          } else if (t.houseSet[18 + b].test(c)) {
            boxRest.push_back(c);
          }
        }
        for (int size = 2; size <= static_cast<int>(inner.size()); ++size) {
          bool found = Combinations(static_cast<int>(inner.size()), size, [&](const auto& pick) {
            std::vector<int> core;
            int v = 0;
            for (int k = 0; k < size; ++k) {
              core.push_back(inner[pick[k]]);
              v |= m_Cand[inner[pick[k]]];
            }
            // The core must hold at least two digits more than its cells, so that the line and the
            // block each have something to take up.
            if (Count(v) < size + 2) return false;
            return SueDeCoqWith(step, b, line, core, v, lineRest, boxRest);
          });
          if (found) return true;
        }
      }
    }
    return false;
  }

  // Adds one to three cells of the line's rest and of the block's rest to the core, whose digits
  // are v, and tests whether digits and cells balance.
  bool SueDeCoqWith(Step& step, int b, int line, const std::vector<int>& core, int v,
                    const std::vector<int>& lineRest, const std::vector<int>& boxRest) {
    const int n = static_cast<int>(core.size());
    for (int k = 1; k <= std::min(3, static_cast<int>(lineRest.size())); ++k) {
      bool found = Combinations(static_cast<int>(lineRest.size()), k, [&](const auto& lp) {
        int dl = 0;
        std::vector<int> ls;
        for (int i = 0; i < k; ++i) {
          dl |= m_Cand[lineRest[lp[i]]];
          ls.push_back(lineRest[lp[i]]);
        }
        if (!(dl & v)) return false;
        for (int m = 1; m <= std::min(3, static_cast<int>(boxRest.size())); ++m) {
          bool hit = Combinations(static_cast<int>(boxRest.size()), m, [&](const auto& bp) {
            int db = 0;
            std::vector<int> bs;
            for (int i = 0; i < m; ++i) {
              db |= m_Cand[boxRest[bp[i]]];
              bs.push_back(boxRest[bp[i]]);
            }
            // The line's part and the block's part may not share a digit, as they need not see
            // each other. Each digit then fits at most once, and equal counts make it exactly
            // once. Core {1, 2, 3, 4} in two cells with {1, 2} and {3, 4} gives 4 digits in 2 + 1
            // + 1 cells.
            if ((db & dl) || !(db & v) || Count(v | dl | db) != n + k + m) return false;
            // In that example the rest of the line loses 1 and 2 and the rest of the block 3 and
            // 4. A digit found in the core alone is in both masks and leaves both.
            const int lineDigits = (dl | v) & ~db, boxDigits = (db | v) & ~dl;
            std::vector<Removal> removes;
            for (int c : lineRest) {
              if (std::find(ls.begin(), ls.end(), c) != ls.end()) continue;
              for (int d = 1; d <= 9; ++d) {
                if ((lineDigits & Bit(d)) && Has(c, d)) removes.push_back({c, d});
              }
            }
            for (int c : boxRest) {
              if (std::find(bs.begin(), bs.end(), c) != bs.end()) continue;
              for (int d = 1; d <= 9; ++d) {
                if ((boxDigits & Bit(d)) && Has(c, d)) removes.push_back({c, d});
              }
            }
            if (!Safe(removes)) return false;
            Remove(step, Technique::SueDeCoq, std::move(removes));
            step.baseHouses = {line, 18 + b};
            step.house = line < 9 ? House::Row : House::Column;
            step.houseIndex = line % 9;
            std::vector<int> cells;
            const std::array<const std::vector<int>*, 3> parts = {&core, &ls, &bs};
            for (const std::vector<int>* part : parts) {
              Tone tone = part == &core ? Tone::Plain : part == &ls ? Tone::On : Tone::Off;
              for (int c : *part) {
                cells.push_back(c);
                for (int d = 1; d <= 9; ++d) {
                  if (Has(c, d)) step.pattern.push_back({c, d, tone});
                }
              }
            }
            AddCells(step, std::move(cells));
            return true;
          });
          if (hit) return true;
        }
        return false;
      });
      if (found) return true;
    }
    return false;
  }

  // ---- forcing chains and nets -------------------------------------------------------

  // Singles from an assumed candidate until nothing more follows or a contradiction.
  class Propagation {
   public:
    Propagation(const Masks& start, bool trace) : m_Masks(start), m_Start(start), m_Trace(trace) {}
    // Whether assuming d at c leads to a contradiction; facts() tells how.
    bool Contradicts(int c, int d, const Digits& shown) {
      // Filled cells have mask 0, so their digits must be noted per house first. Otherwise
      // Eliminate would count no place for a digit that is already there and report a
      // contradiction.
      for (int cell = 0; cell < 81; ++cell) {
        if (shown[cell] == 0) continue;
        for (int h : T().housesOf[cell]) m_PlacedIn[h] |= Bit(shown[cell]);
      }
      // First in, first out, so consequences near the assumption are worked through before distant
      // ones. The object keeps its state, so each assumption needs a fresh Propagation.
      m_Queue.push_back({c, d, -1});
      while (!m_Queue.empty()) {
        Pending p = m_Queue.front();
        m_Queue.pop_front();
        if (Place(p)) return true;
      }
      return false;
    }
    int Size() const { return m_Events; }
    const std::vector<Fact>& Facts() const { return m_Facts; }
    int Conflict() const { return m_Conflict; }
    const Masks& State() const { return m_Masks; }

   private:
    struct Pending {
      int cell, digit, fact;  // fact: the traced premise list index, -1 for the assumption
    };

    int NewFact(int cell, int digit, bool on, std::vector<int> premises) {
      // Counted without tracing too, because Forcing compares untraced runs by Size.
      ++m_Events;
      if (!m_Trace) return -1;
      m_Facts.push_back({cell, digit, on, std::move(premises)});
      if (!on) m_Off[cell * 9 + digit - 1] = static_cast<int>(m_Facts.size()) - 1;
      return static_cast<int>(m_Facts.size()) - 1;
    }

    // Why a cell has come down to what it has: the eliminations of its other digits. Digits gone
    // before the assumption have no fact and need no reason.
    std::vector<int> OffPremises(int cell, int except) const {
      std::vector<int> premises;
      if (!m_Trace) return premises;
      for (int d = 1; d <= 9; ++d) {
        if (d != except && (m_Start[cell] & Bit(d)) && m_Off[cell * 9 + d - 1] >= 0)
          premises.push_back(m_Off[cell * 9 + d - 1]);
      }
      return premises;
    }

    // The same for a house: the eliminations that left digit d without its other places.
    std::vector<int> HousePremises(int h, int d, int except) const {
      std::vector<int> premises;
      if (!m_Trace) return premises;
      for (int c : T().house[h]) {
        if (c != except && (m_Start[c] & Bit(d)) && m_Off[c * 9 + d - 1] >= 0)
          premises.push_back(m_Off[c * 9 + d - 1]);
      }
      return premises;
    }

    bool Place(const Pending& p) {
      if (m_Placed[p.cell]) {
        // A cell can be queued twice, for instance as the last candidate and as the last place of
        // a digit; the second time there is nothing to do.
        if (m_Masks[p.cell] == Bit(p.digit)) return false;
      }
      if (!(m_Masks[p.cell] & Bit(p.digit))) {
        // Told to place a digit the cell has lost.
        std::vector<int> premises{p.fact};
        if (m_Trace && m_Off[p.cell * 9 + p.digit - 1] >= 0)
          premises.push_back(m_Off[p.cell * 9 + p.digit - 1]);
        m_Conflict = NewFact(p.cell, 0, false, premises);
        return true;
      }
      int on = p.fact < 0 && m_Trace ? NewFact(p.cell, p.digit, true, {}) : p.fact;
      if (p.fact < 0 && !m_Trace) ++m_Events;
      // Set before the eliminations below, so that Eliminate does not queue this cell again when
      // one candidate remains.
      m_Placed[p.cell] = true;
      m_On[p.cell] = on;
      for (int h : T().housesOf[p.cell]) m_PlacedIn[h] |= Bit(p.digit);
      for (int e = 1; e <= 9; ++e) {
        if (e != p.digit && (m_Masks[p.cell] & Bit(e)) && Eliminate(p.cell, e, on)) return true;
      }
      for (int c = 0; c < 81; ++c) {
        // A peer already reduced to this digit loses its last candidate here, which is how two
        // equal digits in a house show up as a contradiction.
        if (T().peers[p.cell].test(c) && (m_Masks[c] & Bit(p.digit)) && Eliminate(c, p.digit, on))
          return true;
      }
      return false;
    }

    // Takes d out of c, then looks for what follows: an empty cell, a single candidate, a house
    // with no place or one place left for d. Returns true on a contradiction.
    bool Eliminate(int c, int d, int cause) {
      m_Masks[c] = static_cast<std::uint16_t>(m_Masks[c] & ~Bit(d));
      NewFact(c, d, false, {cause});
      if (m_Masks[c] == 0) {
        m_Conflict = NewFact(c, 0, false, OffPremises(c, 0));
        return true;
      }
      if (!m_Placed[c] && Count(m_Masks[c]) == 1) {
        int digit = Lowest(m_Masks[c]);
        int fact = m_Trace ? NewFact(c, digit, true, OffPremises(c, digit)) : (++m_Events, -1);
        m_Queue.push_back({c, digit, fact});
      }
      for (int h : T().housesOf[c]) {
        // The digit already stands in this house, so its places no longer matter.
        if (m_PlacedIn[h] & Bit(d)) continue;
        int where = -1, n = 0;
        for (int k : T().house[h]) {
          if (m_Masks[k] & Bit(d)) {
            where = k;
            ++n;
          }
        }
        if (n == 0) {
          m_Conflict = NewFact(c, 0, false, HousePremises(h, d, -1));
          return true;
        }
        // One place left puts d there, even if the cell still has other candidates; Place removes
        // those later.
        if (n == 1 && !m_Placed[where]) {
          int fact =
              m_Trace ? NewFact(where, d, true, HousePremises(h, d, where)) : (++m_Events, -1);
          m_Queue.push_back({where, d, fact});
        }
      }
      return false;
    }

    Masks m_Masks;
    // The candidates before the assumption, kept to tell what the run eliminated from what was
    // gone already.
    Masks m_Start;
    bool m_Trace;
    std::array<bool, 81> m_Placed{};
    std::array<int, 27> m_PlacedIn{};
    std::array<int, 81> m_On{};
    std::deque<Pending> m_Queue;
    std::vector<Fact> m_Facts;
    // Filled with -1 because 0 is a valid fact index.
    std::array<int, 729> m_Off = [] {
      std::array<int, 729> a;
      a.fill(-1);
      return a;
    }();
    int m_Events = 0;
    int m_Conflict = -1;
  };

  // The last rung. It first tries each candidate that is not the solution's digit and follows
  // singles to a contradiction; if none gives one, it asks the search.
  bool Forcing(Step& step) {
    int best = -1, bestSize = 1 << 30;
    for (int c = 0; c < 81; ++c) {
      for (int d = 1; d <= 9; ++d) {
        if (!Has(c, d) || Wrong(c, d) || m_Solution[c] == 0) continue;
        Propagation p(m_Cand, false);
        // Strictly smaller, so the shortest refutation wins and the first one found is kept on a
        // tie.
        if (p.Contradicts(c, d, m_Shown) && p.Size() < bestSize) {
          best = c * 9 + d - 1;
          bestSize = p.Size();
        }
      }
    }
    if (best >= 0) {
      int c = best / 9, d = best % 9 + 1;
      // The scan ran without facts to save the work of recording them; the winner is run again
      // with tracing so that it can be explained.
      Propagation p(m_Cand, true);
      p.Contradicts(c, d, m_Shown);
      NetStep(step, c, d, p);
      return true;
    }
    // Beyond what singles show: a search proves the assumption has no completion.
    for (int c = 0; c < 81; ++c) {
      for (int d = 1; d <= 9; ++d) {
        if (!Has(c, d) || m_Solution[c] == d || m_Solution[c] == 0) continue;
        Board board{};
        for (int k = 0; k < 81; ++k) board[k / 9][k % 9] = m_Shown[k];
        board[c / 9][c % 9] = d;
        // Limit 1 is enough here: the question is whether any completion exists. The board is made
        // from the shown digits and this one candidate, without the other eliminations.
        if (!search::FollowsRules(board) || search::CountCompletions(board, 1) == 0) {
          Remove(step, Technique::ForcingNet, {{c, d}});
          // Tells this refutation from the one by singles, for which NetStep sets 1. There are no
          // links to show.
          step.variant = 2;
          step.pattern.push_back({c, d, Tone::On});
          step.cells = {c};
          return true;
        }
      }
    }
    return false;
  }

  // Walks back from the contradiction through the premises and keeps just the facts it rests on,
  // so side results of the propagation are not drawn. They are then written out in the order they
  // were deduced.
  void NetStep(Step& step, int c, int d, const Propagation& p) const {
    const std::vector<Fact>& facts = p.Facts();
    std::vector<bool> used(facts.size(), false);
    std::vector<int> stack{p.Conflict()};
    while (!stack.empty()) {
      int f = stack.back();
      stack.pop_back();
      if (f < 0 || used[f]) continue;
      used[f] = true;
      for (int q : facts[f].premises) stack.push_back(q);
    }
    bool chain = true;
    std::vector<int> cells;
    for (size_t f = 0; f < facts.size(); ++f) {
      if (!used[f]) continue;
      const Fact& fact = facts[f];
      // The name is a chain while each fact follows from at most one other. The contradiction is
      // exempt, as an emptied cell or house naturally rests on several eliminations.
      if (static_cast<int>(f) != p.Conflict() && fact.premises.size() > 1) chain = false;
      if (fact.digit > 0) {
        cells.push_back(fact.cell);
        step.pattern.push_back({fact.cell, fact.digit, fact.on ? Tone::On : Tone::Off});
      }
      for (int q : fact.premises) {
        // The contradiction has no candidate of its own, so no link is drawn to it. A link that
        // ends in a placement is strong, one that ends in an elimination weak.
        if (q < 0 || facts[q].digit == 0 || fact.digit == 0) continue;
        step.links.push_back(
            {{facts[q].cell, facts[q].digit}, {fact.cell, fact.digit}, fact.on, {}, {}});
      }
    }
    Remove(step, chain ? Technique::ForcingChain : Technique::ForcingNet, {{c, d}});
    step.digit = d;
    step.variant = 1;
    AddCells(step, std::move(cells));
  }

  const Digits& m_Shown;
  const Digits& m_Solution;
  // A copy, unlike the two grids, since the constructor clears the filled cells in it.
  Masks m_Cand;
  bool m_Built = false;
  std::vector<Node> m_Nodes;
  std::vector<std::vector<Edge>> m_Strong, m_Weak;
  // Scratch space of Search, two entries per node and refilled for every start.
  std::vector<int> m_Parent;
  // -1 until asked, then 0 or 1.
  int m_Unique = -1;
  bool m_AlsBuilt = false;
  std::vector<Als> m_Als;
};

}  // namespace

// Makes a new Ladder for the call, so nothing is carried from one step to the next. Returns false
// when no rung applies, and step is then unchanged.
bool Advanced(const Digits& shown, const Digits& solution, const Masks& cand, Step& step) {
  return Ladder(shown, solution, cand).Run(step);
}

}  // namespace sudoku::steps::ladder
