#pragma once
// The human techniques by the names players know them, shared by the grader's
// tally of what a puzzle took and the teaching hint.

#include <array>
#include <string>

namespace sudoku {

enum class Technique {
  FullHouse,
  HiddenSingle,
  NakedSingle,
  LockedCandidates,  // pointing and claiming
  NakedPair,
  NakedTriple,
  NakedQuadruple,
  HiddenPair,
  HiddenTriple,
  HiddenQuadruple,
  // The teaching hint's ladder beyond the grader's techniques, simplest first.
  XWing,
  Swordfish,
  Jellyfish,
  FinnedXWing,  // finned and sashimi
  FinnedSwordfish,
  FinnedJellyfish,
  Skyscraper,
  TwoStringKite,
  TurbotFish,
  EmptyRectangle,
  WWing,
  XYWing,
  XYZWing,
  SimpleColouring,
  MultiColouring,
  UniqueRectangle,  // types 1..4 in Step::variant
  HiddenRectangle,
  BugPlusOne,
  RemotePair,
  XChain,
  XYChain,
  Aic,         // alternating inference chain (nice loop)
  GroupedAic,  // with nodes of several cells in a line and block
  AlsXz,
  AlsXyWing,
  SueDeCoq,
  ForcingChain,
  ForcingNet,
};
// The grader tallies the first kTechniqueCount (singles, locked candidates,
// subsets); the grades and their tallies rest on those alone.
constexpr int kTechniqueCount = 10;
constexpr int kLadderSize = static_cast<int>(Technique::ForcingNet) + 1;

// How many steps of each technique one grading took, indexed by Technique.
using TechniqueUses = std::array<int, kTechniqueCount>;

const char* TechniqueName(Technique technique);
const char* TechniqueId(Technique technique);  // "HiddenSingle": for JSON readers

// "唯一余数 ×21 · 排除法 ×17", in the order of Technique, unused ones left out.
std::string DescribeUses(const TechniqueUses& uses);

}  // namespace sudoku
