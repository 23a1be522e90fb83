// sudoku-cli: the puzzle tools on the command line.
#include <cstdio>

int main() {
  std::fputs("sudoku-cli: no commands yet\n", stderr);
  return 2;
}
