// The ad flow of ZindleAdsManager against a scripted SDK: the test plays the SDK's part and
// fires each callback by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "game/services/DBManager.h"
#include "game/services/ZindleAdsManager.h"
#include "model/data/Constant.h"
#include "model/services/LogHelper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"

namespace {

using sudoku::Constant;
using sudoku::ZindleAdsManager;
namespace ads = sudoku::ads;

// Looks for a whole line that is equal, not for a part of one.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Plays the video. Show counts its calls and keeps the listener it is given, and the test then
// fires that listener's callbacks through Events in whatever order it needs.
class ScriptedAd : public ads::RewardVideoAd {
 public:
  std::string GetAdType() const override { return "ScriptedAd"; }
  void Show(std::unique_ptr<ads::InteractionListener> l) override {
    ++shows;
    // The first listener is kept. A second Show would raise the count and leave the listener under
    // test in place.
    if (!listener) listener = std::move(l);
  }
  // Valid only after Show has delivered a listener, since the pointer is null until then.
  ads::InteractionListener& Events() { return *listener; }

  std::unique_ptr<ads::InteractionListener> listener;
  int shows = 0;
};

// Plays the SDK. Calls are recorded and nothing is answered by itself: a load or an upload stays
// open until the test calls the stored listener, which lets a test stop the flow between any two
// steps.
class ScriptedSdk : public ads::RewardVideoSdk {
 public:
  void Init(const ads::SdkConfig& c, std::unique_ptr<ads::CustomController> ctl) override {
    config = c;
    controller = std::move(ctl);
    ++inits;
  }
  // Both flags count, so a shut SDK reports itself as not initialised even while the initialised
  // flag is still true.
  bool IsInitialised() const override { return initialised && !shut; }
  void LoadRewardVideo(const ads::AdRequest& request,
                       std::unique_ptr<ads::LoadListener> listener) override {
    requests.push_back(request);
    // Listeners of earlier requests are kept as well, so a test can fire a late callback of an old
    // request after a newer one has begun.
    loads.push_back(std::move(listener));
  }
  void UploadUserActions(std::vector<ads::UserAction> actions,
                         std::unique_ptr<ads::UserActionListener> listener) override {
    uploaded = std::move(actions);
    uploadListener = std::move(listener);
  }
  void Shutdown() override { shut = true; }

  // Needs at least one load request, because back() on an empty vector is undefined.
  ads::LoadListener& LastLoad() { return *loads.back(); }

