#include "game/sound/SoundManager.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "game/data/PlayerManager.h"
#include "game/services/ResManager.h"
#include "model/data/Constant.h"

namespace sudoku {
namespace {

std::vector<SoundConfig> SoundTable() {
  std::vector<SoundConfig> table;
  for (const char* name :
       {"solverclick", "markclick", "undoclick", "commonclick", "tipclick", "error", "clearclick"})
    table.push_back({0, name, 0.5f});
  return table;
}

}  // namespace

SoundManager::SoundManager()
    : soundConfigs(SoundTable()), haptics(std::make_unique<engine::Haptics>()) {
  if (m_Instance && m_Instance == m_StandIn.get()) m_StandIn.reset();  // the real one takes over
  if (m_Instance) base::LogError("SoundManager: a second manager replaces the first");
  m_Instance = this;
  // Only a manager made on an object has an audio player; the stand-in has none.
  if (engine::detail::constructingOwner) Init();
}

SoundManager::~SoundManager() {
  // A manager that has been replaced must not unregister its successor.
  if (m_Instance == this) m_Instance = nullptr;
}

SoundManager* SoundManager::GetInstance() {
  if (!m_Instance) m_StandIn = engine::MakeUnowned<SoundManager>();
  return m_Instance;
}

void SoundManager::ResetInstance() {
  m_StandIn.reset();
}

void SoundManager::Init() {
  // A repeated call keeps the player already found.
  if (audioSource) return;
  audioSource = Object().GetComponent<engine::AudioPlayer>();
  if (!audioSource) audioSource = &Object().AddComponent<engine::AudioPlayer>();
}

void SoundManager::Play(const std::string& name) {
  if (!PlayerManager::GetInstance()->IsSettingOpen(Constant::Setting_Sounds)) return;
  if (!audioSource) return;
  auto row = std::find_if(soundConfigs.begin(), soundConfigs.end(),
                          [&](const SoundConfig& config) { return config.name == name; });
  SoundConfig config = row != soundConfigs.end() ? *row : SoundConfig{};
  // An unknown name has no clip: the player is left silent at volume 0.
  audioSource->SetClip(
      config.name.empty() ? nullptr : ResManager::GetInstance()->LoadAudio("Sound/" + config.name));
  // A listed sound plays at 0.5 * 1 = 0.5.
  audioSource->SetVolume(config.vol * GlobalVolume);
  audioSource->Play();
}

void SoundManager::Vibrate() {
  if (PlayerManager::GetInstance()->IsSettingOpen(Constant::Setting_Vibrate)) haptics->Vibrate();
}

}  // namespace sudoku
