#pragma once
// The whole game scene in the headless engine, as start-up builds it, on a temporary data
// folder with the date pinned: screens are driven by tapping their objects by name, as the
// automation does. The controller gets a scripted puzzle supply. Dropping the world and
// building a new one on the same folder is a second launch.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/scene/GameDump.h"
#include "game/scene/GameScene.h"
#include "game/session/SudokuManager.h"
#include "game/ui/UIManager.h"
#include "model/data/DateTime.h"
#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/PlayerDataFixture.h"

namespace scene_test {

using namespace sudoku;

class GameSceneTest : public test::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    UIManager::ResetInstance();
    CommandManager::ResetInstance();
  }
  void TearDown() override {
    Close();
    UIManager::ResetInstance();
    CommandManager::ResetInstance();
    PlayerDataFixture::TearDown();
  }

  // Starts the game with the local time fixed at `now`, and runs its first frame.
  void Launch(const DateTime& now = DateTime(2024, 3, 15, 10, 0, 0)) {
    Close();
    DateTime::SetNowProvider([now] { return now; });
    engine::AppOptions options;
    options.headless = true;
    options.width = windowSize.first;
    options.height = windowSize.second;
    options.safeTop = insets.first;
    options.safeBottom = insets.second;
    app = std::make_unique<engine::App>(options);
    std::string error;
    ASSERT_TRUE(app->Init(error)) << error;
    GameSceneSettings settings;
    settings.deployment = Deployment();
    settings.analytics = DBManager::SettingsFrom(settings.deployment, dataFolder.Path(), 7);
    settings.lang = language;
    BuildGameScene(app->GetScene(), settings);
    SudokuManager::GetInstance()->SetPuzzleSupply(
        std::make_unique<session_test::ScriptedSupply>(script, app->GetScene()));
    Frames(1);
  }
  // The game quits: every object of the run goes and the store is closed.
  void Close() {
    if (!app) return;
    app.reset();
    UIManager::ResetInstance();
    CommandManager::ResetInstance();
    Restart();
  }

  // Every visible text of the scene that does not fit its rectangle, as "name: text".
  std::vector<std::string> TextsThatDoNotFit() {
    std::vector<std::string> out;
    for (engine::Text* text : app->GetScene().FindObjectsOfType<engine::Text>())
      if (text->IsVisible() && text->TexturePixelWidth() > 0 && !text->Fits())
        out.push_back(text->Object().Name() + ": " + text->GetText());
    return out;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  // Taps the one visible object of that name, as a finger would, and runs a few frames.
  void Tap(const std::string& name, int framesAfter = 2) {
    engine::Automation automation(*app);
    std::ostringstream out;
    std::string error;
    bool quit = false;
    ASSERT_TRUE(automation.Execute("tap " + name, out, error, quit)) << error;
    Frames(framesAfter);
  }
  // A key press in a frame of its own, then frames for what it starts.
  void Key(const std::string& key, int framesAfter = 20) {
    auto e = engine::InputEvent::Key(key);
    app->Frame({&e, 1});
    Frames(framesAfter);
  }
  bool Tappable(const std::string& name) {
    std::string error;
    return engine::Automation(*app).FindTapTarget(name, error) != nullptr;
  }
  engine::GameObject* Find(const std::string& name) {
    auto found = app->GetScene().FindAllNamed(name, true);
    return found.size() == 1 ? found.front() : nullptr;
  }
  template <typename T>
  T* Component(const std::string& name) {
    engine::GameObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  nlohmann::json Dump() {
    nlohmann::json j;
    DumpGameState(j);
    return j;
  }
  // Runs the loading routine of a started game to its end.
  void FinishLoading() {
    for (int i = 0; i < 300 && !SudokuManager::GetInstance()->GetGameHandler().finish; ++i)
      Frames(1);
    ASSERT_TRUE(SudokuManager::GetInstance()->GetGameHandler().finish);
  }
  // From the home screen: a new Newbee game of session_test::kPuzzle, loaded and settled.
  void StartNewbeeGame() {
    script.onDemand = {session_test::kPuzzle};
    // A relaunch in the same folder comes back to the game left open; leave it first.
    if (!Tappable("NewGameButton") && Tappable("backBtn")) Tap("backBtn", 20);
    Tap("NewGameButton", 20);
    Tap("Level_Newbee");
    FinishLoading();
    Frames(20);
  }
  PuzzleData* Board() { return SudokuManager::GetInstance()->GetPuzzleData(); }

  std::string Stored(const std::string& key) { return StorageManager::GetInstance()->Get(key); }
  void Store(const std::string& key, const std::string& value) {
    StorageManager::GetInstance()->Save(key, value);
  }
  // Names of the tracked analytics events, in order.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    std::ifstream in(dataFolder.Path() / AnalyticsSdk::FileName);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
  }

  session_test::SupplyScript script;
  std::pair<int, int> windowSize{540, 960};  // of the next Launch
  std::pair<int, int> insets{0, 0};          // top and bottom, of the next Launch
  std::string language;                      // --lang of the next Launch; "": Chinese
  std::unique_ptr<engine::App> app;
};

}  // namespace scene_test
