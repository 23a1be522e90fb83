#include "model/solver/Grading.h"

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "model/solver/Patterns.h"

namespace sudoku {
namespace {

using namespace patterns;

constexpr int kSingles = 3;       // FullHouse, HiddenSingle, NakedSingle
constexpr int kChainLength = 10;  // every technique

// The loop both ways share. Chain: Finished(), OpenCells(), Flush() and
// Step(techniques), which tries the first `techniques` of the chain in order
// and carries out the first step found.
template <typename Chain>
GameLevel Grade(Chain& chain, int& openCellsLeft) {
  openCellsLeft = 0;
  int steps = 0;
  for (;;) {
    if (chain.Finished()) return GameLevel::Easy;
    if (++steps > kMaxGradingSteps) {
      openCellsLeft = chain.OpenCells();
      return GameLevel::Hard;
    }
    chain.Flush();
    if (!chain.Step(kSingles)) break;
  }
  while (!chain.Finished()) {
    if (++steps > kMaxGradingSteps) {
      openCellsLeft = chain.OpenCells();
      return GameLevel::Hard;
    }
    chain.Flush();
    if (!chain.Step(kChainLength)) {
      openCellsLeft = chain.OpenCells();
      return GameLevel::Hard;
    }
  }
  return GameLevel::Middle;
}

// ---- The solver's techniques on the board ----

class SolverChain {
 public:
  SolverChain(PuzzleData& board, SolverManager& solver, TechniqueUses* uses)
      : m_Board(board), m_Solver(solver), m_Uses(uses) {}

  bool Finished() const { return m_Board.IsPuzzleFinish(); }
  int OpenCells() const {
    int open = 0;
    for (int i = 0; i < 81; ++i) open += m_Board.GetCell(i)->IsEmpty();
    return open;
  }
  void Flush() { m_Board.Flush(); }
  bool Step(int techniques) {
    using Try = bool (SolverManager::*)(PuzzleData*);
    static constexpr std::pair<Technique, Try> kChain[] = {
        {Technique::FullHouse, &SolverManager::FullHouse},
        {Technique::HiddenSingle, &SolverManager::HiddenSingle},
        {Technique::NakedSingle, &SolverManager::NakedSingle},
        {Technique::LockedCandidates, &SolverManager::LockedCandidates},
        {Technique::NakedPair, &SolverManager::NakedPair},
        {Technique::NakedTriple, &SolverManager::NakedTriple},
        {Technique::NakedQuadruple, &SolverManager::NakedQuadruple},
        {Technique::HiddenPair, &SolverManager::HiddenPair},
        {Technique::HiddenTriple, &SolverManager::HiddenTriple},
        {Technique::HiddenQuadruple, &SolverManager::HiddenQuadruple},
    };
    static_assert(std::size(kChain) == kChainLength);
    for (int i = 0; i < techniques; ++i) {
      // One read of the entry: UBSan (GCC) reports the member-pointer call on kChain[i]
      // with a wild index and stops the program.
      const auto& [technique, attempt] = kChain[i];
      if ((m_Solver.*attempt)(&m_Board)) {
        if (m_Uses) ++(*m_Uses)[static_cast<int>(technique)];
        return true;
      }
    }
    return false;
  }

 private:
  PuzzleData& m_Board;
  SolverManager& m_Solver;
  TechniqueUses* m_Uses;
};

// ---- The same techniques on flat masks ----
//
// The pattern finders on a grid of the board's candidates, read as the board
// reads them; the chain only carries out what they find, as the board would.

class MaskChain {
 public:
  // The board InitPuzzle builds from the two parts: every cell without a given is
  // empty and lacks its solution digit; its candidates are the digits that none of
  // its groups shows.
  MaskChain(std::string_view question, std::string_view answer, TechniqueUses* uses)
      : m_Uses(uses) {
    for (int i = 0; i < 81; ++i) {
      m_Grid.shown[i] = static_cast<uint8_t>(question[i] - '0');
      m_Answer[i] = static_cast<uint8_t>(answer[i] - '0');
      if (m_Grid.shown[i]) {
        for (uint8_t g : kTables.groupOf[i]) m_Grid.mark[g] |= CellData::Bit(m_Grid.shown[i]);
      } else {
        ++m_Unfinished;
      }
    }
    m_Grid.Index(true);
  }

