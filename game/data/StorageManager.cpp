/*
 * Turns each key and value into encrypted text and passes it to the preference store, either at
 * once or through a queue of waiting writes. Save goes straight to the store only when no group is
 * open and nothing waits; otherwise the write joins the queue, which is committed as one batch.
 * Get searches the queue before the store. Entries are matched by encrypted name, so a key must
 * encrypt to the same text each time.
 */
#include "game/data/StorageManager.h"

#include <algorithm>

#include "base/Log.h"
#include "game/data/EncryptionHelper.h"

namespace sudoku {

StorageManager::StorageManager(std::unique_ptr<engine::PreferenceStore> store)
    : m_Store(std::move(store)) {}

StorageManager* StorageManager::GetInstance() {
  if (!m_Instance) {
    base::LogError("storage: no data folder was given; player data is kept for this run only");
    m_Instance.reset(new StorageManager(engine::PreferenceStore::OpenInMemory()));
  }
  return m_Instance.get();
}

void StorageManager::ResetInstance() {
  m_Instance.reset();
}

// Pointers from an earlier GetInstance dangle after this, and writes still waiting in the old
// instance are dropped with it.
void StorageManager::UseStore(std::unique_ptr<engine::PreferenceStore> store) {
  m_Instance.reset(new StorageManager(std::move(store)));
}

std::string StorageManager::Encode(std::string_view str) const {
  return EncryptionHelper::Encrypt(str);
}

std::optional<std::string> StorageManager::Decode(std::string_view str) const {
  return EncryptionHelper::Decrypt(str);
}

bool StorageManager::Configured() {
  if (EncryptionHelper::IsConfigured()) return true;
  if (!m_ReportedNoKey)
    base::LogError("storage: no store key is configured; nothing is read or saved");
  m_ReportedNoKey = true;
  return false;
}

std::string StorageManager::Get(std::string_view key) {
  if (!Configured()) return {};
  std::string name = Encode(key);
  auto waiting = std::find_if(m_Pending.begin(), m_Pending.end(),
                              [&name](const auto& write) { return write.first == name; });
  // A waiting write is newer than what the store holds under that name, so it wins.
  std::string stored = waiting != m_Pending.end() ? waiting->second : m_Store->GetString(name, "");
  if (stored.empty()) return {};
  std::optional<std::string> value = Decode(stored);
  if (value) return *std::move(value);
  // The plain key is not logged: the store keeps even its key names unreadable.
  if (m_ReportedNames.insert(name).second)
    base::LogError("storage: a stored value cannot be decrypted; it reads as unset");
  return {};
}

StorageManager::Transaction::Transaction() {
  ++GetInstance()->m_Grouping;
}

StorageManager::Transaction::~Transaction() {
  // A fixture may have replaced the instance meanwhile; the new one has no group open.
  StorageManager* storage = GetInstance();
  if (storage->m_Grouping > 0) storage->EndGroup();
}

void StorageManager::EndGroup() {
  // Inner groups only lower the count: with two open, the first end goes from 2 to 1 and commits
  // nothing.
  if (--m_Grouping > 0) return;
  if (m_FlushWanted) {
    m_FlushWanted = false;
    Flush();
  } else {
    WritePending();
  }
}

bool StorageManager::Save(std::string_view key, std::string_view value) {
  if (!Configured()) return false;
  std::string name = Encode(key);
  std::string data = Encode(value);
  if (m_Grouping > 0) {
    Queue(std::move(name), std::move(data));
    return true;  // the group's end commits it, or counts the refusal
  }
  // A direct write is allowed only with an empty queue. If A=1 were waiting and A=2 went straight
  // to the store, the next retry would put 1 back.
  if (m_Pending.empty()) {
    if (m_Store->SetString(name, data)) return true;
    Queue(std::move(name), std::move(data));
    ++m_FailedSaves;
    return false;
  }
  Queue(std::move(name), std::move(data));
  return WritePending();
}

void StorageManager::Queue(std::string name, std::string data) {
  for (auto& write : m_Pending)
    if (write.first == name) {
      write.second = std::move(data);
      return;
    }
  m_Pending.emplace_back(std::move(name), std::move(data));
}

// Inside a group, true means queued, not committed. After a refusal the pairs stay queued.
bool StorageManager::SaveAll(std::span<const std::pair<std::string, std::string>> pairs) {
  if (!Configured()) return false;
  for (const auto& [key, value] : pairs) Queue(Encode(key), Encode(value));
  return m_Grouping > 0 || WritePending();
}

bool StorageManager::WritePending() {
  if (m_Pending.empty()) return true;
  if (m_Store->SetStrings(m_Pending)) {
    m_Pending.clear();
    return true;
  }
  // Counts refused commits, not values: a group of three saves refused together adds 1.
  ++m_FailedSaves;
  return false;
}

bool StorageManager::Flush() {
  if (m_Grouping > 0) {
    m_FlushWanted = true;
    return true;
  }
  bool written = WritePending();
  // Checkpoint comes first in the condition so that it runs even when the waiting writes were
  // refused.
  return m_Store->Checkpoint() && written;
}

}  // namespace sudoku
