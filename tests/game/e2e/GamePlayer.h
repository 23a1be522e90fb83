#pragma once
// A player at the real game program: starts it on a data folder with fixed date and seed,
// plays through the scene's named objects, and reads the state back from dumps. Waits are in
// game time (frames), so every run sees the same frames.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"

namespace test {

using Json = nlohmann::json;

struct GameStart {
  std::string now = "2024-03-15T10:00:00";
  int seed = 7;
  std::string ads = "reward";
  std::string size = "540x960";            // --size
  std::string safeArea = "0,0";            // --safe-area
  std::vector<std::string> launcher = {};  // what runs the program (GameProcess)
  std::vector<std::string> more = {};      // further options ("--lang", "en")
};

class GamePlayer {
 public:
  explicit GamePlayer(const std::filesystem::path& dataDir, GameStart start = {});

  GameProcess& Game() { return m_Game; }
  void Do(const std::string& commands) { m_Game.Send(commands); }
  Json Dump() { return m_Game.Dump(); }
  int Quit() { return m_Game.Quit(); }

  // Runs a tenth of a second of frames at a time until `done` holds for a dump, for at most
  // `seconds` of game time; returns that dump, or fails the test naming `what` and returns the
  // last one.
  Json WaitFor(const std::function<bool(const Json&)>& done, const std::string& what,
               double seconds = 10);
  // From the main screen: the new-game button, the level's row in the picker, and the wait
  // until the board of the new game is on screen.
  Json StartClassicGame(const std::string& level);
  // Selects the cell and presses the digit on the pad.
  void Enter(int x, int y, int digit);
  // Enters the solution digit into every cell that does not show it yet, in reading order,
  // and waits for the finish dialog; returns its dump.
  Json WinByTaps(const Json& board);
  // From the finish dialog: home, and the wait until the main screen shows with no dialog.
  Json GoHome();
  // From the main screen: the records tab, on the tab of that level (5: the daily challenge).
  Json OpenRecords(int level);

 private:
  GameProcess m_Game;
};

// The game screen shows a board with no dialog over it.
bool Playing(const Json& dump);
bool DialogOpen(const Json& dump, const std::string& type);
// The main screen with no dialog over it.
bool MainScreen(const Json& dump);
// Digit (1-9) of the solution / question at puzzle-string index i.
int SolutionAt(const Json& dump, int i);
int QuestionAt(const Json& dump, int i);
// The value shown beside the named row of the records tab ("" when the row is not shown).
std::string RecordValue(const Json& dump, const std::string& row);
// A digit that is wrong for cell i but not shown in its row, column or block, so the pad
// accepts it; 0 when there is none.
int WrongButAllowedDigit(const Json& dump, int i);
// The name of the board's cell at puzzle-string index i ("Cell_<x>_<y>").
std::string CellName(int i);
// Indexes of the cells that show no digit.
std::vector<int> EmptyCells(const Json& dump);

// A screenshot's pixels (ARGB), for comparing two runs' pictures.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};
Picture LoadPicture(const std::filesystem::path& png);
// The smallest rectangle holding every pixel in which two same-sized pictures differ.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when none differ
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};
PixelBox DifferenceBox(const Picture& a, const Picture& b);

}  // namespace test
