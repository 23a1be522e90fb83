#include "game/services/AnalyticsSdk.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "base/Log.h"
#include "engine/Platform.h"
#include "model/data/DateTime.h"

namespace sudoku {

AnalyticsSdk::AnalyticsSdk(std::filesystem::path dataFolder, std::uintmax_t maxBytes)
    : m_Path(dataFolder.empty() ? std::filesystem::path() : std::move(dataFolder) / FileName),
      m_MaxBytes(maxBytes) {}

void AnalyticsSdk::Init(std::string_view clientId, std::string_view channel,
                        std::string_view appVersion, bool mainlandChina) {
  m_ClientId = clientId;
  m_Channel = channel;
  m_AppVersion = appVersion;
  m_MainlandChina = mainlandChina;
  base::LogInfo(m_ClientId.empty() ? "analytics: no client id" : "analytics: client id obtained");

  if (m_Path.empty()) return;  // records nothing
  std::error_code ec;
  std::filesystem::create_directories(m_Path.parent_path(), ec);
  DropCutLine();
  Open();
  if (m_File && m_Size > m_MaxBytes) DropOldestLines();
  if (!m_File) {
    base::LogError("analytics: cannot open " + m_Path.string() + "; events are not recorded");
    m_ReportedFailure = true;
  }
}

void AnalyticsSdk::DropCutLine() {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(m_Path, ec);
  if (ec || size == 0) return;
  // A kill in the middle of a write leaves a line without its end; the next event would
  // continue it. Only the end of the file is read to find where the last whole line ends.
  std::uintmax_t end = size;
  std::ifstream in(m_Path, std::ios::binary);
  char chunk[4096];
  while (end > 0) {
    const std::uintmax_t start = end > sizeof chunk ? end - sizeof chunk : 0;
    in.seekg(static_cast<std::streamoff>(start));
    if (!in.read(chunk, static_cast<std::streamsize>(end - start))) return;
    const std::string_view part(chunk, end - start);
    const std::size_t newline = part.rfind('\n');
    if (newline != std::string_view::npos) {
      end = start + newline + 1;
      break;
    }
    end = start;
  }
  in.close();
  if (end != size) std::filesystem::resize_file(m_Path, end, ec);
}

void AnalyticsSdk::Open() {
  m_File.reset(std::fopen(m_Path.c_str(), "a"));
  std::error_code ec;
  m_Size = m_File ? std::filesystem::file_size(m_Path, ec) : 0;
  if (ec) m_Size = 0;
}

void AnalyticsSdk::DropOldestLines() {
  m_File.reset();
  std::string text;
  {
    std::ifstream in(m_Path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // From the first line that starts in the newest half; a line cut by a kill goes too.
  std::size_t from = text.size() > m_MaxBytes / 2 ? text.size() - m_MaxBytes / 2 : 0;
  if (from > 0) {
    const std::size_t newline = text.find('\n', from - 1);
    from = newline == std::string::npos ? text.size() : newline + 1;
  }
  std::size_t to = text.rfind('\n');
  to = to == std::string::npos || to < from ? from : to + 1;
  // Written beside and moved over: a kill leaves the old file or the new one, never half.
  const std::filesystem::path kept = m_Path.string() + ".new";
  bool written = false;
  {
    std::ofstream out(kept, std::ios::binary | std::ios::trunc);
    written = out.write(text.data() + from, static_cast<std::streamsize>(to - from)) && out.flush();
  }
  std::error_code ec;
  if (written) std::filesystem::rename(kept, m_Path, ec);
  const bool failed = !written || ec;
  if (failed) std::filesystem::remove(kept, ec);
  Open();
  if (failed) {
    base::LogError("analytics: cannot shorten " + m_Path.string());
    m_Size = 0;  // tried again only after another limit's worth of events
  }
}

void AnalyticsSdk::SetUser(std::string_view userId) {
  m_UserId = userId;
  base::LogInfo("analytics: user id obtained");
}

void AnalyticsSdk::Track(std::string_view eventName, std::string_view properties) {
  if (!m_File) return;
  nlohmann::ordered_json line = {{"name", eventName},
                                 {"properties", properties},
                                 {"userId", m_UserId},
                                 {"time", DateTime::Now().ToString()}};
  std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // One line, flushed at once: a killed game keeps every event sent before.
  bool written = std::fwrite(text.data(), 1, text.size(), m_File.get()) == text.size() &&
                 std::fflush(m_File.get()) == 0;
  if (written) {
    m_Size += text.size();
    if (m_Size > m_MaxBytes) DropOldestLines();
    engine::PersistFiles();
  }
  if (!written && !m_ReportedFailure) {
    base::LogError("analytics: cannot write to " + m_Path.string() + "; events are dropped");
    m_ReportedFailure = true;
  }
}

}  // namespace sudoku
