/*
 * Plays decoded clips on mixer channels, around one process-wide device record that clips and
 * players share without locking. Opening the device binds the mixer's functions, starts SDL audio
 * and raises the generation. A clip notes the generation it was decoded under, a player the one it
 * took its channel from. Sound starts only when both match the open device, so leftovers of a
 * closed device stay silent. Play records the request first, then takes a channel if the player
 * has had none, then starts the chunk.
 */
#include "engine/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "base/Log.h"

namespace engine {
namespace {

// SDL_mixer's functions, looked up when the first device opens: the library and the codec
// libraries it brings (dozens) are not loaded before the first frame. The browser build links
// them.
struct MixerApi {
  int (*OpenAudio)(int, Uint16, int, int) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int) = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
  void (*FreeChunk)(Mix_Chunk*) = nullptr;
  int (*Volume)(int, int) = nullptr;
  int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
  int (*HaltChannel)(int) = nullptr;
  void (*Pause)(int) = nullptr;
  int (*Playing)(int) = nullptr;
  Mix_Chunk* (*GetChunk)(int) = nullptr;
};

#ifdef SUDOKU_MIXER_LIBRARY
// F is deduced from the table's member, so the symbol is cast to that member's type. Nothing
// checks the cast, so the signatures in MixerApi must match the library's.
template <typename F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return function != nullptr;
}
#endif

// Null (with the reason in `error`) when the library or one of its functions is missing.
// Loaded once; the library stays for the process.
const MixerApi* Mixer(std::string& error) {
  static MixerApi api;
  static bool tried = false, ready = false;
  static std::string failure;
  if (!tried) {
    tried = true;
#ifdef SUDOKU_MIXER_LIBRARY
    void* library = SDL_LoadObject(SUDOKU_MIXER_LIBRARY);
    // The chain stops at the first name that fails, so SDL_GetError below describes that one. A
    // partly filled table is not handed out, because ready stays false.
    ready = library != nullptr && Bind(library, "Mix_OpenAudio", api.OpenAudio) &&
            Bind(library, "Mix_CloseAudio", api.CloseAudio) &&
            Bind(library, "Mix_AllocateChannels", api.AllocateChannels) &&
            Bind(library, "Mix_LoadWAV_RW", api.LoadWAV_RW) &&
            Bind(library, "Mix_FreeChunk", api.FreeChunk) &&
            Bind(library, "Mix_Volume", api.Volume) &&
            Bind(library, "Mix_PlayChannelTimed", api.PlayChannelTimed) &&
            Bind(library, "Mix_HaltChannel", api.HaltChannel) &&
            Bind(library, "Mix_Pause", api.Pause) && Bind(library, "Mix_Playing", api.Playing) &&
            Bind(library, "Mix_GetChunk", api.GetChunk);
    if (!ready) failure = std::string(SUDOKU_MIXER_LIBRARY) + ": " + SDL_GetError();
#else
    api = {&Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_LoadWAV_RW,
           &Mix_FreeChunk, &Mix_Volume,     &Mix_PlayChannelTimed, &Mix_HaltChannel,
           &Mix_Pause,     &Mix_Playing,    &Mix_GetChunk};
    ready = true;
#endif
  }
  error = failure;
  return ready ? &api : nullptr;
}

// The one mixer device of the process. `generation` changes with every open, so
// chunks and channels of a closed device are never handed to a new one.
struct Device {
  bool open = false;
  bool failed = false;  // tried and failed: stay silent, do not retry or log again
  bool held = false;    // new players wait for their first Play to open it
  std::uint64_t generation = 0;
  int channels = 0;
  std::vector<int> freeChannels;
  const MixerApi* mix = nullptr;  // set while open
};
Device device;

constexpr size_t StartedKept = 64;

// Reuses a returned channel before growing the mixer. Growing asks for one more than the current
// count, and the new channel is the last: a count of 2 becomes 3, giving channel 2.
int AcquireChannel() {
  if (!device.freeChannels.empty()) {
    int channel = device.freeChannels.back();
    device.freeChannels.pop_back();
    return channel;
  }
  device.channels = device.mix->AllocateChannels(device.channels + 1);
  return device.channels - 1;
}

}  // namespace

bool AudioPlayer::OpenDevice() {
  if (device.open) return true;
  if (device.failed) return false;
  std::string missing;
  const MixerApi* mix = Mixer(missing);
  if (mix == nullptr) {
    base::LogError("audio: no mixer (" + missing + "); sounds are off");
    device.failed = true;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    base::LogError(std::string("audio: no audio device (") + SDL_GetError() + "); sounds are off");
    device.failed = true;
    return false;
  }
  if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    base::LogError(std::string("audio: cannot open the audio device (") + Mix_GetError() +
                   "); sounds are off");
    // Balances the SDL_InitSubSystem above, as CloseDevice does so only for a device that opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.failed = true;
    return false;
  }
  device.mix = mix;
  // Asking for 0 drops the channels the mixer starts with, so the count begins at 0 and
  // AcquireChannel adds them as players attach.
  device.channels = mix->AllocateChannels(0);
  device.freeChannels.clear();
  for (int channel = device.channels - 1; channel >= 0; --channel)
    device.freeChannels.push_back(channel);
  device.open = true;
  // The first open makes this at least 1, which leaves 0 free to mean "no device" in players and
  // silent clips.
  ++device.generation;
  return true;
}

