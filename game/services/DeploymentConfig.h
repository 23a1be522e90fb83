#pragma once
// Deployment settings that are not behaviour: the store's cipher key and IV, the
// analytics client id, the ad network's ids, name and keys, and the host activity
// class. adMediaName, adMediaKey, adClientId and oaid may be left out. Read
// once at start-up from assets/config/deployment.json (or --config); the values
// never change during a run. The key and IV must never change between versions,
// or every stored value becomes unreadable.
//
// Plain value type; loading runs on the main thread.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sudoku {

struct DeploymentConfig {
  std::array<std::uint8_t, 32> storeKey{};  // AES-256 key of the preference store
  std::array<std::uint8_t, 16> storeIV{};   // its fixed CBC initialisation vector
  std::string analyticsClientId;            // 18 lower-case letters and digits
  std::string adMediaId;                    // the ad network's id of this app
  std::string adMediaName = "Sudoku";       // the name the app is registered under
  std::string adMediaKey;                   // the media key the network issued
  std::string adClientId;                   // the client id the network issued
  std::string adPlacementId;                // the rewarded-video placement
  std::string hostActivityClass;            // host class that answers GetOaid
  std::string oaid;  // advertising id the stand-in host reports; may be empty

  static constexpr std::uintmax_t MaxFileBytes = 1 << 20;  // a settings file is never larger

  static std::filesystem::path DefaultPath();  // config/deployment.json of the assets folder
};

// A loaded configuration, or why there is none (the message names the file and the
// setting, never a setting's value).
struct DeploymentConfigLoad {
  std::optional<DeploymentConfig> config;
  std::string error;
};

// Reads only a regular file of at most MaxFileBytes.
DeploymentConfigLoad LoadDeploymentConfig(const std::filesystem::path& file);
DeploymentConfigLoad ParseDeploymentConfig(std::string_view jsonText, std::string_view origin);

}  // namespace sudoku
