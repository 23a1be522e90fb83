#include "game/services/ZindleAdsManager.h"

#include <charconv>
#include <chrono>
#include <utility>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "game/services/DBManager.h"
#include "game/services/DeploymentConfig.h"
#include "model/data/Constant.h"
#include "model/services/LogHelper.h"

namespace sudoku {

namespace {

const std::string kNotInitialised = "Vexad 需要先初始化!";
const std::string kLogPrefix = "[Kestrel::AD] ";

std::string BoolText(bool value) {
  return value ? "True" : "False";
}

void Track(const std::string& eventName) {
  if (DBManager* tracker = DBManager::GetInstance()) tracker->TrackEvent(eventName);
}

// Accepts only a whole, non-negative decimal number that fits an int: "123" gives 123, while "",
// "12a", "+5", "-5" and an overflowing value are logged and give 0. from_chars stops at the first
// character it cannot use, so comparing end with the end of the text is what rejects "12a".
int ParseId(const std::string& text, const char* what) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) {
    base::LogError(std::string("ads: the ") + what + " in the deployment settings is not a number");
    return 0;
  }
  return value;
}

}  // namespace

ZindleAdsManager::Settings ZindleAdsManager::SettingsFrom(const DeploymentConfig& config) {
  Settings settings;
  settings.MediaId = ParseId(config.adMediaId, "ad media id");
  settings.AdId = ParseId(config.adPlacementId, "ad placement id");
  settings.MediaName = config.adMediaName;
  settings.MediaKey = config.adMediaKey;
  settings.ClientId = config.adClientId;
  settings.HostActivityClass = config.hostActivityClass;
  return settings;
}

ZindleAdsManager::ZindleAdsManager(Settings settings, std::unique_ptr<ads::RewardVideoSdk> sdk,
                                   std::unique_ptr<ads::HostBridge> host)
    : MediaId(settings.MediaId),
      MediaName(std::move(settings.MediaName)),
      MediaKey(std::move(settings.MediaKey)),
      ClientId(std::move(settings.ClientId)),
      AdId(settings.AdId),
      HostActivityClass(std::move(settings.HostActivityClass)),
      m_Host(std::move(host)),
      m_Sdk(std::move(sdk)) {
  if (m_Instance && m_Instance == m_StandIn.get()) m_StandIn.reset();  // the real one takes over
  if (m_Instance) base::LogError("ZindleAdsManager: a second ad manager replaces the first");
  m_Instance = this;
  if (!m_Sdk) {
    base::LogError("ZindleAdsManager: no rewarded-video SDK; no video can be shown");
    return;
  }
  // Filled from the members, because the strings in settings were moved out in the initialiser
  // list.
  ads::SdkConfig config{.mediaId = MediaId,
                        .mediaName = MediaName,
                        .mediaKey = MediaKey,
                        .mediaVersion = "1",
                        .channel = "zindle",
                        .clientId = ClientId,
                        .debug = false,
                        .shakeEnabled = false};
  // The controller points back to this manager and belongs to the SDK. m_Sdk is declared after
  // m_Host and so is destroyed first, which keeps the host available for as long as the controller
  // can ask for GetOaid; keep that member order.
  m_Sdk->Init(config, std::make_unique<FormalCustomControllerWrapper>(*this));
}

ZindleAdsManager* ZindleAdsManager::GetInstance() {
  if (!m_Instance) m_StandIn = engine::MakeUnowned<ZindleAdsManager>(Settings{}, nullptr, nullptr);
  return m_Instance;
}

void ZindleAdsManager::ResetInstance() {
  m_StandIn.reset();
}

ZindleAdsManager::~ZindleAdsManager() {
  // When a newer manager has already replaced this one, its registration must survive.
  if (m_Instance == this) m_Instance = nullptr;
}

void ZindleAdsManager::OnDestroy() {
  // The pending video and its overlay end now, while the scene can still take the overlay
  // away; this may run inside an SDK callback, so the SDK itself is freed with the manager.
  // A pending action is dropped unrun.
  if (m_Instance == this) m_Instance = nullptr;
  EndFlow();
  if (m_Sdk) m_Sdk->Shutdown();
}

