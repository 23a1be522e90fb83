/*
 * Each logging call forwards its message to the base log only while its switch is on, and Reset
 * turns both switches off.
 */
#include "model/services/LogHelper.h"

#include "base/Log.h"

namespace sudoku {

void LogHelper::Log(std::string_view message) {
  if (IsShowLog) base::LogInfo(message);
}

void LogHelper::LogError(std::string_view message) {
  if (IsShowLog) base::LogError(message);
}

void LogHelper::LogSolver(std::string_view message) {
  if (IsShowSolverLog) base::LogError(message);
}

void LogHelper::Reset() {
  IsShowLog = false;
  IsShowSolverLog = false;
}

}  // namespace sudoku
