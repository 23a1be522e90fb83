#pragma once
// Keeps a panel inside the screen's safe area by moving its top and bottom edges: the top edge
// by the inset at the top and the bottom edge by the inset at the bottom, or both by a fixed
// inset on very wide phone screens whose safe area spans the full height. Fits when enabled, when
// UIManager switches screens, and in the first frame after the screen's size, insets or
// orientation change. Frame thread only.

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

  // The insets of the last fit in screen pixels (the panel's offsets hold them in canvas units).
  float LastInsetTop() const { return m_LastTop; }
  float LastInsetBottom() const { return m_LastBottom; }

 protected:
  void OnEnable() override { Init(); }
  void Update(float /*dt*/) override { Refresh(); }
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<UICanvasSafeArea>(); }
  void Relink(const engine::CloneMap& map) override;

 private:
  float CanvasScale() const;
  struct Fitted {
    int width = 0, height = 0;
    engine::Rect safe;
    float scale = 0;
    friend bool operator==(const Fitted&, const Fitted&) = default;
  };
  Fitted Current() const;
  Fitted m_Fitted;
  float m_LastTop = 0, m_LastBottom = 0;
};

}  // namespace sudoku
