#include "game/services/ZindleAdsManager.h"

namespace sudoku {

ZindleAdsManager::ZindleAdsManager() {
  m_Instance = this;
}

ZindleAdsManager::~ZindleAdsManager() {
  if (m_Instance == this) m_Instance = nullptr;
}

void ZindleAdsManager::OnDestroy() {
  if (m_Instance == this) m_Instance = nullptr;
}

void ZindleAdsManager::SimpleShowAd(const std::string&, std::function<void()> action) {
  if (finishAction) return;
  finishAction = std::move(action);
}

void ZindleAdsManager::RewardPending() {
  if (!finishAction) return;
  auto action = std::move(*finishAction);
  finishAction.reset();
  if (action) action();
}

void ZindleAdsManager::Update(float) {
  if (rewardAtOnce) RewardPending();
}

}  // namespace sudoku