  ads::SdkConfig config;
  std::unique_ptr<ads::CustomController> controller;
  int inits = 0;
  bool initialised = true;
  bool shut = false;
  std::vector<ads::AdRequest> requests;
  std::vector<std::unique_ptr<ads::LoadListener>> loads;
  std::vector<ads::UserAction> uploaded;
  std::unique_ptr<ads::UserActionListener> uploadListener;
};

// Plays the host application: each call is recorded with its class and method and answered with
// whatever result holds at that moment, so a test can change the answer between calls.
class ScriptedHost : public ads::HostBridge {
 public:
  ads::HostCallResult CallStaticText(std::string_view className, std::string_view method) override {
    calls.emplace_back(className, method);
    return result;
  }
  ads::HostCallResult result{true, "oaid-7f3c-secret", {}};
  std::vector<std::pair<std::string, std::string>> calls;
};

// Builds a manager on a scene object with the scripted SDK and host behind it. Tests start a
// request through the manager, answer it through the SDK's stored listeners, and then check the
// manager's state, the captured log and the analytics file.
class ZindleAdsManagerTest : public test::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    engine::GameObject& services = scene.CreateObject("Services");
    services.AddComponent<sudoku::DBManager>(
        sudoku::DBManager::SettingsFrom(Deployment(), dataFolder.Path(), 1));
    auto sdkOwned = std::make_unique<ScriptedSdk>();
    auto hostOwned = std::make_unique<ScriptedHost>();
    // The raw pointers are taken before ownership moves into the manager. They don't own anything,
    // so a test must not use them once the manager has been freed.
    sdk = sdkOwned.get();
    host = hostOwned.get();
    ZindleAdsManager::Settings settings = ZindleAdsManager::SettingsFrom(Deployment());
    settings.MediaKey = "media-key";
    settings.ClientId = "client-id";
    object = &services.AddChild("Ads");
    manager = &object->AddComponent<ZindleAdsManager>(settings, std::move(sdkOwned),
                                                      std::move(hostOwned));
  }
  // The instances are reached through static functions and outlive a single test, so they are
  // reset here. The scene is a member of the fixture and is destroyed only after this method has
  // returned.
  void TearDown() override {
    sudoku::LogHelper::Reset();
    ZindleAdsManager::ResetInstance();
    sudoku::DBManager::ResetInstance();
    PlayerDataFixture::TearDown();
  }

  // Reads the file from its start on each call, so the names of all events recorded so far in the
  // test come back in file order. Tests that care about the newest one look at back(). Each event
  // is also checked for empty properties.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    std::ifstream in(dataFolder.Path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto event = nlohmann::json::parse(line);
      EXPECT_EQ(event["properties"], "") << line;
      names.push_back(event["name"]);
    }
    return names;
  }

  // A request whose video has loaded and been handed to the SDK for showing.
  ScriptedAd& RequestAndShow(std::function<void()> action) {
    // No flow may be pending here. A request made during one is ignored, and LastLoad would then
    // still be the listener of the older request.
    manager->SimpleShowAd(Constant::TipAds, std::move(action));
    ads.push_back(std::make_unique<ScriptedAd>());
    // One of the two load callbacks is enough to show the video, so the cached callback is left
    // out. The manager calls Show before this line returns, after which Events may be used.
    sdk->LastLoad().OnRewardVideoAdLoad(ads.back().get());
    return *ads.back();
  }

  engine::Scene scene;
  engine::GameObject* object = nullptr;
  ZindleAdsManager* manager = nullptr;
  ScriptedSdk* sdk = nullptr;
  ScriptedHost* host = nullptr;
  // Each ad is held by pointer, so references returned by RequestAndShow stay valid when the
  // vector grows. Members are destroyed in reverse order, so the ads and their listeners go before
  // the scene.
  std::vector<std::unique_ptr<ScriptedAd>> ads;
};

TEST_F(ZindleAdsManagerTest, CreationRegistersAndInitialisesTheSdkFromTheSettings) {
  EXPECT_EQ(ZindleAdsManager::GetInstance(), manager);
  EXPECT_EQ(manager->MediaId, 5210487);
  EXPECT_EQ(manager->AdId, 952104871);
  EXPECT_EQ(manager->HostActivityClass, "com.zindle.sudoku.GameActivity");
  ASSERT_EQ(sdk->inits, 1);
  EXPECT_EQ(sdk->config.mediaId, 5210487);
  EXPECT_EQ(sdk->config.mediaName, manager->MediaName);
  EXPECT_EQ(sdk->config.mediaKey, "media-key");
  EXPECT_EQ(sdk->config.mediaVersion, "1");
  EXPECT_EQ(sdk->config.channel, "zindle");
  EXPECT_EQ(sdk->config.clientId, "client-id");
  EXPECT_FALSE(sdk->config.debug);
  EXPECT_FALSE(sdk->config.shakeEnabled);
  EXPECT_FALSE(manager->HasPendingAd());

  object->Destroy();
  EXPECT_NE(ZindleAdsManager::GetInstance(), nullptr);
  // After the destruction GetInstance still returns an object, so callers need no null check. Its
  // media id of 0 tells it from the real manager, whose id is 5210487.
  EXPECT_EQ(ZindleAdsManager::GetInstance()->MediaId, 0) << "the stand-in, not the manager";
}

