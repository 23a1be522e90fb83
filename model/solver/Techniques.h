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
};
constexpr int kTechniqueCount = 10;

// How many steps of each technique one grading took, indexed by Technique.
using TechniqueUses = std::array<int, kTechniqueCount>;

const char* TechniqueName(Technique technique);
const char* TechniqueId(Technique technique);  // "HiddenSingle": for JSON readers

// "唯一余数 ×21 · 排除法 ×17", in the order of Technique, unused ones left out.
std::string DescribeUses(const TechniqueUses& uses);

}  // namespace sudoku
