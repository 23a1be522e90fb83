#pragma once
// A fresh player-data world for each test: the deployment's store key, an empty
// prefs.db in a temporary data folder, and no player, storage or analytics
// instance left over from an earlier test.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/services/DeploymentConfig.h"
#include "tests/support/TempFolder.h"

namespace test {

class PlayerDataFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes and reopens prefs.db, as a new run of the game would (no PlayerManager yet).
  void Restart();

  // A record slot's seven statistics as stored, by their key prefixes.
  static std::map<std::string, std::string> Slot(int slot);

  static sudoku::DeploymentConfig Deployment();  // assets/config/deployment.json of the source

  TempFolder dataFolder;
};

}  // namespace test
