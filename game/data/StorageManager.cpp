#include "game/data/StorageManager.h"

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

void StorageManager::UseStore(std::unique_ptr<engine::PreferenceStore> store) {
  m_Instance.reset(new StorageManager(std::move(store)));
}

std::string StorageManager::Encode(std::string_view str) const {
  return EncryptionHelper::Encrypt(str);
}

std::optional<std::string> StorageManager::Decode(std::string_view str) const {
  return EncryptionHelper::Decrypt(str);
}

std::string StorageManager::Get(std::string_view key) {
  if (!EncryptionHelper::IsConfigured()) {
    if (!m_ReportedNoKey) base::LogError("storage: no store key is configured; nothing is read");
    m_ReportedNoKey = true;
    return {};
  }
  std::string name = Encode(key);
  std::string stored = m_Store->GetString(name, "");
  if (stored.empty()) return {};
  std::optional<std::string> value = Decode(stored);
  if (value) return *std::move(value);
  // The plain key is not logged: the store keeps even its key names unreadable.
  if (m_ReportedNames.insert(name).second)
    base::LogError("storage: a stored value cannot be decrypted; it reads as unset");
  return {};
}

bool StorageManager::Save(std::string_view key, std::string_view value) {
  if (!EncryptionHelper::IsConfigured()) {
    if (!m_ReportedNoKey) base::LogError("storage: no store key is configured; nothing is saved");
    m_ReportedNoKey = true;
    return false;
  }
  std::string name = Encode(key);
  std::string data = Encode(value);
  return m_Store->SetString(name, data);
}

}  // namespace sudoku
