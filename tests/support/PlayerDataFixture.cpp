/*
 * Points process-wide singletons at a store in the fixture's own temporary folder, then drops them
 * so that tests sharing a process don't share state. SetUp configures encryption and clears shared
 * engine and text state before Restart opens the store; TearDown resets the singletons and that
 * configuration.
 */
#include "tests/support/PlayerDataFixture.h"

#include "engine/FrameTasks.h"
#include "engine/PreferenceStore.h"
#include "engine/Style.h"
#include "game/data/EncryptionHelper.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/DBManager.h"
#include "game/sound/SoundManager.h"
#include "model/data/Constant.h"
#include "model/data/DateTime.h"
#include "model/text/Texts.h"

namespace test {

sudoku::DeploymentConfig PlayerDataFixture::Deployment() {
  sudoku::DeploymentConfigLoad load = sudoku::LoadDeploymentConfig(
      std::filesystem::path(SUDOKU_SOURCE_DIR) / "assets/config/deployment.json");
  // EXPECT rather than ASSERT, which cannot be used in a function returning a value: a failed load
  // marks the test failed, and it goes on with a default config.
  EXPECT_TRUE(load.config) << load.error;
  return load.config.value_or(sudoku::DeploymentConfig{});
}

std::map<std::string, std::string> PlayerDataFixture::Slot(int slot) {
  using sudoku::Constant;
  std::map<std::string, std::string> values;
  // Slot 3 reads each prefix with "3" appended, but the map keeps the bare prefix, so two slots'
  // maps compare directly.
  for (const std::string* key : {&Constant::Record_PlayTimes, &Constant::Record_PlayWinTimes,
                                 &Constant::Record_PlayPerfectTimes, &Constant::Record_PlayWinRate,
                                 &Constant::Record_PlayContinuousWin, &Constant::Record_AvgCostTime,
                                 &Constant::Record_LessCostTime})
    values[*key] = sudoku::PlayerManager::GetInstance()->GetRecord(*key + std::to_string(slot));
  return values;
}

void PlayerDataFixture::SetUp() {
  sudoku::EncryptionHelper::Configure(Deployment());
  engine::Style::GetInstance().Reset();
  engine::FrameTasks::Reset();
  sudoku::TextCatalog::Reset();
  Restart();
}

void PlayerDataFixture::Restart() {
  sudoku::PlayerManager::ResetInstance();
  sudoku::StorageManager::ResetInstance();
  // The folder is unchanged, so values saved before the restart are still there to read.
  sudoku::StorageManager::UseStore(engine::PreferenceStore::Open(dataFolder.Path()));
}

// Runs before the dataFolder member is destroyed, so the storage instance is dropped while its
// folder still exists.
void PlayerDataFixture::TearDown() {
  sudoku::SoundManager::ResetInstance();
  sudoku::DBManager::ResetInstance();
  sudoku::PlayerManager::ResetInstance();
  sudoku::StorageManager::ResetInstance();
  sudoku::DateTime::ResetNowProvider();
  sudoku::EncryptionHelper::Reset();
  engine::Style::GetInstance().Reset();
  sudoku::TextCatalog::Reset();
}

}  // namespace test
