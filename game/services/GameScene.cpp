/*
 * Creates the game's objects in a scene: the services and the Sudoku controller first, then one
 * canvas that carries the forms and panels. Links between forms are set once both ends exist, so
 * the pause panel and level picker are built before they are assigned. The canvas is returned to
 * the caller.
 */
#include "game/services/GameScene.h"

#include "engine/Canvas.h"
#include "game/game/PuzzleSupply.h"
#include "game/game/SudokuManager.h"
#include "game/services/Entry.h"
#include "game/services/SoundManager.h"
#include "game/services/ads/StandInAds.h"
#include "game/ui/CoreScreen.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UICanvasScaler.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIMainForm.h"

namespace sudoku {

engine::GameObject& BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings) {
  scene.CreateObject("Entry").AddComponent<Entry>();
  scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  // The tracker registers itself on creation, so objects created after it find it through
  // GetInstance.
  scene.CreateObject("DBManager").AddComponent<DBManager>(settings.analytics);
  AddStandInAdsManager(scene.CreateObject("ZindleAdsManager"), settings.deployment,
                       settings.adsMode);
  auto& controller = scene.CreateObject("SudokuManager").AddComponent<SudokuManager>();
  if (settings.seed)
    controller.SetPuzzleSupply(std::make_unique<SessionPuzzleSupply>(settings.seed));

  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<UICanvasScaler>();
  UICoreForm& core = BuildCoreForm(canvas);
  UIMainForm& main = BuildMainForm(canvas);
  BuildSettingForm(canvas);
  core.pausePanel = &BuildPausePanel(canvas);
  BuildFinishForm(canvas);
  UIFailForm& fail = BuildFailForm(canvas);
  LevelPanel& picker = BuildLevelPanel(canvas);
  main.levelPanel = &picker;
  // The picker is captured by reference and must outlive this callback. Its own callback is set
  // before Show, so it is in place once the panel is visible.
  fail.levelPanel = [&picker](std::function<void()> callback) {
    picker.callback = std::move(callback);
    picker.Show();
  };
  BuildLoadingPanel(canvas);
  return canvas;
}

}  // namespace sudoku
