// The finish dialog: this game's time against the best of its level, the techniques the puzzle
// took, and the way on to the next game.
#include <memory>
#include <string>
#include <thread>

#include "game/ui/UIFinishForm.h"
#include "game/ui/UIMainForm.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/solver/Techniques.h"
#include "tests/game/session/FakeRater.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

// The indices are the cells (0, 0), (1, 1), (4, 4) and (8, 8). No two share a row or column, so
// each is the only gap in its row.
const std::string kFourOpen = session_test::PuzzleOpenAt({0, 10, 40, 80});

class FinishDialogTest : public GameSceneTest {
 protected:
  // A game of kFourOpen, played for `seconds` of game time and then won.
  void Win(float seconds) {
    // A level must have been chosen or the next game started before this is called, as
    // FinishLoading waits for that game.
    script.onDemand = {kFourOpen};
    FinishLoading();
    Frames(20);
    // The settling frames and those after the eight taps add 36 frames, or 0.6 s, which the whole
    // seconds on the dialog do not show.
    Frames(static_cast<int>(seconds * 60));
    for (int index : {0, 10, 40, 80}) {
      Tap("Cell_" + std::to_string(index % 9) + "_" + std::to_string(index / 9));
      // Builds a string from the one digit character; to_string would give its character code.
      Tap("Solver_" + std::string(1, session_test::kAnswer[index]));
    }
    Frames(20);
    ASSERT_TRUE(Finish().showing);
  }
  UIFinishForm& Finish() { return *Component<UIFinishForm>("UIFinishForm"); }
  std::string Text(engine::Text* text) { return text ? text->GetText() : ""; }
};

TEST_F(FinishDialogTest, TheBestTimeIsShownAndANewRecordIsNoted) {
  Launch();
  Tap("NewGameButton", 20);
  script.onDemand = {kFourOpen};
  Tap("Level_Easy");
  Win(30);
  EXPECT_EQ(Text(Finish().Best), "最佳用时 00:30");
  EXPECT_FALSE(Finish().NewRecord->ActiveSelf()) << "a first win has nothing to beat";
  EXPECT_EQ(Text(Finish().nextGameText), "再来一局");

  Tap("nextGameBtn", 2);  // the next game of the same level
  EXPECT_FALSE(Finish().showing);
  Win(5);
  EXPECT_EQ(Board()->gameLevel, GameLevel::Easy);
  // The line shows the best time before this win. The new 5 seconds appear there only after the
  // next game, whose 40 seconds do not beat them.
  EXPECT_EQ(Text(Finish().Best), "最佳用时 00:30");
  EXPECT_TRUE(Finish().NewRecord->ActiveSelf());

  Tap("nextGameBtn", 2);
  Win(40);
  EXPECT_EQ(Text(Finish().Best), "最佳用时 00:05");
  EXPECT_FALSE(Finish().NewRecord->ActiveSelf());
}

TEST_F(FinishDialogTest, TheTechniquesAreTheGradersTally) {
  Launch();
  Tap("NewGameButton", 20);
  script.onDemand = {kFourOpen};
  Tap("Level_Easy");
  Win(1);
  PuzzleManager grader;
  int open = 0;
  TechniqueUses uses{};
  grader.GetPuzzleLevel(kFourOpen, open, &uses);
  EXPECT_EQ(Text(Finish().Techniques), "这局用到的技巧：" + DescribeUses(uses));
  EXPECT_NE(Text(Finish().Techniques).find("唯一空格 ×4"), std::string::npos);
  // Beside them, the rating of the hardest step: four full houses rate 1.0.
  EXPECT_EQ(Text(Finish().Rating), "评分 1.0 · 最难的一步：唯一空格");
  EXPECT_EQ(RatingText(steps::RatePuzzle(kFourOpen)), Text(Finish().Rating));
  EXPECT_EQ(RatingText(steps::Rating{}), "") << "a puzzle not explained to the end shows none";
}

TEST_F(FinishDialogTest, TheRatingIsMadeWhenTheGameStartsOffTheFrameThreadAndOnlyReadByTheDialog) {
  Launch();
  auto rater = std::make_shared<session_test::FakeRater>();
  struct ReleaseAtEnd {
    std::shared_ptr<session_test::FakeRater> rater;
    ~ReleaseAtEnd() { rater->Release(); }
  } release{rater};
  rater->Hold();  // the rating is slow: it is not there when the game is won
  SudokuManager::GetInstance()->SetRatings(session_test::FakeRater::Worker(rater));
  Tap("NewGameButton", 20);
  script.onDemand = {kFourOpen};
  Tap("Level_Easy");
  FinishLoading();
  ASSERT_TRUE(rater->WaitFor(1)) << "the game's start asks for its rating";
  EXPECT_EQ(rater->Rated(), std::vector<std::string>{kFourOpen});
  EXPECT_NE(rater->Threads()[0], std::this_thread::get_id());

  Frames(20);
  for (int index : {0, 10, 40, 80}) {
    Tap("Cell_" + std::to_string(index % 9) + "_" + std::to_string(index / 9));
    Tap("Solver_" + std::string(1, session_test::kAnswer[index]));
  }
  Frames(20);
  ASSERT_TRUE(Finish().showing);
  // The dialog computed nothing: no line while the worker is busy, and no second rating.
  EXPECT_EQ(Text(Finish().Rating), "");
  EXPECT_EQ(rater->Rated().size(), 1u);

  rater->Release();
  const std::string shown =
      RatingText({session_test::FakeRater::kValue, session_test::FakeRater::kHardest, true});
  for (int i = 0; i < 500 && Text(Finish().Rating) != shown; ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(Text(Finish().Rating), shown) << "the worker's rating, read when it came";

  // The next game of the same puzzle: its rating is kept and shown at once.
  script.onDemand = {kFourOpen};
  Tap("nextGameBtn", 2);
  Win(1);
  EXPECT_EQ(Text(Finish().Rating), shown);
  EXPECT_EQ(rater->Rated().size(), 1u);
}

TEST_F(FinishDialogTest, ADailyWinLeadsBackToTheCalendar) {
  Launch();
  Tap("NewGameButton", 20);
  script.onDemand = {kFourOpen};
  Tap("Level_Easy");
  script.onDemand = {kFourOpen};
  // Loading must be over before the board is changed, so that the edits land on the game to be
  // won. The wait inside Win then ends at once.
  FinishLoading();
  Board()->gameType = GameType::Daily;
  // The same day as the date that Launch pins by default.
  Board()->extraInfo = "20240315";
  Win(1);
  EXPECT_EQ(Text(Finish().nextGameText), "返回日历");
  Tap("nextGameBtn", 20);
  EXPECT_EQ(Dump()["form"], "UIForm_Main");
  EXPECT_TRUE(Component<UIMainForm>("UIMainForm")->DailyChallengePanel->ActiveSelf());
}

}  // namespace
}  // namespace scene_test
