/*
 * Works out how many screen pixels one canvas unit takes, then sizes the layout by it. Fit asks an
 * enabled CanvasScaler for the factor, else uses 1, and divides the screen by it.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"

namespace engine {

float CanvasScaler::ScaleFactor(const ScreenMetrics& screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float screenWidth = static_cast<float>(screen.Width());
  const float screenHeight = static_cast<float>(screen.Height());
  if (screenMatchMode == ScreenMatchMode::Expand) {
    Vec2 ref = referenceResolution;
    // Turns the reference to the screen's orientation: 1080x1920 on a 1920x1080 screen becomes
    // 1920x1080, a scale of 1.
    if ((screenWidth > screenHeight) != (ref.x > ref.y)) std::swap(ref.x, ref.y);
    // The insets are kept free, so the reference must fit in what is left between them.
    Rect safe = screen.SafeArea();
    float roomHeight = safe.h > 0 ? safe.h : screenHeight;
    float s = std::min(screenWidth / ref.x, roomHeight / ref.y);
    return std::min(s, maxScale);
  }
  float logW = std::log2(screenWidth / referenceResolution.x);
  float logH = std::log2(screenHeight / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms weighs ratios evenly: 2 and 0.5 at m = 0.5 give 1, not 1.25.
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::Fit(const ScreenMetrics& screen, Rect& layoutRect, Transform2D& toScreen) {
  auto* scaler = Object().GetComponent<CanvasScaler>();
  m_Scale = scaler && scaler->Enabled() ? scaler->ScaleFactor(screen) : 1.0f;
  // Written this way it also catches NaN, before the divisions below.
  if (!(m_Scale > 0)) m_Scale = 1;
  layoutRect = {0, 0, static_cast<float>(screen.Width()) / m_Scale,
                static_cast<float>(screen.Height()) / m_Scale};
  toScreen = {{m_Scale, m_Scale}, {0, 0}};
}

}  // namespace engine
