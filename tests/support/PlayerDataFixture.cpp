#include "tests/support/PlayerDataFixture.h"

#include "engine/PreferenceStore.h"
#include "game/data/EncryptionHelper.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/DBManager.h"
#include "game/services/SoundManager.h"
#include "model/data/DateTime.h"

namespace test {

sudoku::DeploymentConfig PlayerDataFixture::Deployment() {
  sudoku::DeploymentConfigLoad load = sudoku::LoadDeploymentConfig(
      std::filesystem::path(SUDOKU_SOURCE_DIR) / "assets/config/deployment.json");
  EXPECT_TRUE(load.config) << load.error;
  return load.config.value_or(sudoku::DeploymentConfig{});
}

void PlayerDataFixture::SetUp() {
  sudoku::EncryptionHelper::Configure(Deployment());
  Restart();
}

void PlayerDataFixture::Restart() {
  sudoku::PlayerManager::ResetInstance();
  sudoku::StorageManager::ResetInstance();
  sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(dataFolder.Path()));
}

void PlayerDataFixture::TearDown() {
  sudoku::SoundManager::ResetInstance();
  sudoku::DBManager::ResetInstance();
  sudoku::PlayerManager::ResetInstance();
  sudoku::StorageManager::ResetInstance();
  sudoku::DateTime::ResetNowProvider();
  sudoku::EncryptionHelper::Reset();
}

}  // namespace test
