#pragma once
// Collects platform log lines for the lifetime of the object.

#include <mutex>
#include <string>
#include <vector>

#include "base/Log.h"

namespace test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Errors() const;
  std::vector<std::string> Infos() const;
  bool HasError(const std::string& text) const;  // some error line equals text

 private:
  mutable std::mutex m_Mutex;
  std::vector<std::string> m_Errors;
  std::vector<std::string> m_Infos;
  base::LogSink m_Previous;
};

}  // namespace test
