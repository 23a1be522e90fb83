// Digit-first play on the real program by taps alone: a digit picked on the pad stays picked
// and each tapped cell takes it, with the refusals, errors, pencil marks and win of cell-first
// play; a right-click or a long press on a cell toggles the picked digit's mark.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/e2e/PlayerFixture.h"

namespace test {
namespace {

class DigitFirstPlayTest : public PlayerFixture {
 protected:
  void SetUp() override {
    player.Do(
        "frames 30\ntap SettingButton\nframes 30\ntap Setting_digitFirst\ntap backBtn\n"
        "frames 20");
  }
  void Pick(int digit) { player.Do("tap Solver_" + std::to_string(digit) + "\nframes 2"); }
  static int Bit(int digit) { return 1 << (digit - 1); }
};

// A digit shown in cell i's row (not at i), or 0.
int DigitInRowOf(const Json& d, int i) {
  for (int c = 0; c < 9; ++c) {
    int v = d["cells"][9 * (i / 9) + c];
    if (v != 0) return v;
  }
  return 0;
}

TEST_F(DigitFirstPlayTest, APickedDigitGoesIntoEachTappedCellUntilTheGameIsWon) {
  ASSERT_NO_FATAL_FAILURE(StartGame("Middle", 20));
  const int first = empty[0], answer = SolutionAt(board, first);

  // Picked, picked off by a second tap, picked again; a tap on the pad enters nothing.
  Pick(answer);
  Json d = player.Dump();
  EXPECT_EQ(d["picked"], answer);
  EXPECT_EQ(d["cells"][first], 0);
  Pick(answer);
  EXPECT_EQ(player.Dump()["picked"], 0);

  // Refused: a digit already in the cell's row goes nowhere and costs nothing.
  const int taken = DigitInRowOf(board, first);
  ASSERT_NE(taken, 0);
  Pick(taken);
  player.Do("tap " + CellName(first));
  d = player.Dump();
  EXPECT_EQ(d["cells"][first], 0);
  EXPECT_EQ(d["errors"], 0);
  EXPECT_EQ(d["selected"], Json::array({first % 9, first / 9})) << "the tap still selects";

  // Wrong but allowed: entered and counted, as cell-first.
  const int wrong = WrongButAllowedDigit(board, first);
  ASSERT_NE(wrong, 0);
  Pick(wrong);
  player.Do("tap " + CellName(first));
  d = player.Dump();
  EXPECT_EQ(d["cells"][first], wrong);
  EXPECT_EQ(d["errors"], 1);

  // Pencil mode: the tap toggles the picked digit's mark in an empty cell.
  // Away from the wrong digit's houses, so that no digit there refuses the mark.
  int second = -1;
  for (int i : empty)
    if (i / 9 != first / 9 && i % 9 != first % 9 &&
        (i / 27 != first / 27 || i % 9 / 3 != first % 9 / 3)) {
      second = i;
      break;
    }
  ASSERT_GE(second, 0);
  const int mark = SolutionAt(board, second);
  Pick(mark);
  player.Do("tap markBtn\ntap " + CellName(second));
  d = player.Dump();
  EXPECT_TRUE(d["pencil"]);
  EXPECT_EQ(d["cells"][second], 0);
  EXPECT_NE(d["marks"][second].get<int>() & Bit(mark), 0);
  player.Do("tap " + CellName(second));
  EXPECT_EQ(player.Dump()["marks"][second].get<int>() & Bit(mark), 0);
  player.Do("tap markBtn");

  // The wrong digit erased as in cell-first play: nothing picked, the cell, the eraser.
  Pick(mark);
  player.Do("tap " + CellName(first) + "\ntap clearBtn");
  d = player.Dump();
  ASSERT_EQ(d["picked"], 0);
  EXPECT_EQ(d["cells"][first], 0);

  // The rest of the board digit by digit: one pick, then the cells.
  for (int digit = 1; digit <= 9; ++digit) {
    d = player.Dump();
    bool picked = false;
    for (int i = 0; i < 81; ++i) {
      if (d["cells"][i].get<int>() == SolutionAt(board, i)) continue;
      if (SolutionAt(board, i) != digit) continue;
      if (!picked && d["picked"] != digit) Pick(digit);  // a second tap would put it down
      picked = true;
      EXPECT_EQ(player.Dump()["picked"], digit) << "it stays picked";
      player.Do("tap " + CellName(i));
    }
  }
  Json finish = player.WaitFor([](const Json& j) { return DialogOpen(j, "UITip_Finish"); },
                               "the finish dialog");
  for (int i = 0; i < 81; ++i) EXPECT_EQ(finish["cells"][i].get<int>(), SolutionAt(board, i)) << i;
  EXPECT_EQ(finish["errors"], 1);
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

TEST_F(DigitFirstPlayTest, ARightClickOrALongPressTogglesThePickedOrLastDigitsMark) {
  ASSERT_NO_FATAL_FAILURE(StartGame("Middle", 20));
  const int cell = empty[0], digit = SolutionAt(board, cell);
  Pick(digit);
  player.Do("right-tap " + CellName(cell));
  Json d = player.Dump();
  EXPECT_EQ(d["cells"][cell], 0) << "a mark, not the digit";
  EXPECT_FALSE(d["pencil"]);
  EXPECT_NE(d["marks"][cell].get<int>() & Bit(digit), 0);
  player.Do("long-press " + CellName(cell));
  d = player.Dump();
  EXPECT_EQ(d["cells"][cell], 0) << "no tap follows a long press";
  EXPECT_EQ(d["marks"][cell].get<int>() & Bit(digit), 0);

  // Picked off, the digit last picked is still the one marked.
  Pick(digit);
  ASSERT_EQ(player.Dump()["picked"], 0);
  player.Do("long-press " + CellName(empty[1]) + "\ntap " + CellName(empty[2]));
  d = player.Dump();
  EXPECT_EQ(d["marks"][empty[2]], 0) << "with nothing picked a tap only selects";
  EXPECT_EQ(d["cells"][empty[2]], 0);
  const int other = SolutionAt(board, empty[1]);
  // The mark stands unless the digit is already in that cell's houses (refused, as the pad).
  if (other != digit) {
    int marks = d["marks"][empty[1]];
    EXPECT_TRUE(marks == 0 || marks == Bit(digit)) << marks;
  }
  EXPECT_EQ(player.Quit(), 0) << player.Game().Errors();
}

}  // namespace
}  // namespace test
