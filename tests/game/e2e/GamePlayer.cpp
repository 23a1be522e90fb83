/*
 * Player actions become lines of script for the game process, and the JSON dumps it returns decide
 * when a step is done. The waiting methods send their taps first and then poll through WaitFor,
 * while the free functions only read a dump they are given. Cells share one index throughout, 9 *
 * y + x from 0 to 80. The picture functions stand apart and compare screenshots pixel by pixel.
 */
#include "tests/game/e2e/GamePlayer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace test {

namespace {

std::vector<std::string> Arguments(const std::filesystem::path& dataDir, const GameStart& start) {
  std::vector<std::string> args = {"--data-dir", dataDir.string(), "--now",
                                   start.now,    "--seed",         std::to_string(start.seed),
                                   "--ads",      start.ads,        "--size",
                                   start.size,   "--safe-area",    start.safeArea};
  args.insert(args.end(), start.more.begin(), start.more.end());
  return args;
}

}  // namespace

GamePlayer::GamePlayer(const std::filesystem::path& dataDir, GameStart start)
    : m_Game(Arguments(dataDir, start), 60, start.launcher) {
  m_Game.Send("frames 2");
}

Json GamePlayer::WaitFor(const std::function<bool(const Json&)>& done, const std::string& what,
                         double seconds) {
  Json dump = Dump();
  // The first dump is tested before any frame runs, so a condition that already holds costs no
  // game time. A game that has exited ends the wait early, and the failure is non-fatal: the
  // caller goes on with the last dump.
  for (double waited = 0; !done(dump); waited += 0.1) {
    if (waited >= seconds || !m_Game.Running()) {
      ADD_FAILURE() << "not seen within " << seconds << " s of game time: " << what
                    << "\nlast dump: " << dump.dump().substr(0, 2000)
                    << "\nerrors: " << m_Game.Errors();
      break;
    }
    Do("frames 6");
    dump = Dump();
  }
  return dump;
}

Json GamePlayer::StartClassicGame(const std::string& level) {
  Do("tap NewGameButton\nframes 30\ntap Level_" + level);
  // The level is checked as well, since Playing alone would accept a board of another level.
  return WaitFor([&](const Json& d) { return Playing(d) && d.value("level", "") == level; },
                 "a new " + level + " game on screen");
}

void GamePlayer::Enter(int x, int y, int digit) {
  Do("tap " + CellName(9 * y + x) + "\ntap Solver_" + std::to_string(digit));
}

Json GamePlayer::WinByTaps(const Json& board) {
  // The board is the caller's snapshot and is not read again here. Given digits already match the
  // solution and are skipped; a wrong digit is replaced like an empty cell.
  for (int i = 0; i < 81; ++i)
    if (board["cells"][i].get<int>() != SolutionAt(board, i))
      Enter(i % 9, i / 9, SolutionAt(board, i));
  return WaitFor([](const Json& d) { return DialogOpen(d, "UITip_Finish"); }, "the finish dialog");
}

Json GamePlayer::GoHome() {
  Do("tap homeBtn");
  return WaitFor(MainScreen, "the main screen");
}

Json GamePlayer::OpenRecords(int level) {
  Do("tap RecordToggle\nframes 10\ntap RecordToggle_" + std::to_string(level) + "\nframes 10");
  return Dump();
}

std::string CellName(int i) {
  // Column first, then row: index 22 gives Cell_4_2.
  return "Cell_" + std::to_string(i % 9) + "_" + std::to_string(i / 9);
}

bool Playing(const Json& dump) {
  return dump.value("form", "") == "UIForm_Core" && dump.contains("dialogs") &&
         dump["dialogs"].empty() && dump.contains("puzzle");
}

bool MainScreen(const Json& dump) {
  return dump["form"] == "UIForm_Main" && dump["dialogs"].empty();
}

bool DialogOpen(const Json& dump, const std::string& type) {
  if (!dump.contains("dialogs")) return false;
  for (const auto& d : dump["dialogs"])
    if (d == type) return true;
  return false;
}

int SolutionAt(const Json& dump, int i) {
  // The question fills indexes 0 to 80 and the solution starts at 82, so cell 0 reads index 82 and
  // cell 80 reads 162.
  return dump["puzzle"].get<std::string>()[82 + i] - '0';
}
int QuestionAt(const Json& dump, int i) {
  return dump["puzzle"].get<std::string>()[i] - '0';
}

std::string RecordValue(const Json& dump, const std::string& row) {
  // Rows are a "title" text followed by its "desc" text.
  const Json& texts = dump["texts"];
  // Comparing i + 1 with the size keeps the desc lookup in range and also copes with an empty
  // list, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < texts.size(); ++i)
    if (texts[i].value("name", "") == "title" && texts[i].value("text", "") == row &&
        texts[i + 1].value("name", "") == "desc")
      return texts[i + 1].value("text", "");
  return "";
}

int WrongButAllowedDigit(const Json& dump, int i) {
  int x = i % 9, y = i / 9;
  bool shown[10] = {};
  for (int j = 0; j < 81; ++j) {
    int jx = j % 9, jy = j / 9;
    // Integer division groups the blocks: cell 40 (x 4, y 4) shares its block with columns and
    // rows 3 to 5. Empty cells only set shown[0], which the search below never reads.
    if (jx == x || jy == y || (jx / 3 == x / 3 && jy / 3 == y / 3))
      shown[dump["cells"][j].get<int>()] = true;
  }
  for (int d = 1; d <= 9; ++d)
    if (!shown[d] && d != SolutionAt(dump, i)) return d;
  return 0;
}

std::vector<int> EmptyCells(const Json& dump) {
  std::vector<int> empty;
  for (int i = 0; i < 81; ++i)
    if (dump["cells"][i].get<int>() == 0) empty.push_back(i);
  return empty;
}

Picture LoadPicture(const std::filesystem::path& png) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) {
    ADD_FAILURE() << "cannot read " << png << ": " << IMG_GetError();
    return picture;
  }
  // One common pixel format lets pixels be compared as whole 32-bit values, whatever format the
  // PNG was loaded in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return picture;
  picture.width = argb->w;
  picture.height = argb->h;
  picture.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
  // Rows are copied one by one because a surface's pitch may be wider than its pixels, while
  // Picture keeps rows packed.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * argb->w],
                static_cast<const char*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  SDL_FreeSurface(argb);
  return picture;
}

PixelBox DifferenceBox(const Picture& a, const Picture& b) {
  PixelBox box;
  if (a.width != b.width || a.height != b.height) {
    ADD_FAILURE() << "pictures of different sizes";
    return box;
  }
  // The box starts inside out, so the first differing pixel sets all four edges and no difference
  // leaves it Empty(). Differences at (10,20) and (12,25) give 10, 20, 12, 25: width 3, height 6.
  box = {a.width, a.height, -1, -1};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * a.width + x;
      if (a.pixels[i] == b.pixels[i]) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  return box;
}

}  // namespace test
