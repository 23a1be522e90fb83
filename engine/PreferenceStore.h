#pragma once
// The persistent string preference store: name -> value pairs in the SQLite
// database `prefs.db` of the data folder, one table
// prefs(name TEXT PRIMARY KEY, value TEXT NOT NULL), WAL journal.
//
// Every write is its own committed transaction before SetString returns (SetStrings
// commits several as one), so a process killed at any moment loses at most the
// write in flight. The log is kept small: it is checkpointed whenever it passes
// MaxLogPages and cut back to MaxLogBytes, and Checkpoint empties it. A damaged
// database is moved aside (prefs.db.damaged-<time>, nothing is deleted), the error
// is logged and the store starts empty. One that only a full disk or the file system
// keeps from opening stays where it is: it is opened with the log's index in private
// memory, or, when even that fails, left alone while the store lives in memory for
// the run (as when not even a fresh file can be made).
//
// One writer a data folder: Open locks the folder itself (flock, held for the store's life,
// so a crashed process holds nothing). A store that cannot be the folder's writer (another
// process has the folder, the folder or file is read-only, the file cannot be opened) has a
// Problem: it reads a copy of what the folder held, when that can be read, and refuses every
// write, so the layers above never take a save for kept.
//
// For kill tests: SUDOKU_KILL_AT_WRITE=N in the environment kills the process (SIGKILL) just
// before its Nth write step to a persistent store (each statement and each commit is a step).
//
// Owns the database connection and its prepared statements.
// Thread: main thread only (no locking).

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* FileName = "prefs.db";
  static constexpr int MaxLogPages = 64;            // automatic checkpoint past this
  static constexpr long long MaxLogBytes = 262144;  // what a reset log is cut back to

  // Why a store keeps nothing: None for a usable store (persistent, or memory for tests).
  enum class Problem {
    None,
    InUse,        // another process has the data folder (a second copy of the program)
    Locked,       // another program holds the database locked
    ReadOnly,     // the data folder or the database may not be written
    DiskFull,     // no room left to open the database
    PathTooLong,  // the data folder's path is longer than the database can open
    NotAFolder,   // the data path names something that is not a folder
    Unopenable,   // the database or its log cannot be opened (a folder in its place, say)
    OtherTab,     // the browser: another tab of the game writes the data
    MovedAway,    // the browser: play moved to another tab, which writes the data from now on
  };

  // Opens or creates `dataDir`/prefs.db, creating the folder if needed. Never fails.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dataDir);
  // A store that keeps nothing past the run (tests, or no usable data folder).
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The value under `name`, or `defaultValue` when absent or unreadable.
  std::string GetString(std::string_view name, std::string_view defaultValue = {});
  // Stores `value` under `name`, replacing any earlier value; true once committed.
  bool SetString(std::string_view name, std::string_view value);
  // Stores every pair in one transaction: all of them are committed, or none.
  bool SetStrings(std::span<const std::pair<std::string, std::string>> pairs);
  // Copies the log into the database and empties it; false when that could not be done.
  bool Checkpoint();

  bool IsPersistent() const { return !m_Path.empty(); }  // false: in memory only
  Problem GetProblem() const;                            // None when usable
  // With a problem: whether what the folder held could be read (it is what GetString reads).
  bool HasSnapshot() const { return m_Snapshot; }
  const std::filesystem::path& Path() const { return m_Path; }  // empty when in memory

 private:
  PreferenceStore() = default;
  // A store with `problem` that reads a copy of `file` (when it can be read) and refuses writes.
  // `detail` goes to the log.
  static std::unique_ptr<PreferenceStore> Refusing(Problem problem,
                                                   const std::filesystem::path& file,
                                                   const std::string& detail);
  bool CopyFrom(const std::filesystem::path& file);  // into this memory database
  void WriteStep();                                  // the kill hook of the tests
  bool PrepareStatements();  // the table, when missing, and the two statements
  bool CanWrite();           // no other connection holds the write lock
  // Opens, checks and prepares; false on damage. With `privateLogIndex` the connection
  // locks the file for itself and needs no shared memory beside it.
  bool Connect(const std::string& location, bool privateLogIndex = false);
  void Disconnect();
  void ReportFailure(const char* what);
  bool Upsert(std::string_view name, std::string_view value);  // one statement, no transaction

  sqlite3* m_Db = nullptr;
  sqlite3_stmt* m_Select = nullptr;
  sqlite3_stmt* m_Upsert = nullptr;
  std::filesystem::path m_Path;
  std::string m_Error;  // why the last Connect failed
  int m_ErrorCode = 0;
  bool m_FailureReported = false;  // one log line per run of failures, not one per call
  mutable Problem m_Problem = Problem::None;
  bool m_Snapshot = false;
  int m_FolderLock = -1;   // the data folder, flock'ed while the store lives
  long m_KillAtWrite = 0;  // SUDOKU_KILL_AT_WRITE; 0: off
  long m_Writes = 0;
};

}  // namespace engine
