/*
 * Both log levels go through one writer, which holds a single mutex while it passes the line to
 * the installed sink or, with none set, prints it to standard error.
 */
#include "base/Log.h"

#include <cstdio>
#include <mutex>

namespace base {
namespace {

std::mutex logMutex;
LogSink logSink;

// The sink runs with the non-recursive mutex held, so it must not log or call SetLogSink itself.
void Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(logMutex);
  if (logSink) {
    logSink(level, message);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "",
               static_cast<int>(message.size()), message.data());
}

}  // namespace

void LogInfo(std::string_view message) {
  Write(LogLevel::Info, message);
}
void LogError(std::string_view message) {
  Write(LogLevel::Error, message);
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(logMutex);
  LogSink previous = std::move(logSink);
  logSink = std::move(sink);
  return previous;
}

}  // namespace base
