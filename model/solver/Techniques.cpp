/*
 * Gives techniques their Chinese display names and fixed English ids, and sums up usage counts in
 * one line of text. The counts and the id table are both indexed by the enum's numeric value, so
 * all three must keep the same order.
 */
#include "model/solver/Techniques.h"

#include <algorithm>
#include <vector>

namespace sudoku {

const char* TechniqueName(Technique technique) {
  switch (technique) {
    case Technique::FullHouse:
      return "唯一空格";
    case Technique::HiddenSingle:
      return "排除法";
    case Technique::NakedSingle:
      return "唯一余数";
    case Technique::LockedCandidates:
      return "区块排除";
    case Technique::NakedPair:
      return "显性数对";
    case Technique::NakedTriple:
      return "显性三数组";
    case Technique::NakedQuadruple:
      return "显性四数组";
    case Technique::HiddenPair:
      return "隐性数对";
    case Technique::HiddenTriple:
      return "隐性三数组";
    case Technique::HiddenQuadruple:
      return "隐性四数组";
  }
  return "";
}

const char* TechniqueId(Technique technique) {
  // A new technique needs its id at the matching position; a missing trailing entry would be a
  // null pointer.
  static const char* const kIds[kTechniqueCount] = {
      "FullHouse",   "HiddenSingle",   "NakedSingle", "LockedCandidates", "NakedPair",
      "NakedTriple", "NakedQuadruple", "HiddenPair",  "HiddenTriple",     "HiddenQuadruple"};
  return kIds[static_cast<int>(technique)];
}

std::string DescribeUses(const TechniqueUses& uses) {
  // Most used first; ties keep the simpler technique first.
  std::vector<int> order;
  for (int i = 0; i < kTechniqueCount; ++i) {
    if (uses[i] > 0) order.push_back(i);
  }
  // Counts of 3, 5 and 3 for the first three techniques give "排除法 ×5 · 唯一空格 ×3 · 唯一余数 ×3". With no
  // uses the text stays empty.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return uses[a] > uses[b]; });
  std::string text;
  for (int i : order) {
    if (!text.empty()) text += " · ";
    text += TechniqueName(static_cast<Technique>(i));
    text += " ×" + std::to_string(uses[i]);
  }
  return text;
}

}  // namespace sudoku
