/*
 * Reads the settings file and turns it into a DeploymentConfig, or into a message saying why it
 * could not. LoadDeploymentConfig checks the file's kind and size before opening it, then hands
 * the content to ParseDeploymentConfig, which checks the settings one by one. A result holds
 * either a complete configuration or an error, so a partly filled one does not leave the parser.
 */
#include "game/services/DeploymentConfig.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/AssetPaths.h"

namespace sudoku {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// N comes from the array, so the 32 bytes of storeKey need 64 digits. The pair "1f" gives 1 * 16 +
// 15 = 31. A bad digit part-way leaves earlier bytes already written, so the array counts only
// when the result is true.
template <size_t N>
bool ParseHex(const std::string& text, std::array<std::uint8_t, N>& bytes) {
  if (text.size() != 2 * N) return false;
  for (size_t i = 0; i < N; ++i) {
    int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return true;
}

bool IsClientId(const std::string& text) {
  if (text.size() != 18) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

std::filesystem::path DeploymentConfig::DefaultPath() {
  return engine::AssetPath("config/deployment.json");
}

DeploymentConfigLoad ParseDeploymentConfig(std::string_view jsonText, std::string_view origin) {
  const std::string where(origin);
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next check
  // reports together with arrays and plain values.
  nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    return {std::nullopt, "deployment settings " + where + ": not a JSON object"};

  DeploymentConfig config;
  std::string error;
  // Messages name the setting only: the values include the store's secret key.
  auto text = [&](const char* name, bool required, std::string& out) {
    // The result is true just when a text was copied to out. The format checks chained with &&
    // below therefore skip a setting that is absent or of another type.
    auto found = json.find(name);
    if (found == json.end()) {
      if (required && error.empty()) error = std::string("missing setting \"") + name + "\"";
      return false;
    }
    if (!found->is_string()) {
      if (error.empty()) error = std::string("setting \"") + name + "\" is not a text";
      return false;
    }
    out = found->get<std::string>();
    return true;
  };
  auto malformed = [&](const char* name, const char* expected) {
    // The first problem found is the one reported; later ones leave the message as it is.
    if (error.empty()) error = std::string("setting \"") + name + "\" must be " + expected;
  };

  std::string key, iv;
  if (text("storeKey", true, key) && !ParseHex(key, config.storeKey))
    malformed("storeKey", "64 hexadecimal digits");
  if (text("storeIV", true, iv) && !ParseHex(iv, config.storeIV))
    malformed("storeIV", "32 hexadecimal digits");
  if (text("analyticsClientId", true, config.analyticsClientId) &&
      !IsClientId(config.analyticsClientId))
    malformed("analyticsClientId", "18 lower-case letters and digits");
  if (text("adMediaId", true, config.adMediaId) && config.adMediaId.empty())
    malformed("adMediaId", "a non-empty text");
  if (text("adPlacementId", true, config.adPlacementId) && config.adPlacementId.empty())
    malformed("adPlacementId", "a non-empty text");
  if (text("hostActivityClass", true, config.hostActivityClass) && config.hostActivityClass.empty())
    malformed("hostActivityClass", "a non-empty text");
  // An absent optional setting leaves its member untouched, so adMediaName keeps its default. One
  // that is present but not a text still fails the load.
  text("adMediaName", false, config.adMediaName);
  text("adMediaKey", false, config.adMediaKey);
  text("adClientId", false, config.adClientId);
  text("oaid", false, config.oaid);

  if (!error.empty()) return {std::nullopt, "deployment settings " + where + ": " + error};
  return {std::move(config), {}};
}

DeploymentConfigLoad LoadDeploymentConfig(const std::filesystem::path& file) {
  auto fault = [&file](const std::string& why) {
    return DeploymentConfigLoad{std::nullopt, "deployment settings " + file.string() + ": " + why};
  };
  // Only a regular file of settings' size: a folder, a device or an endless pipe is no
  // settings file, and is not read.
  std::error_code ec;
  // The kind is checked before the size and the size before opening, because opening a pipe can
  // block and the size decides how much memory is reserved below.
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return fault("no such file");
  if (!std::filesystem::is_regular_file(status)) return fault("not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return fault("cannot be read (" + ec.message() + ")");
  if (size > DeploymentConfig::MaxFileBytes)
    return fault("larger than " + std::to_string(DeploymentConfig::MaxFileBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  // The buffer has the size measured above, so a file that has shrunk since then fails the read.
  // An empty file reads without error and is then refused by the parser as not a JSON object.
  std::string content(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(content.data(), static_cast<std::streamsize>(size)))
    return fault("cannot be read");
  return ParseDeploymentConfig(content, file.string());
}

}  // namespace sudoku
