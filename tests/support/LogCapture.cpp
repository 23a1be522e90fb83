/*
 * Installs a log sink that files Error lines in one list and all other levels in another, and
 * restores the previous sink on destruction. The mutex guards both lists, and the getters return
 * copies.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace test {

LogCapture::LogCapture() {
  // The sink holds `this`, so the object must stay in place while installed.
  previous_ = base::SetLogSink([this](base::LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    (level == base::LogLevel::Error ? errors_ : infos_).emplace_back(line);
  });
}

LogCapture::~LogCapture() {
  base::SetLogSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

std::vector<std::string> LogCapture::Infos() const {
  std::lock_guard lock(mutex_);
  return infos_;
}

bool LogCapture::HasError(const std::string& text) const {
  std::lock_guard lock(mutex_);
  return std::find(errors_.begin(), errors_.end(), text) != errors_.end();
}

}  // namespace test
