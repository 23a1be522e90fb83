#pragma once
// The rewarded-video advertising SDK as the game sees it: configuration with privacy
// answers, initialisation, one load per request, show with interaction callbacks, and the
// upload of user actions. The game links only this interface; StandInRewardVideoSdk is the
// network-free implementation, and tests script their own.
//
// Ownership: the SDK owns every listener and controller handed to it and every ad it makes;
// an ad pointer given to a load callback is valid only during that callback. All calls and
// callbacks happen on the frame thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sudoku::ads {

struct SdkConfig {
  int mediaId = 0;
  std::string mediaName;
  std::string mediaKey;
  std::string mediaVersion;
  std::string channel;
  std::string clientId;
  bool debug = false;
  bool shakeEnabled = false;
};

struct Location {
  double latitude = 0;
  double longitude = 0;
};

// The privacy answers the SDK asks for whenever it wants them.
class CustomController {
 public:
  virtual ~CustomController() = default;
  virtual bool CanUseLocation() = 0;
  virtual std::optional<Location> GetLocation() = 0;
  virtual bool CanUsePhoneState() = 0;
  virtual std::string GetDevImei() = 0;
  virtual bool CanUseWifiState() = 0;
  virtual bool CanUseWriteExternal() = 0;
  virtual bool CanReadInstalledPackages() = 0;
  virtual bool CanUseAndroidId() = 0;
  virtual std::optional<std::string> GetCustomUserProfile() = 0;
  virtual std::string GetOaid() = 0;
};

struct AdRequest {
  int spaceId = 0;
  std::string rewardName;
  int rewardAmount = 1;
};

class InteractionListener {
 public:
  virtual ~InteractionListener() = default;
  virtual void OnAdShow() = 0;
  virtual void OnAdVideoBarClick() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoError() = 0;
  virtual void OnSkippedVideo() = 0;
  virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName,
                              int code, const std::optional<std::string>& message) = 0;
};

// A loaded rewarded video.
class RewardVideoAd {
 public:
  virtual ~RewardVideoAd() = default;
  virtual std::string GetAdType() const = 0;  // a name for log texts
  // Attaches the interaction callbacks and shows the video; a second call is ignored.
  virtual void Show(std::unique_ptr<InteractionListener> listener) = 0;
};

class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
  virtual void OnRewardVideoAdLoad(RewardVideoAd* ad) = 0;
  virtual void OnRewardVideoCached(RewardVideoAd* ad) = 0;
};

struct UserAction {
  int actionType = 0;
  std::int64_t actionTime = 0;  // milliseconds since 1970-01-01 00:00 UTC
  int amount = 0;
  int winStatus = 0;
};

class UserActionListener {
 public:
  virtual ~UserActionListener() = default;
  virtual void OnSuccess() = 0;
  virtual void OnFailed(int code, const std::string& message) = 0;
};

class RewardVideoSdk {
 public:
  virtual ~RewardVideoSdk() = default;
  // Starts initialising; IsInitialised tells when it has finished.
  virtual void Init(const SdkConfig& config, std::unique_ptr<CustomController> controller) = 0;
  virtual bool IsInitialised() const = 0;
  // Starts loading a video for the request; the listener hears the outcome.
  virtual void LoadRewardVideo(const AdRequest& request,
                               std::unique_ptr<LoadListener> listener) = 0;
  virtual void UploadUserActions(std::vector<UserAction> actions,
                                 std::unique_ptr<UserActionListener> listener) = 0;
  // Ends every load, video and upload at once: no callback comes after it, the SDK counts as
  // not initialised, and it may be called from inside one of its own callbacks.
  virtual void Shutdown() = 0;
};

}  // namespace sudoku::ads
