#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "base/Log.h"
#include "engine/Platform.h"

namespace engine {
namespace {

constexpr const char* SelectSql = "SELECT value FROM prefs WHERE name = ?1";
constexpr const char* UpsertSql =
    "INSERT INTO prefs(name, value) VALUES(?1, ?2) "
    "ON CONFLICT(name) DO UPDATE SET value = excluded.value";

// Another process holding the file is not damage: the file must stay where it is.
bool IsContention(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Neither is a full disk, a file system that cannot give the log its shared memory, or a
// file the process may not open: the file itself may be fine.
bool IsSurroundings(int code) {
  switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

std::string LocalTimeTag() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// prefs.db.damaged-<time>, with a counter when that name is taken already.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::string base = file.string() + ".damaged-" + LocalTimeTag();
  std::filesystem::path candidate = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Moves the database and its journal files aside; false when the main file stays.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
  aside = AsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) return false;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path journal = file.string() + suffix;
    if (std::filesystem::exists(journal, ec))
      std::filesystem::rename(journal, aside.string() + suffix, ec);
  }
  return true;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; the empty text must stay a text.
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                    static_cast<int>(text.size()), SQLITE_STATIC);
}

// The longest file name the database opens (the unix VFS's limit, with room for "-wal").
constexpr std::size_t kMaxDatabasePath = 500;

// Something stands where the database or its log should be that is no file it can open: a
// folder, a link to nothing, a device.
bool Obstructed(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path path = file.string() + suffix;
    std::error_code ec;
    std::filesystem::file_status link = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(link)) continue;
    std::filesystem::file_status target = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(target)) return true;
  }
  return false;
}

bool Writable(const std::filesystem::path& path) {
  return access(path.c_str(), W_OK) == 0;
}

const char* ProblemName(PreferenceStore::Problem problem) {
  using P = PreferenceStore::Problem;
  switch (problem) {
    case P::None:
      return "none";
    case P::InUse:
      return "the data folder is in use by another copy of the game";
    case P::Locked:
      return "the database is locked by another process";
    case P::ReadOnly:
      return "the data folder or the database is read-only";
    case P::DiskFull:
      return "the disk is full";
    case P::PathTooLong:
      return "the data folder's path is too long";
    case P::NotAFolder:
      return "the data path is not a folder";
    case P::Unopenable:
      return "the database or its log cannot be opened";
    case P::OtherTab:
      return "another tab of the game writes the data";
    case P::MovedAway:
      return "play moved to another tab";
  }
  return "unknown";
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  if (!store->Connect(":memory:"))
    base::LogError("preference store: cannot open a memory database");
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Refusing(Problem problem,
                                                           const std::filesystem::path& file,
                                                           const std::string& detail) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->m_Problem = problem;
  if (!store->Connect(":memory:")) return store;
  if (!file.empty()) store->m_Snapshot = store->CopyFrom(file);
  base::LogError(std::string("preference store: ") + ProblemName(problem) +
                 (detail.empty() ? "" : " (" + detail + ")") + "; " +
                 (store->m_Snapshot ? "what it holds is shown and " : "") +
                 "nothing is saved this run");
  return store;
}

