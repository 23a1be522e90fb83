#include "model/puzzle/PuzzleManager.h"

#include <iterator>
#include <utility>

#include "model/game/PuzzleData.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/services/LogHelper.h"

namespace sudoku {
namespace {

// Every successful step places a digit or removes a candidate, so a sound
// grading ends within 81 + 729 steps. A puzzle string whose solution part is
// wrong can make a technique report a step that is then refused; the limit
// ends such a grading as Hard instead of looping for ever.
constexpr int kMaxSteps = 81 + 729 + 1;

bool Accepts(GameLevel requested, GameLevel grade) {
  switch (requested) {
    case GameLevel::Newbee:
    case GameLevel::Easy:
      return grade == GameLevel::Easy;
    case GameLevel::Middle:
      return grade == GameLevel::Middle;
    case GameLevel::Hard:
    case GameLevel::Master:
      return grade == GameLevel::Hard;
  }
  return false;
}

}  // namespace

PuzzleManager::PuzzleManager() {
  for (GameLevel level : {GameLevel::Newbee, GameLevel::Easy, GameLevel::Middle, GameLevel::Hard,
                          GameLevel::Master}) {
    dic[level];
  }
}

int PuzzleManager::GetNum(GameLevel gameLevel) {
  // Drawn from the thread's generator source, so a seeded run is reproducible.
  switch (gameLevel) {
    case GameLevel::Newbee:
      return PuzzleCreate2::RandomInt(50, 69);
    case GameLevel::Easy:
      return PuzzleCreate2::RandomInt(30, 49);
    case GameLevel::Middle:
      return PuzzleCreate2::RandomInt(25, 29);
    case GameLevel::Hard:
      return PuzzleCreate2::RandomInt(19, 24);
    case GameLevel::Master:
      return 17;
  }
  return 17;
}

std::string PuzzleManager::CreatePuzzleNew(GameLevel gameLevel) {
  LogHelper::IsShowSolverLog = false;
  std::string p = PuzzleCreate2::Create(GetNum(gameLevel));
  GameLevel g = GetPuzzleLevel(p);
  if (Accepts(gameLevel, g)) return p;
  std::deque<std::string>& kept = dic[g];
  if (static_cast<int>(kept.size()) < kMaxKept) kept.push_back(std::move(p));
  return "";
}

GameLevel PuzzleManager::GetPuzzleLevel(const std::string& question) {
  int openCellsLeft = 0;
  return GetPuzzleLevel(question, openCellsLeft);
}

namespace {
int OpenCells(const PuzzleData& data) {
  int open = 0;
  for (int i = 0; i < 81; ++i) open += data.GetCell(i)->IsEmpty();
  return open;
}
}  // namespace

GameLevel PuzzleManager::GetPuzzleLevel(const std::string& question, int& openCellsLeft) {
  return GetPuzzleLevel(question, openCellsLeft, nullptr);
}

GameLevel PuzzleManager::GetPuzzleLevel(const std::string& question, int& openCellsLeft,
                                        TechniqueUses* uses) {
  openCellsLeft = 0;
  if (uses) uses->fill(0);
  PuzzleData data;
  data.InitPuzzle(question);
  PuzzleData* p = &data;
  SolverManager& s = solverManager;
  // The techniques in the order they are tried; the first that finds a step wins.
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
  constexpr int kSingles = 3;
  auto step = [&](int techniques) {
    for (int i = 0; i < techniques; ++i) {
      // One read of the entry: UBSan (GCC) reports the member-pointer call on kChain[i]
      // with a wild index and stops the program.
      const auto& [technique, attempt] = kChain[i];
      if ((s.*attempt)(p)) {
        if (uses) ++(*uses)[static_cast<int>(technique)];
        return true;
      }
    }
    return false;
  };
  int steps = 0;
  for (;;) {
    if (data.IsPuzzleFinish()) return GameLevel::Easy;
    if (++steps > kMaxSteps) {
      openCellsLeft = OpenCells(data);
      return GameLevel::Hard;
    }
    data.Flush();
    if (!step(kSingles)) break;
  }
  while (!data.IsPuzzleFinish()) {
    if (++steps > kMaxSteps) {
      openCellsLeft = OpenCells(data);
      return GameLevel::Hard;
    }
    data.Flush();
    if (!step(static_cast<int>(std::size(kChain)))) {
      openCellsLeft = OpenCells(data);
      return GameLevel::Hard;
    }
  }
  return GameLevel::Middle;
}

std::string PuzzleManager::LoadPuzzle(GameLevel level, GameType /*gameType*/) {
  auto it = dic.find(level);
  if (it == dic.end() || it->second.empty()) return CreatePuzzleNew(level);
  std::string p = std::move(it->second.front());
  it->second.pop_front();
  return p;
}

}  // namespace sudoku
