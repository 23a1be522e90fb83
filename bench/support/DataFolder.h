#pragma once
// A fresh data folder for one benchmark: the deployment's store key set, a prefs.db opened in
// the folder as the game's store, and at the end the store closed and the folder removed.
// Frame thread only, like the store.

#include <filesystem>

#include "game/services/DeploymentConfig.h"

namespace bench {

class DataFolder {
 public:
  DataFolder();
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  const sudoku::DeploymentConfig& Deployment() const { return m_Deployment; }  // of the source

 private:
  std::filesystem::path m_Path;
  sudoku::DeploymentConfig m_Deployment;
};

}  // namespace bench
