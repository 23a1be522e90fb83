/*
 * Hands the manager its settings, SDK and host as owned parts. The object must already be in a
 * scene, because the SDK is built on that scene before the component is added.
 */
#include "game/services/ads/StandInAds.h"

#include "engine/GameObject.h"
#include "game/services/DeploymentConfig.h"
#include "game/services/ads/HostBridge.h"

namespace sudoku {

ZindleAdsManager& AddStandInAdsManager(engine::GameObject& object, const DeploymentConfig& config,
                                       ads::AdsMode mode) {
  return object.AddComponent<ZindleAdsManager>(
      ZindleAdsManager::SettingsFrom(config),
      std::make_unique<ads::StandInRewardVideoSdk>(object.GetScene(), mode),
      std::make_unique<ads::StandInHost>(config.hostActivityClass, config.oaid));
}

}  // namespace sudoku
