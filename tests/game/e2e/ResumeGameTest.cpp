// A classic game left with `quit` in the middle and continued at the next start of the real
// program on the same data folder: shown again at once, with its selection, pencil mode and
// undo history.
#include <gtest/gtest.h>

#include "tests/game/e2e/GamePlayer.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

// Digits not shown in the row, column or block of cell i.
std::vector<int> Candidates(const Json& dump, int i) {
  bool shown[10] = {};
  for (int j = 0; j < 81; ++j)
    if (j % 9 == i % 9 || j / 9 == i / 9 || (j % 9 / 3 == i % 9 / 3 && j / 27 == i / 27))
      shown[dump["cells"][j].get<int>()] = true;
  std::vector<int> digits;
  for (int d = 1; d <= 9; ++d)
    if (!shown[d]) digits.push_back(d);
  return digits;
}

// Whether the dump lists a visible object of that name (the pencil switch's "on", say).
bool Shows(const Json& dump, const std::string& name) {
  for (const Json& object : dump.value("objects", Json::array()))
    if (object.value("name", "") == name) return true;
  return false;
}

TEST(ResumeGameTest, AGameLeftMidwayContinuesWithItsDigitsMarksErrorsTimeAndHistory) {
  TempFolder folder;
  Json left;
  int wrongCell = -1, markCell = -1;
  std::vector<int> marks;
  {
    GamePlayer player(folder.Path() / "data");
    Json board = player.StartClassicGame("Easy");
    ASSERT_TRUE(Playing(board));
    std::vector<int> empty = EmptyCells(board);
    ASSERT_GE(empty.size(), 4u);
    player.Enter(empty[0] % 9, empty[0] / 9, SolutionAt(board, empty[0]));
    player.Enter(empty[1] % 9, empty[1] / 9, SolutionAt(board, empty[1]));
    board = player.Dump();
    for (std::size_t k = 2; k < empty.size() && wrongCell < 0; ++k)
      if (int digit = WrongButAllowedDigit(board, empty[k])) {
        wrongCell = empty[k];
        player.Enter(wrongCell % 9, wrongCell / 9, digit);
      }
    ASSERT_GE(wrongCell, 0);
    // Two pencil marks in another open cell.
    board = player.Dump();
    for (int i : EmptyCells(board))
      if (Candidates(board, i).size() >= 2) {
        markCell = i;
        break;
      }
    ASSERT_GE(markCell, 0);
    marks = Candidates(board, markCell);
    player.Do("tap markBtn\ntap Cell_" + std::to_string(markCell % 9) + "_" +
              std::to_string(markCell / 9) + "\ntap Solver_" + std::to_string(marks[0]) +
              "\ntap Solver_" + std::to_string(marks[1]) + "\nseconds 4");
    left = player.Dump();
    EXPECT_EQ(left["errors"], 1);
    EXPECT_EQ(left["marks"][markCell], (1 << (marks[0] - 1)) | (1 << (marks[1] - 1)));
    EXPECT_EQ(left["cells"][empty[0]], SolutionAt(board, empty[0]));
    EXPECT_NE(left["cells"][wrongCell], 0);
    EXPECT_GT(left["time"].get<double>(), 4.0);
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
  }

  // An hour later by the wall clock: the game's own clock counts only the time played.
  GamePlayer player(folder.Path() / "data", {.now = "2024-03-15T11:00:00"});
  Json continued = player.WaitFor(Playing, "the continued game");
  EXPECT_EQ(continued["form"], "UIForm_Core") << "the game left open, not the main screen";
  EXPECT_EQ(continued["selected"], left["selected"]);
  EXPECT_TRUE(Shows(continued, "markGo")) << "pencil mode as it was left";
  EXPECT_EQ(continued["puzzle"], left["puzzle"]);
  EXPECT_EQ(continued["cells"], left["cells"]);
  EXPECT_EQ(continued["marks"], left["marks"]);
  EXPECT_EQ(continued["errors"], 1);
  EXPECT_TRUE(HasText(continued, "错误 1/3"));
  EXPECT_EQ(continued["level"], "Easy");
  EXPECT_GE(continued["time"].get<double>(), left["time"].get<double>());
  EXPECT_LT(continued["time"].get<double>(), left["time"].get<double>() + 1.0);

  player.Do("seconds 2");
  EXPECT_GT(player.Dump()["time"].get<double>(), continued["time"].get<double>() + 1.5);

  // The last run's moves undo, newest first: the two marks, then the wrong digit.
  player.Do("tap undoBtn");
  EXPECT_EQ(player.Dump()["marks"][markCell], 1 << (marks[0] - 1));
  player.Do("tap undoBtn\ntap undoBtn");
  Json undone = player.Dump();
  EXPECT_EQ(undone["marks"][markCell], 0);
  EXPECT_EQ(undone["cells"][wrongCell], 0);
  EXPECT_EQ(undone["errors"], 1) << "an undo takes back no error";
  player.Do("tap redoBtn");
  EXPECT_EQ(player.Dump()["cells"][wrongCell], left["cells"][wrongCell]);
  EXPECT_EQ(player.Dump()["errors"], 1) << "nor does a redo count one again";
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();

  // What waits to be redone is kept too.
  GamePlayer again(folder.Path() / "data", {.now = "2024-03-15T12:00:00"});
  again.WaitFor(Playing, "the game continued again");
  again.Do("tap redoBtn\ntap redoBtn");
  Json redone = again.Dump();
  EXPECT_EQ(redone["marks"], left["marks"]);
  EXPECT_EQ(redone["cells"], left["cells"]);
  again.Do("tap redoBtn");  // nothing more to redo
  EXPECT_EQ(again.Dump()["marks"], left["marks"]);
  EXPECT_EQ(again.Quit(), 0) << again.Game().Errors();
}