void ZindleAdsManager::SimpleShowAd(const std::string& your_reward_name,
                                    std::function<void()> action, const void* owner) {
  // Tests whether the optional holds a value, not whether the function is callable, so a request
  // with an empty action also blocks others until its flow ends.
  if (finishAction) return;
  waitingShowAds = true;
  finishAction = std::move(action);
  m_Owner = owner;
  // The flow is set up in full before the load starts, so a callback arriving during
  // LoadRewardVideo finds it current. If flow 1 is cancelled and the next request becomes flow 2,
  // a late callback carrying 1 fails IsCurrentFlow.
  ++m_Flow;
  if (!m_Sdk || !m_Sdk->IsInitialised()) {
    base::LogInfo(kNotInitialised);
    EndFlow();
    return;
  }
  ads::AdRequest request{AdId, your_reward_name, 1};
  m_Sdk->LoadRewardVideo(request, std::make_unique<RewardVideoAdLoadListener>(*this, m_Flow));
}

void ZindleAdsManager::RealShowAds(ads::RewardVideoAd* ad) {
  if (!m_Sdk || !m_Sdk->IsInitialised()) {
    base::LogInfo(kNotInitialised);
    // Nothing can show this video any more; a flow left pending would refuse every later offer.
    EndFlow();
    return;
  }
  // The flow stays pending on a null video because the other load callback may still bring one;
  // Loaded ends it when neither does.
  if (ad == nullptr) {
    base::LogError(kLogPrefix + "未加载好视频,无法播放!");
    return;
  }
  ad->Show(std::make_unique<RewardVideoInteractionListener>(*this, m_Flow, ad->GetAdType()));
  // From here on the second load callback finds nothing waiting and does not show the video again.
  waitingShowAds = false;
}

std::string ZindleAdsManager::GetOaid() {
  if (!m_Host) {
    base::LogError("GetOaid: no host application");
    return {};
  }
  ads::HostCallResult result = m_Host->CallStaticText(HostActivityClass, "GetOaid");
  if (!result.ok) {
    base::LogError("GetOaid failed: " + result.error);
    return {};
  }
  // The identifier itself is never logged.
  base::LogError(std::string("Get oaid!!!!!!!!!!!!") +
                 (result.text.empty() ? " (empty)" : " (obtained)"));
  return result.text;
}

void ZindleAdsManager::Init() {
  EndFlow();
}

void ZindleAdsManager::UploadEvent() {
  if (!m_Sdk) return;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  std::vector<ads::UserAction> actions;
  // Gives {0, now, 0, 0}, {1, now, 1000, 1} and {2, now, 2000, 0} as type, time, amount and win
  // status.
  for (int i = 0; i < 3; ++i) actions.push_back({i, now, 1000 * i, i < 2 ? i : 0});
  m_Sdk->UploadUserActions(std::move(actions), std::make_unique<CustomUserAction>(*this));
}

void ZindleAdsManager::CancelRequestOf(const void* owner) {
  // A null owner never matches, so a request made without one needs CancelRequest.
  if (finishAction && owner != nullptr && owner == m_Owner) CancelRequest();
}

void ZindleAdsManager::CancelRequest() {
  if (!finishAction) return;
  base::LogInfo(kLogPrefix + "request cancelled: the screen or game it was for has gone");
  EndFlow();
}

// Emptying finishAction makes IsCurrentFlow false for the flow's listeners. m_Flow keeps its value
// so that the next flow gets a new number, and videoOnScreen is left alone because a cancelled
// video may still be playing.
void ZindleAdsManager::EndFlow() {
  finishAction.reset();
  waitingShowAds = false;
  m_Owner = nullptr;
}

// Load callbacks.

void ZindleAdsManager::RewardVideoAdLoadListener::OnError(
    int code, const std::optional<std::string>& message) {
  base::LogError("加载激励视频错误! 错误 code: " + std::to_string(code) +
                 " message: " + message.value_or("NULL"));
  if (example->IsCurrentFlow(flow)) example->EndFlow();
}

void ZindleAdsManager::RewardVideoAdLoadListener::OnRewardVideoCached(ads::RewardVideoAd* ad) {
  LogHelper::Log((ad ? ad->GetAdType() : std::string()) +
                 "素材 Cached 完毕! ad != null: " + BoolText(ad != nullptr));
  Loaded(ad);
}

