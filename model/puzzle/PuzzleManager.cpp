#include "model/puzzle/PuzzleManager.h"

#include <utility>

#include "model/game/PuzzleData.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/services/LogHelper.h"
#include "model/solver/Grading.h"

namespace sudoku {
namespace {

// 81 digits 0-9, a ',' and 81 digits 1-9: a string InitPuzzle takes as it stands.
bool IsPlainPuzzle(const std::string& text) {
  if (text.size() < 163 || text[81] != ',') return false;
  for (int i = 0; i < 81; ++i) {
    if (text[i] < '0' || text[i] > '9' || text[82 + i] < '1' || text[82 + i] > '9') return false;
  }
  return true;
}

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

GameLevel PuzzleManager::GetPuzzleLevel(const std::string& question, int& openCellsLeft) {
  return GetPuzzleLevel(question, openCellsLeft, nullptr);
}

GameLevel PuzzleManager::GetPuzzleLevel(const std::string& question, int& openCellsLeft,
                                        TechniqueUses* uses) {
  // Only the solver's own techniques write the step log; the chain on masks takes the
  // same steps far faster, which the generator's many rejected attempts need. It reads
  // the plain form the generator writes; anything else InitPuzzle sorts out.
  if (!LogHelper::IsShowSolverLog && IsPlainPuzzle(question)) {
    std::string_view text(question);
    return GradeOnMasks(text.substr(0, 81), text.substr(82, 81), openCellsLeft, uses);
  }
  PuzzleData data;
  data.InitPuzzle(question);
  return GradeWithSolver(data, solverManager, openCellsLeft, uses);
}

std::string PuzzleManager::LoadPuzzle(GameLevel level, GameType /*gameType*/) {
  auto it = dic.find(level);
  if (it == dic.end() || it->second.empty()) return CreatePuzzleNew(level);
  std::string p = std::move(it->second.front());
  it->second.pop_front();
  return p;
}

}  // namespace sudoku
