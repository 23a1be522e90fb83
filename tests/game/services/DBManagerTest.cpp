#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/services/AnalyticsSdk.h"
#include "game/services/DBManager.h"
#include "model/data/Constant.h"
#include "model/data/DateTime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using sudoku::Constant;
using sudoku::DBManager;
using sudoku::EventData;
using sudoku::GameLevel;
using sudoku::GameType;

class DBManagerTest : public test::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    // Pinning the clock is what lets a test compare an event's time with a literal, here
    // 2024-11-05T21:07:03.
    sudoku::DateTime::SetNowProvider([] { return sudoku::DateTime(2024, 11, 5, 21, 7, 3); });
  }
  void TearDown() override {
    // The provider is set through a static function and so outlives the fixture object; without
    // this reset, later tests in the same process would still run at the pinned time.
    sudoku::DateTime::ResetNowProvider();
    PlayerDataFixture::TearDown();
  }

  // Without a seed a test accepts whatever user id it gets; a seed is given only where the ids of
  // two trackers are compared.
  DBManager::Settings Settings(std::optional<std::uint64_t> seed = std::nullopt) const {
    return DBManager::SettingsFrom(Deployment(), dataFolder.Path(), seed);
  }

  // Tests call this while their tracker is still alive, so an event has to be readable in the file
  // once TrackEvent has returned. A file that cannot be opened gives an empty vector, and a line
  // that is not valid JSON makes parse throw, which fails the test.
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataFolder.Path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(DBManagerTest, RegistersWhileItLivesWithAStandInOtherwise) {
  DBManager* standIn = DBManager::GetInstance();
  ASSERT_NE(standIn, nullptr);
  // Sent before a tracker is registered. If it were written, it would be the first line and the
  // name check at the end would fail.
  standIn->TrackEvent(Constant::Click_Start);
  {
    // The block ends the tracker's life before the next GetInstance call, so its destructor must
    // take it out of registration, or callers would be left with a dangling pointer.
    DBManager tracker(Settings());
    EXPECT_EQ(DBManager::GetInstance(), &tracker);
    tracker.TrackEvent(Constant::Click_Tip);
  }
  EXPECT_NE(DBManager::GetInstance(), nullptr);
  DBManager::GetInstance()->TrackEvent(Constant::Click_Home);
  std::vector<nlohmann::json> lines = Lines();
  // Three events were sent, one before, one during and one after the tracker's life; just the
  // middle one may appear.
  ASSERT_EQ(lines.size(), 1u) << "the stand-in sends events nowhere";
  EXPECT_EQ(lines[0]["name"], "#event_clicktip");
}

TEST_F(DBManagerTest, InitialisesTheSdkWithTheDeploymentClientIdAndANewUser) {
  // The capture has to exist before the tracker, because the messages of interest are logged while
  // the tracker is being constructed.
  test::LogCapture log;
  DBManager tracker(Settings());
  const sudoku::AnalyticsSdk& sdk = tracker.Sdk();
  EXPECT_EQ(sdk.ClientId(), Deployment().analyticsClientId);
  EXPECT_EQ(sdk.Channel(), "zindle");
  EXPECT_TRUE(sdk.MainlandChina());
  EXPECT_FALSE(sdk.AppVersion().empty());
  // A UUID has 128 bits, which is 32 hex digits when written without dashes.
  EXPECT_EQ(sdk.UserId().size(), 32u);
  // The log says the ids were obtained, never what they are.
  for (const std::string& line : log.Infos()) {
    EXPECT_EQ(line.find(sdk.ClientId()), std::string::npos) << line;
    EXPECT_EQ(line.find(sdk.UserId()), std::string::npos) << line;
  }
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DBManagerTest, UserIdsAreVersion4UuidsInLowerCaseHex) {
  DBManager tracker(Settings());
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = tracker.GenerateUserId();
    // An assertion rather than an expectation, since the fixed positions read below need the full
    // length.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // With the dashes left out, the groups of 8 and 4 digits come first, so the version digit is
    // at index 12.
    EXPECT_EQ(id[12], '4') << id;
    // The digit at index 16 carries the UUID variant: its top two bits are 10, which leaves 8, 9,
    // a or b.
    EXPECT_NE(std::string("89ab").find(id[16]), std::string::npos) << id;
    seen.insert(id);
  }
  // The set drops duplicates, so a size of 200 proves that no id was repeated.
  EXPECT_EQ(seen.size(), 200u);
}

TEST_F(DBManagerTest, ASeedMakesUserIdsReproducible) {
  // The ids are copied out because each tracker is destroyed at the end of its block, which also
  // keeps the two from being alive together.
  std::string first, second;
  {
    DBManager tracker(Settings(42));
    first = tracker.Sdk().UserId();
  }
  {
    DBManager tracker(Settings(42));
    second = tracker.Sdk().UserId();
  }
  EXPECT_EQ(first, second);
  DBManager other(Settings(43));
  EXPECT_NE(other.Sdk().UserId(), first);
}

