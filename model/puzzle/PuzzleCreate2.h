#pragma once
// Makes puzzles: a random solution grid from three random diagonal boxes and
// the first completion of the rest, then removal of digits while the solution
// stays unique. Static; the only state is the random source, which is one per
// thread, so the main thread and the generation thread never share it.

#include <cstdint>
#include <random>
#include <string>

#include "model/puzzle/SudokuSearch.h"

namespace sudoku {

class PuzzleCreate2 {
 public:
  static std::string Create(int knownDigits);  // puzzle string: question,solution

  static void GenerateSudoku(Board& board, int givenNumbers);  // board all zero on entry
  static void FillDiagonalBoxes(Board& board);
  static void FillBox(Board& board, int row, int col);  // (row, col): top-left cell of the box
  static bool SolveSudoku(Board& board);  // first completion; false and unchanged when none
  static void GeneratePuzzle(Board& board, int givenNumbers);  // board: a full solution
  static bool IsValid(const Board& board, int row, int col, int num);
  static bool HasUniqueSolution(const Board& board);
  // count plus the number of completions, stopping once the total exceeds 1.
  static int CountSolutions(const Board& board, int count);
  static std::string BoardToString(const Board& board);

  // The calling thread's random source: seeded unpredictably on first use
  // unless Seed was called on this thread first.
  static void Seed(uint64_t seed);
  // A random source kept aside. SwapSource exchanges it with the calling thread's, so two
  // sources can take turns on one thread and each stays reproducible.
  struct RandomSource {
    std::mt19937_64 engine;
    bool seeded = false;
  };
  static void SwapSource(RandomSource& other);
  static int RandomInt(int min, int max);  // uniform in [min, max]
};

}  // namespace sudoku
