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
  int Width() const { return width_; }
  int Height() const { return height_; }
  ScreenOrientation Orientation() const {
    return width_ > height_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  }
  // In pixels, y growing downwards from the top of the screen.
  Rect SafeArea() const;
  RuntimePlatform Platform() const { return platform_; }
  static RuntimePlatform DetectPlatform();  // from SDL's platform name

  // Sets the size the screen has now (the App does this on start and on every resize).
  void SetSize(int width, int height);
  // Simulated insets in pixels at the top and bottom of the screen.
  void SetInsets(int top, int bottom);
  void SetPlatform(RuntimePlatform p) { platform_ = p; }

  // Asks for a lower render resolution (the App applies it before the next frame; on the
  // desktop the window keeps its size and the picture is scaled).
  void SetResolution(int width, int height, bool fullScreen);
  bool TakeResolutionRequest(int& width, int& height);

 private:
  int width_ = 1080, height_ = 1920;
  int insetTop_ = 0, insetBottom_ = 0;
  RuntimePlatform platform_ = DetectPlatform();
  bool resolutionRequested_ = false;
  int requestedW_ = 0, requestedH_ = 0;
};

}  // namespace engine
