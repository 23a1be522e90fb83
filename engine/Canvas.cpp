#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"

namespace engine {

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (screenMatchMode == ScreenMatchMode::Expand) {
    Vec2 ref = referenceResolution;
    if ((screenWidth > screenHeight) != (ref.x > ref.y)) std::swap(ref.x, ref.y);
    float s = std::min(screenWidth / ref.x, screenHeight / ref.y);
    return std::min(s, maxScale);
  }
  float logW = std::log2(screenWidth / referenceResolution.x);
  float logH = std::log2(screenHeight / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::Fit(int screenWidth, int screenHeight, Rect& layoutRect, Transform2D& toScreen) {
  auto* scaler = Object().GetComponent<CanvasScaler>();
  scale_ = scaler && scaler->Enabled() ? scaler->ScaleFactor(screenWidth, screenHeight) : 1.0f;
  if (!(scale_ > 0)) scale_ = 1;
  layoutRect = {0, 0, screenWidth / scale_, screenHeight / scale_};
  toScreen = {{scale_, scale_}, {0, 0}};
}

}  // namespace engine
