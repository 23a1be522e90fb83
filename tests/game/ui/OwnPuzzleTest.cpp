// A puzzle of the player's own, entered on the main screen: typed cell by cell or pasted as a
// newspaper prints it, refused with its reason and the cells that show it, and played as a
// game of its own that comes back after a restart and keeps its own records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/Image.h"
#include "engine/Platform.h"
#include "game/theme/Theme.h"
#include "game/ui/OwnPuzzlePanel.h"
#include "game/ui/UIMainForm.h"
#include "model/data/Constant.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/text/Texts.h"
#include "tests/game/session/FakeRater.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

// A newspaper's puzzle and its one solution, worked out by hand long ago.
const std::string kQuestion =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// The same as printed: dots, spaces, box lines and line breaks.
const std::string kPrinted =
    "5 3 . | . 7 . | . . .\n6 . . | 1 9 5 | . . .\n. 9 8 | . . . | . 6 .\n"
    "------+-------+------\n8 . . | . 6 . | . . 3\n4 . . | 8 . 3 | . . 1\n"
    "7 . . | . 2 . | . . 6\n------+-------+------\n. 6 . | . . . | 2 8 .\n"
    ". . . | 4 1 9 | . . 5\n. . . | . 8 . | . 7 9\n";

class OwnPuzzleTest : public GameSceneTest {
 protected:
  OwnPuzzlePanel& Panel() { return *Component<UIMainForm>("UIMainForm")->ownPuzzlePanel; }
  void Open() {
    Tap("OwnPuzzleButton", 5);
    ASSERT_TRUE(Panel().IsOpen());
  }
  bool Marked(int cell) {
    return Component<engine::Image>("OwnCell_" + std::to_string(cell))->color == theme::WrongCell;
  }
  std::vector<int> MarkedCells() {
    std::vector<int> cells;
    for (int i = 0; i < 81; ++i)
      if (Marked(i)) cells.push_back(i);
    return cells;
  }
  void Paste(const std::string& text) {
    engine::SetClipboardText(text);
    Tap("ownPasteBtn", 3);
  }
};

TEST_F(OwnPuzzleTest, TypedAndPastedPuzzlesShowOnTheBoardAsEntered) {
  Launch();
  Open();
  // Typed: a cell, then digits, each moving on; Backspace erases the selected cell.
  Tap("OwnCell_9");
  Key("6", 2);
  Key("7", 2);
  EXPECT_EQ(Panel().Question().substr(9, 2), "67");
  EXPECT_EQ(Find("OwnCell_10")->Find("Digit")->GetComponent<engine::Text>()->GetText(), "7");
  Tap("OwnCell_10");
  Key("Backspace", 2);
  Tap("OwnDigit_2", 2);  // the pad writes too
  EXPECT_EQ(Panel().Question().substr(9, 2), "62");

  // Pasted as printed: the board shows the newspaper's givens.
  Paste(kPrinted);
  EXPECT_EQ(Panel().Question(), kQuestion);
  for (int i : {0, 1, 4, 80})
    EXPECT_EQ(Find("OwnCell_" + std::to_string(i))
                  ->Find("Digit")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              std::string(1, kQuestion[i]));

  // Text that is no puzzle leaves the board as it was and says why.
  Paste("53..7 hello");
  EXPECT_EQ(Panel().Question(), kQuestion);
  EXPECT_EQ(Panel().Message(), Tr(Txt::OwnUnknownCharacter, {{"char", "h"}, {"count", "5"}}));
  Paste("53..7");
  EXPECT_EQ(Panel().Message(), Tr(Txt::OwnTooFewCells, {{"count", "5"}}));
  Paste(kQuestion + "1");
  EXPECT_EQ(Panel().Message(), Tr(Txt::OwnTooManyCells, {{"count", "82"}}));
}

TEST_F(OwnPuzzleTest, PuzzlesThatCannotBePlayedAreRefusedWithTheCellsThatShowWhy) {
  // Two solutions: a rectangle of the solution blanked whose digits can swap.
  std::string two = kSolution;
  for (int i : {3, 4, 30, 31}) two[i] = '0';
  // No solution: a digit no given forbids, but not the one the only solution has.
  std::string none = kQuestion;
  none[2] = '1';
  // A rule broken: two 7s in the first row.
  std::string broken = kQuestion;
  broken[8] = '7';
  struct Case {
    std::string question;
    std::string message;
    std::vector<int> cells;
  };
  const Case cases[] = {
      {two, Tr(Txt::OwnManySolutions), {3, 4, 30, 31}},
      {none, Tr(Txt::OwnNoSolution), {}},
      {broken, Tr(Txt::OwnBrokenRule, {{"digit", "7"}}), {4, 8}},
  };
  Launch();
  Open();
  for (const Case& c : cases) {
    Paste(c.question);
    Tap("ownPlayBtn", 3);
    EXPECT_TRUE(Panel().IsOpen()) << c.message;
    EXPECT_EQ(Panel().Message(), c.message);
    if (!c.cells.empty()) EXPECT_EQ(MarkedCells(), c.cells) << c.message;
    EXPECT_EQ(Board(), nullptr) << "no game started for " << c.message;
  }
  // A digit typed takes the marks away.
  Key("1", 2);
  EXPECT_TRUE(MarkedCells().empty());
}

