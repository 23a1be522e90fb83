#pragma once
// The rewarded-video offers: a screen asks for a video with SimpleShowAd(reward name,
// action); the manager loads it through the SDK, shows it once it has loaded, reports each
// step to analytics, and runs the action when the SDK reports the reward as verified. At
// most one request, the ad flow, is pending at a time; requests made meanwhile are ignored.
//
// Every flow has a serial number and every listener remembers the flow it was made for, so
// callbacks that arrive for an ended flow (a reward after the video was closed, say) only log
// and never touch a later flow.
//
// A request belongs to the screen that made it (its owner): when that screen goes, or the
// game it was for, the request is cancelled (CancelRequestOf, CancelRequest): a video not yet
// shown is never shown, and the action never runs, so nothing is granted or spent elsewhere.
//
// A scene component that registers itself as the instance when created and initialises the
// SDK then. Without a registered manager, GetInstance makes a stand-in with no SDK: its
// requests log that the SDK is not initialised and grant nothing. Owns the SDK (and through it
// every listener pointing back here) and the host bridge, so no callback can reach a destroyed
// manager. Frame thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/services/ads/HostBridge.h"
#include "game/services/ads/RewardVideoSdk.h"

namespace sudoku {

struct DeploymentConfig;

class ZindleAdsManager : public engine::Component {
 public:
  struct Settings {
    int MediaId = 0;
    std::string MediaName = "Sudoku";
    std::string MediaKey;
    std::string ClientId;
    int AdId = 0;                   // space id of the rewarded-video placement
    std::string HostActivityClass;  // the host class that answers "GetOaid"
  };
  // All six from the deployment settings (a malformed id is logged and left 0).
  static Settings SettingsFrom(const DeploymentConfig& config);

  ZindleAdsManager(Settings settings, std::unique_ptr<ads::RewardVideoSdk> sdk,
                   std::unique_ptr<ads::HostBridge> host);
  ~ZindleAdsManager() override;
  ZindleAdsManager(const ZindleAdsManager&) = delete;
  ZindleAdsManager& operator=(const ZindleAdsManager&) = delete;

  static ZindleAdsManager* GetInstance();  // the registered manager, else the stand-in
  static void ResetInstance();             // drops the stand-in (test fixtures)

  // Requests a rewarded video; `action` runs once, when the reward is verified. Ignored while
  // another request is pending. `owner` is the screen asking, for CancelRequestOf.
  void SimpleShowAd(const std::string& your_reward_name, std::function<void()> action,
                    const void* owner = nullptr);
  // Ends the pending request when `owner` made it: its video is not shown (a video already on
  // screen plays to its close) and its action never runs.
  void CancelRequestOf(const void* owner);
  // The same for whatever request is pending (the game it was for has gone).
  void CancelRequest();
  // Hands a loaded video to the SDK for showing.
  void RealShowAds(ads::RewardVideoAd* ad);
  // The device's advertising identifier from the host; empty when the host has none.
  std::string GetOaid();
  // Ends any ad flow.
  void Init();
  // Uploads three fixed user actions.
  void UploadEvent();

  bool HasPendingAd() const { return finishAction.has_value(); }
  // Whether the registered manager has a video requested, playing or still on screen until it
  // is closed (false without a registered manager).
  static bool AnyAdPending() {
    return m_Instance != nullptr && (m_Instance->HasPendingAd() || m_Instance->videoOnScreen);
  }
  bool IsWaitingShowAds() const { return waitingShowAds; }
  ads::RewardVideoSdk* Sdk() const { return m_Sdk.get(); }  // null on the stand-in

  const int MediaId;
  const std::string MediaName;
  const std::string MediaKey;
  const std::string ClientId;
  const int AdId;
  const std::string HostActivityClass;

  class FormalCustomControllerWrapper : public ads::CustomController {
   public:
    explicit FormalCustomControllerWrapper(ZindleAdsManager& manager) : example(&manager) {}
    bool CanUseLocation() override { return false; }
    std::optional<ads::Location> GetLocation() override { return std::nullopt; }
    bool CanUsePhoneState() override { return false; }
    std::string GetDevImei() override { return {}; }
    bool CanUseWifiState() override { return false; }
    bool CanUseWriteExternal() override { return false; }
    bool CanReadInstalledPackages() override { return false; }
    bool CanUseAndroidId() override { return false; }
    std::optional<std::string> GetCustomUserProfile() override { return std::nullopt; }
    std::string GetOaid() override { return example->GetOaid(); }

   private:
    ZindleAdsManager* example;
  };

  class RewardVideoAdLoadListener : public ads::LoadListener {
   public:
    RewardVideoAdLoadListener(ZindleAdsManager& manager, std::uint64_t flow)
        : example(&manager), flow(flow) {}
    void OnError(int code, const std::optional<std::string>& message) override;
    void OnRewardVideoAdLoad(ads::RewardVideoAd* ad) override;
    void OnRewardVideoCached(ads::RewardVideoAd* ad) override;

   private:
    void Loaded(ads::RewardVideoAd* ad);
    ZindleAdsManager* example;
    std::uint64_t flow;
    int successCallbacks = 0;
  };

  class RewardVideoInteractionListener : public ads::InteractionListener {
   public:
    RewardVideoInteractionListener(ZindleAdsManager& manager, std::uint64_t flow,
                                   std::string adType)
        : example(&manager), flow(flow), adType(std::move(adType)) {}
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnSkippedVideo() override;
    void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName,
                        int code, const std::optional<std::string>& message) override;

   private:
    // The log line at information level, then the event, then the end of the flow.
    void Report(const std::string& callback, const std::string& eventName, bool endsFlow);
    ZindleAdsManager* example;
    std::uint64_t flow;
    std::string adType;
  };

  class CustomUserAction : public ads::UserActionListener {
   public:
    explicit CustomUserAction(ZindleAdsManager& manager) : example(&manager) {}
    void OnSuccess() override;
    void OnFailed(int code, const std::string& message) override;

   private:
    [[maybe_unused]] ZindleAdsManager* example;
  };

 protected:
  void OnDestroy() override;

 private:
  bool IsCurrentFlow(std::uint64_t flow) const { return finishAction && flow == m_Flow; }
  void EndFlow();

  static inline ZindleAdsManager* m_Instance = nullptr;
  static inline std::unique_ptr<ZindleAdsManager> m_StandIn;  // made by GetInstance when none
  std::optional<std::function<void()>> finishAction;          // present while a flow is pending
  bool waitingShowAds = false;
  bool videoOnScreen = false;     // between the SDK's show and its close or error
  std::uint64_t m_Flow = 0;       // serial of the latest flow
  const void* m_Owner = nullptr;  // the screen that asked for the pending flow
  std::unique_ptr<ads::HostBridge> m_Host;
  std::unique_ptr<ads::RewardVideoSdk> m_Sdk;
};

}  // namespace sudoku
