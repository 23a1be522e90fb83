#pragma once
// The canvas scaler with two additions: on phones it caps the render resolution, and it
// matches the reference width on screens narrower than 16:9 and the reference height on all
// others. Acts once, before its first frame. Frame thread only.

#include "engine/Canvas.h"

namespace sudoku {

class UICanvasScaler : public engine::CanvasScaler {
 public:
  static inline float MaxWidth = 2436;  // largest render width on phones
  static inline float MaxHeight = 1125;

  void SetMaxResolution(float maxWidth, float maxHeight);

 protected:
  void Start() override;
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<UICanvasScaler>(); }
};

}  // namespace sudoku
