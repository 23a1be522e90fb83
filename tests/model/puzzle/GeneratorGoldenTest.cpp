// The generator's output for fixed seeds, recorded once: a faster search must
// leave every first completion, every count and so every puzzle as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"

namespace sudoku {
namespace {

uint64_t Fnv1a(uint64_t hash, const std::string& text) {
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ull;
  return hash;
}

constexpr uint64_t kFnvStart = 0xCBF29CE484222325ull;

TEST(GeneratorGoldenTest, CreateGivesTheRecordedPuzzles) {
  struct Case {
    uint64_t seed;
    int givens;
    const char* expected;  // question,solution
  };
  const Case cases[] = {
      {1, 17,
       "000024000350100000000570000000008005400000080000003201207090030090700506006000400,"
       "671324859354189672928576314132968745465217983789453261247695138893741526516832497"},
      {2, 24,
       "000015008000008052090004100300100097000000000067080200400000010000000600028600009,"
       "742315968613798452895264173384126597251479386967583241476932815139857624528641739"},
      {3, 30,
       "080002647372500080000000000037400050000385000000016900604200371800000062000001000,"
       "985132647372564189416897235137429856269385714548716923694258371851973462723641598"},
      {4, 45,
       "764023059350000002200584300000008000039000008582079631013842590925360000840905063,"
       "764123859358796412291584376176238945439651728582479631613842597925367184847915263"},
      {5, 65,
       "538100794642759308700048056160234985009871023280695471074503862820067139316982547,"
       "538126794642759318791348256167234985459871623283695471974513862825467139316982547"},
  };
  for (const Case& c : cases) {
    PuzzleCreate2::Seed(c.seed);
    EXPECT_EQ(PuzzleCreate2::Create(c.givens), c.expected) << "seed " << c.seed;
  }
}

// Many puzzles in a row from one seed, so later draws line up as well.
TEST(GeneratorGoldenTest, LongRunsGiveTheRecordedDigest) {
  PuzzleCreate2::Seed(2026);
  uint64_t hash = kFnvStart;
  for (int i = 0; i < 300; ++i) hash = Fnv1a(hash, PuzzleCreate2::Create(17 + i % 50));
  EXPECT_EQ(hash, 0x4E40A19C90D8363Aull);
}

// Per level through grading: the accepted puzzles and the kept off-grade ones.
TEST(GeneratorGoldenTest, LevelsGiveTheRecordedDigests) {
  const struct {
    GameLevel level;
    uint64_t expected;
  } cases[] = {
      {GameLevel::Newbee, 0x525F350029AED187ull}, {GameLevel::Easy, 0x7C06BAB0DB0F3FBDull},
      {GameLevel::Middle, 0x25726E38CEA0726Dull}, {GameLevel::Hard, 0xDDD43B9398E2E7F2ull},
      {GameLevel::Master, 0xDFB46EF6831C55C4ull},
  };
  for (const auto& c : cases) {
    PuzzleCreate2::Seed(77 + static_cast<int>(c.level));
    PuzzleManager manager;
    uint64_t hash = kFnvStart;
    for (int i = 0; i < 40; ++i) hash = Fnv1a(hash, manager.CreatePuzzleNew(c.level) + ";");
    for (const auto& [grade, kept] : manager.dic) {
      for (const std::string& p : kept) hash = Fnv1a(hash, p + ";");
    }
    EXPECT_EQ(hash, c.expected) << static_cast<int>(c.level);
  }
}

}  // namespace
}  // namespace sudoku