  bool Finished() const { return m_Unfinished == 0; }
  int OpenCells() const {
    int open = 0;
    for (uint8_t s : m_Grid.shown) open += s == 0;
    return open;
  }
  void Flush() {}  // the group masks follow every placement

  bool Step(int techniques) {
    // One hit for the whole chain: a finder writes it only when it finds something.
    Hit hit;
    for (int t = 0; t < techniques; ++t) {  // Technique lists the chain in its order
      if (!Find(static_cast<Technique>(t), hit)) continue;
      Carry(hit);
      if (m_Uses) ++(*m_Uses)[t];
      return true;
    }
    return false;
  }

 private:
  void Carry(const Hit& hit) {
    if (hit.Places()) {
      Place(hit.cell, hit.digit);
      return;
    }
    for (int p = 0; p < 9; ++p) {
      if (hit.strike[p]) Remove(kTables.members[hit.clear][p], hit.strike[p]);
    }
    m_Struck = true;
  }

  bool Find(Technique technique, Hit& hit) const {
    switch (technique) {
      case Technique::FullHouse:
        return FullHouse(m_Grid, kBoard, hit);
      case Technique::HiddenSingle:
        return HiddenSingle(m_Grid, kBoard, hit);
      case Technique::NakedSingle:
        return NakedSingle(m_Grid, kBoard, hit);
      case Technique::LockedCandidates:
        return Pointing(m_Grid, kBoard, hit) || Claiming(m_Grid, kBoard, hit);
      case Technique::NakedPair:
        return NakedSubset(m_Grid, kBoard, 2, 0, kGroups, hit);
      case Technique::NakedTriple:
        return NakedSubset(m_Grid, kBoard, 3, 0, kGroups, hit);
      case Technique::NakedQuadruple:
        return NakedSubset(m_Grid, kBoard, 4, 0, kGroups, hit);
      case Technique::HiddenPair:
        return HiddenSubset(m_Grid, kBoard, 2, 0, kGroups, hit);
      case Technique::HiddenTriple:
        return HiddenSubset(m_Grid, kBoard, 3, 0, kGroups, hit);
      case Technique::HiddenQuadruple:
        return HiddenSubset(m_Grid, kBoard, 4, 0, kGroups, hit);
      default:  // the ladder beyond the grader's chain
        break;
    }
    return false;
  }

  // Takes digits from cell i's candidates.
  void Remove(int i, unsigned digits) {
    if (m_Grid.cand[i] & digits) m_Grid.SetCandidates(i, m_Grid.cand[i] & ~digits);
  }

  // SetCellAnswer: only the solution digit is placed, yet the step counts as found.
  // A placement recomputes every empty cell's candidates from the group masks, so
  // earlier eliminations are gone, as on the board. Without eliminations since the
  // last recomputation only the peers can change, and only by the digit placed.
  void Place(int i, int digit) {
    if (digit != m_Answer[i]) return;
    m_Grid.Show(i, digit);
    --m_Unfinished;
    const unsigned bit = CellData::Bit(digit);
    if (!m_Struck) {
      for (uint8_t j : kTables.peers[i]) Remove(j, bit);
      return;
    }
    for (int j = 0; j < 81; ++j) {
      if (!m_Grid.Empty(j)) continue;
      const uint8_t* g = kTables.groupOf[j];
      m_Grid.SetCandidates(j, kAll & ~(m_Grid.mark[g[0]] | m_Grid.mark[g[1]] | m_Grid.mark[g[2]]));
    }
    m_Struck = false;
  }

  Grid m_Grid;  // its answers stay 0: a wrong placement is refused here, as on the board
  std::array<uint8_t, 81> m_Answer{};
  int m_Unfinished = 0;  // cells without a given that lack their solution digit
  bool m_Struck = true;  // candidates removed since the last recomputation
  TechniqueUses* m_Uses;
};

}  // namespace

GameLevel GradeWithSolver(PuzzleData& board, SolverManager& solver, int& openCellsLeft,
                          TechniqueUses* uses) {
  if (uses) uses->fill(0);
  SolverChain chain(board, solver, uses);
  return Grade(chain, openCellsLeft);
}

GameLevel GradeOnMasks(std::string_view question, std::string_view answer, int& openCellsLeft,
                       TechniqueUses* uses) {
  if (uses) uses->fill(0);
  MaskChain chain(question, answer, uses);
  return Grade(chain, openCellsLeft);
}

}  // namespace sudoku
