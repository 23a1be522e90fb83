#include "game/scene/GameScene.h"

#include "engine/Canvas.h"
#include "engine/Focus.h"
#include "game/data/PlayerManager.h"
#include "game/scene/Entry.h"
#include "game/services/ads/StandInAds.h"
#include "game/session/PuzzleSupply.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"
#include "game/ui/AdaptiveLayout.h"
#include "game/ui/CoreScreen.h"
#include "game/ui/SaveNote.h"
#include "game/ui/ScreenEffects.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UICanvasScaler.h"
#include "model/text/Texts.h"

namespace sudoku {

void ChooseLanguage(const GameSceneSettings& settings) {
  TextCatalog& catalog = TextCatalog::GetInstance();
  if (!settings.lang.empty() && catalog.SetLanguage(settings.lang)) return;
  // A stored choice of a language this build lacks (a file removed) follows the device.
  const std::string chosen = PlayerManager::GetInstance()->GetLanguage();
  if (!chosen.empty() && catalog.SetLanguage(chosen)) return;
  if (!catalog.SetLanguage(settings.deviceLang)) catalog.SetLanguage("zh");
}

engine::GameObject& BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings) {
  ChooseLanguage(settings);
  scene.CreateObject("Entry").AddComponent<Entry>();
  scene.Focus().SetRingColor(theme::Primary);
  scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  scene.CreateObject("DBManager").AddComponent<DBManager>(settings.analytics);
  AddStandInAdsManager(scene.CreateObject("ZindleAdsManager"), settings.deployment,
                       settings.adsMode);
  auto& controller = scene.CreateObject("SudokuManager").AddComponent<SudokuManager>();
  controller.SetEffects(std::make_unique<ScreenEffects>());
  if (settings.seed)
    controller.SetPuzzleSupply(std::make_unique<SessionPuzzleSupply>(settings.seed));

  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  // The reference (turned on its side for landscape) always fits, so every screen has at least
  // a phone's room in both directions.
  auto& scaler = canvas.AddComponent<UICanvasScaler>();
  scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  scaler.maxScale = layout::MaxCanvasScale;
  BuildMainForm(canvas);
  BuildSettingForm(canvas);
  BuildHelpForm(canvas);
  SaveNote& note = BuildSaveNote(canvas);
  // The first frame shows the main screen: the game screen and its dialogs, hidden until a
  // game starts, are built once it is out, under the note, which stays over everything.
  scene.AfterFirstFrame([&canvas, &note] {
    BuildGameScreens(canvas);
    note.Object().SetAsLastSibling();
  });
  return canvas;
}

}  // namespace sudoku
