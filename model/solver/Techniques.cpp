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
    case Technique::XWing:
      return "X 翼";
    case Technique::Swordfish:
      return "剑鱼";
    case Technique::Jellyfish:
      return "水母";
    case Technique::FinnedXWing:
      return "鳍 X 翼";
    case Technique::FinnedSwordfish:
      return "鳍剑鱼";
    case Technique::FinnedJellyfish:
      return "鳍水母";
    case Technique::Skyscraper:
      return "摩天楼";
    case Technique::TwoStringKite:
      return "双线风筝";
    case Technique::TurbotFish:
      return "多宝鱼";
    case Technique::EmptyRectangle:
      return "空矩形";
    case Technique::WWing:
      return "W 翼";
    case Technique::XYWing:
      return "XY 翼";
    case Technique::XYZWing:
      return "XYZ 翼";
    case Technique::SimpleColouring:
      return "单数染色";
    case Technique::MultiColouring:
      return "多重染色";
    case Technique::UniqueRectangle:
      return "唯一矩形";
    case Technique::HiddenRectangle:
      return "隐性唯一矩形";
    case Technique::BugPlusOne:
      return "全双值坟墓";
    case Technique::RemotePair:
      return "远程数对";
    case Technique::XChain:
      return "X 链";
    case Technique::XYChain:
      return "XY 链";
    case Technique::Aic:
      return "交替推理链";
    case Technique::GroupedAic:
      return "分组交替推理链";
    case Technique::AlsXz:
      return "待定数组 XZ";
    case Technique::AlsXyWing:
      return "待定数组 XY 翼";
    case Technique::SueDeCoq:
      return "融合区块";
    case Technique::ForcingChain:
      return "强制链";
    case Technique::ForcingNet:
      return "强制网";
  }
  return "";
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
  return kIds[static_cast<int>(technique)];
}

std::string DescribeUses(const TechniqueUses& uses) {
  // Most used first; ties keep the simpler technique first.
  std::vector<int> order;
  for (int i = 0; i < kTechniqueCount; ++i) {
    if (uses[i] > 0) order.push_back(i);
  }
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
