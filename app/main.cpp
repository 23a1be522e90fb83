// Start-up and wiring of the game. Until the screens exist this only says so.
#include <cstdio>

int main() {
  std::puts("sudoku: the game's screens are not built yet; run ./test.sh for the tests.");
  return 0;
}