TEST_F(ZindleAdsManagerTest, PrivacyAnswersRefuseEverythingButTheOaidAskedAfreshEachTime) {
  test::LogCapture log;
  ads::CustomController& privacy = *sdk->controller;
  EXPECT_FALSE(privacy.CanUseLocation());
  EXPECT_FALSE(privacy.GetLocation().has_value());
  EXPECT_FALSE(privacy.CanUsePhoneState());
  EXPECT_EQ(privacy.GetDevImei(), "");
  EXPECT_FALSE(privacy.CanUseWifiState());
  EXPECT_FALSE(privacy.CanUseWriteExternal());
  EXPECT_FALSE(privacy.CanReadInstalledPackages());
  EXPECT_FALSE(privacy.CanUseAndroidId());
  EXPECT_FALSE(privacy.GetCustomUserProfile().has_value());

  EXPECT_EQ(privacy.GetOaid(), "oaid-7f3c-secret");
  // Changing the answer between two calls shows that the value is not cached: the second call
  // returns the new text and the host has been asked twice.
  host->result.text = "oaid-second";
  EXPECT_EQ(privacy.GetOaid(), "oaid-second");
  ASSERT_EQ(host->calls.size(), 2u);
  EXPECT_EQ(host->calls[0].first, "com.zindle.sudoku.GameActivity");
  EXPECT_EQ(host->calls[0].second, "GetOaid");

  // The log says that the identifier was obtained, never what it is.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Get oaid!!!!!!!!!!!! (obtained)",
                                                    "Get oaid!!!!!!!!!!!! (obtained)"}));
  for (const auto& line : log.Infos()) EXPECT_EQ(line.find("oaid-"), std::string::npos);
}

TEST_F(ZindleAdsManagerTest, AnEmptyOrFailingHostGivesAnEmptyOaidWithoutThrowing) {
  test::LogCapture log;
  // The three fields are the success flag, the text and the error. A successful call with empty
  // text and a failed call both give an empty string, and the log line is what tells them apart.
  host->result = {true, "", {}};
  EXPECT_EQ(manager->GetOaid(), "");
  EXPECT_TRUE(log.HasError("Get oaid!!!!!!!!!!!! (empty)"));
  host->result = {false, "", "host class not found"};
  EXPECT_EQ(manager->GetOaid(), "");
  EXPECT_TRUE(log.HasError("GetOaid failed: host class not found"));
}

TEST_F(ZindleAdsManagerTest, SettingsTakeTheIdsFromTheDeploymentAndRefuseMalformedOnes) {
  sudoku::DeploymentConfig config = Deployment();
  config.adMediaName = "Puzzles";
  config.adMediaKey = "key-from-settings";
  config.adClientId = "client-from-settings";
  ZindleAdsManager::Settings good = ZindleAdsManager::SettingsFrom(config);
  EXPECT_EQ(good.MediaId, 5210487);
  EXPECT_EQ(good.AdId, 952104871);
  EXPECT_EQ(good.MediaName, "Puzzles");
  EXPECT_EQ(good.MediaKey, "key-from-settings");
  EXPECT_EQ(good.ClientId, "client-from-settings");
  EXPECT_EQ(good.HostActivityClass, "com.zindle.sudoku.GameActivity");

  test::LogCapture log;
  // The values cover no digits, a trailing letter, a sign, and a number above 2147483647, the
  // largest 32-bit int. Each must give 0, not a partial result such as 12 for 12x.
  for (const char* bad : {"", "12x", "-5", "99999999999"}) {
    config.adMediaId = bad;
    config.adPlacementId = bad;
    ZindleAdsManager::Settings s = ZindleAdsManager::SettingsFrom(config);
    EXPECT_EQ(s.MediaId, 0) << bad;
    EXPECT_EQ(s.AdId, 0) << bad;
  }
  EXPECT_TRUE(log.HasError("ads: the ad media id in the deployment settings is not a number"));
  // The message names the setting but must not repeat its value; the text 12x is easy to search
  // for in the log.
  for (const auto& line : log.Errors()) EXPECT_EQ(line.find("12x"), std::string::npos) << line;
}

TEST_F(ZindleAdsManagerTest, AVerifiedRewardRunsTheActionOnceAndEndsTheFlow) {
  int rewards = 0;
  // The ad is already showing when this returns, so the flow is no longer waiting to show but is
  // still pending until it is rewarded, closed or fails.
  ScriptedAd& ad = RequestAndShow([&] { ++rewards; });
  ASSERT_EQ(sdk->requests.size(), 1u);
  EXPECT_EQ(sdk->requests[0].spaceId, 952104871);
  EXPECT_EQ(sdk->requests[0].rewardName, "Rewarded_Android");
  EXPECT_EQ(sdk->requests[0].rewardAmount, 1);
  EXPECT_EQ(ad.shows, 1);
  EXPECT_FALSE(manager->IsWaitingShowAds());
  EXPECT_TRUE(manager->HasPendingAd());

  ad.Events().OnAdShow();
  ad.Events().OnVideoComplete();
  // Watching to the end is not enough; the action waits for the SDK to verify the reward.
  EXPECT_EQ(rewards, 0);
  ad.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(manager->HasPendingAd());
  // A repeated verification and the close grant nothing more.
  ad.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  ad.Events().OnAdClose();
  EXPECT_EQ(rewards, 1);
  // The second verification is still tracked although it grants nothing, so its event appears
  // twice in the list.
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{Constant::OnAdShowing, Constant::OnVideoComplete,
                                      Constant::OnRewardVerify, Constant::OnRewardVerify,
                                      Constant::OnAdClose}));
}

