#pragma once
// What the game may know about the screen: its size in pixels, orientation, the safe area
// (the part free of notches and rounded corners), the render resolution and the running
// platform. On the desktop the safe area is the whole window unless insets are simulated.
// The App keeps it current; frame thread only.

#include <string>

#include "engine/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft };
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer, Other };

class ScreenMetrics {
 public:
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  ScreenOrientation Orientation() const {
    return m_Width > m_Height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  }
  // In pixels, y growing downwards from the top of the screen.
  Rect SafeArea() const;
  RuntimePlatform Platform() const { return m_Platform; }
  static RuntimePlatform DetectPlatform();  // from SDL's platform name

  // Sets the size the screen has now (the App does this on start and on every resize).
  void SetSize(int width, int height);
  // Simulated insets in pixels at the top and bottom of the screen.
  void SetInsets(int top, int bottom);
  void SetPlatform(RuntimePlatform p) { m_Platform = p; }

  // Asks for a lower render resolution (the App applies it before the next frame; on the
  // desktop the window keeps its size and the picture is scaled).
  void SetResolution(int width, int height, bool fullScreen);
  bool TakeResolutionRequest(int& width, int& height);

 private:
  int m_Width = 1080, m_Height = 1920;
  int m_InsetTop = 0, m_InsetBottom = 0;
  RuntimePlatform m_Platform = DetectPlatform();
  bool m_ResolutionRequested = false;
  int m_RequestedW = 0, m_RequestedH = 0;
};

}  // namespace engine
