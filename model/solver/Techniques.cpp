/*
 * Gives each Technique a translated name, a fixed English id and a place in a one-line tally. Both
 * tables are indexed by the enum's value, so a technique added to or moved in the enum must be
 * added or moved at the same position in each. DescribeUses builds on TechniqueName, so its text
 * follows the language chosen at the time of the call, while the ids stay the same in every
 * language.
 */
#include "model/solver/Techniques.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "model/text/Texts.h"

namespace sudoku {

const char* TechniqueName(Technique technique) {
  static constexpr Txt kNames[] = {
      Txt::TechFullHouse,       Txt::TechHiddenSingle,
      Txt::TechNakedSingle,     Txt::TechLockedCandidates,
      Txt::TechNakedPair,       Txt::TechNakedTriple,
      Txt::TechNakedQuadruple,  Txt::TechHiddenPair,
      Txt::TechHiddenTriple,    Txt::TechHiddenQuadruple,
      Txt::TechXWing,           Txt::TechSwordfish,
      Txt::TechJellyfish,       Txt::TechFinnedXWing,
      Txt::TechFinnedSwordfish, Txt::TechFinnedJellyfish,
      Txt::TechSkyscraper,      Txt::TechTwoStringKite,
      Txt::TechTurbotFish,      Txt::TechEmptyRectangle,
      Txt::TechWWing,           Txt::TechXYWing,
      Txt::TechXYZWing,         Txt::TechSimpleColouring,
      Txt::TechMultiColouring,  Txt::TechUniqueRectangle,
      Txt::TechHiddenRectangle, Txt::TechBugPlusOne,
      Txt::TechRemotePair,      Txt::TechXChain,
      Txt::TechXYChain,         Txt::TechAic,
      Txt::TechGroupedAic,      Txt::TechAlsXz,
      Txt::TechAlsXyWing,       Txt::TechSueDeCoq,
      Txt::TechForcingChain,    Txt::TechForcingNet,
  };
  // Catches a wrong number of names only: two swapped entries still compile and give wrong names.
  static_assert(std::size(kNames) == kLadderSize);
  const auto i = static_cast<std::size_t>(technique);
  // A negative value wraps to a huge index in the cast, so it also ends in the empty string.
  // Otherwise the pointer leads into the catalogue's own string and must not be kept across
  // TextCatalog::Reset().
  return i < std::size(kNames) ? Tr(kNames[i]).c_str() : "";
}

const char* TechniqueId(Technique technique) {
  static const char* const kIds[kLadderSize] = {
      "FullHouse",      "HiddenSingle",    "NakedSingle",     "LockedCandidates",
      "NakedPair",      "NakedTriple",     "NakedQuadruple",  "HiddenPair",
      "HiddenTriple",   "HiddenQuadruple", "XWing",           "Swordfish",
      "Jellyfish",      "FinnedXWing",     "FinnedSwordfish", "FinnedJellyfish",
      "Skyscraper",     "TwoStringKite",   "TurbotFish",      "EmptyRectangle",
      "WWing",          "XYWing",          "XYZWing",         "SimpleColouring",
      "MultiColouring", "UniqueRectangle", "HiddenRectangle", "BugPlusOne",
      "RemotePair",     "XChain",          "XYChain",         "Aic",
      "GroupedAic",     "AlsXz",           "AlsXyWing",       "SueDeCoq",
      "ForcingChain",   "ForcingNet"};
  // Unlike TechniqueName this does no range check: the caller must pass one of the enum's values.
  return kIds[static_cast<int>(technique)];
}

std::string DescribeUses(const TechniqueUses& uses) {
  // Most used first; ties keep the simpler technique first.
  std::vector<int> order;
  for (int i = 0; i < kTechniqueCount; ++i) {
    if (uses[i] > 0) order.push_back(i);
  }
  // The indices go in ascending, and the stable sort keeps that order among equals: uses of 5, 7,
  // 5 for techniques 1, 2, 3 come out as 2, 1, 3.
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
