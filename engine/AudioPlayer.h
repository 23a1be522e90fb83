#pragma once
// Sound playback over SDL2_mixer: AudioClip is one decoded sound, AudioPlayer
// plays one clip at a time on a mixer channel of its own (a new clip replaces the
// one playing), with a volume.
//
// The mixer device is opened on first use and shared by every player; SDL_mixer itself
// is loaded then (it brings dozens of codec libraries a first frame does not need). Headless
// runs and machines without a sound card use SDL's dummy driver; a device that
// cannot be opened at all means silence, logged once, never a failure: players
// still take clips and record what they were asked to start.
//
// AudioPlayer is a component (an object's audio source); it also works on its
// own. Players own their clip. Thread: main thread only (the mixer's own audio
// thread is SDL_mixer's business).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Component.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // The clip in `file` (WAV, or what SDL_mixer decodes), named `name`; null when
  // there is no such file or it cannot be decoded (logged). Without an audio
  // device an existing file gives a silent clip.
  static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return m_Name; }
  Mix_Chunk* Chunk() const { return m_Chunk; }  // null for a silent clip

 private:
  AudioClip(Mix_Chunk* chunk, std::string name, std::uint64_t device);
  friend class AudioPlayer;

  Mix_Chunk* m_Chunk;
  std::string m_Name;
  std::uint64_t m_Device;  // the device the chunk was decoded for
};

class AudioPlayer : public Component {
 public:
  AudioPlayer();  // opens the device if needed and takes a free mixer channel (see HoldDevice)
  ~AudioPlayer() override;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Stops what plays and takes `clip` (null: no clip, so Play plays nothing).
  void SetClip(std::unique_ptr<AudioClip> clip);
  const AudioClip* Clip() const { return m_Clip.get(); }
  void SetVolume(float volume);  // 0..1, clamped
  float Volume() const { return m_Volume; }
  void Play();  // the clip once from its start; nothing without a clip
  void Stop();
  bool IsPlaying() const;  // the clip is sounding on the device now

  // What was started, for tests and diagnostics: every Play with a clip counts,
  // sounding or not; the names of the latest 64 are kept, oldest first.
  int StartCount() const { return m_StartCount; }
  const std::deque<std::string>& StartedClips() const { return m_Started; }

  static bool OpenDevice();  // true when a device is open (opens it if not tried yet)
  static bool IsDeviceOpen();
  // Closes the device so the next player opens it again (shutdown, test fixtures).
  // Players and clips that outlive it fall silent.
  static void CloseDevice();
  // Halts every channel and pauses the device, which stays open (for the process's end).
  static void PauseDevice();
  // While held, new players leave the device closed until their first Play (a start-up
  // builds its players before its first frame, and opening costs more than that frame).
  static void HoldDevice(bool held);

 protected:
  void OnDisable() override { Stop(); }

 private:
  bool SoundsOnDevice() const;
  void Attach();  // opens the device and takes a channel, once

  std::unique_ptr<AudioClip> m_Clip;
  float m_Volume = 1.0f;
  int m_Channel = -1;  // -1: no device
  std::uint64_t m_Device = 0;
  int m_StartCount = 0;
  std::deque<std::string> m_Started;
};

}  // namespace engine
