#pragma once
// Our stand-in for the analytics service's SDK: initialise with a client id, set
// the user, track events. Each event becomes one JSON line in analytics.jsonl of
// the data folder: {"name", "properties", "userId", "time"} (time is the game's
// local time). Nothing the caller does can fail or wait on it: a file that cannot
// be written is logged once and the events are dropped. The file stays bounded: once it
// passes its limit the oldest lines go, whole, and about half the limit of newest is kept.
//
// Owns the open log file. Thread: main thread only.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sudoku {

class AnalyticsSdk {
 public:
  static constexpr const char* FileName = "analytics.jsonl";
  static constexpr std::uintmax_t MaxFileBytes = 1 << 20;  // about a thousand games

  // Empty: events go nowhere.
  explicit AnalyticsSdk(std::filesystem::path dataFolder, std::uintmax_t maxBytes = MaxFileBytes);

  void Init(std::string_view clientId, std::string_view channel, std::string_view appVersion,
            bool mainlandChina);
  void SetUser(std::string_view userId);
  void Track(std::string_view eventName, std::string_view properties);

  // What Init and SetUser received, for tests.
  const std::string& ClientId() const { return m_ClientId; }
  const std::string& Channel() const { return m_Channel; }
  const std::string& AppVersion() const { return m_AppVersion; }
  bool MainlandChina() const { return m_MainlandChina; }
  const std::string& UserId() const { return m_UserId; }

 private:
  struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void DropCutLine();  // a last line a kill left without its end
  void Open();
  void DropOldestLines();  // keeps the newest whole lines, about half the limit

  std::filesystem::path m_Path;
  std::unique_ptr<std::FILE, FileClose> m_File;
  std::uintmax_t m_MaxBytes;
  std::uintmax_t m_Size = 0;  // of the file as written
  std::string m_ClientId, m_Channel, m_AppVersion, m_UserId;
  bool m_MainlandChina = false;
  bool m_ReportedFailure = false;
};

}  // namespace sudoku
