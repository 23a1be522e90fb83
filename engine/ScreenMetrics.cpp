/*
 * Sizes and insets are stored with only a lower bound, and the insets are fitted to the height
 * when the safe area is read, so the setters may run in either order.
 */
#include "engine/ScreenMetrics.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace engine {

Rect ScreenMetrics::SafeArea() const {
  // The top inset is served first and the bottom gets what remains: at height 100, insets of 70
  // and 50 become 70 and 30, leaving height 0, not a negative one.
  int top = std::clamp(m_InsetTop, 0, m_Height);
  int bottom = std::clamp(m_InsetBottom, 0, m_Height - top);
  return {0, static_cast<float>(top), static_cast<float>(m_Width),
          static_cast<float>(m_Height - top - bottom)};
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
  m_Width = std::max(1, width);
  m_Height = std::max(1, height);
}

void ScreenMetrics::SetInsets(int top, int bottom) {
  m_InsetTop = std::max(0, top);
  m_InsetBottom = std::max(0, bottom);
}

void ScreenMetrics::SetResolution(int width, int height, bool /*fullScreen*/) {
  // A rejected size leaves an earlier pending request in place; a valid one replaces it.
  if (width <= 0 || height <= 0) return;
  m_ResolutionRequested = true;
  m_RequestedW = width;
  m_RequestedH = height;
}

bool ScreenMetrics::TakeResolutionRequest(int& width, int& height) {
  if (!m_ResolutionRequested) return false;
  m_ResolutionRequested = false;
  width = m_RequestedW;
  height = m_RequestedH;
  return true;
}

}  // namespace engine
