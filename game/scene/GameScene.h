#pragma once
// The single scene of the game: the start-up object (Entry), the service components (game
// controller, sound, analytics, ads) and, under one canvas, every screen and dialog of the list
// (game/ui/Screens.h): the main, settings and how-to-play forms before the first frame, the game
// screen with its dialogs over them at the start of the second (the first shows only the main
// screen), and the note over everything.
// Entry is created first, so the tables and the player exist before any screen is laid out;
// it shows the main screen before the first frame. Frame thread.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/services/DBManager.h"
#include "game/services/DeploymentConfig.h"
#include "game/services/ads/StandInRewardVideoSdk.h"

namespace sudoku {

struct GameSceneSettings {
  DBManager::Settings analytics;
  DeploymentConfig deployment;
  std::optional<std::uint64_t> seed;            // --seed: reproducible puzzle supply
  ads::AdsMode adsMode = ads::AdsMode::Reward;  // how the stand-in video network behaves
  std::string lang;                             // --lang: the language of this run, or ""
  std::string deviceLang = "zh";                // the device's language (LanguageForLocale)
};

// The language the texts use: --lang, else the one chosen in the settings, else the device's.
void ChooseLanguage(const GameSceneSettings& settings);

// Tells the host the language the texts use (the window's title, the page's language).
void ShowLanguage();

// Builds the scene's objects; returns the canvas. A language chosen in the settings while it
// runs rebuilds the screens in it at the start of the next frame.
engine::GameObject& BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);

}  // namespace sudoku
