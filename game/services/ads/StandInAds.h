#pragma once
// Wiring of the desktop build's ads: a ZindleAdsManager on `object`, with the stand-in SDK in
// the given --ads mode and the stand-in host answering "GetOaid" from the deployment
// settings. Frame thread.

#include "game/services/ZindleAdsManager.h"
#include "game/services/ads/StandInRewardVideoSdk.h"

namespace engine {
class GameObject;
}

namespace sudoku {

struct DeploymentConfig;

ZindleAdsManager& AddStandInAdsManager(engine::GameObject& object, const DeploymentConfig& config,
                                       ads::AdsMode mode);

}  // namespace sudoku
