/*
 * Assembles services and forms in one headless scene, then drives them by taps, keys and counted
 * frames. The services are added before the forms are built, and the raw pointers kept for tests
 * point into the scene that `app` owns, so they are dead after TearDown. A board enters by being
 * saved to storage and continued by the manager from there. Lookups by name meet in Named, which
 * throws unless exactly one object fits, while analytics checks read the event file back from the
 * data folder.
 */
#include "tests/game/ui/CoreScreenFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/DBManager.h"
#include "game/services/ZindleAdsManager.h"
#include "game/services/ads/HostBridge.h"
#include "game/services/ads/StandInRewardVideoSdk.h"
#include "game/session/PuzzleSupply.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ScreenEffects.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIFinishForm.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/UIManager.h"
#include "model/data/Constant.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"

namespace test {

namespace {

// The screens' tests start games from saved boards only: no generation, no thread.
class NoSupply : public sudoku::PuzzleSupply {
 public:
  std::string LoadPuzzle(sudoku::GameLevel, sudoku::GameType) override { return {}; }
  void StartGenerate() override {}
  void Stop() override {}
  bool LoadFinish() override { return false; }
  // The co_return makes this a coroutine, so a caller gets a routine that ends without delivering
  // a puzzle.
  engine::Routine TryGetPuzzle(sudoku::GameLevel, ReadProgress) override { co_return; }
  std::string GetPuzzle(sudoku::GameLevel) override { return {}; }
};

}  // namespace

// Expects x and y in 0..8. Rows 0, 1 and 2 start with 1, 4 and 7, and y / 3 shifts each band by
// one more, so row 3 starts with 2: (9 + 1 + 0) % 9 + 1. That keeps columns and boxes free of
// repeats.
int SolutionAt(int x, int y) {
  return (3 * y + y / 3 + x) % 9 + 1;
}

// The answer half is the full grid whatever `question` holds, so the given digits must come from
// SolutionAt too.
std::string PuzzleWith(const std::string& question) {
  std::string answer;
  for (int i = 0; i < 81; ++i) answer += static_cast<char>('0' + SolutionAt(i % 9, i / 9));
  return question + "," + answer;
}

std::string QuestionWithout(const std::vector<std::pair<int, int>>& empty) {
  std::string q;
  for (int i = 0; i < 81; ++i) q += static_cast<char>('0' + SolutionAt(i % 9, i / 9));
  // Cells run row by row, so (0, 3) blanks index 27, which held '2'. Coordinates are not
  // range-checked.
  for (auto [x, y] : empty) q[9 * y + x] = '0';
  return q;
}

void CoreScreenFixture::SetUp() {
  // Runs first because the data folder used further down comes from the base fixture.
  PlayerDataFixture::SetUp();
  // Singletons outlive a test, so whatever an earlier one registered is dropped before new forms
  // are built.
  sudoku::UIManager::ResetInstance();
  sudoku::CommandManager::ResetInstance();
  app = std::make_unique<HeadlessApp>();
  engine::GameObject& services = app->Scene().CreateObject("Services");
  manager = &services.AddComponent<sudoku::SudokuManager>();
  manager->SetEffects(std::make_unique<sudoku::ScreenEffects>());
  services.AddComponent<sudoku::SoundManager>();
  sudoku::DBManager::Settings settings;
  settings.clientId = "test";
  settings.appVersion = "test";
  settings.dataFolder = dataFolder.Path();
  settings.seed = 1;
  services.AddComponent<sudoku::DBManager>(settings);
  manager->SetPuzzleSupply(std::make_unique<NoSupply>());
  auto adSettings = sudoku::ZindleAdsManager::SettingsFrom(Deployment());
  ads = &services.AddChild("Ads").AddComponent<sudoku::ZindleAdsManager>(
      adSettings,
      std::make_unique<sudoku::ads::StandInRewardVideoSdk>(app->Scene(),
                                                           sudoku::ads::AdsMode::Reward),
      std::make_unique<sudoku::ads::StandInHost>(adSettings.HostActivityClass, "oaid"));
  sudoku::PlayerManager::GetInstance();

  core = &sudoku::BuildCoreForm(app->Canvas());
  pause = &sudoku::BuildPausePanel(app->Canvas());
  finish = &sudoku::BuildFinishForm(app->Canvas());
  fail = &sudoku::BuildFailForm(app->Canvas());
  // Stands in for the level picker: it counts the openings and keeps the latest callback, so a
  // test decides when the picker closes by calling it.
  fail->levelPanel = [this](std::function<void()> callback) {
    ++levelPanelOpened;
    levelPanelCallback = std::move(callback);
  };
  loading = &sudoku::BuildLoadingPanel(app->Canvas());
  // The ad network's initialisation.
  app->Frames(static_cast<int>(sudoku::ads::StandInRewardVideoSdk::kInitSeconds * 60) + 2);
}

void CoreScreenFixture::WatchVideo() {
  namespace ads = sudoku::ads;
  // Counts initialisation, loading and playback in full, plus half a second of slack, so the wait
  // suffices from any of these stages.
  float seconds = ads::StandInRewardVideoSdk::kInitSeconds +
                  ads::StandInRewardVideoSdk::kLoadSeconds +
                  ads::StandInRewardVideoSdk::kVideoSeconds + 0.5f;
  app->Frames(static_cast<int>(seconds * 60));
  // No close button exists when the request was dropped before a video played; the tap is then
  // skipped, as Named would throw.
  if (!app->Scene().FindAllNamed("adCloseBtn").empty()) Tap("adCloseBtn");
}

void CoreScreenFixture::TearDown() {
  // The scene goes first, while the singletons its components may use still exist.
  app.reset();
  sudoku::ZindleAdsManager::ResetInstance();
  sudoku::UIManager::ResetInstance();
  sudoku::CommandManager::ResetInstance();
  PlayerDataFixture::TearDown();
}

void CoreScreenFixture::Continue(sudoku::PuzzleData& board) {
  // The save key and the ContinueGame call use the same type and extra info, so the manager looks
  // up exactly the board stored here.
  sudoku::StorageManager::GetInstance()->Save(
      sudoku::SudokuManager::SaveKey(board.gameType, board.extraInfo), board.Serialize());
  manager->ContinueGame(board.gameType, board.extraInfo);
  app->Frames(1);
}

void CoreScreenFixture::ContinuePuzzle(const std::string& puzzle, sudoku::GameLevel level,
                                       sudoku::GameType type) {
  sudoku::PuzzleData board;
  // A failed ASSERT leaves only this helper, not the calling test, which would run on without the
  // board.
  ASSERT_TRUE(board.InitPuzzle(puzzle));
  board.gameLevel = level;
  board.gameType = type;
  // Needs the parsed puzzle, and must come before Continue serializes the board.
  board.UpdateSolverMarks();
  Continue(board);
}

engine::GameObject& CoreScreenFixture::Named(const std::string& name) {
  // A bare name, or a path whose last names must match.
  std::string last = name.substr(name.rfind('/') + 1);
  std::vector<engine::GameObject*> found;
  for (engine::GameObject* o : app->Scene().FindAllNamed(last, true)) {
    std::string path = o->Path();
    // The leading slash makes whole names match: "Card/title" fits "PausePanel/Card/title" but not
    // a path ending in "BigCard/title".
    if (path == name || (path.size() > name.size() && path.ends_with("/" + name)))
      found.push_back(o);
  }
  // Rejects duplicates as well as misses. "Level" alone would fit both the pause and the finish
  // summary, so tests give a longer path there.
  if (found.size() != 1) throw std::runtime_error("not exactly one object named " + name);
  return *found[0];
}

void CoreScreenFixture::Tap(const std::string& name) {
  app->Tap(Named(name));
}

void CoreScreenFixture::Key(const std::string& key, int modifiers) {
  auto e = engine::InputEvent::Key(key, modifiers);
  // Passes the one event as a span over a local variable and runs a single frame, so the key's
  // effect can be checked right after the call.
  app->App().Frame({&e, 1});
}

// Needs a loaded game and coordinates on the board, as the pointer is not checked.
sudoku::CellData& CoreScreenFixture::CellAt(int x, int y) {
  return *manager->GetCellData(x, y);
}

// An object without a Text gives an empty string, but a missing object throws in Named.
std::string CoreScreenFixture::TextOf(const std::string& name) {
  auto* text = Named(name).GetComponent<engine::Text>();
  return text ? text->GetText() : std::string{};
}

bool CoreScreenFixture::Visible(const std::string& name) {
  return Named(name).ActiveInHierarchy();
}

std::vector<std::string> CoreScreenFixture::EventLines() {
  std::vector<std::string> lines;
  // Reads the whole file anew on each call; if it does not exist yet, the loop ends at once and
  // the list is empty.
  std::ifstream in(dataFolder.Path() / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> CoreScreenFixture::EventNames() {
  std::vector<std::string> names;
  for (const std::string& line : EventLines()) {
    // With exceptions off, a malformed line parses to a discarded value, which is not an object
    // and is skipped. The result can therefore be shorter than EventLines, and their indices need
    // not agree.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("name")) names.push_back(j["name"].get<std::string>());
  }
  return names;
}

}  // namespace test