TEST_F(DBManagerTest, EachEventIsOneLineWithNamePropertiesUserAndLocalTime) {
  DBManager tracker(Settings());
  tracker.TrackEvent(Constant::Click_Start);
  tracker.TrackEvent(Constant::Click_Level, {{Constant::Event_GameLevel, GameLevel::Hard}});
  std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "#event_clickstart");
  EXPECT_EQ(lines[0]["properties"], "") << "no properties is the empty text, not {}";
  EXPECT_EQ(lines[1]["name"], "#event_clicklevel");
  // The properties are JSON text held inside a JSON string, not a nested object, so they are
  // compared as text. Hard is written as its number, 3.
  EXPECT_EQ(lines[1]["properties"], "{\"#gamelevel\":3}");
  EXPECT_EQ(lines[1]["userId"], tracker.Sdk().UserId());
  EXPECT_EQ(lines[1]["time"], "2024-11-05T21:07:03");
}

TEST_F(DBManagerTest, PropertiesTextsAreCompactJsonInInsertionOrder) {
  // Each row pairs event data with its exact text. The z and a row would come out reversed if keys
  // were sorted. The lone byte FF is not valid UTF-8 and becomes the replacement character, bytes
  // EF BF BD, instead of causing a failure, while valid non-ASCII text stays unescaped. Data
  // without entries gives {} here, unlike the empty text logged for an event sent without data.
  const std::pair<EventData, std::string> cases[] = {
      {{{Constant::Event_GameLevel, GameLevel::Middle},
        {Constant::Event_GameType, GameType::Daily}},
       R"({"#gamelevel":2,"#gametype":1})"},
      {{{Constant::Event_GameLevel, 0}, {Constant::Event_Reason, "markAll"}},
       R"({"#gamelevel":0,"#reason":"markAll"})"},
      {{{Constant::Event_GameLevel, 5},
        {Constant::Event_IsWin, true},
        {Constant::Event_CostTime, 125},
        {Constant::Event_PlayTimes, 1},
        {Constant::Event_WinTimes, 1},
        {Constant::Event_PerfectTimes, 1},
        {Constant::Event_ContinuousWinTimes, 1},
        {Constant::Event_AvgCostTime, 125},
        {Constant::Event_LessCostTimes, 125}},
       R"({"#gamelevel":5,"#iswin":true,"#costTime":125,"#playTimes":1,"#winTimes":1,)"
       R"("#perfectTimes":1,"#continuousWinTimes":1,"#avgCostTime":125,"#lessCostTime":125})"},
      {{{"z", false}, {"a", std::string("引号\"\\\n")}}, R"({"z":false,"a":"引号\"\\\n"})"},
      {{{"bad", std::string("\xff")}}, "{\"bad\":\"\xEF\xBF\xBD\"}"},
      {{}, "{}"},
  };
  for (const auto& [data, text] : cases) EXPECT_EQ(data.ToJson(), text);

  // Setting an existing key changes its value in place: a becomes 3 but still precedes b.
  EventData replaced{{"a", 1}, {"b", 2}};
  replaced.Set("a", 3);
  EXPECT_EQ(replaced.ToJson(), R"({"a":3,"b":2})");
}

// Every event of the analytics contract, as its senders build it, against the texts
// the analytics service expects (written out here, not taken from Constant).
TEST_F(DBManagerTest, EveryEventReachesTheLogWithItsContractNameAndProperties) {
  struct Sent {
    const std::string& field;
    EventData data;
    // Chooses the form of the TrackEvent call. Rows with false pass the name alone and expect
    // empty properties.
    bool withData;
    const char* name;
    const char* properties;
  };
  // The literals must match character for character, including ad_click, which has no #event_
  // prefix, and the single p in onskipedvideo. Row order matters too, because line i of the log is
  // compared with row i.
  const Sent events[] = {
      {Constant::Click_Start, {}, false, "#event_clickstart", ""},
      {Constant::Click_Level,
       {{Constant::Event_GameLevel, GameLevel::Master}},
       true,
       "#event_clicklevel",
       R"({"#gamelevel":4})"},
      {Constant::Click_Continue, {}, false, "#event_clickcontinue", ""},
      {Constant::Click_Setting, {}, false, "#event_clicksetting", ""},
      {Constant::Click_Home, {}, false, "#event_clickhome", ""},
      {Constant::Click_Daily, {}, false, "#event_clickdaily", ""},
      {Constant::Click_Record, {}, false, "#event_clickrecord", ""},
      {Constant::Click_CoreBack, {}, false, "#event_clickcoreback", ""},
      {Constant::Click_MarkAll, {}, false, "#event_clickmarkall", ""},
      {Constant::Click_Tip, {}, false, "#event_clicktip", ""},
      {Constant::OnGameStart,
       {{Constant::Event_GameLevel, GameLevel::Newbee}, {Constant::Event_GameType, GameType::Main}},
       true,
       "#event_ongamestart",
       R"({"#gamelevel":0,"#gametype":0})"},
      {Constant::OnGameFinish,
       {{Constant::Event_GameLevel, GameLevel::Hard}, {Constant::Event_GameType, GameType::Daily}},
       true,
       "#event_ongamefinish",
       R"({"#gamelevel":3,"#gametype":1})"},
      {Constant::OnGameFailed,
       {{Constant::Event_GameLevel, GameLevel::Easy}, {Constant::Event_GameType, GameType::Main}},
       true,
       "#event_ongamefailed",
       R"({"#gamelevel":1,"#gametype":0})"},
      {Constant::OnAdClick, {}, false, "ad_click", ""},
      {Constant::OnAdShow,
       {{Constant::Event_GameLevel, 2}, {Constant::Event_Reason, "tip"}},
       true,
       "#event_onadshow",
       R"({"#gamelevel":2,"#reason":"tip"})"},
      {Constant::OnAdShow,
       {{Constant::Event_GameLevel, 0}, {Constant::Event_Reason, "failedcontinue"}},
       true,
       "#event_onadshow",
       R"({"#gamelevel":0,"#reason":"failedcontinue"})"},
      {Constant::OnAdShowing, {}, false, "#event_onadshowing", ""},
      {Constant::OnVideoComplete, {}, false, "#event_onvideocomplete", ""},
      {Constant::OnRewardVerify, {}, false, "#event_onrewardverify", ""},
      {Constant::OnAdClose, {}, false, "#event_onadclose", ""},
      {Constant::OnVideoError, {}, false, "#event_onvideoerror", ""},
      {Constant::OnSkippedVideo, {}, false, "#event_onskipedvideo", ""},
      {Constant::OnAdRealClick, {}, false, "#event_onadrealclick", ""},
  };
  DBManager tracker(Settings());
  for (const Sent& event : events) {
    if (event.withData)
      tracker.TrackEvent(event.field, event.data);
    else
      tracker.TrackEvent(event.field);
  }
  std::vector<nlohmann::json> lines = Lines();
  // Stops on a wrong count, so the loop below cannot index past the end of the table.
  ASSERT_EQ(lines.size(), std::size(events));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["name"], events[i].name);
    EXPECT_EQ(lines[i]["properties"], events[i].properties) << events[i].name;
  }
}

TEST_F(DBManagerTest, AnUnwritableLogNeitherFailsNorBlocksTheCaller) {
  std::filesystem::create_directory(dataFolder.Path() / "analytics.jsonl");  // a folder in the way
  test::LogCapture log;
  DBManager tracker(Settings());
  tracker.TrackEvent(Constant::Click_Home);
  tracker.TrackEvent(Constant::Click_Record);
  // Construction and two events together may log one error: the failure is reported once, not
  // again for each event.
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace

namespace {

// Past its limit the file loses its oldest lines, whole, at a write or at the next start; the
// newest events stay, in order.
TEST(AnalyticsFile, StaysBoundedDroppingTheOldestWholeLines) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / sudoku::AnalyticsSdk::FileName;
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // SDK starts. Neither the line of 5000 x characters nor the cut tail is valid JSON, so both must
  // be gone by the final read.
  std::ofstream(file) << std::string(5000, 'x') << "\n{\"cut\":";  // over the limit, cut short
  constexpr std::uintmax_t kLimit = 2000;
  int sent = 0;
  // The first run starts from the oversized file, the second from a file whose last line was cut
  // short.
  for (int run = 0; run < 2; ++run) {
    sudoku::AnalyticsSdk sdk(folder.Path(), kLimit);
    sdk.Init("abcdefghij01234567", "zindle", "1.0", true);
    // Checked before any event is sent, so Init itself has to bring the file within the limit.
    EXPECT_LE(std::filesystem::file_size(file), kLimit);
    // The counter carries on across runs, 0 to 59 and then 60 to 119, which makes a lost or
    // reordered event visible as a break in the sequence.
    for (int i = 0; i < 60; ++i) sdk.Track("event", std::to_string(sent++));
    std::ofstream(file, std::ios::app) << "{\"cut\":";  // a kill in the middle of a line
  }
  // A last start that sends nothing: the torn line left by the second run has to be removed by
  // Init alone.
  sudoku::AnalyticsSdk(folder.Path(), kLimit).Init("abcdefghij01234567", "zindle", "1.0", true);
  EXPECT_LE(std::filesystem::file_size(file), kLimit);
  std::ifstream in(file);
  std::vector<int> numbers;
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, parse returns a discarded value for bad input, so the assertion
    // can print the offending line.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(event.is_discarded()) << line;
    numbers.push_back(std::stoi(event["properties"].get<std::string>()));
  }
  // Guards the back() call against an empty vector and also refuses trimming that throws away
  // nearly everything.
  ASSERT_GE(numbers.size(), 5u);
  EXPECT_EQ(numbers.back(), sent - 1);
  // Consecutive numbers up to 119 show that lines were dropped only from the old end, with no gap
  // where the two runs meet.
  for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

}  // namespace
