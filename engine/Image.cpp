/*
 * Draws the component in one of three ways: with no sprite an outline or a filled rectangle,
 * otherwise a picture fitted into the layout rectangle, each in color times tint.
 */
#include "engine/Image.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Style.h"

namespace engine {

void Image::Render(Renderer& renderer, float alpha) {
  const Rect& rect = Object().LayoutRect();
  const Style& style = Style::GetInstance();
  const Color own = style.Resolve(color), shade = style.Resolve(tint);
  Color c{own.r * shade.r, own.g * shade.g, own.b * shade.b, own.a * shade.a * alpha};
  if (sprite.empty()) {
    if (outlineWidth > 0)
      renderer.StrokeRect(rect, outlineWidth, c, cornerRadius);
    else
      renderer.FillRect(rect, c, cornerRadius);
    return;
  }
  // Rasterise at the base (canvas) scale so that animated scales reuse the picture.
  float base = renderer.BaseScale();
  // At least one pixel, so an empty rectangle still asks for a picture with a size.
  int w = std::max(1, static_cast<int>(std::lround(rect.w * base)));
  int h = std::max(1, static_cast<int>(std::lround(rect.h * base)));
  const Texture* texture = renderer.LoadPicture(sprite, w, h);
  if (texture == nullptr) return;
  Rect target = rect;
  if (preserveAspect && texture->Width() > 0 && texture->Height() > 0) {
    float sx = rect.w / texture->Width(), sy = rect.h / texture->Height();
    // The smaller scale fits both ways: a 50 by 50 texture in a 200 by 100 rectangle gets 2, is
    // drawn 100 by 100 and starts 50 in from the left.
    float s = std::min(sx, sy);
    float tw = texture->Width() * s, th = texture->Height() * s;
    target = {rect.x + (rect.w - tw) * 0.5f, rect.y + (rect.h - th) * 0.5f, tw, th};
  }
  renderer.DrawTexture(*texture, target, c);
}

}  // namespace engine
