#pragma once
// Device vibration through SDL's haptic devices (phones map their vibrator to
// one), in the browser through the page's vibration (engine/Platform.h). A machine without
// either counts the requests and does nothing.
//
// Owns the opened haptic device. Thread: main thread only.

struct _SDL_Haptic;

namespace engine {

class Haptics {
 public:
  // The first Vibrate or HasDevice opens the first haptic device with a simple rumble, if
  // there is one.
  Haptics();
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  void Vibrate();                                  // one short vibration
  int RequestCount() const { return m_Requests; }  // every Vibrate, device or not
  bool HasDevice() const;

 private:
  void Open() const;

  mutable _SDL_Haptic* m_Device = nullptr;
  mutable bool m_SubsystemStarted = false;
  mutable bool m_Opened = false;
  int m_Requests = 0;
};

}  // namespace engine
