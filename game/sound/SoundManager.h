#pragma once
// The game's short sound effects by name, and the device's vibration; both obey
// the player's "sounds" and "vibrate" settings, read afresh on every call. One
// audio player: a new sound replaces the one playing. Clips are loaded through
// ResManager ("Sound/" + name) on every Play; there is no cache.
//
// A component of a start-up object: on creation it registers as the instance and
// takes its object's audio player, adding one if there is none. Without a
// registered manager, GetInstance makes a stand-in with no audio player (it plays
// nothing, but vibrates). Owns its haptics; the audio player belongs to the object.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/Component.h"
#include "engine/Haptics.h"

namespace sudoku {

struct SoundConfig {
  int id = 0;
  std::string name;  // the sound's name and the file name of its clip
  float vol = 0.0f;  // 0..1
};

class SoundManager : public engine::Component {
 public:
  SoundManager();  // registers, then Init
  ~SoundManager() override;
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  static SoundManager* GetInstance();
  static void ResetInstance();  // drops the stand-in (test fixtures)

  void Init();  // finds or adds the audio player of the manager's object
  void Play(const std::string& name);
  void Vibrate();

  const float GlobalVolume = 1.0f;
  const std::vector<SoundConfig> soundConfigs;

  engine::AudioPlayer* AudioSource() const { return audioSource; }  // null on the stand-in
  const engine::Haptics& Haptics() const { return *haptics; }

 private:
  engine::AudioPlayer* audioSource = nullptr;
  std::unique_ptr<engine::Haptics> haptics;

  static inline SoundManager* m_Instance = nullptr;
  static inline std::unique_ptr<SoundManager> m_StandIn;  // made by GetInstance when none exists
};

}  // namespace sudoku
