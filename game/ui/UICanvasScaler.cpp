/*
 * Adjusts the canvas scaling once at start, capping the resolution first and then choosing the
 * matching side from the screen's proportions.
 */
#include "game/ui/UICanvasScaler.h"

#include <cmath>
#include <limits>

#include "engine/Scene.h"

namespace sudoku {

void UICanvasScaler::Start() {
  auto& screen = GetScene().Screen();
  auto platform = screen.Platform();
  if (platform == engine::RuntimePlatform::Android ||
      platform == engine::RuntimePlatform::IPhonePlayer)
    SetMaxResolution(MaxWidth, MaxHeight);
  constexpr float kSixteenNinths = 16.0f / 9.0f;
  float aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
  bool narrower = aspect < kSixteenNinths &&
                  std::fabs(aspect - kSixteenNinths) > std::numeric_limits<float>::denorm_min();
  // 0 matches the width, 1 the height: 1080 by 1920 gives 0, 2436 by 1125 gives 1.
  matchWidthOrHeight = narrower ? 0.0f : 1.0f;
}

void UICanvasScaler::SetMaxResolution(float maxWidth, float maxHeight) {
  auto& screen = GetScene().Screen();
  float W = static_cast<float>(screen.Width()), H = static_cast<float>(screen.Height());
  float a = maxWidth / W, b = maxHeight / H;
  // Both sides must exceed their limit. 4872 by 2000 gives ratios 0.5 and 0.5625; the smaller
  // yields 2436 by 1000.
  if (a < 1 && b < 1) {
    float r = std::min(a, b);
    screen.SetResolution(static_cast<int>(r * W), static_cast<int>(r * H), true);
  }
}

}  // namespace sudoku
