// What the techniques do on many boards, recorded once: the grades and tallies of
// the grader, every line of the solver's log and every taught step. The three
// run over one set of pattern finders, and any change to those finders' order or
// reading of the board shows here before it shows as a changed puzzle.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/game/CommandManager.h"
#include "model/game/PuzzleData.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/PuzzleManager.h"
#include "model/services/LogHelper.h"
#include "model/solver/Grading.h"
#include "model/solver/SolverManager.h"
#include "model/solver/StepFinder.h"
#include "tests/support/LogCapture.h"

namespace sudoku {
namespace {

uint64_t Fnv1a(uint64_t hash, const std::string& text) {
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ull;
  return hash;
}

constexpr uint64_t kFnvStart = 0xCBF29CE484222325ull;

// The record of one board, one line per fact, so a failing run can be compared
// line by line with a run of the older code (SUDOKU_CHAIN_RECORD=file writes it).
class Record {
 public:
  void Add(const std::string& line) {
    m_Hash = Fnv1a(m_Hash, line + "\n");
    if (m_Out) *m_Out << line << "\n";
  }
  uint64_t Hash() const { return m_Hash; }
  explicit Record(const char* tag) {
    if (const char* path = std::getenv("SUDOKU_CHAIN_RECORD"))
      m_Out = std::make_unique<std::ofstream>(std::string(path) + "." + tag);
  }

 private:
  uint64_t m_Hash = kFnvStart;
  std::unique_ptr<std::ofstream> m_Out;
};

std::string Uses(GameLevel grade, int open, const TechniqueUses& uses) {
  std::string text = std::to_string(static_cast<int>(grade)) + " " + std::to_string(open) + " :";
  for (int n : uses) text += " " + std::to_string(n);
  return text;
}

// The grader on masks and the solver with its log, on one board.
void Grade(const std::string& puzzle, Record& record) {
  record.Add(puzzle);
  int open = -1;
  TechniqueUses uses{};
  GameLevel grade = GradeOnMasks(std::string_view(puzzle).substr(0, 81),
                                 std::string_view(puzzle).substr(82, 81), open, &uses);
  record.Add("masks " + Uses(grade, open, uses));
  test::LogCapture log;
  LogHelper::IsShowSolverLog = true;
  PuzzleData board;
  board.InitPuzzle(puzzle);
  SolverManager solver;
  grade = GradeWithSolver(board, solver, open, &uses);
  LogHelper::IsShowSolverLog = false;
  record.Add("solver " + Uses(grade, open, uses));
  for (const std::string& line : log.Errors()) record.Add(line);
}

std::string StepText(const steps::Step& s) {
  std::string text =
      std::to_string(static_cast<int>(s.kind)) + " " +
      std::to_string(static_cast<int>(s.technique)) + " h" +
      std::to_string(static_cast<int>(s.house)) + "." + std::to_string(s.houseIndex) + " o" +
      std::to_string(static_cast<int>(s.other)) + "." + std::to_string(s.otherIndex) + " t" +
      std::to_string(s.target) + " d" + std::to_string(s.digit) + (s.claiming ? " claiming" : "") +
      " v" + std::to_string(s.variant) + " digits";
  for (int d : s.digits) text += " " + std::to_string(d);
  text += " cells";
  for (int c : s.cells) text += " " + std::to_string(c);
  text += " removes";
  for (const steps::Removal& r : s.removes) text += " " + std::to_string(9 * r.cell + r.digit);
  text += " pattern";
  for (const steps::PatternCandidate& p : s.pattern)
    text +=
        " " + std::to_string(9 * p.cell + p.digit) + "/" + std::to_string(static_cast<int>(p.tone));
  text += " links " + std::to_string(s.links.size()) + " rests";
  for (const steps::Removal& r : s.restsOn) text += " " + std::to_string(9 * r.cell + r.digit);
  return text;
}

// The step finder's walk of one puzzle, step by step.
void Explain(const std::string& puzzle, Record& record) {
  steps::Digits question{}, solution{};
  for (int i = 0; i < 81; ++i) {
    question[i] = puzzle[i] - '0';
    solution[i] = puzzle[82 + i] - '0';
  }
  record.Add("explain " + puzzle);
  for (const steps::Step& step : steps::Explain(question, solution)) record.Add(StepText(step));
}

class ChainGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogHelper::Reset();
    CommandManager::ResetInstance();
  }
  void TearDown() override {
    LogHelper::Reset();
    CommandManager::ResetInstance();
  }
};

// Raw generator puzzles of every size of givens: every grade, the stalls of Hard
// grids and every technique of the chain.
TEST_F(ChainGoldenTest, GradesAndSolverLogOnGeneratedBoards) {
  Record record("generated");
  PuzzleCreate2::Seed(4242);
  for (int i = 0; i < 5000; ++i) Grade(PuzzleCreate2::Create(17 + i % 50), record);
  // Hidden subsets come last in the chain and are rare: puzzles that need them.
  Grade(
      "000000000005100040900358000006000789000004000801000005508000001000872000400090003,"
      "613427958785169342924358617346215789257984136891736425578643291139872564462591873",
      record);
  Grade(
      "000023098000000003001800076156000020390250000080000000000005060003712000800060007,"
      "675123498948576213231849576156437829397258641482691735714985362563712984829364157",
      record);
  EXPECT_EQ(record.Hash(), 0x23715599e3443276ull) << std::hex << record.Hash();
}