// The database as it stands, copied into this memory one: straight from the file, read-only,
// or, when that cannot be opened (a read-only folder cannot give a log its shared memory),
// from copies of the file and its log in a private folder.
bool PreferenceStore::CopyFrom(const std::filesystem::path& file) {
  auto copy = [this](const std::string& location) {
    sqlite3* source = nullptr;
    bool done = false;
    if (sqlite3_open_v2(location.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(source, 200);
      if (sqlite3_backup* backup = sqlite3_backup_init(m_Db, "main", source, "main")) {
        done = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        done = sqlite3_backup_finish(backup) == SQLITE_OK && done;
      }
    }
    sqlite3_close(source);
    return done;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  bool done = file.string().size() <= kMaxDatabasePath && copy(file.string());
  if (!done) {
    char pattern[] = "/tmp/prefs-copy-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return false;
    const std::filesystem::path folder = pattern;
    std::filesystem::copy_file(file, folder / FileName, ec);
    std::filesystem::path log = file.string() + "-wal";
    std::error_code missing;  // no log (or none that is a file) is no failure
    if (!ec && std::filesystem::is_regular_file(log, missing))
      std::filesystem::copy_file(log, folder / (std::string(FileName) + "-wal"), ec);
    done = !ec && copy((folder / FileName).string());
    std::filesystem::remove_all(folder, ec);
  }
  // The copy holds whatever the file held (no table, even): the statements are made anew.
  sqlite3_finalize(m_Select);
  sqlite3_finalize(m_Upsert);
  m_Select = m_Upsert = nullptr;
  if (!PrepareStatements()) return false;
  return done;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir)) {
    std::error_code probe;
    Problem problem = Problem::Unopenable;
    if (std::filesystem::exists(dataDir, probe) && !std::filesystem::is_directory(dataDir, probe))
      problem = Problem::NotAFolder;
    else if (ec == std::errc::not_a_directory)
      problem = Problem::NotAFolder;
    else if (ec == std::errc::filename_too_long)
      problem = Problem::PathTooLong;
    else if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system)
      problem = Problem::ReadOnly;
    else if (ec == std::errc::no_space_on_device)
      problem = Problem::DiskFull;
    return Refusing(problem, {}, "cannot create " + dataDir.string() + ": " + ec.message());
  }
  std::filesystem::path file = dataDir / FileName;
  if (HostStoreState() == HostStore::OtherTab)
    return Refusing(Problem::OtherTab, file, "this tab only shows what that one saved");

  // One writer a folder: the lock goes with the process, however it ends.
  int lock = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(lock);
    lock = -1;
    if (held) return Refusing(Problem::InUse, file, dataDir.string());
  }
  auto refuse = [&lock, &file](Problem problem) {
    if (lock >= 0) close(lock);
    lock = -1;
    return Refusing(problem, file, file.string());
  };

  if (file.string().size() > kMaxDatabasePath) return refuse(Problem::PathTooLong);
  if (Obstructed(file)) return refuse(Problem::Unopenable);
  if (!Writable(dataDir) || (std::filesystem::exists(file, ec) && !Writable(file)))
    return refuse(Problem::ReadOnly);

  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->m_Path = file;
  store->m_FolderLock = lock;
  if (const char* kill = std::getenv("SUDOKU_KILL_AT_WRITE"))
    store->m_KillAtWrite = std::atol(kill);
  lock = -1;
  if (store->Connect(file.string())) {
    // A log's readers never wait for a writer; whether another program holds the write lock
    // only a write of our own tells.
    if (!store->CanWrite()) {
      store->Disconnect();
      close(store->m_FolderLock);
      store->m_FolderLock = -1;
      return Refusing(Problem::Locked, file, file.string() + ": another program holds it locked");
    }
    return store;
  }
  std::string reason = store->m_Error;
  int reasonCode = store->m_ErrorCode;
  store->Disconnect();
  // From here on the store that is returned owns the lock, or it is let go with `store`.
  auto give = [&store](Problem problem, const std::string& why) {
    close(store->m_FolderLock);
    store->m_FolderLock = -1;
    return Refusing(problem, store->m_Path, store->m_Path.string() + ": " + why);
  };

  if (IsContention(reasonCode)) return give(Problem::Locked, reason);

  if (IsSurroundings(reasonCode)) {
    // Opening a log needs room for its shared memory, which a full disk refuses. Without
    // it the log's index lives in this process: reading works, and writes fail only while
    // there is no room.
    if (store->Connect(file.string(), /*privateLogIndex=*/true)) {
      base::LogError("preference store: " + file.string() + " opened with a private log index (" +
                     reason + ")");
      return store;
    }
    if (IsSurroundings(store->m_ErrorCode)) {
      const int code = store->m_ErrorCode & 0xff;
      const std::string why = store->m_Error + "; it is left as it is";
      store->Disconnect();
      return give(code == SQLITE_FULL || code == SQLITE_IOERR      ? Problem::DiskFull
                  : code == SQLITE_READONLY || code == SQLITE_PERM ? Problem::ReadOnly
                                                                   : Problem::Unopenable,
                  why);
    }
    reason = store->m_Error;
    store->Disconnect();
  }

  std::filesystem::path aside;
  if (!std::filesystem::exists(file, ec) || !MoveAside(file, aside)) {
    return give(Problem::Unopenable, reason + ", nor can it be moved aside");
  }
  base::LogError("preference store: " + file.string() + " is damaged or cannot be opened (" +
                 reason + "); moved aside to " + aside.filename().string() +
                 ", starting with an empty store");
  if (store->Connect(file.string())) return store;

  const std::string why = "cannot create a fresh one: " + store->m_Error;
  store->Disconnect();
  return give(Problem::Unopenable, why);
}

