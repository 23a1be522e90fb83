#pragma once
// The switchboard for the game's own diagnostics. Both switches are off as
// shipped, so these messages are dropped; messages that must always be seen
// go to base::LogError directly. Callable from any thread.

#include <atomic>
#include <string_view>

namespace sudoku {

class LogHelper {
 public:
  static inline std::atomic<bool> IsShowLog{false};        // gates Log and LogError
  static inline std::atomic<bool> IsShowSolverLog{false};  // gates LogSolver

  static void Log(std::string_view message);        // information level
  static void LogError(std::string_view message);   // error level
  static void LogSolver(std::string_view message);  // error level

  static void Reset();  // both switches off again (test fixtures)
};

}  // namespace sudoku