// The puzzles the game serves per level, attempts the grader turned down included.
TEST_F(ChainGoldenTest, GradesSolverLogAndStepsOnEveryLevel) {
  Record record("levels");
  for (int level = 0; level < 5; ++level) {
    PuzzleCreate2::Seed(900 + level);
    PuzzleManager manager;
    std::vector<std::string> served;
    for (int i = 0; i < 400; ++i) {
      std::string p = manager.CreatePuzzleNew(static_cast<GameLevel>(level));
      record.Add("served " + p);
      if (!p.empty()) served.push_back(std::move(p));
    }
    for (const auto& [grade, kept] : manager.dic) {
      for (const std::string& p : kept) Grade(p, record);
    }
    for (size_t i = 0; i < served.size(); ++i) {
      Grade(served[i], record);
      if (i < 25) Explain(served[i], record);
    }
  }
  EXPECT_EQ(record.Hash(), 0x4447fa1ffda258ccull) << std::hex << record.Hash();
}

// Boards that are no puzzles: several completions, a wrong solution part, givens
// that break a rule. The chains must fail on them exactly as before.
TEST_F(ChainGoldenTest, GradesAndSolverLogOnBoardsThatAreNoPuzzles) {
  Record record("broken");
  PuzzleCreate2::Seed(4343);
  for (int i = 0; i < 300; ++i) {
    std::string puzzle = PuzzleCreate2::Create(17 + i % 20);
    std::string question = puzzle.substr(0, 81), answer = puzzle.substr(82, 81);
    std::string loose(81, '0');
    for (int k = 0; k < 81; ++k) {
      if (PuzzleCreate2::RandomInt(0, 2) == 0) loose[k] = answer[k];
    }
    Grade(loose + "," + answer, record);
    std::string wrong = answer;
    int cell = PuzzleCreate2::RandomInt(0, 80);
    std::swap(wrong[cell], wrong[cell / 9 * 9 + (cell % 9 + 1) % 9]);
    Grade(question + "," + wrong, record);
    std::string broken = question;
    int given = static_cast<int>(broken.find_first_not_of('0'));
    broken[given / 9 * 9 + (given % 9 + 4) % 9] = broken[given];
    Grade(broken + "," + answer, record);
  }
  EXPECT_EQ(record.Hash(), 0x86f979c5accd6dceull) << std::hex << record.Hash();
}

// The hint on the player's own marks: some cells marked with candidates struck
// (now and then the solution digit too), the others unmarked.
TEST_F(ChainGoldenTest, StepsOnThePlayersMarks) {
  Record record("marks");
  std::mt19937 random(99);
  std::vector<std::string> puzzles;
  for (GameLevel level : {GameLevel::Middle, GameLevel::Hard, GameLevel::Master}) {
    PuzzleCreate2::Seed(4444 + static_cast<int>(level));
    PuzzleManager manager;
    for (int n = 0; puzzles.size() < 30u * (static_cast<size_t>(level) - 1) && n < 2000; ++n) {
      std::string p = manager.CreatePuzzleNew(level);
      if (!p.empty()) puzzles.push_back(std::move(p));
    }
  }
  for (const std::string& puzzle : puzzles) {
    steps::Digits shown{}, solution{};
    for (int i = 0; i < 81; ++i) {
      shown[i] = puzzle[i] - '0';
      solution[i] = puzzle[82 + i] - '0';
    }
    record.Add("marks " + puzzle);
    steps::Masks ruledOut{};
    for (int guard = 0; guard < 400; ++guard) {
      const steps::Masks plain = steps::CandidatesOf(shown);
      steps::Masks marks{};
      for (int c = 0; c < 81; ++c) {
        if (shown[c] != 0 || random() % 4) continue;
        unsigned keep = plain[c] & ~ruledOut[c];
        for (int d = 1; d <= 9; ++d) {
          const unsigned bit = 1u << (d - 1);
          if ((d != solution[c] && random() % 8 == 0) || (d == solution[c] && random() % 400 == 0))
            keep &= ~bit;
        }
        marks[c] = static_cast<std::uint16_t>(keep);
      }
      const steps::Step step = steps::FindNextStep(shown, solution, ruledOut, marks);
      record.Add(StepText(step));
      if (step.kind == steps::Kind::Place) {
        shown[step.target] = step.digit;
      } else if (step.kind == steps::Kind::Remove) {
        for (const steps::Removal& r : step.removes) ruledOut[r.cell] |= 1 << (r.digit - 1);
      } else if (step.kind != steps::Kind::Struck) {
        break;
      }
    }
  }
  EXPECT_EQ(record.Hash(), 0xfa523d7ef5af66a8ull) << std::hex << record.Hash();
}

}  // namespace
}  // namespace sudoku
