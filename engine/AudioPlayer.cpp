#include "engine/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "base/Log.h"

namespace engine {
namespace {

// The one mixer device of the process. `generation` changes with every open, so
// chunks and channels of a closed device are never handed to a new one.
struct Device {
  bool open = false;
  bool failed = false;  // tried and failed: stay silent, do not retry or log again
  std::uint64_t generation = 0;
  int channels = 0;
  std::vector<int> freeChannels;
};
Device device;

constexpr size_t StartedKept = 64;

int AcquireChannel() {
  if (!device.freeChannels.empty()) {
    int channel = device.freeChannels.back();
    device.freeChannels.pop_back();
    return channel;
  }
  device.channels = Mix_AllocateChannels(device.channels + 1);
  return device.channels - 1;
}

}  // namespace

bool AudioPlayer::OpenDevice() {
  if (device.open) return true;
  if (device.failed) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    base::LogError(std::string("audio: no audio device (") + SDL_GetError() + "); sounds are off");
    device.failed = true;
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    base::LogError(std::string("audio: cannot open the audio device (") + Mix_GetError() +
                   "); sounds are off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.failed = true;
    return false;
  }
  device.channels = Mix_AllocateChannels(0);
  device.freeChannels.clear();
  for (int channel = device.channels - 1; channel >= 0; --channel)
    device.freeChannels.push_back(channel);
  device.open = true;
  ++device.generation;
  return true;
}

bool AudioPlayer::IsDeviceOpen() {
  return device.open;
}

void AudioPlayer::PauseDevice() {
  if (!device.open) return;
  Mix_HaltChannel(-1);
  Mix_Pause(-1);
  SDL_PauseAudio(1);
}

void AudioPlayer::CloseDevice() {
  if (device.open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device.open = false;
  device.failed = false;
  device.channels = 0;
  device.freeChannels.clear();
  ++device.generation;
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  if (!AudioPlayer::OpenDevice())
    return std::unique_ptr<AudioClip>(new AudioClip(nullptr, std::move(name), 0));
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    base::LogError("audio: cannot decode " + file.string() + " (" + Mix_GetError() + ")");
    return nullptr;
  }
  return std::unique_ptr<AudioClip>(new AudioClip(chunk, std::move(name), device.generation));
}

AudioClip::AudioClip(Mix_Chunk* chunk, std::string name, std::uint64_t deviceGeneration)
    : m_Chunk(chunk), m_Name(std::move(name)), m_Device(deviceGeneration) {}

AudioClip::~AudioClip() {
  if (m_Chunk) Mix_FreeChunk(m_Chunk);
}

AudioPlayer::AudioPlayer() {
  if (!OpenDevice()) return;
  m_Channel = AcquireChannel();
  m_Device = device.generation;
  if (m_Channel >= 0) Mix_Volume(m_Channel, MIX_MAX_VOLUME);
}

AudioPlayer::~AudioPlayer() {
  Stop();
  m_Clip.reset();
  if (device.open && m_Device == device.generation && m_Channel >= 0)
    device.freeChannels.push_back(m_Channel);
}

bool AudioPlayer::SoundsOnDevice() const {
  return device.open && m_Channel >= 0 && m_Device == device.generation;
}

void AudioPlayer::SetClip(std::unique_ptr<AudioClip> clip) {
  Stop();  // the mixer must let go of the old chunk before it is freed
  m_Clip = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
  m_Volume = std::clamp(volume, 0.0f, 1.0f);
  if (SoundsOnDevice()) Mix_Volume(m_Channel, static_cast<int>(m_Volume * MIX_MAX_VOLUME + 0.5f));
}

void AudioPlayer::Play() {
  if (!m_Clip) return;
  ++m_StartCount;
  m_Started.push_back(m_Clip->Name());
  if (m_Started.size() > StartedKept) m_Started.pop_front();
  if (!SoundsOnDevice() || !m_Clip->Chunk() || m_Clip->m_Device != m_Device) return;
  Mix_Volume(m_Channel, static_cast<int>(m_Volume * MIX_MAX_VOLUME + 0.5f));
  if (Mix_PlayChannel(m_Channel, m_Clip->Chunk(), 0) < 0)
    base::LogError(std::string("audio: cannot play ") + m_Clip->Name() + " (" + Mix_GetError() +
                   ")");
}

void AudioPlayer::Stop() {
  if (SoundsOnDevice()) Mix_HaltChannel(m_Channel);
}

bool AudioPlayer::IsPlaying() const {
  return SoundsOnDevice() && m_Clip && m_Clip->Chunk() && Mix_Playing(m_Channel) &&
         Mix_GetChunk(m_Channel) == m_Clip->Chunk();
}

}  // namespace engine
