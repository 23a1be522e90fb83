#include "game/ui/UICanvasSafeArea.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace sudoku {

namespace {
constexpr float kSixteenNinths = 16.0f / 9.0f;  // 1.7777778f
}

void UICanvasSafeArea::Relink(const engine::CloneMap& map) {
  map.Remap(panel);
}

void UICanvasSafeArea::Init() {
  InitPanel();
  OnScreenChanged();
  orientation = GetScene().Screen().Orientation();
}

void UICanvasSafeArea::InitPanel() {
  if (panel == nullptr) panel = &Object();
}

void UICanvasSafeArea::Refresh() {
  // A window dragged to another size keeps its orientation, and still needs a new fit.
  auto now = GetScene().Screen().Orientation();
  if (now != orientation || !(Current() == m_Fitted)) {
    OnScreenChanged();
    orientation = now;
  }
}

UICanvasSafeArea::Fitted UICanvasSafeArea::Current() const {
  const auto& screen = GetScene().Screen();
  return {screen.Width(), screen.Height(), GetSafeArea(), CanvasScale()};
}

engine::Rect UICanvasSafeArea::GetSafeArea() const {
  return GetScene().Screen().SafeArea();
}

float UICanvasSafeArea::GetScaleRatio() const {
  const auto& screen = GetScene().Screen();
  float a = MaxWidth / static_cast<float>(screen.Width());
  if (a >= 1) return 1;
  float b = MaxHeight / static_cast<float>(screen.Height());
  if (b >= 1) return 1;
  return std::min(a, b);
}

float UICanvasSafeArea::CanvasScale() const {
  auto* canvas = Object().GetComponentInParent<engine::Canvas>();
  if (canvas == nullptr) return 1;
  auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
  const auto& screen = GetScene().Screen();
  return scaler ? scaler->ScaleFactor(screen) : 1;
}

void UICanvasSafeArea::OnScreenChanged() {
  InitPanel();
  const auto& screen = GetScene().Screen();
  const int W = screen.Width(), H = screen.Height();
  engine::Rect safe = GetSafeArea();
  float top = 0, bottom = 0;
  if (H == static_cast<int>(safe.h)) {
    float r = GetScaleRatio();
    float aspect = static_cast<float>(W) / static_cast<float>(H);
    // A phone held sideways keeps its rounded corners clear; a desktop window has none.
    auto platform = GetScene().Screen().Platform();
    bool phone = platform == engine::RuntimePlatform::Android ||
                 platform == engine::RuntimePlatform::IPhonePlayer;
    if (phone && aspect > kSixteenNinths && r * (W - kSixteenNinths * H) >= OffSet)
      top = bottom = OffSet;
  } else {
    // Each cut-out on its own side: a notch at the top does not push the bottom edge up.
    top = safe.y;
    bottom = static_cast<float>(H) - safe.Bottom();
  }
  m_LastTop = top;
  m_LastBottom = bottom;
  m_Fitted = Current();
  // The offsets live in canvas units: a pixel inset shrinks or grows with the canvas scale.
  float scale = m_Fitted.scale;
  engine::RectTransform& t = panel->Transform();
  t.offsetMin = {0, top / scale};      // top edge down
  t.offsetMax = {0, -bottom / scale};  // bottom edge up
}

}  // namespace sudoku
