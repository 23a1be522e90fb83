#pragma once
// The platform log: information and error lines, callable from any thread.
// Lines go to standard error unless a sink is installed (tests capture with it).

#include <functional>
#include <string>
#include <string_view>

namespace base {

enum class LogLevel { Info, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void LogInfo(std::string_view message);
void LogError(std::string_view message);

// Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
LogSink SetLogSink(LogSink sink);

}  // namespace base
