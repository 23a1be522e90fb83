/*
 * Holds the screen size and insets, bounding each from below as it is set and fitting the insets
 * to the height only when SafeArea is read, so the two may be set in any order.
 */
#include "engine/ScreenMetrics.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace engine {

Rect ScreenMetrics::SafeArea() const {
  int top = std::clamp(insetTop_, 0, height_);
  // The top inset takes its share first: height 100 with insets 70 and 50 gives top 70, bottom 30
  // and an area of height 0, never a negative one.
  int bottom = std::clamp(insetBottom_, 0, height_ - top);
  return {0, static_cast<float>(top), static_cast<float>(width_),
          static_cast<float>(height_ - top - bottom)};
}

RuntimePlatform ScreenMetrics::DetectPlatform() {
  std::string_view name = SDL_GetPlatform();
  if (name == "Android") return RuntimePlatform::Android;
  if (name == "iOS") return RuntimePlatform::IPhonePlayer;
  if (name == "Linux") return RuntimePlatform::LinuxPlayer;
  if (name == "Windows") return RuntimePlatform::WindowsPlayer;
  if (name == "Mac OS X") return RuntimePlatform::OSXPlayer;
  return RuntimePlatform::Other;
}

void ScreenMetrics::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void ScreenMetrics::SetInsets(int top, int bottom) {
  insetTop_ = std::max(0, top);
  insetBottom_ = std::max(0, bottom);
}

void ScreenMetrics::SetResolution(int width, int height, bool /*fullScreen*/) {
  if (width <= 0 || height <= 0) return;
  resolutionRequested_ = true;
  requestedW_ = width;
  requestedH_ = height;
}

bool ScreenMetrics::TakeResolutionRequest(int& width, int& height) {
  // A request is handed out once. A later SetResolution before that replaces it, and on false
  // width and height stay untouched.
  if (!resolutionRequested_) return false;
  resolutionRequested_ = false;
  width = requestedW_;
  height = requestedH_;
  return true;
}

}  // namespace engine
