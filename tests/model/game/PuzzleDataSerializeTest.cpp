/*
 * Checks the text form in which a PuzzleData is saved: 81 cell records and then eight fields for
 * the game, separated by '#'. The tests split a saved text, change single fields, join it again
 * and read it back. Reading must restore the values exactly, whatever the global locale, and must
 * take stored values without recomputing them. A text with any bad field is refused as a whole,
 * with one logged error and the target unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/game/PuzzleData.h"
#include "tests/model/game/PuzzleFixture.h"
#include "tests/support/LogCapture.h"

namespace sudoku {
namespace {

using test_puzzle::kPuzzle;

// Empty parts are kept, so "a#" gives "a" and "", and an empty text gives one empty part. The
// field numbers used in the tests depend on this.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // At the last part end is npos, and substr cuts the huge length down to what is left.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The inverse of Split: splitting and joining with the same separator gives back the same text.
std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

// A decimal separator of ',' wherever a stream would use the global locale.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

struct PuzzleDataSerializeTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(board.InitPuzzle(kPuzzle)); }

  // A game in progress: right and wrong entries, marks, a selection, the clock.
  void Play() {
    board.Solve(board.GetCell(2, 0), 4, false);
    // The cell (3, 0) first gets a wrong 2 and then the right 6, so the saved game has one error
    // although the board shows none.
    board.Solve(board.GetCell(3, 0), 2, true);
    board.Solve(board.GetCell(3, 0), 6, true);
    board.Solve(board.GetCell(6, 8), 5, false);
    board.GetCell(7, 7)->SetSelect(true);
    board.MarkAll(true);
    board.costTime = 83.21234;
    board.gameLevel = GameLevel::Hard;
    board.gameType = GameType::Daily;
    board.extraInfo = "2024-5-6";
  }

  PuzzleData board;
};

TEST_F(PuzzleDataSerializeTest, AFreshBoardWritesEightyNineFields) {
  const std::vector<std::string> fields = Split(board.Serialize(), '#');
  // 81 cells, then clock, errors, mark flag, score, puzzle, level, type and extra text: 81 + 8 =
  // 89.
  ASSERT_EQ(fields.size(), 89u);
  for (int k = 0; k < 81; ++k) EXPECT_EQ(Split(fields[k], ',').size(), 7u) << k;
  EXPECT_EQ(fields[81], "0");
  EXPECT_EQ(fields[82], "0");
  EXPECT_EQ(fields[83], "False");
  EXPECT_EQ(fields[84], std::to_string(board.totalScore));
  EXPECT_EQ(fields[85], kPuzzle);
  EXPECT_EQ(fields[86], "Newbee");
  EXPECT_EQ(fields[87], "Main");
  EXPECT_EQ(fields[88], "");
  // The extra text is empty here, so the text ends with the separator before it.
  EXPECT_EQ(board.Serialize().back(), '#');
}

TEST_F(PuzzleDataSerializeTest, CellRecordsRunColumnByColumn) {
  const std::vector<std::string> fields = Split(board.Serialize(), '#');
  EXPECT_EQ(fields[0], "5,5,0,False,0,0,0");  // (0, 0)
  EXPECT_EQ(fields[1], "6,6,0,False,0,0,0");  // (0, 1)
  // The record of (x, y) is field x * 9 + y: (1, 0) is 9 and (2, 0) is 18.
  EXPECT_EQ(fields[9], "3,3,0,False,0,0,0");  // (1, 0)
  EXPECT_EQ(fields[18], board.GetCell(2, 0)->Serialize());
  // Digit d is bit d - 1 of a mask, so 1, 2 and 4 give 1 + 2 + 8 = 11.
  EXPECT_EQ(fields[18], "0,4,0,False,0,11,11");  // candidates 1, 2 and 4
  EXPECT_EQ(fields[80], "9,9,0,False,0,0,0");    // (8, 8)
}

TEST_F(PuzzleDataSerializeTest, ReadingBackReproducesTheGame) {
  Play();
  const std::string saved = board.Serialize();
  PuzzleData loaded;
  ASSERT_TRUE(loaded.Deserialize(saved));
  EXPECT_EQ(loaded.Serialize(), saved);
  for (int i = 0; i < 81; ++i) {
    const CellData* a = board.GetCell(i);
    const CellData* b = loaded.GetCell(i);
    // Equal texts alone would miss a value that is neither written nor read, so the fields are
    // compared directly too.
    EXPECT_EQ(std::make_tuple(a->question, a->answer, a->playerAnswer, a->isSelect, a->newMarks,
                              a->newSolverMarks),
              std::make_tuple(b->question, b->answer, b->playerAnswer, b->isSelect, b->newMarks,
                              b->newSolverMarks));
  }
  EXPECT_EQ(loaded.costTime, 83.21234);
  EXPECT_EQ(loaded.errorNum, 1);
  EXPECT_TRUE(loaded.markAll);
  EXPECT_EQ(loaded.totalScore, board.totalScore);
  EXPECT_EQ(loaded.origin, kPuzzle);
  EXPECT_EQ(loaded.gameLevel, GameLevel::Hard);
  EXPECT_EQ(loaded.gameType, GameType::Daily);
  EXPECT_EQ(loaded.extraInfo, "2024-5-6");
}

TEST_F(PuzzleDataSerializeTest, ReadingRecomputesNothing) {
  Play();
  std::vector<std::string> fields = Split(board.Serialize(), '#');
  // 511 has all nine bits set, while the real candidates give 11, so a recomputed mask would show.
  fields[18] = "0,4,0,False,0,511,7";  // stored candidates are taken as they are
  fields[84] = "4321";
  PuzzleData loaded;
  ASSERT_TRUE(loaded.Deserialize(Join(fields, '#')));
  EXPECT_EQ(loaded.GetCell(2, 0)->newSolverMarks, 511);
  EXPECT_EQ(loaded.totalScore, 4321);
  for (int i = 0; i < 9; ++i) {
    // Or-ing the masks gives 0 only if all are 0: reading does not build the group masks, and a
    // caller that needs them runs UpdateSolverMarks.
    EXPECT_EQ(loaded.blockDatas[i].mark | loaded.rowDatas[i].mark | loaded.colDatas[i].mark, 0);
  }
  EXPECT_EQ(loaded.GetCell(4, 4)->b, 4);
}

TEST_F(PuzzleDataSerializeTest, CostTimeIsTheShortestExactTextWithAPoint) {
  // The locale takes ownership of the facet and deletes it with its last user.
  const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
  std::ostringstream probe;
  probe << 1.5f;
  EXPECT_EQ(probe.str(), "1,5");  // the trap is set

  std::mt19937 random(7);
  std::uniform_real_distribution<double> seconds(0.0, 4.0e7);
  // The values include ones that need many digits: 16777217 is the first whole number a float
  // cannot hold, and 83.21234f is a float widened to double, which differs from 83.21234.
  std::vector<double> values = {0.0,  0.1,        83.21234,  1.0 / 3.0,       3599.999,
                                1e-7, 16777217.0, 83.21234f, 1e7 + 1.0 / 60.0};
  for (int i = 0; i < 200; ++i) values.push_back(seconds(random));
  for (double value : values) {
    board.costTime = value;
    const std::string saved = board.Serialize();
    const std::string text = Split(saved, '#')[81];
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    PuzzleData loaded;
    ASSERT_TRUE(loaded.Deserialize(saved)) << text;
    // Compares the bytes, so not even the last bit may change on the way through the text.
    EXPECT_EQ(std::memcmp(&loaded.costTime, &value, sizeof value), 0) << text;
  }
  board.costTime = 83.21234;
  EXPECT_EQ(Split(board.Serialize(), '#')[81], "83.21234");
  board.costTime = 0.1;
  EXPECT_EQ(Split(board.Serialize(), '#')[81], "0.1");
  // What an earlier game wrote, a single-precision number's text, reads as that text says.
  std::vector<std::string> fields = Split(board.Serialize(), '#');
  fields[81] = "100000.125";
  PuzzleData loaded;
  ASSERT_TRUE(loaded.Deserialize(Join(fields, '#')));
  EXPECT_EQ(loaded.costTime, 100000.125);
  // The global locale belongs to the whole process, so the tests that follow need the old one
  // back.
  std::locale::global(previous);
}

TEST_F(PuzzleDataSerializeTest, FlagsAreReadLenientlyLevelsAndTypesByNameOrNumber) {
  struct Case {
    std::string markAll, level, type;
    bool markAllRead;
    GameLevel levelRead;
    GameType typeRead;
  };
  // The flag is true only for the word in any case: "1" reads as false. For level and type a
  // number does count, so "3" is Hard.
  const std::vector<Case> cases = {
      {"TRUE", "Hard", "Daily", true, GameLevel::Hard, GameType::Daily},
      {"true", "3", "1", true, GameLevel::Hard, GameType::Daily},
      {"1", "Newbee", "Main", false, GameLevel::Newbee, GameType::Main},
      {"False", "Master", "Main", false, GameLevel::Master, GameType::Main},
      {"", "4", "0", false, GameLevel::Master, GameType::Main},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields = Split(board.Serialize(), '#');
    fields[83] = c.markAll;
    fields[86] = c.level;
    fields[87] = c.type;
    PuzzleData loaded;
    // No case expects Easy, so a level that was not read would be noticed.
    loaded.gameLevel = GameLevel::Easy;
    ASSERT_TRUE(loaded.Deserialize(Join(fields, '#'))) << c.level;
    EXPECT_EQ(loaded.markAll, c.markAllRead) << c.markAll;
    EXPECT_EQ(loaded.gameLevel, c.levelRead) << c.level;
    EXPECT_EQ(loaded.gameType, c.typeRead) << c.type;
  }
}

// Kept from frames of 1/60 s, the clock loses nothing however long the game has run.
TEST_F(PuzzleDataSerializeTest, TheClockKeepsTimeFromLongSavedTimes) {
  // Near 1e7 neighbouring floats are 1 apart, so adding 1/60 to a float clock would change
  // nothing.
  for (double start : {1e5, 1e6, 1e7}) {
    board.costTime = start;
    PuzzleData loaded;
    ASSERT_TRUE(loaded.Deserialize(board.Serialize()));
    // 60 * 600 frames of 1/60 s make 600 seconds.
    for (int frame = 0; frame < 60 * 600; ++frame) loaded.UpdateTime(1.0f / 60.0f);
    EXPECT_NEAR(loaded.costTime - start, 600.0, 1e-3) << start;
  }
}

TEST_F(PuzzleDataSerializeTest, TextAfterTheLastFieldIsIgnored) {
  Play();
  const std::string saved = board.Serialize();
  PuzzleData loaded;
  // The saved text ends in the extra text, so this starts a 90th field; the extra text must not
  // swallow it.
  ASSERT_TRUE(loaded.Deserialize(saved + "#more#and more"));
  EXPECT_EQ(loaded.Serialize(), saved);
}

TEST_F(PuzzleDataSerializeTest, AnUnreadableStringIsLoggedAndChangesNothing) {
  Play();
  const std::string good = board.Serialize();
  const std::vector<std::string> fields = Split(good, '#');
  // Returns the good text with one field replaced. It works on a copy, so each bad text differs
  // from the good one in that field alone.
  auto with = [&fields](std::size_t index, const std::string& value) {
    std::vector<std::string> changed = fields;
    changed[index] = value;
    return Join(changed, '#');
  };
  // One field short: 88 instead of 89.
  std::vector<std::string> shortFields(fields.begin(), fields.end() - 1);
  const std::vector<std::string> bad = {
      "",
      "#",
      Join(shortFields, '#'),
      with(0, "5,5,0,False,0"),
      with(40, "0,4,x,False,0,10,10"),
      with(80, "12,9,0,False,0,0,0"),
      with(81, "83,21"),
      with(81, "nan"),
      with(81, "inf"),
      with(81, "1e30"),
      with(81, ""),
      with(82, "one"),
      with(82, "99999999999"),
      with(84, "1.5"),
      // A count past the one that loses (a lost game is kept at it), a level or type no game has.
      with(82, "4"),
      with(82, "2147483647"),
      with(86, "hard"),
      with(86, "7"),
      with(86, ""),
      with(87, "daily"),
      with(87, ""),
      // Fields that hold what no board can: digits and masks out of range, a player
      // digit on a given, a negative count or clock, a puzzle that is no puzzle or
      // not the one the cells hold.
      with(0, "5,0,0,False,0,0,0"),
      with(0, "5,5,3,False,0,0,0"),
      with(2, "0,1,0,False,512,0,0"),
      with(2, "0,1,0,False,0,-1,-1"),
      with(81, "-1"),
      with(82, "-1"),
      with(84, "99999"),
      with(85, std::string(81, ':') + "," + kPuzzle.substr(82)),
      with(85, kPuzzle.substr(0, 82) + std::string(81, '1')),
      with(85, "1" + kPuzzle.substr(1)),
      std::string(5000, '#'),
      std::string(200, ','),
  };
  PuzzleData target;
  // The target already holds a game, so anything a refused text had written would show.
  ASSERT_TRUE(target.Deserialize(good));
  target.UpdateSolverMarks();  // group masks are part of what must survive
  const std::string before = target.Serialize();
  // The group masks are not part of the saved text, so one is compared separately.
  const int blockMark = target.blockDatas[0].mark;
  for (const std::string& text : bad) {
    // A new capture for each text, so the count below is for this refusal alone.
    test::LogCapture capture;
    EXPECT_FALSE(target.Deserialize(text)) << text.substr(0, 60);
    EXPECT_EQ(capture.Errors().size(), 1u) << text.substr(0, 60);
    // Also holds when the bad field is a late one such as 87: the 87 good fields before it must
    // not have been applied.
    EXPECT_EQ(target.Serialize(), before);
    EXPECT_EQ(target.blockDatas[0].mark, blockMark);
  }
}

}  // namespace
}  // namespace sudoku
