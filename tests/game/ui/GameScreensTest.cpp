// The game screen and its dialogs inside the whole scene as start-up builds it: the fail
// dialog's difficulty picker must show over the game, which stays on screen behind it.
#include <algorithm>

#include "engine/Text.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/SaveNote.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFailForm.h"
#include "model/data/Constant.h"
#include "tests/game/ui/GameSceneFixture.h"
#include "tests/support/FramePixels.h"
#include "tests/support/FullDisk.h"

namespace scene_test {
namespace {

class GameScreensTest : public GameSceneTest {
 protected:
  // A Newbee game of session_test::kPuzzle, lost by entering the wrong 2 at (2, 0) three times.
  void StartAndLose() {
    Launch();
    StartNewbeeGame();
    Tap("Cell_2_0");
    for (int i = 0; i < 3; ++i) {
      Tap("Solver_2");
      if (i < 2) Tap("clearBtn");
    }
    Frames(80);  // the wrong digit flashes for a second first
    ASSERT_TRUE(Fail().showing);
  }
  UIFailForm& Fail() { return *Component<UIFailForm>("UIFailForm"); }
  LevelPanel& FailPicker() { return *Component<LevelPanel>("FailLevelPanel"); }
  bool CoreShown() { return Component<UICoreForm>("UICoreForm")->canvasGroup->alpha == 1; }

