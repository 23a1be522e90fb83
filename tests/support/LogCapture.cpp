/*
 * Replaces the log sink with one that sorts lines into errors and everything else, and restores
 * the previous sink on destruction.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace test {

LogCapture::LogCapture() {
  // The sink keeps `this`, so the object must stay where it is until then.
  m_Previous = base::SetLogSink([this](base::LogLevel level, std::string_view line) {
    std::lock_guard lock(m_Mutex);
    (level == base::LogLevel::Error ? m_Errors : m_Infos).emplace_back(line);
  });
}

LogCapture::~LogCapture() {
  base::SetLogSink(std::move(m_Previous));
}

std::vector<std::string> LogCapture::Errors() const {
  std::lock_guard lock(m_Mutex);
  return m_Errors;
}

std::vector<std::string> LogCapture::Infos() const {
  std::lock_guard lock(m_Mutex);
  return m_Infos;
}

bool LogCapture::HasError(const std::string& text) const {
  std::lock_guard lock(m_Mutex);
  return std::find(m_Errors.begin(), m_Errors.end(), text) != m_Errors.end();
}

}  // namespace test