TEST_F(ZindleAdsManagerTest, TheRewardIsLoggedAndTrackedBeforeTheActionRuns) {
  test::LogCapture log;
  bool checked = false;
  // The checks sit inside the action, so they see the log and the file as they are at the moment
  // it runs, which an assertion after the callback could not show.
  ScriptedAd& ad = RequestAndShow([&] {
    EXPECT_TRUE(Contains(log.Infos(),
                         "[Kestrel::AD] ScriptedAd OnRewardVerify rewardVerify: True "
                         "rewardAmount: 1 rewardName: Rewarded_Android code: 0 msg: "));
    // A failed ASSERT inside the lambda leaves just the lambda, so checked stays false and the
    // test fails at the end as well.
    ASSERT_FALSE(EventNames().empty());
    EXPECT_EQ(EventNames().back(), Constant::OnRewardVerify);
    checked = true;
  });
  ad.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  EXPECT_TRUE(checked);
}

TEST_F(ZindleAdsManagerTest, EachInteractionCallbackLogsTracksAndChangesTheFlowAsListed) {
  // One row for each callback: how to fire it, the exact log lines and the event expected, and
  // whether the flow is over afterwards.
  struct Case {
    const char* name;
    std::function<void(ads::InteractionListener&)> fire;
    std::vector<std::string> infos;
    std::vector<std::string> errors;
    std::string event;
    bool endsFlow;
  };
  const std::vector<Case> cases = {
      {"shown",
       [](auto& l) { l.OnAdShow(); },
       {"[Kestrel::AD] ScriptedAd OnAdShow"},
       {},
       Constant::OnAdShowing,
       false},
      {"complete",
       [](auto& l) { l.OnVideoComplete(); },
       {"[Kestrel::AD] ScriptedAd OnVideoComplete"},
       {},
       Constant::OnVideoComplete,
       false},
      {"closed",
       [](auto& l) { l.OnAdClose(); },
       {"[Kestrel::AD] ScriptedAd OnAdClose"},
       {},
       Constant::OnAdClose,
       true},
      {"video error",
       [](auto& l) { l.OnVideoError(); },
       {"[Kestrel::AD] ScriptedAd OnVideoError"},
       {},
       Constant::OnVideoError,
       true},
      {"skipped",
       [](auto& l) { l.OnSkippedVideo(); },
       {"[Kestrel::AD] ScriptedAd OnSkippedVideo"},
       {},
       Constant::OnSkippedVideo,
       true},
      {"clicked",
       [](auto& l) { l.OnAdVideoBarClick(); },
       {"[Kestrel::AD] ScriptedAd OnAdClick"},
       {"激励视频 点击"},
       Constant::OnAdRealClick,
       false},
      {"unverified reward",
       [](auto& l) { l.OnRewardVerify(false, 0, "Rewarded_Android", 5, std::string("bad")); },
       {"[Kestrel::AD] ScriptedAd OnRewardVerify rewardVerify: False rewardAmount: 0 "
        "rewardName: Rewarded_Android code: 5 msg: bad"},
       {},
       Constant::OnRewardVerify,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int rewards = 0;
    ScriptedAd& ad = RequestAndShow([&] { ++rewards; });
    // Capturing starts after the request and the load, so the log holds just what the fired
    // callback wrote.
    test::LogCapture log;
    c.fire(ad.Events());
    EXPECT_EQ(log.Infos(), c.infos);
    EXPECT_EQ(log.Errors(), c.errors);
    EXPECT_EQ(EventNames().back(), c.event);
    // Showing, completing and clicking leave the flow pending because a verification can still
    // follow. The other rows end it, and none of the rows runs the action.
    EXPECT_EQ(manager->HasPendingAd(), !c.endsFlow);
    EXPECT_EQ(rewards, 0);
    manager->Init();  // ends whatever is left for the next case
  }
}

TEST_F(ZindleAdsManagerTest, ASecondRequestBeforeTheVideoLoadsIsIgnored) {
  int first = 0, second = 0;
  manager->SimpleShowAd(Constant::TipAds, [&] { ++first; });
  manager->SimpleShowAd(Constant::MarkAllAds, [&] { ++second; });
  // One request reaches the SDK, and when its video is verified the first action runs. The second
  // action is dropped, not queued behind it.
  ASSERT_EQ(sdk->requests.size(), 1u);
  ScriptedAd ad;
  sdk->LastLoad().OnRewardVideoAdLoad(&ad);
  ad.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(ZindleAdsManagerTest, BothLoadCallbacksShowTheVideoOnceInEitherOrder) {
  // The two load messages are written only with this switch on; the test of an SDK that lost its
  // initialisation leaves it off and expects no such line after a load.
  sudoku::LogHelper::IsShowLog = true;
  for (bool cachedFirst : {false, true}) {
    SCOPED_TRACE(cachedFirst ? "cached first" : "loaded first");
    test::LogCapture log;
    manager->SimpleShowAd(Constant::TipAds, [] {});
    ScriptedAd ad;
    if (cachedFirst) sdk->LastLoad().OnRewardVideoCached(&ad);
    sdk->LastLoad().OnRewardVideoAdLoad(&ad);
    if (!cachedFirst) sdk->LastLoad().OnRewardVideoCached(&ad);
    // Either callback can be the first to bring the video. Whichever comes first shows it, and the
    // other must not show it again.
    EXPECT_EQ(ad.shows, 1);
    EXPECT_TRUE(manager->HasPendingAd());
    std::vector<std::string> expected = {"ScriptedAd素材 Load 完毕! ad != null: True ",
                                         "ScriptedAd素材 Cached 完毕! ad != null: True"};
    // The log follows the order of the callbacks, so the expected lines change places. The
    // trailing space in the load line is part of the text compared.
    if (cachedFirst) std::swap(expected[0], expected[1]);
    EXPECT_EQ(log.Infos(), expected);
    // The video was shown but not closed, so its flow is still pending and would make the manager
    // ignore the request of the next round.
    manager->Init();
  }
}

TEST_F(ZindleAdsManagerTest, AFailedLoadIsLoggedEndsTheFlowAndTheNextRequestLoadsAgain) {
  test::LogCapture log;
  int rewards = 0;
  manager->SimpleShowAd(Constant::TipAds, [&] { ++rewards; });
  sdk->LastLoad().OnError(20001, std::string("no ad to show"));
  EXPECT_FALSE(manager->HasPendingAd());
  EXPECT_FALSE(manager->IsWaitingShowAds());
  manager->SimpleShowAd(Constant::TipAds, [&] { ++rewards; });
  // The SDK may give no message at all; the log then says NULL in its place. Two recorded requests
  // show that the first error had freed the manager to ask again.
  sdk->LastLoad().OnError(7, std::nullopt);
  EXPECT_EQ(sdk->requests.size(), 2u);
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"加载激励视频错误! 错误 code: 20001 message: no ad to show",
                                      "加载激励视频错误! 错误 code: 7 message: NULL"}));
  EXPECT_EQ(rewards, 0);
}

