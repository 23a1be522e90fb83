// The stand-in rewarded-video SDK in the headless engine: its schedule in frames for every
// --ads mode, its overlay driven by taps, and the whole flow through ZindleAdsManager.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/services/DBManager.h"
#include "game/services/ZindleAdsManager.h"
#include "game/services/ads/RewardVideoOverlay.h"
#include "game/services/ads/StandInAds.h"
#include "game/services/ads/StandInRewardVideoSdk.h"
#include "game/theme/Theme.h"
#include "model/data/Constant.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"

namespace {

using sudoku::Constant;
using sudoku::ZindleAdsManager;
namespace ads = sudoku::ads;
using ads::AdsMode;
using ads::StandInRewardVideoSdk;

// Callbacks as "<frames since the request> <callback>".
struct Journal {
  // Must be set before the first Add, which reads the frame count through it; Request does this
  // for the fixture's journal.
  engine::Scene* scene = nullptr;
  // Request resets this but leaves the lines alone, so a test that reuses the journal for another
  // run clears them itself.
  std::uint64_t start = 0;
  std::vector<std::string> lines;
  void Add(const std::string& what) {
    // With start at 30, a load heard in frame 90 is written as "60 load RewardVideoAd", so the
    // expectations don't depend on how long initialising took.
    lines.push_back(std::to_string(scene->FrameCount() - start) + " " + what);
  }
};

// Writes each interaction callback into a Journal held by reference, so the journal has to be
// there whenever a callback can still arrive.
class RecordingEvents : public ads::InteractionListener {
 public:
  explicit RecordingEvents(Journal& journal) : journal(journal) {}
  void OnAdShow() override { journal.Add("show"); }
  void OnAdVideoBarClick() override { journal.Add("click"); }
  void OnAdClose() override { journal.Add("close"); }
  void OnVideoComplete() override { journal.Add("complete"); }
  void OnVideoError() override { journal.Add("video error"); }
  void OnSkippedVideo() override { journal.Add("skipped"); }
  void OnRewardVerify(bool verified, int amount, const std::string& name, int code,
                      const std::optional<std::string>& message) override {
    // An absent message is written as a dash, which keeps it apart from an empty one: "reward true
    // 1 Rewarded_Android 0 -".
    journal.Add(std::string("reward ") + (verified ? "true " : "false ") + std::to_string(amount) +
                " " + name + " " + std::to_string(code) + " " + message.value_or("-"));
  }
  Journal& journal;
};

// Shows the video on the first success callback, as the manager does.
class RecordingLoad : public ads::LoadListener {
 public:
  RecordingLoad(Journal& journal, bool show = true) : journal(journal), show(show) {}
  void OnError(int code, const std::optional<std::string>& message) override {
    journal.Add("error " + std::to_string(code) + " " + message.value_or("-"));
  }
  void OnRewardVideoAdLoad(ads::RewardVideoAd* ad) override {
    journal.Add("load " + ad->GetAdType());
    Shown(ad);
  }
  void OnRewardVideoCached(ads::RewardVideoAd* ad) override {
    journal.Add("cached " + ad->GetAdType());
    Shown(ad);
  }
  // Both success callbacks come here, and the flag lets only the first one show the ad. It is
  // cleared before Show, so the cached callback that follows finds it false. The expected journals
  // list "cached" ahead of "show" although Show is called from the load callback: the show event
  // comes later in the same frame, not from inside Show.
  void Shown(ads::RewardVideoAd* ad) {
    if (!show) return;
    show = false;
    ad->Show(std::make_unique<RecordingEvents>(journal));
  }
  Journal& journal;
  bool show;
};

// Refuses every permission and offers only an identifier, counting how often it is asked. The SDK
// owns the controller, so the count lives in the fixture, where a test can still read it.
class OpenController : public ads::CustomController {
 public:
  explicit OpenController(int& oaidAsks) : oaidAsks(oaidAsks) {}
  bool CanUseLocation() override { return false; }
  std::optional<ads::Location> GetLocation() override { return std::nullopt; }
  bool CanUsePhoneState() override { return false; }
  std::string GetDevImei() override { return {}; }
  bool CanUseWifiState() override { return false; }
  bool CanUseWriteExternal() override { return false; }
  bool CanReadInstalledPackages() override { return false; }
  bool CanUseAndroidId() override { return false; }
  std::optional<std::string> GetCustomUserProfile() override { return std::nullopt; }
  std::string GetOaid() override {
    ++oaidAsks;
    return "id";
  }
  int& oaidAsks;
};

class StandInRewardVideoSdkTest : public test::PlayerDataFixture {
 protected:
  // The managers are reset through static calls, so what they hold isn't tied to this fixture
  // object; they go before the base fixture tears down the player data.
  void TearDown() override {
    ZindleAdsManager::ResetInstance();
    sudoku::DBManager::ResetInstance();
    PlayerDataFixture::TearDown();
  }