// The visible objects of that name, by their rectangles.
std::vector<Json> RectsOf(const Json& dump, const std::string& name) {
  std::vector<Json> rects;
  for (const Json& object : dump.value("objects", Json::array()))
    if (object.value("name", "") == name) rects.push_back(object["rect"]);
  return rects;
}

bool Inside(const Json& inner, const Json& outer) {
  return inner[0] >= outer[0] && inner[1] >= outer[1] &&
         inner[0].get<int>() + inner[2].get<int>() <= outer[0].get<int>() + outer[2].get<int>() &&
         inner[1].get<int>() + inner[3].get<int>() <= outer[1].get<int>() + outer[3].get<int>();
}

TEST(ResumeGameTest, AHintedDigitKeepsItsDotAtTheNextStartAndThroughUndo) {
  TempFolder folder;
  int hintedCell = -1, typedCell = -1;
  {
    GamePlayer player(folder.Path() / "data");
    Json board = player.StartClassicGame("Easy");
    ASSERT_TRUE(Playing(board));
    std::vector<int> empty = EmptyCells(board);
    ASSERT_GE(empty.size(), 3u);
    hintedCell = empty[0];
    typedCell = empty[1];
    player.Do("tap " + CellName(hintedCell) + "\ntap tipBtn\nframes 5");
    player.Enter(typedCell % 9, typedCell / 9, SolutionAt(board, typedCell));
    player.Do("frames 5");
    Json shown = player.Dump();
    ASSERT_EQ(shown["cells"][hintedCell], SolutionAt(board, hintedCell));
    ASSERT_EQ(RectsOf(shown, "hintMark").size(), 1u);
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
  }
  auto expectDotOn = [&](const Json& dump, int cell) {
    std::vector<Json> dots = RectsOf(dump, "hintMark");
    ASSERT_EQ(dots.size(), 1u);
    std::vector<Json> cells = RectsOf(dump, CellName(cell));
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_TRUE(Inside(dots[0], cells[0])) << dots[0] << " in " << cells[0];
  };
  {
    GamePlayer player(folder.Path() / "data");
    Json continued = player.WaitFor(Playing, "the continued game");
    expectDotOn(continued, hintedCell);  // on the hinted digit only, not on the typed one
    // Erased and the erase undone: the digit comes back with its dot.
    player.Do("tap " + CellName(hintedCell) + "\ntap clearBtn\nframes 5");
    Json erased = player.Dump();
    EXPECT_EQ(erased["cells"][hintedCell], 0);
    EXPECT_TRUE(RectsOf(erased, "hintMark").empty());
    player.Do("frames 5");
    EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
  }
  GamePlayer player(folder.Path() / "data");
  player.WaitFor(Playing, "the game continued again");
  player.Do("tap undoBtn\nframes 5");
  Json undone = player.Dump();
  EXPECT_NE(undone["cells"][hintedCell], 0);
  expectDotOn(undone, hintedCell);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