TEST_F(ZindleAdsManagerTest, ARequestWhileTheSdkInitialisesShowsNothingAndALaterOneWorks) {
  test::LogCapture log;
  sdk->initialised = false;
  int rewards = 0;
  manager->SimpleShowAd(Constant::TipAds, [&] { ++rewards; });
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Vexad 需要先初始化!"}));
  EXPECT_TRUE(sdk->requests.empty());
  // A refused request must leave nothing pending, or the request made after initialisation would
  // be ignored as a second one.
  EXPECT_FALSE(manager->HasPendingAd());

  sdk->initialised = true;
  ScriptedAd& ad = RequestAndShow([&] { ++rewards; });
  ad.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  EXPECT_EQ(rewards, 1);
}

TEST_F(ZindleAdsManagerTest, CallbacksOfAnEndedFlowNeverTouchTheNextOne) {
  int first = 0, second = 0;
  ScriptedAd& closed = RequestAndShow([&] { ++first; });
  closed.Events().OnAdClose();  // closed before the reward
  EXPECT_FALSE(manager->HasPendingAd());
  closed.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  EXPECT_EQ(first, 0) << "a reward after the close grants nothing";

  manager->SimpleShowAd(Constant::TipAds, [&] { ++second; });
  ASSERT_EQ(sdk->requests.size(), 2u) << "the next request starts a new flow";
  // Late callbacks of the closed video while the new one loads.
  closed.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  closed.Events().OnAdClose();
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(manager->HasPendingAd());
  EXPECT_TRUE(manager->IsWaitingShowAds());

  ScriptedAd next;
  sdk->LastLoad().OnRewardVideoAdLoad(&next);
  next.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ZindleAdsManagerTest, AVideoLoadedForAnEndedFlowIsNotShown) {
  manager->SimpleShowAd(Constant::TipAds, [] {});
  // The scripted SDK owns this listener in its list, so the reference stays usable after Init has
  // ended the flow it belongs to.
  ads::LoadListener& stale = sdk->LastLoad();
  manager->Init();
  ScriptedAd late;
  stale.OnRewardVideoAdLoad(&late);
  stale.OnRewardVideoCached(&late);
  // Both callbacks bring a usable video, so the ended flow is the reason it isn't shown.
  EXPECT_EQ(late.shows, 0);
  EXPECT_FALSE(manager->HasPendingAd());
}

