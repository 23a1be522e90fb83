// Start-up and wiring of the game: options, deployment settings, the player's store in the
// data folder, the services, the scene, and the frame loop.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/App.h"
#include "engine/AssetPaths.h"
#include "engine/Automation.h"
#include "engine/Options.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "game/data/EncryptionHelper.h"
#include "game/data/StorageManager.h"
#include "game/scene/BackDepth.h"
#include "game/scene/GameDump.h"
#include "game/scene/GameScene.h"
#include "game/scene/WidgetGallery.h"
#include "game/services/DBManager.h"
#include "game/services/DeploymentConfig.h"
#include "game/services/ResManager.h"
#include "game/session/SudokuManager.h"
#include "model/data/DateTime.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/text/Texts.h"

namespace {

constexpr int kExitStartFailed = 1;

struct GameOptions {
  engine::AppOptions app;
  std::filesystem::path dataDir;
  std::filesystem::path config;
  sudoku::ads::AdsMode ads = sudoku::ads::AdsMode::Reward;
  bool help = false;
  bool gallery = false;  // the engine's widget gallery instead of the game
  std::string lang;      // --lang: this run's language
};

const char* kUsage =
    "usage: sudoku [options]\n"
    "  --data-dir DIR             where the player's data lives (default: the per-user folder)\n"
    "  --config FILE              deployment settings (default assets/config/deployment.json)\n"
    "  --ads reward|fail|skip|close  how the stand-in rewarded-video network behaves\n"
    "  --lang zh|en               the language of the texts (default: the device's)\n"
    "  --gallery                  show the widget gallery instead of the game\n"
    "  --help                     this text\n";

// Parses the game's options after the engine's; false with a message on bad usage.
bool ParseOptions(int argc, char** argv, GameOptions& options, std::string& error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!engine::ParseEngineOptions(args, options.app, error)) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--gallery") {
      options.gallery = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      options.dataDir = v;
    } else if (a == "--config") {
      if (!value(v)) return false;
      options.config = v;
    } else if (a == "--ads") {
      if (!value(v)) return false;
      std::optional<sudoku::ads::AdsMode> mode = sudoku::ads::ParseAdsMode(v);
      if (!mode) {
        error = "--ads wants reward, fail, skip or close, got '" + v + "'";
        return false;
      }
      options.ads = *mode;
    } else if (a == "--lang") {
      if (!value(v)) return false;
      if (!sudoku::TextCatalog::GetInstance().Has(v)) {
        std::string known;
        for (const std::string& code : sudoku::TextCatalog::GetInstance().Languages())
          known += (known.empty() ? "" : ", ") + code;
        error = "--lang wants one of " + known + ", got '" + v + "'";
        return false;
      }
      options.lang = v;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

sudoku::DateTime ToDateTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

int main(int argc, char** argv) {
  engine::KeepNewFilesPrivate();
  GameOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    // An argument may be long: the message quotes its beginning.
    std::cerr << "sudoku: " << engine::Automation::ShortQuotes(error) << "\n"
              << kUsage << engine::EngineOptionsUsage();
    return engine::Automation::kExitUsage;
  }
  if (options.help) {
    std::cout << kUsage << engine::EngineOptionsUsage();
    return 0;
  }

  if (options.gallery) {
    auto owned = std::make_unique<engine::App>(options.app);
    engine::App& app = *owned;
    if (!app.Init(error)) {
      std::cerr << "sudoku: cannot start: " << error << "\n";
      return kExitStartFailed;
    }
    sudoku::BuildWidgetGallery(app.GetScene());
    const int code = app.Run();
    if (app.RunsInPage()) (void)owned.release();  // the page's for its lifetime
    return code;
  }

  sudoku::ResManager::GetInstance()->SetRoot(engine::AssetRoot());
  std::filesystem::path configPath =
      options.config.empty() ? sudoku::DeploymentConfig::DefaultPath() : options.config;
  sudoku::DeploymentConfigLoad load = sudoku::LoadDeploymentConfig(configPath);
  if (!load.config) {
    std::cerr << "sudoku: cannot start: " << load.error << "\n";
    return kExitStartFailed;
  }
  const sudoku::DeploymentConfig& config = *load.config;
  sudoku::EncryptionHelper::Configure(config);

  if (options.dataDir.empty()) {
    std::string note;
    options.dataDir = engine::UserDataFolder("Sudoku", "sudoku", note);
    if (!note.empty()) base::LogError(note);
  }
  sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(options.dataDir));
  if (options.app.seed) sudoku::PuzzleCreate2::Seed(*options.app.seed);

  sudoku::GameSceneSettings settings;
  settings.lang = options.lang;
  settings.deviceLang = sudoku::LanguageForPreferences(engine::HostLanguages());
  sudoku::ChooseLanguage(settings);
  options.app.title = sudoku::Tr(sudoku::Txt::PageTitle);  // the window's, and the page's

  // A browser's page draws the frames after main has returned: the App is then the page's
  // for its lifetime (RunsInPage), so it is not a local of main.
  auto owned = std::make_unique<engine::App>(options.app);
  engine::App& app = *owned;
  if (!app.Init(error)) {
    std::cerr << "sudoku: cannot start: " << error << "\n";
    return kExitStartFailed;
  }
  app.SetEndsProcess(true);  // the game is saved before the App goes
  // The game's date moves on with game time from --now.
  if (options.app.now)
    sudoku::DateTime::SetNowProvider([at = &app] { return ToDateTime(at->Now()); });
  app.AddDumpExtension(sudoku::DumpGameState);
  // Sent to the background or a tab closed: there may be no next frame to save in.
  app.SetSuspendHandler([] {
    if (sudoku::SudokuManager* manager = sudoku::SudokuManager::GetInstance())
      if (manager->IsGameStart()) manager->SaveSudoku();
  });

  settings.deployment = config;
  settings.adsMode = options.ads;
  settings.seed = options.app.seed;
  // A data folder the store may not write (another copy of the game has it, say) gets no
  // analytics lines either: one writer a folder.
  const bool writer =
      sudoku::StorageManager::GetInstance()->GetProblem() == engine::PreferenceStore::Problem::None;
  settings.analytics = sudoku::DBManager::SettingsFrom(
      config, writer ? options.dataDir : std::filesystem::path(), options.app.seed);
  sudoku::BuildGameScene(app.GetScene(), settings);
  app.SetBackDepth([at = &app] { return sudoku::OpenLevels(at->GetScene()); });

  int code = app.Run();
  if (app.RunsInPage()) {
    (void)owned.release();
    return code;
  }
  // Closing the window (or the end of a script) keeps the game in progress.
  if (sudoku::SudokuManager* manager = sudoku::SudokuManager::GetInstance())
    if (manager->IsGameStart()) manager->SaveSudoku();
  // Writes a refused save once more; the process's end waits for no checkpoint.
  sudoku::StorageManager::GetInstance()->WriteWaiting();
  // A window's run ends here, once the scene's components have kept what they hold (the
  // generation thread's ready puzzles): freeing it all would only delay the exit.
  app.EndProcess(code);
  sudoku::DateTime::ResetNowProvider();
  return code;
}
