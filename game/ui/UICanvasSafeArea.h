#pragma once
// Keeps a panel inside the screen's safe area by moving its top and bottom edges: half the
// height outside the safe area at each end, or a fixed inset on very wide screens whose safe
// area spans the full height. Fits when enabled, when UIManager switches screens, and when the
// orientation changes. Frame thread only.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ScreenMetrics.h"

namespace sudoku {

class UICanvasSafeArea : public engine::Component {
 public:
  float OffSet = 88;                    // inset on wide screens, in pixels
  engine::GameObject* panel = nullptr;  // whose rect transform moves; default: own object
  engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;
  static inline float MaxWidth = 2436;  // reference screen for the scale ratio
  static inline float MaxHeight = 1125;

  void Init();
  void InitPanel();
  void Refresh();
  void OnScreenChanged();
  float GetScaleRatio() const;
  engine::Rect GetSafeArea() const;

  // The inset of the last fit in screen pixels (the panel's offsets hold it in canvas units).
  float LastInset() const { return lastInset_; }

 protected:
  void OnEnable() override { Init(); }
  void Update(float /*dt*/) override { Refresh(); }
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<UICanvasSafeArea>(); }
  void Relink(const engine::CloneMap& map) override;

 private:
  float CanvasScale() const;
  float lastInset_ = 0;
};

}  // namespace sudoku