  // The browser's sleeping loop over `seconds` of simulated real time: a frame, then a sleep
  // for as long as the loop sleeps (a display refresh while something moves), while a screen
  // reader's mirror reads the scene every second between frames. Returns the frames run.
  int SleepingLoopFrames(double seconds) {
    using Clock = engine::FrameClock::Clock;
    Clock::time_point now{};
    auto at = [](double s) {
      return Clock::time_point{} +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    engine::FrameClock& clock = app->Clock();
    clock.SetTimeSource([&] { return now; });
    clock.SetMode(engine::FrameClock::Mode::RealTime);
    int frames = 0;
    for (double t = 0, nextRead = 0.5; t < seconds; ++frames) {
      app->Frame();
      const double sleep = app->Idle() ? app->IdleSeconds() : 1.0 / 60;
      if (app->Idle()) clock.AllowPause(sleep);
      const double wake = t + sleep;
      for (; nextRead < wake; nextRead += 1) {
        now = at(nextRead);
        std::string out, error;
        EXPECT_TRUE(app->RunCommands("dump", out, error)) << error;
      }
      now = at(t = wake);
    }
    clock.SetMode(engine::FrameClock::Mode::Fixed);
    clock.SetTimeSource({});
    return frames;
  }
};

// An idle page draws once a second (the clock's next second, or the loop's longest sleep),
// and a mirror reading the scene between frames neither adds frames nor slows the clock.
TEST_F(GameScreensTest, AnIdleScreenTakesAFrameASecondAndTheClockKeepsRealTime) {
  Launch();
  for (const char* screen : {"main screen", "playing", "paused"}) {
    SCOPED_TRACE(screen);
    if (screen == std::string("playing")) StartNewbeeGame();
    if (screen == std::string("paused")) Tap("pauseBtn", 20);
    SleepingLoopFrames(3);  // what the last taps started settles
    const double clockBefore = Board() ? Board()->costTime : 0;
    const int frames = SleepingLoopFrames(20);
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 22);
    if (screen == std::string("playing")) {
      EXPECT_NEAR(Board()->costTime - clockBefore, 20, 0.05);
    } else if (Board()) {
      EXPECT_EQ(Board()->costTime, clockBefore);
    }
  }
}

TEST_F(GameScreensTest, ClosingTheFailDialogsPickerLeavesTheLostGameOnScreen) {
  StartAndLose();
  Tap("newGameBtn", 20);
  EXPECT_EQ(FailPicker().canvasGroup->alpha, 1);
  ASSERT_TRUE(Tappable("closeBtn"));  // the fail dialog's picker, over the game
  Tap("closeBtn", 20);
  EXPECT_FALSE(Fail().showing);
  EXPECT_EQ(Fail().canvasGroup->alpha, 0);
  EXPECT_EQ(FailPicker().canvasGroup->alpha, 0);
  EXPECT_TRUE(CoreShown());
  EXPECT_EQ(Board()->GetCell(2, 0)->playerAnswer, 2);
}

TEST_F(GameScreensTest, ADifficultyChosenAfterALostGameStartsANewOne) {
  StartAndLose();
  Tap("newGameBtn", 20);
  script.onDemand = {session_test::kPuzzle};
  Tap("Level_Easy");
  FinishLoading();
  Frames(20);
  EXPECT_FALSE(Fail().showing);
  EXPECT_TRUE(CoreShown());
  EXPECT_TRUE(SudokuManager::GetInstance()->IsGameStart());
  EXPECT_EQ(Board()->gameLevel, GameLevel::Easy);
  EXPECT_EQ(Board()->errorNum, 0);
}

TEST_F(GameScreensTest, APausedBoardShowsNoDigitsOrMarksUntilTheGameGoesOn) {
  Launch();
  StartNewbeeGame();
  Tap("Cell_2_0");
  Tap("Solver_4");
  Tap("Cell_3_0");
  Tap("Solver_2");  // wrong: tinted and underlined
  Board()->GetCell(8, 0)->SetPlayerNewMark(1);
  Frames(2);
  engine::GameObject& board = *Find("Borad");
  auto shownTexts = [&] {
    auto texts = board.GetComponentsInChildren<engine::Text>();
    return std::count_if(texts.begin(), texts.end(),
                         [](engine::Text* t) { return t->IsVisible(); });
  };
  auto wrongShown = [&] {
    return Find("Cell_3_0")->Find("wrongTint")->ActiveInHierarchy() ||
           Find("Cell_3_0")->Find("wrongMark")->ActiveInHierarchy();
  };
  int givens =
      static_cast<int>(std::count_if(session_test::kQuestion.begin(), session_test::kQuestion.end(),
                                     [](char c) { return c != '0'; }));
  EXPECT_EQ(shownTexts(), givens + 2 + 1);  // two entries, one mark
  EXPECT_TRUE(wrongShown());

  Tap("pauseBtn", 20);
  EXPECT_EQ(shownTexts(), 0);
  EXPECT_FALSE(wrongShown());
  EXPECT_FALSE(Find("Cell_3_0")->Find("outline")->ActiveInHierarchy())
      << "the selection gives it away";

  Tap("ResumeBtn", 1);
  EXPECT_EQ(shownTexts(), givens + 2 + 1);
  EXPECT_TRUE(wrongShown());
  EXPECT_TRUE(Find("Cell_3_0")->Find("outline")->ActiveInHierarchy());
}

// The lost board left on screen after the fail dialog's picker closes takes no input: no
// button, digit or key changes it, spends a hint or records the loss a second time.
TEST_F(GameScreensTest, TheLostBoardLeftOnScreenTakesNoInputAndSpendsNothing) {
  StartAndLose();
  Tap("newGameBtn", 20);
  Tap("closeBtn", 20);
  ASSERT_FALSE(Fail().showing);
  const std::string board = Board()->Serialize();
  const std::string tips = Stored(Constant::Core_TipCount);
  const std::string markAll = Stored(Constant::Core_MarkAllCount);
  const auto events = EventNames();

  for (const char* name : {"tipBtn", "markAllBtn", "undoBtn", "clearBtn", "markBtn", "Solver_4",
                           "Cell_3_0", "Solver_6"})
    Tap(name, 5);
  for (const char* key : {"H", "4", "Backspace", "N", "Right"}) Key(key, 5);
  Frames(30);

  EXPECT_EQ(Board()->Serialize(), board);
  EXPECT_EQ(Stored(Constant::Core_TipCount), tips);
  EXPECT_EQ(Stored(Constant::Core_MarkAllCount), markAll);
  EXPECT_FALSE(SudokuManager::GetInstance()->IsGameMarking());
  EXPECT_EQ(EventNames(), events);
  EXPECT_EQ(PlayerManager::GetInstance()->GetRecord(Constant::Record_PlayTimes + "0"), "1");
  EXPECT_FALSE(Fail().showing);
}

// A save the disk refuses is told in a short note that does not stop play, and goes to disk
// with the next save once there is room.
TEST_F(GameScreensTest, ARefusedSaveIsToldAndWrittenWithTheNextSave) {
  Launch();
  StartNewbeeGame();
  ASSERT_TRUE(StorageManager::GetInstance()->Flush());
  auto noteShown = [&] {
    engine::GameObject* note = Find("saveNote");
    return note != nullptr && note->ActiveInHierarchy();
  };
  EXPECT_FALSE(noteShown());
  {
    test::FullDisk full;
    Tap("Cell_2_0");
    Tap("Solver_4");  // right
    EXPECT_TRUE(noteShown());
    auto* text = Component<engine::Text>("saveNoteText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "存档失败，请检查存储空间");
    Tap("Cell_3_0");  // play goes on under the note
    Tap("Solver_6");
    EXPECT_EQ(Board()->GetCell(3, 0)->playerAnswer, 6);
  }
  EXPECT_TRUE(StorageManager::GetInstance()->HasUnsavedWrites());
  Frames(static_cast<int>(SaveNote::ShowSeconds * 60) + 10);
  EXPECT_FALSE(noteShown());
  // The clock's next second was saved, and took the refused saves along.
  EXPECT_FALSE(StorageManager::GetInstance()->HasUnsavedWrites());

  Tap("Cell_5_0");
  Tap("Solver_8");
  EXPECT_FALSE(StorageManager::GetInstance()->HasUnsavedWrites());
  Close();
  Launch();
  PuzzleData saved;
  ASSERT_TRUE(saved.Deserialize(Stored(Constant::MainSudoku)));
  for (auto [x, digit] : {std::pair{2, 4}, std::pair{3, 6}, std::pair{5, 8}})
    EXPECT_EQ(saved.GetCell(x, 0)->playerAnswer, digit) << x;
}

// The first frame shows the main screen alone; the game screen and its dialogs come in the
// next frame, hidden, under the save note, and the picture does not change.
TEST_F(GameScreensTest, TheGameScreenComesAfterTheFirstFrameHiddenAndChangesNoPixel) {
  Launch();
  EXPECT_EQ(Find("UICoreForm"), nullptr);
  std::vector<test::Rgb> first;
  {
    test::FramePixels frame(*app);
    ASSERT_TRUE(frame.Valid());
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) first.push_back(frame.At(x, y));
  }
  Frames(1);
  for (const char* name : {"UICoreForm", "PausePanel", "UIFinishForm", "UIFailForm",
                           "FailLevelPanel", "UILoadingPanel"})
    EXPECT_NE(Find(name), nullptr) << name;
  EXPECT_FALSE(CoreShown());
  EXPECT_EQ(Dump()["form"], "UIForm_Main");
  EXPECT_EQ(Dump()["dialogs"], nlohmann::json::array());
  engine::GameObject* layer = Find("NotesLayer");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->SiblingIndex() + 1, static_cast<int>(layer->Parent()->ChildCount()));
  test::FramePixels frame(*app);
  std::size_t differing = 0;
  for (int y = 0, i = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x, ++i) differing += frame.At(x, y) != first[i];
  EXPECT_EQ(differing, 0u);
}

// The note fits every screen shape: inside the window, below the top inset, centred.
TEST_F(GameScreensTest, TheSaveNoteLiesInsideTheSafeAreaAtEveryShape) {
  Launch();
  ASSERT_TRUE(StorageManager::GetInstance()->Flush());
  {
    test::FullDisk full;
    Store(Constant::Core_TipCount, "3");  // refused: the note shows
  }
  Frames(1);
  engine::GameObject* note = Find("saveNote");
  ASSERT_NE(note, nullptr);
  struct Shape {
    int width, height, top, bottom;
  };
  for (Shape s : {Shape{540, 960, 0, 0}, Shape{1080, 2340, 120, 60}, Shape{1920, 1080, 0, 0},
                  Shape{1536, 2048, 40, 20}, Shape{720, 1280, 80, 0}}) {
    std::string error;
    ASSERT_TRUE(app->Resize(s.width, s.height, error)) << error;
    app->GetScene().Screen().SetInsets(s.top, s.bottom);
    Frames(2);
    ASSERT_TRUE(note->ActiveInHierarchy());
    app->GetScene().Layout();
    const engine::Rect r = note->ScreenRect();
    const std::string shape = std::to_string(s.width) + "x" + std::to_string(s.height);
    EXPECT_GE(r.x, 0) << shape;
    EXPECT_LE(r.x + r.w, s.width) << shape;
    EXPECT_GE(r.y, s.top) << shape;
    EXPECT_LE(r.Bottom(), s.height - s.bottom) << shape;
    EXPECT_NEAR(r.x + r.w / 2, s.width / 2.0f, 1.0f) << shape;
  }
}

}  // namespace
}  // namespace scene_test