TEST_F(OwnPuzzleTest, AValidPuzzleIsPlayedContinuedAfterARestartAndRecordedInItsOwnSlot) {
  Launch();
  const std::string mainBefore = Stored(Constant::MainSudoku);
  Open();
  Paste(kPrinted);
  Tap("ownPlayBtn", 5);
  ASSERT_NE(Board(), nullptr);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_EQ(Board()->extraInfo, Constant::OwnPuzzle);
  EXPECT_EQ(Board()->origin, kQuestion + "," + kSolution);
  EXPECT_EQ(Stored(Constant::MainSudoku), mainBefore) << "the level game's key is untouched";

  // All but the last empty cell, then a restart.
  SudokuManager* manager = SudokuManager::GetInstance();
  int last = -1;
  for (int i = 0; i < 81; ++i) {
    if (kQuestion[i] != '0') continue;
    last = i;
  }
  for (int i = 0; i < 81; ++i) {
    if (kQuestion[i] != '0' || i == last) continue;
    manager->SelectCell(i % 9, i / 9);
    manager->SolveCell(kSolution[i] - '0');
  }
  Frames(2);
  EXPECT_FALSE(Stored(Constant::MainSudoku + Constant::OwnPuzzle).empty());
  Launch();
  Frames(5);
  ASSERT_NE(Board(), nullptr) << "the own game comes back at the next start";
  // Left for the home screen, it is the game 继续游戏 continues.
  Tap("backBtn", 20);
  ASSERT_TRUE(Tappable("ContinueGameButton"));
  Tap("ContinueGameButton", 20);
  ASSERT_NE(Board(), nullptr);
  manager = SudokuManager::GetInstance();
  EXPECT_EQ(Board()->extraInfo, Constant::OwnPuzzle);
  for (int i = 0; i < 81; ++i)
    if (i != last)
      EXPECT_EQ(Board()->GetCell(i)->playerAnswer == 0 ? kQuestion[i] : kSolution[i], kSolution[i])
          << "cell " << i;
  manager->SelectCell(last % 9, last / 9);
  manager->SolveCell(kSolution[last] - '0');
  Frames(5);
  EXPECT_TRUE(Board()->IsPuzzleFinish());
  EXPECT_EQ(Stored(Constant::MainSudoku + Constant::OwnPuzzle), "");
  auto wins = [this](int slot) {
    return Stored(Constant::Record_PlayWinTimes + std::to_string(slot));
  };
  EXPECT_EQ(wins(PlayerManager::OwnSlot), "1");
  for (int slot = 0; slot <= PlayerManager::DailySlot; ++slot) EXPECT_EQ(wins(slot), "0") << slot;

  // The records tab shows it under 自定义, with its time in the history.
  Frames(60);  // the solved board's moment, then the finish dialog
  Tap("homeBtn", 30);
  Tap("RecordToggle", 10);
  Tap("RecordToggle_6", 10);
  auto shown = [this](const std::string& row) {
    return Find(row)->Find("desc")->GetComponent<engine::Text>()->GetText();
  };
  EXPECT_EQ(shown("Record_2"), "1");  // 胜利局数
  Tap("RecordHistoryToggle", 10);
  EXPECT_EQ(PlayerManager::GetInstance()->GetRecentWins(PlayerManager::OwnSlot).size(), 1u);
  EXPECT_TRUE(Find("Bar_0")->ActiveInHierarchy());
  EXPECT_FALSE(Find("Bar_1")->ActiveInHierarchy());
  EXPECT_EQ(shown("Best_0"), Stored(Constant::Record_LessCostTime + "6"));
}

// Play grades the puzzle and starts its game at once: the rating is made off the frame
// thread (held here until the game is on), and the line names it once it is known.
TEST_F(OwnPuzzleTest, PlayStartsTheGameWithoutWaitingForTheRating) {
  Launch();
  auto rater = std::make_shared<session_test::FakeRater>();
  struct ReleaseAtEnd {
    std::shared_ptr<session_test::FakeRater> rater;
    ~ReleaseAtEnd() { rater->Release(); }
  } release{rater};
  rater->Hold();
  SudokuManager::GetInstance()->SetRatings(session_test::FakeRater::Worker(rater));
  Open();
  Paste(kPrinted);
  Tap("ownPlayBtn", 5);
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->origin, kQuestion + "," + kSolution);
  ASSERT_TRUE(rater->WaitFor(1));
  EXPECT_NE(rater->Threads()[0], std::this_thread::get_id());
  const std::string level =
      Constant::GetGameLevelName(static_cast<int>(PuzzleManager().GetPuzzleLevel(kQuestion)));
  EXPECT_EQ(Panel().Message(), Tr(Txt::OwnGradedLevel, {{"level", level}}));

  // The same puzzle again, its rating made by now: the line names it.
  rater->Release();
  for (int i = 0; i < 1000 && !SudokuManager::GetInstance()->GetRating(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Tap("backBtn", 20);
  Open();
  Paste(kPrinted);
  Tap("ownPlayBtn", 5);
  EXPECT_EQ(Panel().Message(), Tr(Txt::OwnGraded, {{"level", level}, {"rating", "9.9"}}));
  EXPECT_EQ(rater->Rated().size(), 1u);
}

}  // namespace
}  // namespace scene_test