  engine::Scene& Scene() { return app.Scene(); }

  // A stand-in SDK that has finished initialising.
  StandInRewardVideoSdk& MakeSdk(AdsMode mode, int mediaId = 5210487) {
    // The new SDK is constructed before the assignment destroys the old one, so for a moment two
    // share the scene. A test that needs the old one gone first resets sdk itself.
    sdk = std::make_unique<StandInRewardVideoSdk>(Scene(), mode);
    ads::SdkConfig config;
    config.mediaId = mediaId;
    sdk->Init(config, std::make_unique<OpenController>(oaidAsks));
    // Initialising ends exactly in the 30th frame. With a media id of 0 these frames pass as well,
    // but the SDK returned is still uninitialised.
    app.Frames(30);
    return *sdk;
  }

  void Request(bool show = true) {
    journal.scene = &Scene();
    // Taken before the load starts, so the journal counts from the request. A second call moves
    // the origin for callbacks of the first one too.
    journal.start = Scene().FrameCount();
    // The slot name given here comes back in the reward callback, which is why the expected reward
    // lines contain Rewarded_Android.
    sdk->LoadRewardVideo({952104871, "Rewarded_Android", 1},
                         std::make_unique<RecordingLoad>(journal, show));
  }

  engine::GameObject* CloseButton() {
    return Scene().Find(std::string(ads::RewardVideoOverlay::kObjectName) + "/Card/" +
                        ads::RewardVideoOverlay::kCloseButtonName);
  }
  bool CloseButtonShown() {
    engine::GameObject* button = CloseButton();
    // No overlay, and so no button, counts as not shown; a button that exists but is hidden,
    // itself or through a parent, does too.
    return button && button->ActiveInHierarchy();
  }
  // Frames until the close button is shown (at most `limit`); false if it never is.
  bool FramesUntilCloseButton(int limit) {
    // The check comes before each frame, so no frame runs if the button already shows, and the
    // loop stops in the very frame it appears. The frame numbers expected after a tap rely on
    // this.
    for (int i = 0; i < limit && !CloseButtonShown(); ++i) app.Frames(1);
    // Asks again because the button may have appeared in the last frame allowed.
    return CloseButtonShown();
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    // If the file doesn't exist the stream yields no lines and the result is empty, which is what
    // a flow without events expects.
    std::ifstream in(dataFolder.Path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
  }

  // Members are destroyed in reverse order, so the SDK declared below goes before the app whose
  // scene it was built on.
  test::HeadlessApp app;
  std::unique_ptr<StandInRewardVideoSdk> sdk;
  Journal journal;
  int oaidAsks = 0;
};

TEST(AdsMode, ParsesTheFourModesAndNothingElse) {
  EXPECT_EQ(ads::ParseAdsMode("reward"), AdsMode::Reward);
  EXPECT_EQ(ads::ParseAdsMode("fail"), AdsMode::Fail);
  EXPECT_EQ(ads::ParseAdsMode("skip"), AdsMode::Skip);
  EXPECT_EQ(ads::ParseAdsMode("close"), AdsMode::Close);
  // The match is exact: case, a leading space and an extra letter each make the name unknown, and
  // the empty string doesn't fall back to a default mode.
  for (const char* bad : {"", "Reward", "rewards", " fail", "none"})
    EXPECT_EQ(ads::ParseAdsMode(bad), std::nullopt) << bad;
}

TEST(StandInHost, AnswersGetOaidOfTheConfiguredClassOnly) {
  ads::StandInHost host("com.zindle.sudoku.GameActivity", "device-id");
  ads::HostCallResult ok = host.CallStaticText("com.zindle.sudoku.GameActivity", "GetOaid");
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.text, "device-id");
  // The first pair has the wrong class with the right method, the second the right class with the
  // wrong method; either alone must be refused.
  for (auto [cls, method] : {std::pair{"com.other.Activity", "GetOaid"},
                             std::pair{"com.zindle.sudoku.GameActivity", "GetImei"}}) {
    ads::HostCallResult bad = host.CallStaticText(cls, method);
    EXPECT_FALSE(bad.ok) << cls << "." << method;
    EXPECT_TRUE(bad.text.empty());
    // The error text may end up in a log, so it must not carry the identifier.
    EXPECT_EQ(bad.error.find("device-id"), std::string::npos);
  }
  // Here the class asked for equals the configured one, both empty, so comparing the names alone
  // would not be enough to refuse the call.
  ads::StandInHost none("", "device-id");
  EXPECT_FALSE(none.CallStaticText("", "GetOaid").ok) << "no class configured, none answers";
}

TEST_F(StandInRewardVideoSdkTest, InitialisesHalfASecondAfterInitAskingForTheOaid) {
  sdk = std::make_unique<StandInRewardVideoSdk>(Scene(), AdsMode::Reward);
  ads::SdkConfig config;
  config.mediaId = 5210487;
  sdk->Init(config, std::make_unique<OpenController>(oaidAsks));
  // One frame short of the half second at 60 frames a second; the next frame must complete it.
  app.Frames(29);
  EXPECT_FALSE(sdk->IsInitialised());
  app.Frames(1);
  EXPECT_TRUE(sdk->IsInitialised());
  EXPECT_EQ(oaidAsks, 1);
  EXPECT_EQ(sdk->Config().mediaId, 5210487);
}

TEST_F(StandInRewardVideoSdkTest, WithoutAMediaIdItNeverInitialises) {
  test::LogCapture log;
  MakeSdk(AdsMode::Reward, 0);
  // Together with the 30 frames in MakeSdk this is three times the normal delay, so a merely late
  // initialisation would be noticed.
  app.Frames(60);
  EXPECT_FALSE(sdk->IsInitialised());
  EXPECT_TRUE(log.HasError("ad sdk: no media id; the SDK stays uninitialised"));
}

TEST_F(StandInRewardVideoSdkTest, EachModePlaysItsCallbacksInOrderOnGameTime) {
  // Requested between frames; the close button is tapped as soon as it shows (a tap is a
  // press frame and a release frame, and the close comes in the release frame).
  struct Case {
    AdsMode mode;
    std::vector<std::string> lines;
  };
  // A load takes 60 frames. In reward mode the video runs 300 more, so it completes at 360, the
  // button shows in that frame, and the tap's two frames put the close at 362. Skip ends after 120
  // frames of video, at 180. In close mode the button is there from the start, so the close comes
  // at 62 and the reward 30 frames after it, at 92.
  const std::vector<Case> cases = {
      {AdsMode::Reward,
       {"60 load RewardVideoAd", "60 cached RewardVideoAd", "60 show", "360 complete",
        "360 reward true 1 Rewarded_Android 0 -", "362 close"}},
      {AdsMode::Fail, {"60 error 20001 no ad to show"}},
      {AdsMode::Skip,
       {"60 load RewardVideoAd", "60 cached RewardVideoAd", "60 show", "180 skipped", "182 close"}},
      {AdsMode::Close,
       {"60 load RewardVideoAd", "60 cached RewardVideoAd", "60 show", "62 close",
        "92 reward true 1 Rewarded_Android 0 -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    journal.lines.clear();
    MakeSdk(c.mode);
    Request();
    // In fail mode no button ever appears, so the wait uses up all 400 frames and nothing is
    // tapped.
    if (FramesUntilCloseButton(400)) app.Tap(*CloseButton());
    // Long enough for the reward that close mode sends 30 frames after the close, and for any
    // unexpected extra callback to reach the journal.
    app.Frames(60);
    EXPECT_EQ(journal.lines, c.lines);
    EXPECT_EQ(Scene().Find(ads::RewardVideoOverlay::kObjectName), nullptr);
    // Ends this mode's SDK before the next one is built, so the two never share the scene.
    sdk.reset();
  }
}

TEST_F(StandInRewardVideoSdkTest, EveryLoadAsksForTheOaidAfresh) {
  MakeSdk(AdsMode::Fail);
  EXPECT_EQ(oaidAsks, 1);
  Request();
  Request();
  // One ask from initialising and one from each load. No frame runs between the requests and this
  // check, so a load must ask inside the call itself.
  EXPECT_EQ(oaidAsks, 3);
}

TEST_F(StandInRewardVideoSdkTest, TheOverlayDimsTheScreenCountsDownAndThenOffersTheClose) {
  // A game button under the overlay must not be reachable while the video shows.
  int gameClicks = 0;
  engine::GameObject& gameButton = app.Add("GameButton", {0, 1700, 1080, 220});
  gameButton.AddComponent<engine::Image>();
  gameButton.AddComponent<engine::Button>().onClick.AddListener([&] { ++gameClicks; });

  MakeSdk(AdsMode::Reward);
  Request();
  // The load takes exactly these 60 frames, so the overlay has just appeared and the countdown
  // still stands at its full five seconds.
  app.Frames(60);
  ads::RewardVideoOverlay* overlay = sdk->Overlay();
  ASSERT_NE(overlay, nullptr);
  engine::GameObject& root = overlay->Object();
  EXPECT_EQ(root.Parent(), &Scene().Root());
  EXPECT_EQ(root.SiblingIndex(), static_cast<int>(Scene().Root().ChildCount()) - 1)
      << "drawn over every screen";

  Scene().Layout();
  engine::GameObject* dim = root.Find("Dim");
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->GetComponent<engine::Image>()->color, sudoku::theme::Dim);
  engine::Rect screen = dim->ScreenRect();
  // Half of the 1080 units the game button spans in layout coordinates: ScreenRect is in screen
  // pixels, while LayoutRect further down is in layout units.
  EXPECT_FLOAT_EQ(screen.w, 540);
  EXPECT_FLOAT_EQ(screen.h, 960);
  engine::GameObject* card = root.Find("Card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetComponent<engine::Image>()->color, sudoku::theme::Card);
  EXPECT_FLOAT_EQ(card->GetComponent<engine::Image>()->cornerRadius, 36);

  EXPECT_EQ(overlay->SecondsText(), "5 秒");
  EXPECT_EQ(overlay->StatusText(), "观看完整视频可获得奖励");
  EXPECT_FALSE(CloseButtonShown()) << "no close during the countdown in reward mode";
  // The tap lands on the overlay instead of the button, and its press and release frames count
  // towards the video.
  app.Tap(gameButton);
  EXPECT_EQ(gameClicks, 0);

  app.Frames(238);  // with the tap's two frames, 4 s of the video played
  EXPECT_EQ(overlay->SecondsText(), "1 秒");
  // 2 + 238 + 59 makes 299 frames of video, one short of the 300 at which the close button may
  // appear.
  app.Frames(59);
  EXPECT_FALSE(CloseButtonShown());
  app.Frames(1);
  ASSERT_TRUE(CloseButtonShown());
  EXPECT_EQ(overlay->SecondsText(), "");
  EXPECT_EQ(overlay->StatusText(), "奖励已发放");

  engine::GameObject* close = CloseButton();
  EXPECT_EQ(close->GetComponent<engine::Image>()->color, sudoku::theme::Primary);
  Scene().Layout();
  const engine::Rect button = close->LayoutRect();
  EXPECT_GE(button.h, sudoku::theme::MinTouch);
  EXPECT_GE(button.w, sudoku::theme::MinTouch);

  app.Tap(*close);
  EXPECT_EQ(sdk->Overlay(), nullptr);
  EXPECT_EQ(Scene().Find(ads::RewardVideoOverlay::kObjectName), nullptr);
  // The same tap that did nothing under the overlay now counts, so the earlier zero was due to the
  // overlay and not to a button that can't be hit.
  app.Tap(gameButton);
  EXPECT_EQ(gameClicks, 1) << "the game takes touches again";
}

TEST_F(StandInRewardVideoSdkTest, TheAutomationClosesTheVideoByTheButtonsName) {
  MakeSdk(AdsMode::Skip);
  Request();
  engine::Automation automation(app.App());
  std::ostringstream out;
  std::string error;
  bool quit = false;
  // The until command has to run the frames itself, since the request needs 60 of them before
  // there is an overlay with this text.
  ASSERT_TRUE(automation.Execute("until 视频广告 5", out, error, quit)) << error;
  EXPECT_FALSE(automation.Execute("tap adCloseBtn", out, error, quit))
      << "hidden until the video is skipped";
  ASSERT_TRUE(automation.Execute("until 视频已跳过 5", out, error, quit)) << error;
  ASSERT_TRUE(automation.Execute("tap adCloseBtn", out, error, quit)) << error;
  // Only the callback's name is compared, the part after the first space, because the frame number
  // depends on how many frames the commands took.
  EXPECT_EQ(journal.lines.back().substr(journal.lines.back().find(' ') + 1), "close");
  EXPECT_EQ(sdk->Overlay(), nullptr);
}

TEST_F(StandInRewardVideoSdkTest, ASecondVideoWhileOneShowsGetsAVideoError) {
  MakeSdk(AdsMode::Reward);
  Journal second;
  second.scene = &Scene();
  Request();
  // No frame has passed since the first request, so both journals count from the same frame.
  second.start = Scene().FrameCount();
  sdk->LoadRewardVideo({1, "Rewarded_Android", 1}, std::make_unique<RecordingLoad>(second));
  app.Frames(60);
  // The second load succeeds like any other; only showing it is refused, and that is reported to
  // the interaction listener rather than to the load listener.
  EXPECT_EQ(second.lines, (std::vector<std::string>{"60 load RewardVideoAd",
                                                    "60 cached RewardVideoAd", "60 video error"}));
  EXPECT_EQ(journal.lines.back(), "60 show");
  EXPECT_EQ(Scene().FindAllNamed(ads::RewardVideoOverlay::kObjectName).size(), 1u);
}

TEST_F(StandInRewardVideoSdkTest, ALoadedVideoNeverShownIsDroppedAtTheNextLoad) {
  MakeSdk(AdsMode::Reward);
  // Counted after initialising, so whatever routines the scene and the idle SDK keep are left out
  // of the comparison.
  const std::size_t idle = Scene().Routines().Count();
  Request(false);
  app.Frames(120);
  EXPECT_EQ(Scene().Routines().Count(), idle + 1) << "the loaded video waits to be shown";
  sdk->LoadRewardVideo({1, "Rewarded_Android", 1}, std::make_unique<RecordingLoad>(journal, false));
  // The replaced load's routine leaves the count by the end of this frame, while the new load is
  // still under way.
  app.Frames(1);
  EXPECT_EQ(Scene().Routines().Count(), idle + 1) << "only the new load is left";
  app.Frames(60);
  // The new video has loaded by now and waits unshown, so its one routine remains.
  EXPECT_EQ(Scene().Routines().Count(), idle + 1);
}

TEST_F(StandInRewardVideoSdkTest, ShutdownMidVideoClosesTheOverlayAndSilencesEveryCallback) {
  MakeSdk(AdsMode::Reward);
  Request();
  app.Frames(100);
  ASSERT_NE(sdk->Overlay(), nullptr);
  const std::size_t heard = journal.lines.size();
  sdk->Shutdown();
  EXPECT_FALSE(sdk->IsInitialised());
  // The video had 260 frames left at the shutdown, so 400 go well past the point where its
  // completion and reward would have come.
  app.Frames(400);
  EXPECT_EQ(journal.lines.size(), heard);
  EXPECT_EQ(Scene().Find(ads::RewardVideoOverlay::kObjectName), nullptr);
  // After a shutdown a load is dropped silently: not even the error callback is heard.
  Request();
  app.Frames(100);
  EXPECT_EQ(journal.lines.size(), heard) << "a shut SDK loads nothing";
}

TEST_F(StandInRewardVideoSdkTest, AnOverlayTakenAwayByTheSceneCountsAsClosed) {
  MakeSdk(AdsMode::Reward);
  Request();
  app.Frames(100);
  ASSERT_NE(sdk->Overlay(), nullptr);
  sdk->Overlay()->Object().Destroy();
  app.Frames(1);
  EXPECT_EQ(sdk->Overlay(), nullptr);
  // The SDK notices in the frame after the object is destroyed and reports a plain close, with
  // neither completion nor reward.
  EXPECT_EQ(journal.lines.back(), "101 close");
}

TEST_F(StandInRewardVideoSdkTest, UploadsAnswerInTheNextFrameAndFailInFailMode) {
  struct Recorder : ads::UserActionListener {
    explicit Recorder(std::vector<std::string>& out) : out(out) {}
    void OnSuccess() override { out.push_back("ok"); }
    void OnFailed(int code, const std::string& message) override {
      out.push_back(std::to_string(code) + " " + message);
    }
    std::vector<std::string>& out;
  };
  for (AdsMode mode : {AdsMode::Reward, AdsMode::Fail}) {
    std::vector<std::string> heard;
    MakeSdk(mode);
    sdk->UploadUserActions({{0, 1, 0, 0}}, std::make_unique<Recorder>(heard));
    // The answer must not come from inside the upload call; the listener hears it when the next
    // frame runs.
    EXPECT_TRUE(heard.empty());
    app.Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{mode == AdsMode::Fail ? "20002 upload refused" : "ok"}));
  }
}

// The whole flow: the game screen's request through the manager to the stand-in and back.
class AdFlowTest : public StandInRewardVideoSdkTest {
 protected:
  // Both managers sit on one object, so a test ends the whole flow by destroying "Services". No
  // frames run here: the caller advances 30 for the SDK to initialise, or leaves them out to test
  // an early request.
  void Start(AdsMode mode) {
    engine::GameObject& services = Scene().CreateObject("Services");
    services.AddComponent<sudoku::DBManager>(
        sudoku::DBManager::SettingsFrom(Deployment(), dataFolder.Path(), 1));
    manager = &sudoku::AddStandInAdsManager(services, Deployment(), mode);
    standInSdk = dynamic_cast<StandInRewardVideoSdk*>(manager->Sdk());
  }
  // Plays one request to its end, tapping close when it shows.
  void Play() {
    manager->SimpleShowAd(Constant::TipAds, [this] { ++rewards; });
    if (FramesUntilCloseButton(600)) app.Tap(*CloseButton());
    // Leaves time for a reward that arrives after the close, which must not be granted.
    app.Frames(60);
  }

