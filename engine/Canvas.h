#pragma once
// A UI root: its object's rectangle becomes the whole screen measured in reference units, and
// everything under it is scaled to screen pixels by the CanvasScaler on the same object
// (scale 1 without one).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ScreenMetrics.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScreenMatchMode {
    MatchWidthOrHeight,  // by matchWidthOrHeight
    // The whole reference fits in the safe area (the canvas grows along the other axis); on a
    // screen wider than tall the reference is turned on its side. Never above maxScale.
    Expand,
  };
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vec2 referenceResolution{1080, 1920};
  // 0 matches the reference width, 1 the reference height, between: a blend in log space.
  float matchWidthOrHeight = 0;
  float maxScale = 1e9f;  // Expand only: pixels per reference unit stop growing here

  float ScaleFactor(const ScreenMetrics& screen) const;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneAs<CanvasScaler>(); }
};

class Canvas : public Component {
 public:
  // Reference units -> pixels, as of the last layout.
  float ScaleFactor() const { return m_Scale; }
  // Sets the canvas object's rectangle and screen map for the screen as it is now.
  void Fit(const ScreenMetrics& screen, Rect& layoutRect, Transform2D& toScreen);
  // A screen point in pixels as a point in reference units.

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneAs<Canvas>(); }

 private:
  float m_Scale = 1;
};

}  // namespace engine
