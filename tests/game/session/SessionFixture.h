#pragma once
// A whole game session in the headless engine: a scene with the controller on
// it, the encrypted store and analytics on a temporary data folder, a scripted
// puzzle supply and recorded effects. Dropping the world and building a new one
// on the same folder is a restart of the game.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/DBManager.h"
#include "game/session/PuzzleSupply.h"
#include "game/session/SessionEffects.h"
#include "game/session/SudokuManager.h"
#include "model/data/Global.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "model/services/LogHelper.h"
#include "tests/support/PlayerDataFixture.h"

namespace session_test {

using namespace sudoku;

inline const std::string kQuestion =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
inline const std::string kAnswer =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
inline const std::string kPuzzle = kQuestion + "," + kAnswer;

// The solved grid with the cells at the given indices left open.
inline std::string PuzzleOpenAt(std::initializer_list<int> open) {
  std::string question = kAnswer;
  for (int index : open) question[index] = '0';
  return question + "," + kAnswer;
}
// Cells (0,0) = 5 and (1,0) = 3 open: two entries win.
inline const std::string kTwoOpen = PuzzleOpenAt({0, 1});

// Everything the session showed and played, in order.
class RecordingEffects : public SessionEffects {
 public:
  explicit RecordingEffects(std::vector<std::string>& log) : log(log) {}
  void Show(FormType formType) override { log.push_back("show " + std::to_string(int(formType))); }
  void ShowTip(TipType tipType) override { log.push_back("tip " + std::to_string(int(tipType))); }
  void Play(const std::string& name) override { log.push_back("play " + name); }
  void Vibrate() override { log.push_back("vibrate"); }
  std::vector<std::string>& log;
};

// Puzzles handed out from scripts; every call is counted with the frame it came in.
struct SupplyScript {
  std::deque<std::string> onDemand;  // LoadPuzzle answers; "" once they run out
  std::deque<std::string> presets;   // GetPuzzle answers
  bool loadFinish = false;
  int readyAfterAttempts = -1;  // LoadFinish turns true after this many LoadPuzzle calls
  int tryGetFrames = 3;         // frames a TryGetPuzzle takes
  std::vector<std::uint64_t> loadPuzzleFrames;
  std::vector<GameLevel> loadPuzzleLevels;
  std::vector<GameLevel> getPuzzleLevels;
  int started = 0, stopped = 0;
};

class ScriptedSupply : public PuzzleSupply {
 public:
  ScriptedSupply(SupplyScript& script, engine::Scene& scene) : script(script), scene(scene) {}
  std::string LoadPuzzle(GameLevel level, GameType) override {
    script.loadPuzzleFrames.push_back(scene.FrameCount());
    script.loadPuzzleLevels.push_back(level);
    return Take(script.onDemand);
  }
  void StartGenerate() override { ++script.started; }
  void Stop() override { ++script.stopped; }
  bool LoadFinish() override {
    if (script.readyAfterAttempts >= 0 &&
        static_cast<int>(script.loadPuzzleFrames.size()) >= script.readyAfterAttempts)
      script.loadFinish = true;
    return script.loadFinish;
  }
  engine::Routine TryGetPuzzle(GameLevel, ReadProgress read) override {
    for (int i = 0; i < script.tryGetFrames; ++i) {
      co_await engine::NextFrame();
      if (read) read(static_cast<float>(i + 1) / script.tryGetFrames);
    }
  }
  std::string GetPuzzle(GameLevel level) override {
    script.getPuzzleLevels.push_back(level);
    return Take(script.presets);
  }

 private:
  static std::string Take(std::deque<std::string>& queue) {
    if (queue.empty()) return "";
    std::string front = std::move(queue.front());
    queue.pop_front();
    return front;
  }
  SupplyScript& script;
  engine::Scene& scene;
};

// One run of the game: the scene with the controller, and the analytics tracker.
struct World {
  World(const DeploymentConfig& config, const std::filesystem::path& dataFolder,
        SupplyScript& script, std::vector<std::string>& effects) {
    tracker = std::make_unique<DBManager>(DBManager::SettingsFrom(config, dataFolder, 7));
    manager = &scene.CreateObject("SudokuManager").AddComponent<SudokuManager>();
    manager->SetPuzzleSupply(std::make_unique<ScriptedSupply>(script, scene));
    manager->SetEffects(std::make_unique<RecordingEffects>(effects));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60.0f);
  }

  std::unique_ptr<DBManager> tracker;
  engine::Scene scene;
  SudokuManager* manager = nullptr;
};

class SessionTest : public test::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    Global::Init();
    LogHelper::Reset();
    CommandManager::ResetInstance();
    world = std::make_unique<World>(Deployment(), dataFolder.Path(), script, effects);
    PlayerManager::GetInstance();  // start-up writes the first-launch values
    Frames(1);                     // the controller's first frame starts the background supply
  }
  void TearDown() override {
    world.reset();
    CommandManager::ResetInstance();
    PlayerDataFixture::TearDown();
  }

  // The game is killed: every object of the run goes, the store is closed, and a
  // new run starts on the same data folder.
  void KillAndRestart() {
    world.reset();
    CommandManager::ResetInstance();
    Restart();
    effects.clear();
    world = std::make_unique<World>(Deployment(), dataFolder.Path(), script, effects);
    PlayerManager::GetInstance();
    Frames(1);
  }

  SudokuManager& Manager() { return *world->manager; }
  PuzzleData& Board() { return *world->manager->GetPuzzleData(); }
  void Frames(int n) { world->Frames(n); }
  std::string Stored(const std::string& key) { return StorageManager::GetInstance()->Get(key); }
  std::string Record(const std::string& key, int slot) {
    return PlayerManager::GetInstance()->GetRecord(key + std::to_string(slot));
  }

  // Starts a game from the scripted puzzle and runs the loading to its end.
  void Load(const std::string& puzzle, GameLevel level = GameLevel::Easy,
            GameType type = GameType::Main, const std::string& ext = "") {
    script.onDemand.push_back(puzzle);
    Manager().StartGame(level, type, ext);
    for (int i = 0; i < 200 && !Manager().GetGameHandler().finish; ++i) Frames(1);
    ASSERT_TRUE(Manager().GetGameHandler().finish);
  }

  // The names of the tracked analytics events, in order.
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> events;
    std::ifstream in(dataFolder.Path() / AnalyticsSdk::FileName);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
  }

  SupplyScript script;
  std::vector<std::string> effects;
  std::unique_ptr<World> world;
};

}  // namespace session_test
