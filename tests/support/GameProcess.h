#pragma once
// The built game program run as a child process, driven as a player's script would drive it:
// `sudoku --headless --script -` plus the caller's options, commands written to its standard
// input, `dump` lines read back from its standard output. Every wait has a time limit, so a hung
// or crashed game fails the test instead of stopping it. Owns the child and its pipes; use
// from one thread.

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

class GameProcess {
 public:
  // Starts the game with `options` after `--headless --script -`. A start that fails is
  // reported as a test failure and leaves the process not running.
  // `launcher`: a command that runs the game (its words before the program's path), such as
  // one that runs it as another user.
  explicit GameProcess(std::vector<std::string> options, double timeoutSeconds = 60,
                       std::vector<std::string> launcher = {});
  ~GameProcess();  // kills the game if it still runs
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // SUDOKU_BINARY_DIR/bin/sudoku.
  static std::filesystem::path Binary();

  // Writes one or more command lines (a missing last newline is added).
  void Send(const std::string& commands);
  // Sends `dump` and returns the JSON it prints. When none arrives in time (the game ended,
  // failed a command or hangs) the test fails and the result is an empty object.
  nlohmann::json Dump();
  // Sends `quit`, closes the input and waits for the end; returns the exit code, or -1 when the
  // game was killed by a signal or had to be killed after the time limit.
  int Quit();
  // Closes the input (the end of the script) and waits as Quit does.
  int CloseInput();
  // Sends `signal` while the input stays open (the game waiting for its next command) and
  // waits as Quit does.
  int Signal(int signal);

  bool Running() const { return m_Pid > 0; }
  // What the game wrote to its error stream so far.
  const std::string& Errors();

 private:
  bool ReadLine(std::string& line);  // the next line of standard output, within the time limit
  void Drain(int timeoutMs);         // moves what is readable into the buffers
  int Wait();
  void CloseFd(int& fd);

  pid_t m_Pid = -1;
  int m_In = -1, m_Out = -1, m_Err = -1;
  double m_TimeoutSeconds;
  std::string m_OutBuffer, m_Errors;
};

// The texts of a dump whose object is named `name`, in dump order.
std::vector<std::string> TextsNamed(const nlohmann::json& dump, const std::string& name);
// Whether some visible text of a dump contains `part`.
bool HasText(const nlohmann::json& dump, const std::string& part);

}  // namespace test
