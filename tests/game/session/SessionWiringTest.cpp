/*
 * Runs the session controller against the game's own collaborators instead of recorders. In the
 * first fixture puzzles still come from the script, but effects go through ScreenEffects to the
 * screen and sound managers, so the tests read the result off the forms, the tips and the
 * vibration count. The second fixture leaves the effects alone and plays on real puzzles, with the
 * generation thread running beside the scene. The managers are process-wide singletons, so each
 * fixture resets those it uses before a test and again after it.
 */
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "game/puzzle/BackgroundPuzzleManager.h"
#include "game/services/ResManager.h"
#include "game/session/SetAnswerCommand.h"
#include "game/sound/SoundManager.h"
#include "game/ui/ScreenEffects.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITipBase.h"
#include "model/data/Constant.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/LogCapture.h"

namespace session_test {
namespace {

// The controller with the game's own effects: the real UIManager with stand-in
// screens, and the real SoundManager.
class SessionWiringTest : public SessionTest {
 protected:
  // The resets come before the base SetUp builds the world, so the screens are added to managers
  // that hold nothing from an earlier test. One tick passes with the screens in the scene before
  // Main is shown.
  void SetUp() override {
    UIManager::ResetInstance();
    SoundManager::ResetInstance();
    SessionTest::SetUp();
    engine::Scene& scene = world->scene;
    core = &AddForm(scene, "Core", FormType::UIForm_Core);
    main = &AddForm(scene, "Main", FormType::UIForm_Main);
    loading = &AddTip(scene, "Loading", TipType::UITip_Loading);
    failed = &AddTip(scene, "Failed", TipType::UITip_Failed);
    finish = &AddTip(scene, "Finish", TipType::UITip_Finish);
    sound = &scene.CreateObject("Sound").AddComponent<SoundManager>();
    // Replaces the RecordingEffects that World installed: from here on the session adds nothing to
    // the effects log.
    Manager().SetEffects(std::make_unique<ScreenEffects>());
    Frames(1);
    UIManager::GetInstance()->Show(FormType::UIForm_Main);
  }
  // The world goes first and takes the forms, tips and sound component with it, so the fixture's
  // pointers to them dangle from then on.
  void TearDown() override {
    SessionTest::TearDown();
    UIManager::ResetInstance();
    SoundManager::ResetInstance();
  }
  static UIFormBase& AddForm(engine::Scene& scene, const std::string& name, FormType type) {
    UIFormBase& form = scene.CreateObject(name).AddComponent<UIFormBase>();
    form.formType = type;
    return form;
  }
  static UITipBase& AddTip(engine::Scene& scene, const std::string& name, TipType type) {
    UITipBase& tip = scene.CreateObject(name).AddComponent<UITipBase>();
    tip.tipType = type;
    return tip;
  }
  // A running total since SetUp, not a count since the last call.
  int Vibrations() const { return sound->Haptics().RequestCount(); }

