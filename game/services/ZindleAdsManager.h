#pragma once
// Stand-in for the rewarded-video manager until the ads manager lands: the same
// request call. A request stays pending until the test or the stand-in network
// answers it; requests made meanwhile are ignored. A scene component that
// registers itself as the instance. Frame thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace sudoku {

class ZindleAdsManager : public engine::Component {
 public:
  ZindleAdsManager();
  ~ZindleAdsManager() override;
  ZindleAdsManager(const ZindleAdsManager&) = delete;
  ZindleAdsManager& operator=(const ZindleAdsManager&) = delete;

  static ZindleAdsManager* GetInstance() { return m_Instance; }  // null when none exists

  void SimpleShowAd(const std::string& your_reward_name, std::function<void()> action);
  bool HasPendingAd() const { return finishAction.has_value(); }

  // Stand-in network: the watched video's reward, or its close without one.
  void RewardPending();
  void ClosePending() { finishAction.reset(); }
  bool rewardAtOnce = false;  // answer every request with the reward in the next frame

 protected:
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  static inline ZindleAdsManager* m_Instance = nullptr;
  std::optional<std::function<void()>> finishAction;
};

}  // namespace sudoku