void ZindleAdsManager::RewardVideoAdLoadListener::OnRewardVideoAdLoad(ads::RewardVideoAd* ad) {
  LogHelper::Log((ad ? ad->GetAdType() : std::string()) +
                 "素材 Load 完毕! ad != null: " + BoolText(ad != nullptr) + " ");
  Loaded(ad);
}

void ZindleAdsManager::RewardVideoAdLoadListener::Loaded(ads::RewardVideoAd* ad) {
  // Counts both load callbacks, with or without a video. Null then a video: the second call shows
  // it. A video then null: the first call shows it and clears waitingShowAds, so the second does
  // nothing. Null twice: the flow ends below.
  ++successCallbacks;
  if (!example->IsCurrentFlow(flow)) return;
  if (example->waitingShowAds) example->RealShowAds(ad);
  // Both callbacks came and neither brought a video: no later callback will.
  if (successCallbacks >= 2 && example->IsCurrentFlow(flow) && example->waitingShowAds)
    example->EndFlow();
}

// Interaction callbacks.

void ZindleAdsManager::RewardVideoInteractionListener::Report(const std::string& callback,
                                                              const std::string& eventName,
                                                              bool endsFlow) {
  // The log line and the event go out even for an ended flow; only the ending needs the flow to be
  // current.
  base::LogInfo(kLogPrefix + adType + " " + callback);
  Track(eventName);
  if (endsFlow && example->IsCurrentFlow(flow)) example->EndFlow();
}

void ZindleAdsManager::RewardVideoInteractionListener::OnAdShow() {
  example->videoOnScreen = true;
  Report("OnAdShow", Constant::OnAdShowing, false);
}

void ZindleAdsManager::RewardVideoInteractionListener::OnVideoComplete() {
  // Leaves the flow pending, since the reward may still be verified after the video has played
  // through.
  Report("OnVideoComplete", Constant::OnVideoComplete, false);
}

void ZindleAdsManager::RewardVideoInteractionListener::OnAdClose() {
  // Cleared whatever the flow, because the video of a cancelled request can still be on screen
  // until now.
  example->videoOnScreen = false;
  Report("OnAdClose", Constant::OnAdClose, true);
}

void ZindleAdsManager::RewardVideoInteractionListener::OnVideoError() {
  example->videoOnScreen = false;
  Report("OnVideoError", Constant::OnVideoError, true);
}

void ZindleAdsManager::RewardVideoInteractionListener::OnSkippedVideo() {
  Report("OnSkippedVideo", Constant::OnSkippedVideo, true);
}

void ZindleAdsManager::RewardVideoInteractionListener::OnAdVideoBarClick() {
  base::LogInfo(kLogPrefix + adType + " OnAdClick");
  base::LogError("激励视频 点击");
  Track(Constant::OnAdRealClick);
}

void ZindleAdsManager::RewardVideoInteractionListener::OnRewardVerify(
    bool rewardVerify, int rewardAmount, const std::string& rewardName, int code,
    const std::optional<std::string>& message) {
  base::LogInfo(kLogPrefix + adType + " OnRewardVerify rewardVerify: " + BoolText(rewardVerify) +
                " rewardAmount: " + std::to_string(rewardAmount) + " rewardName: " + rewardName +
                " code: " + std::to_string(code) + " msg: " + message.value_or(""));
  Track(Constant::OnRewardVerify);
  if (!example->IsCurrentFlow(flow)) return;
  // The flow ends before the action runs, and the action is the last thing done here: it is
  // game code that may change anything, this listener's owner included.
  std::function<void()> action = std::move(*example->finishAction);
  // With the flow ended, the action can itself request another video, which SimpleShowAd would
  // otherwise ignore. An unverified reward ends the flow too, and its action is dropped.
  example->EndFlow();
  if (rewardVerify && action) action();
}

// User-action upload.

void ZindleAdsManager::CustomUserAction::OnSuccess() {
  LogHelper::Log("上报成功");
}

void ZindleAdsManager::CustomUserAction::OnFailed(int code, const std::string& message) {
  LogHelper::Log("上报失败 code: " + std::to_string(code) + " message: " + message);
}

}  // namespace sudoku
