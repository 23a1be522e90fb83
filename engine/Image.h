#pragma once
// A rectangle drawn in a colour, optionally with rounded corners or as an outline only, or a
// picture (PNG, or SVG rasterised at the size it is shown so that icons stay crisp) tinted by
// the colour. Stops the pointer by default (raycastTarget). Frame thread.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Image : public Component {
 public:
  Image() = default;
  explicit Image(Color c, float radius = 0) : color(c), cornerRadius(radius) {}

  Color color = Color::White();
  float cornerRadius = 0;  // reference units
  float outlineWidth = 0;  // > 0: only an outline this thick
  std::string sprite;      // asset path relative to the asset root ("Icons/undo.svg"); empty: none
  bool preserveAspect = true;  // a sprite keeps its proportions, centred in the rectangle
  bool raycastTarget = true;
  // Multiplied with `color` when drawn; buttons use it for their pressed and disabled looks.
  Color tint = Color::White();

  bool IsRaycastTarget() const override { return raycastTarget; }

 protected:
  void Render(Renderer& renderer, float alpha) override;
  std::unique_ptr<Component> Clone() const override { return CloneAs<Image>(); }
};

}  // namespace engine
