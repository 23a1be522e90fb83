#pragma once
// Our network-free rewarded-video SDK. It runs on game time (the scene's frames), so a
// headless run sees every callback in the same frame each time. The schedule:
//   Init             initialised kInitSeconds later (asks the privacy controller then);
//                    a media id of 0 never initialises
//   LoadRewardVideo  kLoadSeconds later: OnRewardVideoAdLoad then OnRewardVideoCached in
//                    one frame, or OnError in mode Fail; each load asks for the OAID afresh
//   Show             the overlay opens and OnAdShow is reported at once; a
//                    kVideoSeconds countdown follows, then by mode:
//     Reward  OnVideoComplete, OnRewardVerify(true); the close button appears
//     Skip    after kSkipAfterSeconds OnSkippedVideo; the close button appears
//     Close   the close button is there from the start; the reward is verified only
//             kLateRewardSeconds after the close, when it is too late
//   close    a click on adCloseBtn closes the overlay and reports OnAdClose in that frame;
//            back (Escape) closes it so at any time, before the end with no reward
// One video shows at a time; a second Show meanwhile gets OnVideoError. A loaded video that
// is never shown is dropped at the next load. Uploads answer in the next frame (they fail
// in mode Fail).
//
// Owns its routines (on the scene's scheduler, ended with it), the listeners handed to it and
// the link to the overlay it opened. Frame thread only; the scene must outlive it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "game/services/ads/RewardVideoSdk.h"

namespace engine {
class Scene;
}

namespace sudoku::ads {

class RewardVideoOverlay;

enum class AdsMode { Reward, Fail, Skip, Close };

// "reward", "fail", "skip" or "close"; nullopt for anything else.
std::optional<AdsMode> ParseAdsMode(std::string_view text);

class StandInRewardVideoSdk : public RewardVideoSdk {
 public:
  static constexpr float kInitSeconds = 0.5f;
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr int kVideoSeconds = 5;
  static constexpr float kSkipAfterSeconds = 2.0f;
  static constexpr float kLateRewardSeconds = 0.5f;
  static constexpr int kNoFillCode = 20001;
  static constexpr int kUploadFailCode = 20002;
  static constexpr const char* kAdType = "RewardVideoAd";

  StandInRewardVideoSdk(engine::Scene& scene, AdsMode mode);
  ~StandInRewardVideoSdk() override;
  StandInRewardVideoSdk(const StandInRewardVideoSdk&) = delete;
  StandInRewardVideoSdk& operator=(const StandInRewardVideoSdk&) = delete;

  void Init(const SdkConfig& config, std::unique_ptr<CustomController> controller) override;
  bool IsInitialised() const override { return m_Initialised && !m_Shut; }
  void LoadRewardVideo(const AdRequest& request, std::unique_ptr<LoadListener> listener) override;
  void UploadUserActions(std::vector<UserAction> actions,
                         std::unique_ptr<UserActionListener> listener) override;
  void Shutdown() override;

  AdsMode Mode() const { return m_Mode; }
  const SdkConfig& Config() const { return m_Config; }
  RewardVideoOverlay* Overlay() const { return m_Overlay; }  // while a video shows

 private:
  engine::Routine Initialise();
  engine::Routine RunAd(AdRequest request, std::unique_ptr<LoadListener> listener,
                        std::uint64_t load);
  engine::Routine Upload(std::unique_ptr<UserActionListener> listener);
  void OpenOverlay();
  void CloseOverlay(bool destroy);

  engine::Scene& m_Scene;
  const AdsMode m_Mode;
  SdkConfig m_Config;
  std::unique_ptr<CustomController> m_Controller;
  bool m_Initialised = false;
  bool m_Shut = false;
  std::uint64_t m_LoadSerial = 0;  // the latest load; older unshown videos are dropped
  RewardVideoOverlay* m_Overlay = nullptr;
  bool m_ClosePressed = false;
};

}  // namespace sudoku::ads