bool AudioPlayer::IsDeviceOpen() {
  return device.open;
}

// Only the player's constructor looks at this flag. AudioClip::Load and Play still open the device
// while it is held.
void AudioPlayer::HoldDevice(bool held) {
  device.held = held;
}

void AudioPlayer::PauseDevice() {
  if (!device.open) return;
  device.mix->HaltChannel(-1);
  device.mix->Pause(-1);
  SDL_PauseAudio(1);
}

void AudioPlayer::CloseDevice() {
  if (device.open) {
    device.mix->HaltChannel(-1);
    device.mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device.open = false;
  // Lets the next OpenDevice try again after a failed device. A mixer library that failed to load
  // stays failed, since Mixer remembers its result.
  device.failed = false;
  device.channels = 0;
  device.freeChannels.clear();
  device.mix = nullptr;
  ++device.generation;
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
  std::error_code ec;
  // Checked before the device, so a missing file gives null even where sound is off.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  if (!AudioPlayer::OpenDevice())
    return std::unique_ptr<AudioClip>(new AudioClip(nullptr, std::move(name), 0));
  // The final 1 makes the mixer close the file stream itself, also when decoding fails.
  Mix_Chunk* chunk = device.mix->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
  if (!chunk) {
    base::LogError("audio: cannot decode " + file.string() + " (" + Mix_GetError() + ")");
    return nullptr;
  }
  return std::unique_ptr<AudioClip>(new AudioClip(chunk, std::move(name), device.generation));
}

AudioClip::AudioClip(Mix_Chunk* chunk, std::string name, std::uint64_t deviceGeneration)
    : m_Chunk(chunk), m_Name(std::move(name)), m_Device(deviceGeneration) {}

AudioClip::~AudioClip() {
  std::string missing;
  // A chunk was decoded by a loaded mixer, which frees it even after its device closed.
  if (m_Chunk)
    if (const MixerApi* mix = Mixer(missing)) mix->FreeChunk(m_Chunk);
}

AudioPlayer::AudioPlayer() {
  if (!device.held) Attach();
}

void AudioPlayer::Attach() {
  // A player attaches once in its life: after its device closes, m_Device stays nonzero and it
  // never moves to a later device.
  if (m_Device != 0 || !OpenDevice()) return;
  m_Channel = AcquireChannel();
  m_Device = device.generation;
  if (m_Channel >= 0) device.mix->Volume(m_Channel, MIX_MAX_VOLUME);
}

AudioPlayer::~AudioPlayer() {
  Stop();
  m_Clip.reset();
  // The channel goes back only to the device it came from. A reopened device numbers its channels
  // anew, so an old number in its list could give two players the same channel.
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
  // Adding 0.5 rounds to the nearest step of the mixer's 0 to 128 scale: 0.3 gives 38.9, cut to
  // 38. Without a channel the value is just kept until Play applies it.
  if (SoundsOnDevice())
    device.mix->Volume(m_Channel, static_cast<int>(m_Volume * MIX_MAX_VOLUME + 0.5f));
}

void AudioPlayer::Play() {
  if (!m_Clip) return;
  ++m_StartCount;
  m_Started.push_back(m_Clip->Name());
  if (m_Started.size() > StartedKept) m_Started.pop_front();
  // Does nothing for a player that attached when built; one built while the device was held takes
  // its channel here.
  Attach();
  // The clip may have been decoded under another generation than the player's channel, so both are
  // compared.
  if (!SoundsOnDevice() || !m_Clip->Chunk() || m_Clip->m_Device != m_Device) return;
  // Set again on each start, because Attach leaves the channel at full volume whatever SetVolume
  // stored earlier.
  device.mix->Volume(m_Channel, static_cast<int>(m_Volume * MIX_MAX_VOLUME + 0.5f));
  // 0 means no repeats and -1 no time limit, so the clip plays once to its end.
  if (device.mix->PlayChannelTimed(m_Channel, m_Clip->Chunk(), 0, -1) < 0)
    base::LogError(std::string("audio: cannot play ") + m_Clip->Name() + " (" + Mix_GetError() +
                   ")");
}

void AudioPlayer::Stop() {
  if (SoundsOnDevice()) device.mix->HaltChannel(m_Channel);
}

bool AudioPlayer::IsPlaying() const {
  // Playing reports only that the channel is active, so the chunk on it must also be this clip's
  // own.
  return SoundsOnDevice() && m_Clip && m_Clip->Chunk() && device.mix->Playing(m_Channel) &&
         device.mix->GetChunk(m_Channel) == m_Clip->Chunk();
}

}  // namespace engine