bool PreferenceStore::Connect(const std::string& location, bool privateLogIndex) {
  Disconnect();
  auto fail = [this](const char* step) {
    m_ErrorCode = m_Db ? sqlite3_extended_errcode(m_Db) : SQLITE_NOMEM;
    m_Error = std::string(step) + ": " + (m_Db ? sqlite3_errmsg(m_Db) : "out of memory");
    return false;
  };
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(location.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) return fail("open");
  sqlite3_extended_result_codes(m_Db, 1);
  sqlite3_busy_timeout(m_Db, 1000);
  // Exclusive locking before the first read keeps the log's index in the process's own
  // memory instead of a -shm file (no other process may use the file meanwhile).
  if (privateLogIndex &&
      sqlite3_exec(m_Db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("locking set-up");

  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(m_Db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
    return fail("integrity check");
  int code = sqlite3_step(check);
  std::string verdict;
  if (code == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  if (code != SQLITE_ROW) return fail("integrity check");
  if (verdict != "ok") {
    m_ErrorCode = SQLITE_CORRUPT;
    m_Error = "integrity check: " + verdict;
    return false;
  }

  if (!PrepareStatements()) {
    return fail("table set-up");
  }

  // Only once the file is known to be ours: switching the journal rewrites its header.
  // WAL with synchronous=NORMAL: a commit is in the log before step() returns, so a
  // killed process keeps it; only a power cut can take back the last few commits.
  // A log that is never reset grows without end and, on a full disk, makes every later
  // write fail: checkpoint it often and cut it back once it has been copied.
  // The browser's files live in memory (copied to IndexedDB after each commit) and have no
  // shared memory for a WAL index: there the rollback journal, which leaves every commit in
  // the database file itself.
#ifdef __EMSCRIPTEN__
  const char* journal = "PRAGMA journal_mode=DELETE";
#else
  const char* journal = "PRAGMA journal_mode=WAL";
#endif
  const std::string bounds = "PRAGMA wal_autocheckpoint=" + std::to_string(MaxLogPages) +
                             "; PRAGMA journal_size_limit=" + std::to_string(MaxLogBytes);
  if (sqlite3_exec(m_Db, journal, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(m_Db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(m_Db, bounds.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("journal set-up");
#ifndef __EMSCRIPTEN__
  // The last connection to close leaves the log as it is: what it holds is committed and the
  // next open reads it, and the automatic checkpoints keep it within its bound; so the end of
  // a run does not wait for a checkpoint's two fsyncs (Checkpoint still empties it).
  sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
#endif
  return true;
}

bool PreferenceStore::PrepareStatements() {
  return sqlite3_exec(
             m_Db, "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY, value TEXT NOT NULL)",
             nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(m_Db, SelectSql, -1, SQLITE_PREPARE_PERSISTENT, &m_Select, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(m_Db, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &m_Upsert, nullptr) ==
             SQLITE_OK;
}

bool PreferenceStore::CanWrite() {
  if (sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
  return true;
}

void PreferenceStore::WriteStep() {
  if (m_KillAtWrite > 0 && ++m_Writes >= m_KillAtWrite) raise(SIGKILL);
}

void PreferenceStore::Disconnect() {
  sqlite3_finalize(m_Select);
  sqlite3_finalize(m_Upsert);
  m_Select = m_Upsert = nullptr;
  if (m_Db) sqlite3_close(m_Db);
  m_Db = nullptr;
}

PreferenceStore::~PreferenceStore() {
  Disconnect();
  if (m_FolderLock >= 0) close(m_FolderLock);
}

void PreferenceStore::ReportFailure(const char* what) {
  if (m_FailureReported) return;
  m_FailureReported = true;
  base::LogError(std::string("preference store: ") + what + " failed (" +
                 (m_Problem != Problem::None ? ProblemName(m_Problem)
                  : m_Db                     ? sqlite3_errmsg(m_Db)
                                             : "no database") +
                 ")");
}

std::string PreferenceStore::GetString(std::string_view name, std::string_view defaultValue) {
  if (!m_Select) {
    ReportFailure("read");
    return std::string(defaultValue);
  }
  BindText(m_Select, 1, name);
  std::string result(defaultValue);
  int code = sqlite3_step(m_Select);
  if (code == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Select, 0));
    result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(m_Select, 0)));
    m_FailureReported = m_FailureReported && m_Problem != Problem::None;
  } else if (code == SQLITE_DONE) {
    m_FailureReported = m_FailureReported && m_Problem != Problem::None;
  } else {
    ReportFailure("read");
  }
  sqlite3_reset(m_Select);
  sqlite3_clear_bindings(m_Select);
  return result;
}

bool PreferenceStore::Upsert(std::string_view name, std::string_view value) {
  WriteStep();
  BindText(m_Upsert, 1, name);
  BindText(m_Upsert, 2, value);
  bool done = sqlite3_step(m_Upsert) == SQLITE_DONE;
  sqlite3_reset(m_Upsert);
  sqlite3_clear_bindings(m_Upsert);
  return done;
}

PreferenceStore::Problem PreferenceStore::GetProblem() const {
  // Another tab took the data over: this one writes nothing more from now on.
  if (m_Problem == Problem::None && IsPersistent() &&
      HostStoreState() == HostStore::TakenByOtherTab)
    m_Problem = Problem::MovedAway;
  return m_Problem;
}

bool PreferenceStore::SetString(std::string_view name, std::string_view value) {
  if (!m_Upsert || GetProblem() != Problem::None) {
    ReportFailure("write");
    return false;
  }
  bool committed = Upsert(name, value);
  if (committed)
    m_FailureReported = false;
  else
    ReportFailure("write");
  if (committed && IsPersistent()) PersistFiles();
  return committed;
}

bool PreferenceStore::SetStrings(std::span<const std::pair<std::string, std::string>> pairs) {
  if (!m_Upsert || GetProblem() != Problem::None) {
    ReportFailure("write");
    return false;
  }
  if (pairs.size() == 1) return SetString(pairs[0].first, pairs[0].second);
  bool committed = sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (std::size_t i = 0; committed && i < pairs.size(); ++i)
    committed = Upsert(pairs[i].first, pairs[i].second);
  if (committed) {
    WriteStep();
    committed = sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (committed) {
    m_FailureReported = false;
    if (IsPersistent()) PersistFiles();
    return true;
  }
  ReportFailure("write");
  // A failed COMMIT can leave the transaction open; nothing of it may stay.
  if (!sqlite3_get_autocommit(m_Db)) sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PreferenceStore::Checkpoint() {
  if (!m_Db) return false;
  if (!IsPersistent()) return true;  // a memory database has no log
  int code = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (code == SQLITE_OK) return true;
  ReportFailure("checkpoint");
  return false;
}

}  // namespace engine
