#include "engine/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Style.h"

namespace engine {

namespace {

// Length of the UTF-8 sequence starting with byte c.
std::size_t SequenceLength(unsigned char c) {
  // A stray continuation or invalid byte counts as a sequence of 1, so a scan over malformed text
  // still moves forward.
  return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
}

char32_t Decode(const std::string& s, std::size_t i, std::size_t len) {
  // The mask strips the length bits of the lead byte, and each following byte adds six bits: E4 B8
  // AD has length 3 and mask 0x0F, giving 0x4, then 0x138, then 0x4E2D. The loop stops at the end
  // of the string when a sequence is cut short.
  char32_t cp = static_cast<unsigned char>(s[i]) & (len == 1 ? 0x7F : 0xFF >> (len + 1));
  for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

bool IsWide(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool HasWide(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = SequenceLength(static_cast<unsigned char>(s[i]));
    if (IsWide(Decode(s, i, len))) return true;
    i += len;
  }
  return false;
}

// Marks that must not start a line.
bool NoBreakBefore(char32_t cp) {
  static constexpr char32_t kMarks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A,
                                        0xFF1B, 0xFF09, 0x300B, 0x300D, 0x201D, 0x2019, 0x2026,
                                        ',',    '.',    '!',    '?',    ':',    ';',    ')'};
  for (char32_t m : kMarks)
    if (cp == m) return true;
  return false;
}

// Inserts line breaks so that no line is wider than maxWidth pixels: between words at spaces,
// and between any two CJK characters (Chinese has no spaces), never before closing marks.
std::string BreakLines(TTF_Font* font, const std::string& text, int maxWidth) {
  // Pieces that may not be split: a CJK character with the closing marks after it, a word, a
  // run of spaces, or a newline.
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = SequenceLength(static_cast<unsigned char>(text[i]));
    char32_t cp = Decode(text, i, len);
    // A closing mark joins whatever piece precedes it, except a newline, which has to stay a piece
    // of its own for the second loop to recognise it.
    bool attach = !pieces.empty() && NoBreakBefore(cp) && pieces.back() != "\n";
    // A narrow character extends the last piece only if that piece is a word. Its first character
    // decides, so a CJK character with marks attached still counts as wide and a Latin letter
    // after it begins a new piece.
    bool joinWord = !pieces.empty() && !IsWide(cp) && cp != ' ' && cp != '\n' &&
                    !pieces.back().empty() && pieces.back().back() != ' ' &&
                    pieces.back() != "\n" &&
                    !IsWide(Decode(pieces.back(), 0,
                                   SequenceLength(static_cast<unsigned char>(pieces.back()[0]))));
    bool joinSpace = !pieces.empty() && cp == ' ' && pieces.back().back() == ' ';
    if (attach || joinWord || joinSpace)
      pieces.back() += text.substr(i, len);
    else
      pieces.push_back(text.substr(i, len));
    i += len;
  }
  std::string out, line;
  auto width = [font](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  for (const std::string& piece : pieces) {
    if (piece == "\n") {
      out += line + "\n";
      line.clear();
      continue;
    }
    // Width is tested only when the line already holds something, so a single piece wider than
    // maxWidth is kept whole on a line of its own and overruns.
    if (!line.empty() && width(line + piece) > maxWidth) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
      line = piece.front() == ' ' ? std::string() : piece;
      continue;
    }
    line += piece;
  }
  return out + line;
}

// The smallest rectangle holding every pixel with some coverage; the whole surface when none.
SDL_Rect InkBounds(SDL_Surface* s) {
  // The bounds start inverted, so x1 stays -1 when no pixel has coverage or the lock fails, and
  // the whole surface is returned.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  if (SDL_LockSurface(s) == 0) {
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
      // Rows are stepped by pitch, which may exceed the width in bytes; the pixels are read as
      // 32-bit values, so the surface must have that format.
      const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        if ((row[x] & s->format->Amask) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    SDL_UnlockSurface(s);
  }
  if (x1 < 0) return {0, 0, s->w, s->h};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

Text::Text() = default;

Text::Text(std::string initial, float size, Color tint)
    : text(std::move(initial)), fontSize(size), color(tint) {}

// The texture and its key are not copied; a copy rasterises its own.
Text::Text(const Text& other)
    : Component(other),
      text(other.text),
      fontSize(other.fontSize),
      color(other.color),
      alignment(other.alignment),
      bold(other.bold),
      wrap(other.wrap),
      alignInk(other.alignInk),
      fontFile(other.fontFile),
      raycastTarget(other.raycastTarget),
      growsWithTextScale(other.growsWithTextScale) {}

Text::~Text() = default;

bool Text::IsVisible() const {
  return !text.empty() && IsActiveAndEnabled() && Style::GetInstance().Resolve(color).a > 0 &&
         CanvasGroup::EffectiveAlpha(Object()) > 0;
}

int Text::TexturePixelWidth() const {
  return m_Texture ? m_Texture->Width() : 0;
}
int Text::TexturePixelHeight() const {
  return m_Texture ? m_Texture->Height() : 0;
}

void Text::OnDisable() {
  m_Texture.reset();
  m_HaveKey = false;
}

void Text::Render(Renderer& renderer, float alpha) {
  const Rect& rect = Object().LayoutRect();
  int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const float base = renderer.BaseScale();
  const Style& style = Style::GetInstance();
  const Color shown = style.Resolve(color);
  const float scale = growsWithTextScale ? style.TextScale() : 1.0f;
  const int ownPixels = std::max(1, static_cast<int>(std::lround(fontSize * base)));
  Shape shape;
  shape.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale * base)));
  shape.bold = bold;
  shape.wrapPixels = wrap ? std::max(1, static_cast<int>(std::lround(rect.w * base))) : 0;
  shape.fitPixels = std::max(1, static_cast<int>(std::lround((wrap ? rect.h : rect.w) * base)));
  shape.align = column;
  shape.rgb = (std::uint32_t{shown.R8()} << 16) | (std::uint32_t{shown.G8()} << 8) | shown.B8();
  shape.alignInk = alignInk;
  if (!m_HaveKey || !(shape == m_Shape) || text != m_KeyText || fontFile != m_KeyFontFile) {
    m_Shape = shape;
    m_KeyText = text;
    m_KeyFontFile = fontFile;
    m_HaveKey = true;
    m_Texture.reset();
    if (!text.empty()) {
      FontLibrary& fonts = renderer.Fonts();
      bool boldFile = bold && !fonts.BoldFile().empty();
      TTF_Font* used = nullptr;
      auto raster = [&](int pixelSize) -> SDL_Surface* {
        TTF_Font* font = fontFile.empty() ? fonts.GetDefault(boldFile, pixelSize)
                                          : fonts.Get(fontFile, pixelSize);
        used = font;
        if (font == nullptr) return nullptr;
        // Fonts are shared between labels: set the per-label style around the call.
        bool fakeBold = bold && !boldFile && fontFile.empty();
        if (fakeBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        std::string lines = shape.wrapPixels > 0 ? BreakLines(font, text, shape.wrapPixels) : text;
        // Wrap length 0: SDL_ttf breaks at the newlines only.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            font, lines.c_str(), {shown.R8(), shown.G8(), shown.B8(), 255}, 0);
        if (fakeBold) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        ++m_RasterCount;
        return s;
      };
      SDL_Surface* s = raster(shape.pixelSize);
      // A text that does not fit its rectangle shrinks: a grown one back towards its own size,
      // a longer translation down to kLeastFit of it (past that it would be hard to read, and
      // the layout must give it room).
      const int least = std::max(1, static_cast<int>(std::lround(ownPixels * kLeastFit)));
      // A wrapped text fits in height, and in width too: a word longer than the line is not
      // broken.
      auto over = [&](const SDL_Surface* surface) {
        float k = static_cast<float>(wrap ? surface->h : surface->w) / shape.fitPixels;
        if (wrap) k = std::max(k, static_cast<float>(surface->w) / shape.wrapPixels);
        return k;
      };
      for (int size = shape.pixelSize; s != nullptr && size > least;) {
        const float k = over(s);
        if (k <= 1) break;
        size = std::max(least, std::min(size - 1, static_cast<int>(size / k)));
        SDL_FreeSurface(s);
        s = raster(size);
      }
      if (s != nullptr) {
        m_Fits =
            (wrap ? s->h : s->w) <= shape.fitPixels + 1 && (!wrap || s->w <= shape.wrapPixels + 1);
        m_Ink = InkBounds(s);
        // One line: centred down on the band of the font's capitals or ideographs (descenders
        // hang below it, as in print).
        m_HasBand = false;
        if (used != nullptr) {
          const FontLibrary::GlyphBand& band = fonts.Band(used, HasWide(text));
          if (band.lineHeight == s->h && band.bottom > band.top) {
            m_Band = {0, band.top, s->w, band.bottom - band.top};
            m_HasBand = true;
          }
        }
        m_Texture = renderer.CreateTexture(s);
        SDL_FreeSurface(s);
      }
    }
  }
  if (!m_Texture) return;
  const SDL_Rect* part = alignInk ? &m_Ink : row == 1 && m_HasBand ? &m_Band : nullptr;
  const SDL_Rect drawn = renderer.DrawTextureAligned(*m_Texture, rect, {column * 0.5f, row * 0.5f},
                                                     {1, 1, 1, shown.a * alpha}, part);
  // An animated scale stretches the texture: the glyphs' bounds with it.
  const float kx = m_Texture->Width() > 0 ? static_cast<float>(drawn.w) / m_Texture->Width() : 1;
  const float ky = m_Texture->Height() > 0 ? static_cast<float>(drawn.h) / m_Texture->Height() : 1;
  m_DrawnInk = {drawn.x + static_cast<int>(std::lround(m_Ink.x * kx)),
                drawn.y + static_cast<int>(std::lround(m_Ink.y * ky)),
                static_cast<int>(std::lround(m_Ink.w * kx)),
                static_cast<int>(std::lround(m_Ink.h * ky))};
}

}  // namespace engine
