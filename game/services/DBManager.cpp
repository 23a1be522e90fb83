#include "game/services/DBManager.h"

#include <array>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/DeploymentConfig.h"

namespace sudoku {

EventData::EventData(std::initializer_list<std::pair<std::string, EventValue>> items) {
  // Going through Set means a key listed twice keeps its first position but takes the last value.
  for (const auto& [key, value] : items) Set(key, value);
}

void EventData::Set(std::string key, EventValue value) {
  for (auto& item : items)
    if (item.first == key) {
      item.second = std::move(value);
      return;
    }
  items.emplace_back(std::move(key), std::move(value));
}

std::string EventData::ToJson() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& item : items) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_enum_v<V>)
            object[item.first] = static_cast<int>(v);
          else
            object[item.first] = v;
        },
        item.second);
  }
  // Damaged UTF-8 in a text becomes U+FFFD rather than an exception.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

DBManager::Settings DBManager::SettingsFrom(const DeploymentConfig& config,
                                            std::filesystem::path dataFolder,
                                            std::optional<std::uint64_t> seed) {
  return {config.analyticsClientId, SUDOKU_APP_VERSION, std::move(dataFolder), seed};
}

DBManager::DBManager(Settings settings)
    : m_Sdk(std::make_unique<AnalyticsSdk>(settings.dataFolder)) {
  if (m_Instance && m_Instance == m_StandIn.get()) m_StandIn.reset();  // the real one takes over
  if (m_Instance) base::LogError("DBManager: a second tracker replaces the first");
  m_Instance = this;
  // The generator has to be seeded before GenerateUserId is called below, or the id would come
  // from the system's entropy and differ between runs with the same seed.
  if (settings.seed) m_SeededRandom.emplace(*settings.seed);
  m_Sdk->Init(settings.clientId, "zindle", settings.appVersion, true);
  m_Sdk->SetUser(GenerateUserId());
}

DBManager* DBManager::GetInstance() {
  if (!m_Instance) m_StandIn = engine::MakeUnowned<DBManager>(Settings{});
  return m_Instance;
}

void DBManager::ResetInstance() {
  m_StandIn.reset();
}

DBManager::~DBManager() {
  // A tracker that has been replaced must leave its successor registered, hence the comparison.
  if (m_Instance == this) m_Instance = nullptr;
}

std::string DBManager::GenerateUserId() {
  std::array<unsigned char, 16> bytes{};
  if (m_SeededRandom) {
    for (size_t i = 0; i < bytes.size(); i += 8) {
      // Each 64-bit draw fills eight bytes, lowest byte first, so an id uses two draws and the
      // same seed gives the same sequence of ids.
      std::uint64_t word = (*m_SeededRandom)();
      for (size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
    }
  } else {
    // The system's entropy (getrandom, in the browser crypto.getRandomValues): OpenSSL's
    // generator would bring its whole provider, every algorithm, into the browser build.
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  // The masks keep the random low bits: 0xa7 becomes 0x47 here, and 0xff becomes 0xbf in byte 8.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char Hex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char byte : bytes) {
    id += Hex[byte >> 4];
    id += Hex[byte & 0x0f];
  }
  return id.substr(0, 256);
}

void DBManager::TrackEvent(std::string_view eventName) {
  m_Sdk->Track(eventName, "");
}

void DBManager::TrackEvent(std::string_view eventName, const EventData& eventData) {
  m_Sdk->Track(eventName, eventData.ToJson());
}

}  // namespace sudoku
