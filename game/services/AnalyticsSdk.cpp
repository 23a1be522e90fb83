/*
 * Records events in a local file, one JSON object per line. Init must come before Track, since it
 * opens the file, and SetUser affects only the events tracked after it. Without an open file Track
 * does nothing, so callers need no check.
 */
#include "game/services/AnalyticsSdk.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "base/Log.h"
#include "engine/Platform.h"
#include "model/data/DateTime.h"

namespace sudoku {

// An empty folder leaves the path empty, which turns recording off without an error.
AnalyticsSdk::AnalyticsSdk(std::filesystem::path dataFolder)
    : m_Path(dataFolder.empty() ? std::filesystem::path() : std::move(dataFolder) / FileName) {}

void AnalyticsSdk::Init(std::string_view clientId, std::string_view channel,
                        std::string_view appVersion, bool mainlandChina) {
  m_ClientId = clientId;
  m_Channel = channel;
  m_AppVersion = appVersion;
  m_MainlandChina = mainlandChina;
  base::LogInfo(m_ClientId.empty() ? "analytics: no client id" : "analytics: client id obtained");

  if (m_Path.empty()) return;  // records nothing
  // The error code keeps this from throwing; a folder that could not be made shows up as the
  // failed open below.
  std::error_code ec;
  std::filesystem::create_directories(m_Path.parent_path(), ec);
  // Append mode keeps the events of earlier runs.
  m_File.reset(std::fopen(m_Path.c_str(), "a"));
  if (!m_File) {
    base::LogError("analytics: cannot open " + m_Path.string() + "; events are not recorded");
    m_ReportedFailure = true;
  }
}

void AnalyticsSdk::SetUser(std::string_view userId) {
  m_UserId = userId;
  base::LogInfo("analytics: user id obtained");
}

void AnalyticsSdk::Track(std::string_view eventName, std::string_view properties) {
  if (!m_File) return;
  // properties is stored as a string: JSON passed in it is escaped, not nested.
  nlohmann::ordered_json line = {{"name", eventName},
                                 {"properties", properties},
                                 {"userId", m_UserId},
                                 {"time", DateTime::Now().ToString()}};
  // Invalid UTF-8 is replaced, where dump would throw by default.
  std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // One line, flushed at once: a killed game keeps every event sent before.
  bool written = std::fwrite(text.data(), 1, text.size(), m_File.get()) == text.size() &&
                 std::fflush(m_File.get()) == 0;
  if (written) engine::PersistFiles();
  // Logs the first failure only, but later events are still tried.
  if (!written && !m_ReportedFailure) {
    base::LogError("analytics: cannot write to " + m_Path.string() + "; events are dropped");
    m_ReportedFailure = true;
  }
}

}  // namespace sudoku
