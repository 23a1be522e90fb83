#pragma once
// Forwards named analytics events, with optional properties, to the analytics
// SDK. A component of a start-up object: on creation it registers as the instance,
// initialises the SDK and identifies the user with a new random id (one per run,
// never stored). The properties text is compact JSON with members in insertion
// order; an event without properties sends the empty text. Without a registered
// tracker, GetInstance makes a stand-in that sends events nowhere.
//
// Owns the SDK. Thread: main thread only.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "model/data/Types.h"

namespace sudoku {

class AnalyticsSdk;
struct DeploymentConfig;

using EventValue = std::variant<int, bool, GameLevel, GameType, std::string>;

// An event's properties in the order they were given; setting a key again
// replaces its value in place.
class EventData {
 public:
  EventData() = default;
  EventData(std::initializer_list<std::pair<std::string, EventValue>> items);

  void Set(std::string key, EventValue value);
  // One compact JSON object (RFC 8259): ints as numbers, levels and types as their
  // numbers, bools as true/false, texts as strings.
  std::string ToJson() const;

 private:
  std::vector<std::pair<std::string, EventValue>> items;
};

class DBManager : public engine::Component {
 public:
  struct Settings {
    std::string clientId;               // from the deployment settings
    std::string appVersion;             // the game's version text
    std::filesystem::path dataFolder;   // where analytics.jsonl goes
    std::optional<std::uint64_t> seed;  // --seed: reproducible user ids
  };
  static Settings SettingsFrom(const DeploymentConfig& config, std::filesystem::path dataFolder,
                               std::optional<std::uint64_t> seed);

  explicit DBManager(Settings settings);
  ~DBManager() override;
  DBManager(const DBManager&) = delete;
  DBManager& operator=(const DBManager&) = delete;

  static DBManager* GetInstance();  // the registered tracker, else the stand-in
  static void ResetInstance();      // drops the stand-in (test fixtures)

  // A random RFC 4122 version-4 id as 32 lower-case hex digits.
  std::string GenerateUserId();

  void TrackEvent(std::string_view eventName);
  void TrackEvent(std::string_view eventName, const EventData& eventData);

  const AnalyticsSdk& Sdk() const { return *m_Sdk; }

 private:
  static inline DBManager* m_Instance = nullptr;
  static inline std::unique_ptr<DBManager> m_StandIn;
  std::unique_ptr<AnalyticsSdk> m_Sdk;
  std::optional<std::mt19937_64> m_SeededRandom;  // only with a seed; else the system's source
};

}  // namespace sudoku
