// The language of the real program: the device's locale, the settings row kept across
// restarts, --lang for one run, and a store written in one language read in the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "game/data/StorageManager.h"
#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/PlayerDataFixture.h"

namespace test {
namespace {

// The locale variables as a game started now sees them; the test's own come back afterwards.
class Locale {
 public:
  // Null for a variable means it is unset for the test. The variables belong to the whole process,
  // so Locale objects with overlapping lives must end in the reverse of the order they began, or
  // an older value is put back too soon.
  Locale(const char* all, const char* messages, const char* lang) {
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      // Copied into a string because the pointer from getenv may not outlive the setenv or
      // unsetenv that follows. nullopt remembers a variable that was not set, which differs from
      // one set to "".
      m_Saved[i] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Set(0, all);
    Set(1, messages);
    Set(2, lang);
  }
  ~Locale() {
    for (int i = 0; i < 3; ++i) Set(i, m_Saved[i] ? m_Saved[i]->c_str() : nullptr);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void Set(int i, const char* value) {
    if (value)
      setenv(kNames[i], value, 1);
    else
      unsetenv(kNames[i]);
  }
  std::optional<std::string> m_Saved[3];
};

// The first text of that name in the dump's order wins. A name that is absent gives "", the same
// as a text that is there but empty.
std::string TextOf(const Json& dump, const std::string& name) {
  for (const Json& t : dump["texts"])
    if (t.value("name", "") == name) return t.value("text", "");
  return "";
}

class LanguageTest : public PlayerDataFixture {
 protected:
  // Reads the row straight from the game's folder in the test's own process, so call it after the
  // player has quit. The resets on both sides keep this store from being mixed up with one opened
  // earlier or later.
  std::string Stored(const std::string& key) {
    sudoku::StorageManager::ResetInstance();
    sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(gameData));
    std::string value = sudoku::StorageManager::GetInstance()->Get(key);
    sudoku::StorageManager::ResetInstance();
    return value;
  }
  // The caption of the main screen's settings button at the start of a run.
  std::string SettingsCaption(GameStart start = {}) {
    // A full run of the program on the shared gameData, so what an earlier run of the same test
    // stored counts here. If neither caption is drawn the result is "", which matches no expected
    // caption.
    GamePlayer player(gameData, start);
    Json dump = player.Dump();
    EXPECT_EQ(player.Quit(), 0);
    for (const Json& t : dump["texts"])
      if (t.value("text", "") == "设置" || t.value("text", "") == "Settings")
        return t.value("text", "");
    return "";
  }
  // Built from the base class's dataFolder, which exists before this member is initialised.
  std::filesystem::path gameData = dataFolder.Path() / "game";
};

TEST_F(LanguageTest, TheLocaleChoosesChineseForZhAndThePosixLocaleAndEnglishOtherwise) {
  struct Case {
    const char *all, *messages, *lang, *shown;
  };
  // The first variable set decides, in the order LC_ALL, LC_MESSAGES, LANG: de_DE in LC_MESSAGES
  // gives English although LANG is zh_CN, and C.UTF-8 in LC_ALL gives Chinese although LANG is
  // en_US. The runs share one folder, but none of them taps the language row, so the locale is
  // what decides.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "设置"},
      {nullptr, nullptr, "C", "设置"},
      {"C.UTF-8", nullptr, "en_US.UTF-8", "设置"},
      {nullptr, nullptr, "POSIX", "设置"},
      {nullptr, nullptr, "en_US.UTF-8", "Settings"},
      {nullptr, nullptr, "zh_CN.UTF-8", "设置"},
      {nullptr, "de_DE.UTF-8", "zh_CN.UTF-8", "Settings"},
      {"zh_TW.UTF-8", "en_GB", "en_GB", "设置"},
      {nullptr, nullptr, "ja_JP.UTF-8", "Settings"},
  };
  for (const Case& c : cases) {
    Locale locale(c.all, c.messages, c.lang);
    EXPECT_EQ(SettingsCaption(), c.shown)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST_F(LanguageTest, TheSettingsRowIsKeptAndLangChoosesForOneRun) {
  Locale locale(nullptr, nullptr, nullptr);  // Chinese, the game's own
  {
    // The block ends this run before Stored opens the same folder.
    GamePlayer player(gameData);
    player.Do("tap SettingButton\nframes 30");
    EXPECT_EQ(TextOf(player.Dump(), "value"), "中文");
    player.Do("tap Setting_language\nframes 5");
    EXPECT_EQ(TextOf(player.Dump(), "value"), "English");
    EXPECT_EQ(player.Quit(), 0);
  }
  EXPECT_EQ(Stored("language"), "en");
  EXPECT_EQ(SettingsCaption(), "Settings");
  // The stored "en" gives way to --lang here; the next two checks show that the row was not
  // rewritten.
  EXPECT_EQ(SettingsCaption({.more = {"--lang", "zh"}}), "设置");  // for that run only
  EXPECT_EQ(Stored("language"), "en");
  EXPECT_EQ(SettingsCaption(), "Settings");
  {
    // This run starts in English from the stored row, so a single tap turns it back to Chinese.
    GamePlayer player(gameData);
    player.Do("tap SettingButton\nframes 30\ntap Setting_language\nframes 5");
    EXPECT_EQ(TextOf(player.Dump(), "value"), "中文");
    EXPECT_EQ(player.Quit(), 0);
  }
  EXPECT_EQ(SettingsCaption(), "设置");
}

// The visible texts that hold a Chinese character (a text left in the other language).
std::vector<std::string> ChineseTexts(const Json& dump) {
  std::vector<std::string> found;
  for (const Json& t : dump["texts"]) {
    const std::string text = t.value("text", "");
    // These ideographs take three bytes in UTF-8, so a lead byte needs two more after it. Adding
    // to i, not subtracting from size(), keeps an empty text from wrapping round.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
      // Plain char may be signed, and then a byte such as 0xE8, the first of 设, would compare as
      // negative.
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0xE4 && c <= 0xE9) {  // the lead byte of the common CJK ideographs
        found.push_back(t.value("name", "") + ": " + text);
        // One entry a text is enough, however many ideographs it holds.
        break;
      }
    }
  }
  return found;
}

TEST_F(LanguageTest, ALanguageChosenInTheSettingsAppliesAtOnceAndLeavesTheGameAsItWas) {
  Locale locale(nullptr, nullptr, nullptr);  // Chinese, the game's own
  GamePlayer player(gameData);
  Json board = player.StartClassicGame("Easy");
  // Cells are numbered by rows from 0 to 80: cell 13 is column 4, row 1, hence the % 9 and / 9
  // below.
  const int first = EmptyCells(board).front();
  player.Enter(first % 9, first / 9, SolutionAt(board, first));
  // Switched on after the digit is entered, since in this mode the pad writes pencil marks instead
  // of digits.
  player.Do("tap markBtn\nframes 3");  // the notes mode on: the game's own state
  player.Do("tap backBtn");
  player.WaitFor(MainScreen, "the main screen");
  player.Do("tap SettingButton\nframes 30");
  Json dump = player.Dump();
  EXPECT_EQ(TextOf(dump, "Title"), "设置");
  // Shows that ChineseTexts does find Chinese on this screen, so the empty result after the switch
  // means something.
  EXPECT_FALSE(ChineseTexts(dump).empty());

  player.Do("tap Setting_language\nframes 5");
  dump = player.Dump();
  EXPECT_EQ(dump["form"], "UIForm_Setting") << "the player stays where they were";
  EXPECT_EQ(dump["lang"], "en");
  EXPECT_EQ(TextOf(dump, "Title"), "Settings");
  EXPECT_EQ(TextOf(dump, "value"), "English");
  // Compared with an empty list, not by empty(), so that a failure prints the texts left over.
  EXPECT_EQ(ChineseTexts(dump), std::vector<std::string>{});
  EXPECT_FALSE(dump["objects"].dump().find("Setting_language") == std::string::npos);

  // Every screen reads English now; the game comes back as it was left.
  struct Visit {
    const char* commands;
    const char* what;
  };
  // The order matters: each visit's commands start from the screen the one before it left open.
  const Visit visits[] = {
      {"tap backBtn\nframes 20", "home"},
      {"tap DailyChallengeToggle\nframes 20", "the daily challenge"},
      {"tap RecordToggle\nframes 20", "the records"},
      {"tap HomeToggle\nframes 20\ntap HelpButton\nframes 20", "how to play"},
      {"tap backBtn\nframes 20\ntap ContinueGameButton\nframes 30", "the game"},
      {"tap pauseBtn\nframes 30", "the pause dialog"},
  };
  for (const Visit& v : visits) {
    player.Do(v.commands);
    dump = player.Dump();
    EXPECT_EQ(ChineseTexts(dump), std::vector<std::string>{}) << v.what;
    // A screen that drew nothing would also hold no Chinese, so some texts must be there.
    EXPECT_GT(dump["texts"].size(), 3u) << v.what;
  }
  // The dump is the last visit's, taken with the pause dialog open over the continued game.
  EXPECT_EQ(dump["puzzle"], board["puzzle"]);
  EXPECT_EQ(dump["cells"][first], SolutionAt(board, first));
  EXPECT_EQ(dump["pencil"], true);
  EXPECT_EQ(TextOf(dump, "title"), "Classic sudoku");
  EXPECT_EQ(player.Quit(), 0);
}

TEST_F(LanguageTest, AGameAndTheRecordsWrittenInEnglishReadTheSameInChinese) {
  Locale locale(nullptr, nullptr, "en_US.UTF-8");
  std::string puzzle;
  {
    GamePlayer player(gameData);
    Json board = player.StartClassicGame("Newbee");
    EXPECT_EQ(TextOf(board, "title"), "Classic sudoku");
    Json finish = player.WinByTaps(board);
    EXPECT_TRUE(DialogOpen(finish, "UITip_Finish"));
    player.GoHome();
    // Left unfinished so that the second run has a game to continue. It belongs to another records
    // slot, so slot 0 still counts one game, the Newbee win.
    board = player.StartClassicGame("Easy");
    puzzle = board["puzzle"];
    int i = EmptyCells(board).front();
    player.Enter(i % 9, i / 9, SolutionAt(board, i));
    player.Do("tap backBtn");
    player.WaitFor(MainScreen, "the main screen");
    Json records = player.OpenRecords(0);
    EXPECT_EQ(RecordValue(records, "Games won"), "1");
    EXPECT_EQ(player.Quit(), 0);
  }
  // The locale is still en_US, so the Chinese comes from --lang alone.
  GamePlayer player(gameData, {.more = {"--lang", "zh"}});
  Json records = player.OpenRecords(0);
  EXPECT_EQ(RecordValue(records, "胜利局数"), "1");
  EXPECT_EQ(RecordValue(records, "游戏局数"), "1");
  player.Do("tap HomeToggle\nframes 10\ntap ContinueGameButton");
  Json resumed = player.WaitFor(Playing, "the saved game");
  EXPECT_EQ(resumed["puzzle"], puzzle);
  EXPECT_EQ(TextOf(resumed, "title"), "经典数独");
  EXPECT_EQ(player.Quit(), 0);
}

}  // namespace
}  // namespace test
