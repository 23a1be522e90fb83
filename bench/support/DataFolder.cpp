/*
 * Points the static encryption and storage services at a temporary folder and undoes that at the
 * end, resetting the store before the folder beneath it is deleted.
 */
#include "bench/support/DataFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "engine/PreferenceStore.h"
#include "game/data/EncryptionHelper.h"
#include "game/data/StorageManager.h"

namespace bench {

DataFolder::DataFolder() {
  sudoku::DeploymentConfigLoad load = sudoku::LoadDeploymentConfig(
      std::filesystem::path(SUDOKU_SOURCE_DIR) / "assets/config/deployment.json");
  if (!load.config) throw std::runtime_error(load.error);
  m_Deployment = *load.config;
  std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-bench-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in pattern's own buffer, so m_Path is taken from
  // it afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Path = pattern;
  sudoku::EncryptionHelper::Configure(m_Deployment);
  sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(m_Path));
}

DataFolder::~DataFolder() {
  sudoku::StorageManager::ResetInstance();
  std::error_code ec;
  // With the error_code overload a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(m_Path, ec);
}

}  // namespace bench