  UIFormBase *core = nullptr, *main = nullptr;
  UITipBase *loading = nullptr, *failed = nullptr, *finish = nullptr;
  SoundManager* sound = nullptr;
};

// StartGame is called directly because Load would run past the moment when the loading tip is up
// and Core is still hidden.
TEST_F(SessionWiringTest, LoadingPlayingAndLosingSwitchTheRealScreens) {
  script.onDemand = {kTwoOpen};
  Manager().StartGame(GameLevel::Easy, GameType::Main, "");
  EXPECT_TRUE(loading->showing);
  EXPECT_EQ(core->canvasGroup->alpha, 0.0f);
  while (!Manager().GetGameHandler().finish) Frames(1);
  EXPECT_EQ(core->canvasGroup->alpha, 1.0f);
  EXPECT_EQ(main->canvasGroup->alpha, 0.0f);

  // All three go into (0,0), selected since the load, whose answer is 5; each vibrates once and
  // the third loses the game.
  for (int digit : {1, 2, 4}) Manager().SolveCell(digit);
  EXPECT_EQ(Vibrations(), 3);
  EXPECT_FALSE(failed->showing);  // the digit that lost is seen first
  // 61 frames of 1/60 s are just over the second that the fail dialog waits.
  Frames(61);
  EXPECT_TRUE(failed->showing);
  EXPECT_FALSE(finish->showing);
}

// No game is loaded, so the history is empty. The total staying at 1 shows that a changed setting
// already holds for the next request.
TEST_F(SessionWiringTest, UndoWithNothingToUndoVibratesThroughTheSoundManagerAndObeysTheSetting) {
  CommandManager::GetInstance()->UndoCommand();
  EXPECT_EQ(Vibrations(), 1);
  PlayerManager::GetInstance()->SetIsOpen(Constant::Setting_Vibrate, false);
  CommandManager::GetInstance()->UndoCommand();
  EXPECT_EQ(Vibrations(), 1);
}

TEST_F(SessionWiringTest, AWinOpensTheFinishDialog) {
  Load(kTwoOpen);
  Manager().SolveCell(5);
  Manager().SelectCell(1, 0);
  Manager().SolveCell(3);
  // The solved board is seen first, for a moment of its own.
  EXPECT_FALSE(finish->showing);
  // 17 frames are about 0.28 s and 19 about 0.32 s, so the two checks bracket the dialog's delay.
  Frames(17);
  EXPECT_FALSE(finish->showing);
  Frames(2);
  EXPECT_TRUE(finish->showing);
  EXPECT_FALSE(failed->showing);
  EXPECT_EQ(Vibrations(), 0);
}

// The game's own supply: the session's PuzzleManager makes a Newbee puzzle on
// demand, the preset list gives a Hard one, and the generation thread runs from
// the controller's first frame until the controller goes.
class SessionSupplyTest : public test::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    Global::Init();
    CommandManager::ResetInstance();
    ResManager::ResetInstance();
    ResManager::GetInstance()->SetRoot(SUDOKU_ASSETS_DIR);
    PuzzleCreate2::Seed(11);
    PlayerManager::GetInstance();
  }
  void TearDown() override {
    CommandManager::ResetInstance();
    ResManager::ResetInstance();
    PlayerDataFixture::TearDown();
  }
  // A failed ASSERT leaves only this helper, not the calling test, so callers check IsGameStart
  // themselves before they use the board.
  void RunLoading(engine::Scene& scene, SudokuManager& manager) {
    for (int i = 0; i < 400 && !manager.GetGameHandler().finish; ++i) scene.Tick(1.0f / 60.0f);
    ASSERT_TRUE(manager.GetGameHandler().finish);
  }
};

TEST_F(SessionSupplyTest, NewbeeAndHardGamesLoadFromTheRealSupply) {
  engine::Scene scene;
  SudokuManager& manager = scene.CreateObject("SudokuManager").AddComponent<SudokuManager>();
  auto supply = std::make_unique<SessionPuzzleSupply>(5);
  // Taken before the move: the manager then owns the supply, but the object stays where it is.
  SessionPuzzleSupply& real = *supply;
  manager.SetPuzzleSupply(std::move(supply));
  // Set before the first tick, which starts the generation thread.
  real.BackgroundPuzzleManager().SetPause(std::chrono::milliseconds(1));
  scene.Tick(1.0f / 60.0f);

  manager.StartGame(GameLevel::Newbee, GameType::Main, "");
  RunLoading(scene, manager);
  ASSERT_TRUE(manager.IsGameStart());
  const std::string& origin = manager.GetPuzzleData()->origin;
  // 81 question digits, a comma at index 81 and 81 answer digits make 163.
  ASSERT_EQ(origin.size(), 163u);
  EXPECT_EQ(origin[81], ',');
  EXPECT_EQ(manager.GetPuzzleData()->gameLevel, GameLevel::Newbee);

  manager.StartGame(GameLevel::Hard, GameType::Main, "");
  RunLoading(scene, manager);
  ASSERT_TRUE(manager.IsGameStart());
  EXPECT_EQ(manager.GetPuzzleData()->gameLevel, GameLevel::Hard);
  EXPECT_EQ(manager.GetPuzzleData()->origin.size(), 163u);
  EXPECT_EQ(PlayerManager::GetInstance()->GetSudokuIndex(GameLevel::Hard), 1);
  // The abandoned Newbee game was recorded when the Hard one replaced it.
  EXPECT_EQ(PlayerManager::GetInstance()->GetRecord(Constant::Record_PlayTimes + "0"), "1");
}

TEST_F(SessionSupplyTest, AWorldDroppedInTheMiddleOfALoadingLeavesNothingRunning) {
  // The three lengths stop the loading at different points, and 33 also picks Hard, so a loading
  // from the preset list is cut short too.
  for (int frames : {5, 33, 40}) {
    engine::Scene scene;
    SudokuManager& manager = scene.CreateObject("SudokuManager").AddComponent<SudokuManager>();
    scene.Tick(1.0f / 60.0f);
    manager.StartGame(frames == 33 ? GameLevel::Hard : GameLevel::Easy, GameType::Main, "");
    for (int i = 0; i < frames; ++i) scene.Tick(1.0f / 60.0f);
    // The scene goes with the controller, its routines and the generation thread.
  }
  EXPECT_EQ(SudokuManager::GetInstance(), nullptr);
  EXPECT_EQ(CommandManager::GetInstance()->Count(), 0u);
}

}  // namespace
}  // namespace session_test