  // Points into the "Services" object, as standInSdk does, so neither may be used once that object
  // is destroyed, until Start sets them again.
  ZindleAdsManager* manager = nullptr;
  StandInRewardVideoSdk* standInSdk = nullptr;
  int rewards = 0;
};

TEST_F(AdFlowTest, OnlyAVerifiedRewardBeforeTheCloseGrants) {
  struct Case {
    AdsMode mode;
    int rewards;
    std::vector<std::string> events;
  };
  // Close mode still records the verified reward as an event, but it arrives after the close and
  // so grants nothing. A failed load leaves no event at all.
  const std::vector<Case> cases = {
      {AdsMode::Reward,
       1,
       {Constant::OnAdShowing, Constant::OnVideoComplete, Constant::OnRewardVerify,
        Constant::OnAdClose}},
      {AdsMode::Fail, 0, {}},
      {AdsMode::Skip, 0, {Constant::OnAdShowing, Constant::OnSkippedVideo, Constant::OnAdClose}},
      {AdsMode::Close, 0, {Constant::OnAdShowing, Constant::OnAdClose, Constant::OnRewardVerify}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Events are read from the whole file, so those of the previous mode have to go first.
    // Removing a file that doesn't exist is not an error.
    std::filesystem::remove(dataFolder.Path() / "analytics.jsonl");
    Start(c.mode);
    app.Frames(30);
    ASSERT_TRUE(standInSdk->IsInitialised());
    rewards = 0;
    Play();
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_FALSE(manager->HasPendingAd());
    EXPECT_EQ(EventNames(), c.events);
    Scene().Find("Services")->Destroy();
    // Lets the destruction take effect before the next round creates another "Services" with new
    // managers.
    app.Frames(1);
  }
}

TEST_F(AdFlowTest, TwoPressesBeforeTheVideoLoadsGiveOneVideoAndOneReward) {
  Start(AdsMode::Reward);
  app.Frames(30);
  int ignored = 0;
  manager->SimpleShowAd(Constant::TipAds, [this] { ++rewards; });
  // Ten frames into a load of 60, so the second press meets a request still under way. It is
  // dropped along with its callback, and the first one keeps its reward.
  app.Frames(10);
  manager->SimpleShowAd(Constant::TipAds, [&] { ++ignored; });
  ASSERT_TRUE(FramesUntilCloseButton(600));
  EXPECT_EQ(Scene().FindAllNamed(ads::RewardVideoOverlay::kObjectName).size(), 1u);
  app.Tap(*CloseButton());
  app.Frames(60);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ignored, 0);
  // The next request is a new flow with a new video and one more reward.
  Play();
  EXPECT_EQ(rewards, 2);
}

// Only the screen that asked can cancel its request; a cancelled one shows no video, grants
// nothing, and leaves the way free for the next.
TEST_F(AdFlowTest, ACancelledRequestShowsNoVideoAndGrantsNothing) {
  Start(AdsMode::Reward);
  app.Frames(30);
  // Only the addresses matter: each stands for a screen that asks, and two separate variables
  // never share one.
  const int asking = 0, other = 0;
  manager->SimpleShowAd(
      Constant::MarkAllAds, [this] { ++rewards; }, &asking);
  app.Frames(10);
  manager->CancelRequestOf(&other);
  // The request has an owner, so a null one must not match it as a wildcard.
  manager->CancelRequestOf(nullptr);
  EXPECT_TRUE(manager->HasPendingAd());
  manager->CancelRequestOf(&asking);
  EXPECT_FALSE(manager->HasPendingAd());
  // An uncancelled load would be done after 60 frames, so waiting 600 shows that the video isn't
  // merely late.
  EXPECT_FALSE(FramesUntilCloseButton(600));
  EXPECT_TRUE(Scene().FindAllNamed(ads::RewardVideoOverlay::kObjectName).empty());
  EXPECT_EQ(rewards, 0);
  Play();
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdFlowTest, ARequestBeforeTheSdkHasInitialisedShowsNothingAndALaterOneWorks) {
  test::LogCapture log;
  Start(AdsMode::Reward);
  manager->SimpleShowAd(Constant::TipAds, [this] { ++rewards; });
  const std::vector<std::string> infos = log.Infos();
  EXPECT_NE(std::find(infos.begin(), infos.end(), "Vexad 需要先初始化!"), infos.end());
  EXPECT_FALSE(manager->HasPendingAd());
  // Initialising, loading and playing take 30 + 60 + 300 = 390 frames, so a request that had been
  // queued instead of dropped would have paid its reward by now.
  app.Frames(400);
  EXPECT_EQ(Scene().Find(ads::RewardVideoOverlay::kObjectName), nullptr);
  EXPECT_EQ(rewards, 0);
  Play();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(standInSdk->Config().mediaId, 5210487);
  EXPECT_EQ(standInSdk->Config().channel, "zindle");
  // The SDK asked the host for the identifier; the stand-in host has none by default.
  EXPECT_TRUE(log.HasError("Get oaid!!!!!!!!!!!! (empty)"));
}

TEST_F(AdFlowTest, DestroyingTheManagerMidVideoTakesTheOverlayAndGrantsNothing) {
  Start(AdsMode::Reward);
  app.Frames(30);
  manager->SimpleShowAd(Constant::TipAds, [this] { ++rewards; });
  // The video started at frame 60, so 40 of its 300 frames have played and the reward is still to
  // come.
  app.Frames(100);
  ASSERT_NE(Scene().Find(ads::RewardVideoOverlay::kObjectName), nullptr);
  Scene().Find("Services")->Destroy();
  app.Frames(400);
  EXPECT_EQ(Scene().Find(ads::RewardVideoOverlay::kObjectName), nullptr);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdFlowTest, TheSceneMayEndWhileAVideoShows) {
  Start(AdsMode::Close);
  app.Frames(30);
  manager->SimpleShowAd(Constant::TipAds, [this] { ++rewards; });
  // The close button can be tapped from the start in this mode, but nobody taps it, so the overlay
  // is still up when the test ends.
  app.Frames(100);
  ASSERT_NE(Scene().Find(ads::RewardVideoOverlay::kObjectName), nullptr);
  // The fixture's app goes with the overlay, the manager and the SDK's routines still there.
}

}  // namespace
