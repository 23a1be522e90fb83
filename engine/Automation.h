#pragma once
// Runs automation commands against an App, one a line (blank lines and '#' lines skipped):
//   tap NAME | tap-at X Y | key [MOD+]KEY | frames N | seconds S | until TEXT [S] | shot FILE.png
//   resize W H | dump | quit | right-tap NAME | long-press NAME
// Coordinates are in the 1080x1920 reference space of the scene's canvas. A failing command
// writes its message to the error stream and ends the run with exit code 3, as does a line
// longer than kMaxLineBytes; a message quotes at most kMaxQuoteBytes of what it was given.
// A script file must be a regular file of at most kMaxScriptBytes. Frame thread.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>

#include "engine/Math.h"

namespace engine {

class App;
class GameObject;
class Scene;

// Active in the hierarchy, not made transparent by a group, and with a rectangle that overlaps
// the screen (a panel slid off the screen is not shown). Uses the last layout.
bool ShownOnScreen(const Scene& scene, const GameObject& object);

class Automation {
 public:
  static constexpr int kExitDone = 0;
  static constexpr int kExitUsage = 2;
  static constexpr int kExitFailed = 3;
  static constexpr std::size_t kMaxLineBytes = 65536;
  static constexpr std::size_t kMaxQuoteBytes = 80;
  static constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

  // Opens a script file; false with the fault (no such file, not a regular file, too large).
  static bool OpenScript(const std::string& path, std::ifstream& in, std::string& error);
  // `message` with every quoted part ('...') cut to kMaxQuoteBytes, on a character boundary.
  static std::string ShortQuotes(const std::string& message);

  explicit Automation(App& app) : m_App(app) {}

  // Reads and runs commands until the end of `in` or `quit`; returns the exit code.
  int Run(std::istream& in, std::ostream& out, std::ostream& err);
  // Runs one line; false with a message when it fails. Sets `quit` for the quit command.
  bool Execute(const std::string& line, std::ostream& out, std::string& error, bool& quit);

  // The unique active, visible object named `name` or whose path ends with "/name"; null with
  // a message when there is none or more than one.
  GameObject* FindTapTarget(const std::string& name, std::string& error);
  // Reference coordinates to screen pixels, by the scale of the scene's first canvas.
  Vec2 ReferenceToScreen(Vec2 reference);

 private:
  void TapAt(Vec2 screen);
  bool SomeVisibleTextContains(const std::string& needle);
  App& m_App;
};

}  // namespace engine
