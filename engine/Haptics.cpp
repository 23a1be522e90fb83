#include "engine/Haptics.h"

#include <SDL.h>

#include <string>

#include "base/Log.h"
#include "engine/Platform.h"

namespace engine {
namespace {

constexpr float Strength = 0.6f;
constexpr Uint32 Milliseconds = 60;

}  // namespace

Haptics::Haptics() {
#ifdef __EMSCRIPTEN__
  // SDL has no haptic devices in the browser; the page's own vibration serves instead.
  if (!HostCanVibrate()) base::LogInfo("haptics: this browser cannot vibrate; vibration is off");
#endif
}

// Looking for a device goes through the input devices (udev, /sys): done at the first use, not
// while the game starts.
void Haptics::Open() const {
  if (m_Opened) return;
  m_Opened = true;
#ifndef __EMSCRIPTEN__
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    base::LogInfo(std::string("haptics: not available (") + SDL_GetError() + ")");
    return;
  }
  m_SubsystemStarted = true;
  for (int index = 0; index < SDL_NumHaptics() && !m_Device; ++index) {
    SDL_Haptic* haptic = SDL_HapticOpen(index);
    if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
        SDL_HapticRumbleInit(haptic) == 0) {
      m_Device = haptic;
    } else if (haptic) {
      SDL_HapticClose(haptic);
    }
  }
  if (!m_Device) base::LogInfo("haptics: no vibration device; vibration is off");
#endif
}

Haptics::~Haptics() {
  if (m_Device) SDL_HapticClose(m_Device);
  if (m_SubsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Haptics::HasDevice() const {
  Open();
  return m_Device != nullptr || HostCanVibrate();
}

void Haptics::Vibrate() {
  ++m_Requests;
  Open();
  if (m_Device)
    SDL_HapticRumblePlay(m_Device, Strength, Milliseconds);
  else
    HostVibrate(static_cast<int>(Milliseconds));
}

}  // namespace engine