TEST_F(ZindleAdsManagerTest, NoVideoFromEitherLoadCallbackEndsTheFlow) {
  test::LogCapture log;
  manager->SimpleShowAd(Constant::TipAds, [] {});
  sdk->LastLoad().OnRewardVideoAdLoad(nullptr);
  EXPECT_TRUE(manager->HasPendingAd()) << "the other callback may still bring the video";
  // With both callbacks answered by null no video can come any more, so the flow ends here and the
  // next request is accepted. Each null callback logs its own error.
  sdk->LastLoad().OnRewardVideoCached(nullptr);
  EXPECT_FALSE(manager->HasPendingAd());
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Kestrel::AD] 未加载好视频,无法播放!",
                                                    "[Kestrel::AD] 未加载好视频,无法播放!"}));
  manager->SimpleShowAd(Constant::TipAds, [] {});
  EXPECT_EQ(sdk->requests.size(), 2u);
}

TEST_F(ZindleAdsManagerTest, AnSdkThatLostItsInitialisationBeforeShowingEndsTheFlow) {
  test::LogCapture log;
  manager->SimpleShowAd(Constant::TipAds, [] {});
  // The SDK was ready when the request was made and isn't when the video arrives, so readiness has
  // to be checked again just before showing.
  sdk->initialised = false;
  ScriptedAd ad;
  sdk->LastLoad().OnRewardVideoAdLoad(&ad);
  EXPECT_EQ(ad.shows, 0);
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Vexad 需要先初始化!"}));
  EXPECT_FALSE(manager->HasPendingAd()) << "a stuck flow would refuse every later offer";
}

TEST_F(ZindleAdsManagerTest, TheRewardActionRunsAfterTheFlowEndedSoItMayAskAgain) {
  int rewards = 0;
  ScriptedAd& ad = RequestAndShow([&] {
    ++rewards;
    EXPECT_FALSE(manager->HasPendingAd());
    // This request is accepted because the flow has ended before the action runs. If the action
    // ran first, it would be ignored as a second request.
    manager->SimpleShowAd(Constant::TipAds, [&] { rewards += 10; });
  });
  ad.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  // The count is 1 and not 11 because the inner request has been sent but its video hasn't loaded.
  // The pending flow seen below is that new one.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(sdk->requests.size(), 2u);
  EXPECT_TRUE(manager->HasPendingAd());
}

