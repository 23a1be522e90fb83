#pragma once
// The only code that touches the preference store. Both halves of every pair are
// encrypted (EncryptionHelper): the store never holds a readable key or value.
// A value that cannot be decrypted is logged (once per entry and run) and read
// as unset; Get never throws. A write the store refuses (a full disk) is kept,
// read back by Get, and tried again with the next Save; FailedSaves counts the
// refusals, so the game can tell the player.
//
// One player action, one commit: while a Transaction lives, every Save and SaveAll waits
// and all of them are committed together when the outermost one ends (a kill before
// that leaves none of them). Get reads the waiting values meanwhile.
//
// Owns the preference store it was given. Created on first use; with no store
// given it keeps the data in memory only, and says so in the log.
// Thread: main thread only.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/PreferenceStore.h"

namespace sudoku {

class StorageManager {
 public:
  static StorageManager* GetInstance();
  static void ResetInstance();  // drops the instance and closes its store (test fixtures)
  // The store the instance reads and writes from now on (the app gives prefs.db of
  // the data folder; tests a temporary folder).
  static void UseStore(std::unique_ptr<engine::PreferenceStore> store);

  // Groups the saves made while it lives into one commit; nests (the outermost commits).
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };

  std::string Encode(std::string_view str) const;                 // EncryptionHelper::Encrypt
  std::optional<std::string> Decode(std::string_view str) const;  // EncryptionHelper::Decrypt

  // The stored value of `key`; the empty text when there is none or it is unreadable.
  std::string Get(std::string_view key);
  // Stores `value` under `key`, replacing any earlier value; true once committed.
  bool Save(std::string_view key, std::string_view value);
  // Stores every pair in one transaction (with any write still waiting): all or none.
  bool SaveAll(std::span<const std::pair<std::string, std::string>> pairs);
  // Tries the waiting writes again, then empties the store's log; true when nothing waits.
  bool Flush();
  // Tries the waiting writes again; true when nothing waits. The end of a run: what is
  // committed stays in the log for the next run to read.
  bool WriteWaiting() { return WritePending(); }

  int FailedSaves() const { return m_FailedSaves; }  // saves the store refused, this run
  bool HasUnsavedWrites() const { return !m_Pending.empty(); }
  // Why the store keeps nothing this run (None when it saves), and whether it shows what the
  // data folder held.
  engine::PreferenceStore::Problem GetProblem() const { return m_Store->GetProblem(); }
  bool ShowsSavedData() const { return m_Store->HasSnapshot(); }

  engine::PreferenceStore& Store() { return *m_Store; }

 private:
  explicit StorageManager(std::unique_ptr<engine::PreferenceStore> store);
  bool Configured();    // logs once when there is no store key
  bool WritePending();  // every waiting write in one transaction; counts a refusal

  static inline std::unique_ptr<StorageManager> m_Instance;
  std::unique_ptr<engine::PreferenceStore> m_Store;
  std::unordered_set<std::string> m_ReportedNames;  // damaged entries already logged
  bool m_ReportedNoKey = false;
  void Queue(std::string name, std::string data);  // replaces a waiting write of that name
  // Encrypted name and value of the writes still waiting, in the order they were made.
  std::vector<std::pair<std::string, std::string>> m_Pending;
  int m_FailedSaves = 0;
  int m_Grouping = 0;          // Transactions alive
  bool m_FlushWanted = false;  // a Flush asked for inside one
  void EndGroup();
};

}  // namespace sudoku
