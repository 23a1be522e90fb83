#include "game/services/ads/StandInRewardVideoSdk.h"

#include <cmath>
#include <utility>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/services/ads/RewardVideoOverlay.h"
#include "model/text/Texts.h"

namespace sudoku::ads {

namespace {

// Game time is summed in float steps; the same slack as the scheduler's keeps 300 steps of
// 1/60 s at 5 s.
constexpr double kSlack = 1e-5;
constexpr int kNotReadyCode = 20003;

class StandInAd : public RewardVideoAd {
 public:
  std::string GetAdType() const override { return StandInRewardVideoSdk::kAdType; }
  void Show(std::unique_ptr<InteractionListener> listener) override {
    if (shown || !listener) return;
    this->listener = std::move(listener);
    shown = true;
  }

  std::unique_ptr<InteractionListener> listener;
  bool shown = false;
};

}  // namespace

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
  if (text == "reward") return AdsMode::Reward;
  if (text == "fail") return AdsMode::Fail;
  if (text == "skip") return AdsMode::Skip;
  if (text == "close") return AdsMode::Close;
  return std::nullopt;
}

StandInRewardVideoSdk::StandInRewardVideoSdk(engine::Scene& scene, AdsMode mode)
    : m_Scene(scene), m_Mode(mode) {}

StandInRewardVideoSdk::~StandInRewardVideoSdk() {
  m_Shut = true;
  m_Scene.Routines().StopOwnedBy(this);
  // Normally Shutdown has closed the overlay already. Freeing happens while the scene may be
  // walking its tree, so an overlay still open is only hidden, never destroyed from here.
  CloseOverlay(false);
}

void StandInRewardVideoSdk::Init(const SdkConfig& config,
                                 std::unique_ptr<CustomController> controller) {
  if (m_Shut) return;
  if (m_Controller) {
    base::LogError("ad sdk: already initialising; the second Init is ignored");
    return;
  }
  m_Config = config;
  m_Controller = std::move(controller);
  if (!m_Controller) base::LogError("ad sdk: no privacy controller; the SDK stays uninitialised");
  m_Scene.Routines().Start(Initialise(), this);
}

engine::Routine StandInRewardVideoSdk::Initialise() {
  co_await engine::WaitSeconds{kInitSeconds};
  if (!m_Controller) co_return;
  if (m_Config.mediaId <= 0) {
    base::LogError("ad sdk: no media id; the SDK stays uninitialised");
    co_return;
  }
  // Asks for the identifier as a real SDK would; its value stays inside the SDK.
  (void)m_Controller->GetOaid();
  if (m_Shut) co_return;
  m_Initialised = true;
  base::LogInfo("ad sdk: initialised");
}

void StandInRewardVideoSdk::LoadRewardVideo(const AdRequest& request,
                                            std::unique_ptr<LoadListener> listener) {
  if (m_Shut || !listener) return;
  if (m_Controller) (void)m_Controller->GetOaid();  // asked afresh for every request
  if (m_Shut) return;
  m_Scene.Routines().Start(RunAd(request, std::move(listener), ++m_LoadSerial), this);
}

engine::Routine StandInRewardVideoSdk::RunAd(AdRequest request,
                                             std::unique_ptr<LoadListener> listener,
                                             std::uint64_t load) {
  StandInAd ad;
  co_await engine::WaitSeconds{kLoadSeconds};
  if (!IsInitialised()) {
    listener->OnError(kNotReadyCode, "sdk not initialised");
    co_return;
  }
  if (m_Mode == AdsMode::Fail) {
    listener->OnError(kNoFillCode, "no ad to show");
    co_return;
  }
  listener->OnRewardVideoAdLoad(&ad);
  if (m_Shut) co_return;
  listener->OnRewardVideoCached(&ad);
  if (m_Shut) co_return;
  // Polled by frames rather than with WaitUntil: GCC 12 frees a WaitUntil awaiter's
  // heap-held condition twice.
  while (!ad.shown && load == m_LoadSerial) co_await engine::NextFrame();
  if (!ad.shown) co_return;  // a newer load replaced this video

  InteractionListener& events = *ad.listener;
  if (m_Overlay) {
    events.OnVideoError();  // one video at a time
    co_return;
  }
  OpenOverlay();
  events.OnAdShow();
  if (m_Mode == AdsMode::Close && m_Overlay) m_Overlay->ShowCloseButton();

  bool ended = false;
  double played = 0;
  while (true) {
    if (m_Shut) co_return;
    if (!m_Overlay || m_ClosePressed) break;  // closed by the player, or the view was taken
    if (!ended) {
      const bool skipped = m_Mode == AdsMode::Skip && played + kSlack >= kSkipAfterSeconds;
      const bool complete = played + kSlack >= kVideoSeconds;
      if (skipped || complete) {
        ended = true;
        m_Overlay->SetSecondsLeft(0);
        m_Overlay->SetStatus(Tr(skipped                    ? Txt::AdSkipped
                                : m_Mode == AdsMode::Close ? Txt::AdWatched
                                                           : Txt::AdRewarded));
        m_Overlay->ShowCloseButton();
        if (skipped) {
          events.OnSkippedVideo();
        } else {
          events.OnVideoComplete();
          if (!m_Shut && m_Mode != AdsMode::Close)
            events.OnRewardVerify(true, request.rewardAmount, request.rewardName, 0, std::nullopt);
        }
        continue;
      }
      m_Overlay->SetSecondsLeft(static_cast<int>(std::ceil(kVideoSeconds - played - kSlack)));
    }
    co_await engine::NextFrame();
    played += m_Scene.DeltaTime();
  }
  CloseOverlay(true);
  events.OnAdClose();
  if (m_Shut || m_Mode != AdsMode::Close) co_return;
  co_await engine::WaitSeconds{kLateRewardSeconds};
  events.OnRewardVerify(true, request.rewardAmount, request.rewardName, 0, std::nullopt);
}

void StandInRewardVideoSdk::UploadUserActions(std::vector<UserAction> actions,
                                              std::unique_ptr<UserActionListener> listener) {
  (void)actions;  // nowhere to send them
  if (m_Shut || !listener) return;
  m_Scene.Routines().Start(Upload(std::move(listener)), this);
}

engine::Routine StandInRewardVideoSdk::Upload(std::unique_ptr<UserActionListener> listener) {
  co_await engine::NextFrame();
  if (m_Mode == AdsMode::Fail)
    listener->OnFailed(kUploadFailCode, "upload refused");
  else
    listener->OnSuccess();
}

void StandInRewardVideoSdk::Shutdown() {
  if (m_Shut) return;
  m_Shut = true;
  m_Initialised = false;
  m_Scene.Routines().StopOwnedBy(this);
  CloseOverlay(true);
}

void StandInRewardVideoSdk::OpenOverlay() {
  m_ClosePressed = false;
  m_Overlay = &RewardVideoOverlay::Open(m_Scene);
  m_Overlay->onClosePressed = [this] { m_ClosePressed = true; };
  m_Overlay->onGone = [this] { m_Overlay = nullptr; };
  m_Overlay->SetStatus(Tr(Txt::AdPlaying));
}

void StandInRewardVideoSdk::CloseOverlay(bool destroy) {
  RewardVideoOverlay* overlay = std::exchange(m_Overlay, nullptr);
  if (!overlay) return;
  overlay->onClosePressed = nullptr;
  overlay->onGone = nullptr;
  // While the scene itself is being torn down it takes the overlay with everything else.
  if (destroy && !m_Scene.Root().Destroyed())
    overlay->Object().Destroy();
  else
    overlay->Object().SetActive(false);
}

}  // namespace sudoku::ads
