#pragma once
// A text label: UTF-8 text in the shipped CJK font, size in reference units, colour, alignment
// inside the object's rectangle, optional wrapping. The text is rasterised once into a texture
// at the size it is shown (the canvas scale, not animated local scales), in its colour, and
// again only when the text, size, weight, font, colour, wrap width or the Style's text scale
// changes (a slot colour is looked up as it is drawn); transparency
// (its own and the groups') and animated scales reuse the texture. Frame thread.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Texture;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
 public:
  static constexpr const char* kDefaultFontFile = "Fonts/NotoSansSC-Regular.otf";
  static constexpr const char* kBoldFontFile = "Fonts/NotoSansSC-Bold.otf";

  Text();
  explicit Text(std::string initial, float size = 40, Color tint = Color::FromBytes(50, 50, 50));

  std::string text;     // UTF-8
  float fontSize = 40;  // reference units
  Color color = Color::FromBytes(50, 50, 50);
  // Middle rows centre a single line on its font's capitals (or ideographs, when it has any),
  // not on the line box, whose room for accents is larger than that for descenders.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = false;  // wrap at the rectangle's width (lines break at '\n' anyway)
  // Align the drawn glyphs' own bounds instead of the font's line box, whose room for accents
  // and descenders leaves a lone digit off centre.
  bool alignInk = false;
  std::string fontFile;  // empty: the renderer's default regular or bold file
  bool raycastTarget = false;
  // Drawn at the Style's text scale.
  bool growsWithTextScale = true;
  // Never drawn wider than the rectangle (wrapped: nor taller): a text that would be is
  // drawn smaller, down to this share of its size.
  static constexpr float kLeastFit = 0.7f;

  void SetText(std::string value) { text = std::move(value); }
  const std::string& GetText() const { return text; }

  // Active, enabled, not fully transparent (own colour and group opacity), and not empty.
  bool IsVisible() const;
  // How often the texture was made, for tests of the cache.
  int RasterCount() const { return m_RasterCount; }
  // Size in pixels of the last rasterised texture (0 when none).
  int TexturePixelWidth() const;
  int TexturePixelHeight() const;
  // Whether the last rasterised text fit its rectangle (within kLeastFit), for layout tests.
  bool Fits() const { return m_Fits; }
  // Where the last frame drew the glyphs (their own bounds, not the line box), in window
  // pixels; empty before the first frame. For layout checks: texts apart, captions centred.
  const SDL_Rect& DrawnInk() const { return m_DrawnInk; }

  bool IsRaycastTarget() const override { return raycastTarget; }

 protected:
  void Render(Renderer& renderer, float alpha) override;
  // A hidden label lets its texture go (a screen not shown costs no pixels); it is made again
  // when the label shows.
  void OnDisable() override;
  std::unique_ptr<Component> Clone() const override { return CloneAs<Text>(); }

 public:
  Text(const Text& other);
  ~Text() override;

 private:
  // What the texture was made from besides the text and the font file, which are compared in
  // place (a label is checked every frame it is drawn; copying its strings would cost more).
  struct Shape {
    int pixelSize = 0;
    bool bold = false;
    int wrapPixels = 0;
    int fitPixels = 0;  // the room a grown text must fit in, or 0
    int align = 0;
    std::uint32_t rgb = 0;
    bool alignInk = false;
    bool operator==(const Shape&) const = default;
  };
  std::unique_ptr<Texture> m_Texture;
  SDL_Rect m_Ink{};       // the glyphs' bounds inside the texture
  SDL_Rect m_DrawnInk{};  // and where the last frame drew them
  SDL_Rect m_Band{};      // the rows a middle-aligned line is centred on
  bool m_HasBand = false;
  Shape m_Shape;
  std::string m_KeyText;
  std::string m_KeyFontFile;
  bool m_HaveKey = false;
  int m_RasterCount = 0;
  bool m_Fits = true;
};

}  // namespace engine
