// Feeds arbitrary text to the deployment settings reader. It may refuse, never
// crash or throw; a refusal names the origin and never shows the store's key or
// IV; settings it accepts are ones the game can use.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/services/DeploymentConfig.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The text of a setting in the input when it looks like key material (at least 8
// hexadecimal digits): no message of the reader can contain such a text by chance.
std::string SecretOf(const nlohmann::json& json, const char* name) {
  if (!json.is_object()) return {};
  auto found = json.find(name);
  if (found == json.end() || !found->is_string()) return {};
  std::string value = found->get<std::string>();
  if (value.size() < 8) return {};
  for (char c : value)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sudoku::DeploymentConfigLoad load = sudoku::ParseDeploymentConfig(text, "fuzz.json");
  if (load.config) {
    Check(load.error.empty());
    Check(load.config->analyticsClientId.size() == 18);
    Check(!load.config->adMediaId.empty() && !load.config->adPlacementId.empty());
    Check(!load.config->hostActivityClass.empty());
    return 0;
  }
  Check(load.error.find("fuzz.json") != std::string::npos);
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  for (const char* name : {"storeKey", "storeIV"}) {
    const std::string secret = SecretOf(json, name);
    if (!secret.empty()) Check(load.error.find(secret) == std::string::npos);
  }
  return 0;
}