TEST_F(ZindleAdsManagerTest, TheRewardActionMayDestroyTheManager) {
  // Outside a frame the object goes at once, with the SDK and the listener being called.
  int rewards = 0;
  // The manager is freed while its own callback is still on the call stack, so nothing of it may
  // be touched once the action returns. The checks afterwards use the scene and the static
  // instance, as the fixture's pointers to the manager and its SDK no longer point to live
  // objects.
  ScriptedAd& ad = RequestAndShow([&] {
    ++rewards;
    object->Destroy();
  });
  ad.Events().OnRewardVerify(true, 1, "Rewarded_Android", 0, std::nullopt);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(scene.Find("Services/Ads"), nullptr);
  EXPECT_EQ(ZindleAdsManager::GetInstance()->MediaId, 0) << "the stand-in, not the manager";
}

// Destroys an object from its Update, as game code inside a frame would.
struct Destroyer : engine::Component {
  // Null means there is nothing to destroy, which makes Update do nothing.
  engine::GameObject* target = nullptr;
  std::function<void()> after;
  void Update(float) override {
    if (!target) return;
    // The target is cleared before Destroy is called, so later updates can't destroy the same
    // object twice.
    std::exchange(target, nullptr)->Destroy();
    // Runs within the same Update, directly after Destroy, so it can look at the state before the
    // frame is over.
    if (after) after();
  }
};

TEST_F(ZindleAdsManagerTest, DestroyingTheManagerShutsTheSdkAndDropsThePendingAction) {
  int rewards = 0;
  manager->SimpleShowAd(Constant::TipAds, [&] { ++rewards; });
  bool shutInTheHook = false;
  auto& destroyer = scene.CreateObject("Driver").AddComponent<Destroyer>();
  destroyer.target = object;
  // The pointer is copied into the lambda. Reading it is possible here because, inside a frame,
  // the SDK is shut at once but freed later.
  destroyer.after = [&, seen = sdk] { shutInTheHook = seen->shut; };
  // One tick covers the whole sequence: Update destroys the object, the hook looks at the SDK, and
  // by the time the tick returns the object is gone from the scene.
  scene.Tick(1.0f / 60);
  EXPECT_TRUE(shutInTheHook) << "the SDK is shut when the object is destroyed, freed later";
  EXPECT_EQ(scene.Find("Services/Ads"), nullptr);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(ZindleAdsManager::GetInstance()->MediaId, 0) << "the stand-in, not the manager";
}

TEST_F(ZindleAdsManagerTest, WithoutAManagerTheStandInGrantsNothing) {
  object->Destroy();
  test::LogCapture log;
  // With the manager gone, game code still gets an object it can call. It treats the request as
  // one to an SDK that isn't initialised: it logs the same line, drops the action and leaves
  // nothing pending.
  ZindleAdsManager* standIn = ZindleAdsManager::GetInstance();
  ASSERT_NE(standIn, nullptr);
  int rewards = 0;
  standIn->SimpleShowAd(Constant::ErrorAds, [&] { ++rewards; });
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(standIn->HasPendingAd());
  EXPECT_TRUE(Contains(log.Infos(), "Vexad 需要先初始化!"));
  EXPECT_EQ(ZindleAdsManager::GetInstance(), standIn);
}

TEST_F(ZindleAdsManagerTest, UploadEventSendsThreeFixedActionsAndLogsTheResult) {
  sudoku::LogHelper::IsShowLog = true;
  // Taken in milliseconds before the call, as a lower bound for the action times. A time given in
  // seconds would be about a thousand times smaller and fail the check.
  const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  manager->UploadEvent();
  ASSERT_EQ(sdk->uploaded.size(), 3u);
  const int winStatus[] = {0, 1, 0};
  // The index gives the action type and the amount, so the amounts are 0, 1000 and 2000, while the
  // win status is 1 for the middle action alone. The time limit allows one minute for a slow
  // machine.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sdk->uploaded[i].actionType, i);
    EXPECT_EQ(sdk->uploaded[i].amount, 1000 * i);
    EXPECT_EQ(sdk->uploaded[i].winStatus, winStatus[i]);
    EXPECT_GE(sdk->uploaded[i].actionTime, before);
    EXPECT_LT(sdk->uploaded[i].actionTime, before + 60'000);
  }
  test::LogCapture log;
  // The stored listener lets the test report both outcomes by hand, one after the other, and each
  // must write its own line.
  sdk->uploadListener->OnSuccess();
  sdk->uploadListener->OnFailed(3, "refused");
  EXPECT_EQ(log.Infos(),
            (std::vector<std::string>{"上报成功", "上报失败 code: 3 message: refused"}));
}

}  // namespace
