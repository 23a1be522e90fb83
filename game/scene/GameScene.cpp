#include "game/scene/GameScene.h"

#include "engine/App.h"
#include "engine/Canvas.h"
#include "engine/Focus.h"
#include "engine/Platform.h"
#include "game/data/PlayerManager.h"
#include "game/scene/Entry.h"
#include "game/services/ads/StandInAds.h"
#include "game/session/PuzzleSupply.h"
#include "game/session/SudokuManager.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"
#include "game/ui/AdaptiveLayout.h"
#include "game/ui/SaveNote.h"
#include "game/ui/ScreenEffects.h"
#include "game/ui/Screens.h"
#include "game/ui/UICanvasScaler.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingForm.h"
#include "model/data/Global.h"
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

namespace {

void BuildCanvas(engine::GameObject& canvas, bool gameScreensNow);

// The language just chosen in the settings, at once: every screen is built again in it (the
// texts are read as they are built, and the layouts measure them), and the player stays on
// the settings screen. The game in progress lives in the controller, so it is untouched; the
// game screen shows it again as before.
void ApplyLanguage(engine::GameObject& canvas, const std::string& code) {
  if (!TextCatalog::GetInstance().SetLanguage(code)) return;
  Global::FillTexts();
  engine::Scene& scene = canvas.GetScene();
  engine::GameObject* focused = scene.Focus().Focused();
  const bool ring = scene.Focus().RingShown();
  const bool onRow = focused != nullptr && focused->Name() == "Setting_language";
  std::vector<engine::GameObject*> old;
  for (std::size_t i = 0; i < canvas.ChildCount(); ++i) old.push_back(&canvas.Child(i));
  for (engine::GameObject* object : old) object->Destroy();
  BuildCanvas(canvas, true);
  UIManager::GetInstance()->Show(FormType::UIForm_Setting);
  if (onRow)
    for (engine::GameObject* row : scene.FindAllNamed("Setting_language"))
      scene.Focus().SetFocus(row, ring);
  ShowLanguage();
}

// The screens of the list (game/ui/Screens.h) and the note over them.
void BuildCanvas(engine::GameObject& canvas, bool gameScreensNow) {
  BuildScreens(canvas, BuildTime::FirstFrame);
  for (UISettingForm* settings : canvas.GetScene().FindObjectsOfType<UISettingForm>(true))
    settings->applyLanguage = [&canvas](const std::string& code) {
      canvas.GetScene().BeforeNextFrame([&canvas, code] { ApplyLanguage(canvas, code); });
    };
  SaveNote& note = BuildSaveNote(canvas);
  // The first frame shows the main screen: the game screen and its dialogs, hidden until a
  // game starts, are built once it is out, under the note, which stays over everything.
  auto gameScreens = [&canvas, &note] {
    BuildScreens(canvas, BuildTime::AfterFirstFrame);
    note.Object().SetAsLastSibling();
  };
  if (gameScreensNow)
    gameScreens();
  else
    canvas.GetScene().AfterFirstFrame(gameScreens);
}

}  // namespace

void ShowLanguage() {
  const std::string& code = TextCatalog::GetInstance().Language();
  if (engine::App* app = engine::App::Current()) app->SetTitle(Tr(Txt::PageTitle));
  engine::HostPageLanguage(code, PlayerManager::GetInstance()->GetLanguage());
}

engine::GameObject& BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings) {
  ChooseLanguage(settings);
  ShowLanguage();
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
  BuildCanvas(canvas, false);
  return canvas;
}

}  // namespace sudoku
