#include "engine/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"

namespace engine {

Text::Text() = default;

Text::Text(std::string initial, float size, Color tint)
    : text(std::move(initial)), fontSize(size), color(tint) {}

Text::Text(const Text& other)
    : Component(other),
      text(other.text),
      fontSize(other.fontSize),
      color(other.color),
      alignment(other.alignment),
      bold(other.bold),
      wrap(other.wrap),
      fontFile(other.fontFile),
      raycastTarget(other.raycastTarget) {}

Text::~Text() = default;

bool Text::IsVisible() const {
  return !text.empty() && IsActiveAndEnabled() && color.a > 0 &&
         CanvasGroup::EffectiveAlpha(Object()) > 0;
}

int Text::TexturePixelWidth() const {
  return texture_ ? texture_->Width() : 0;
}
int Text::TexturePixelHeight() const {
  return texture_ ? texture_->Height() : 0;
}

void Text::Render(Renderer& renderer, float alpha) {
  const Rect& rect = Object().LayoutRect();
  int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  Key key{
      text,   std::max(1, static_cast<int>(std::lround(fontSize * renderer.BaseScale()))),
      bold,   wrap ? std::max(1, static_cast<int>(std::lround(rect.w * renderer.BaseScale()))) : 0,
      column, fontFile};
  if (!haveKey_ || !(key == key_)) {
    key_ = key;
    haveKey_ = true;
    texture_.reset();
    if (!text.empty()) {
      FontLibrary& fonts = renderer.Fonts();
      bool boldFile = bold && !fonts.BoldFile().empty();
      TTF_Font* font = fontFile.empty() ? fonts.GetDefault(boldFile, key.pixelSize)
                                        : fonts.Get(fontFile, key.pixelSize);
      if (font != nullptr) {
        // Fonts are shared between labels: set the per-label style around the call.
        bool fakeBold = bold && !boldFile && fontFile.empty();
        if (fakeBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255},
                                                        static_cast<Uint32>(key.wrapPixels));
        if (fakeBold) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        if (s != nullptr) {
          texture_ = renderer.CreateTexture(s);
          SDL_FreeSurface(s);
        }
        ++rasterCount_;
      }
    }
  }
  if (!texture_) return;
  Color tint = color;
  tint.a *= alpha;
  renderer.DrawTextureAligned(*texture_, rect, {column * 0.5f, row * 0.5f}, tint);
}

}  // namespace engine
