#pragma once
// Draws the scene with an SDL renderer (a window's, or a software one on an offscreen
// surface). Drawing calls are recorded during a frame and carried out at EndFrame only when
// they differ from the previous frame's, so an unchanged screen costs no pixel work; when the
// target keeps its pixels between frames only the rectangles the differences cover are drawn
// again (a ticking clock repaints its label, not the screen).
// Owns the textures it creates for shapes; frame thread only. Must outlive every Texture
// made with it.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"

namespace engine {

class FontLibrary;

// A GPU (or software) texture with a serial number that changes with its content.
class Texture {
 public:
  Texture(SDL_Texture* texture, int width, int height, std::uint64_t serial)
      : m_Texture(texture), m_Width(width), m_Height(height), m_Serial(serial) {}
  ~Texture() {
    if (m_Texture) SDL_DestroyTexture(m_Texture);
  }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* Sdl() const { return m_Texture; }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  std::uint64_t Serial() const { return m_Serial; }

 private:
  SDL_Texture* m_Texture;
  int m_Width, m_Height;
  std::uint64_t m_Serial;
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer);  // not owned
  ~Renderer();                                // frees the layers it made
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* Sdl() const { return m_Renderer; }
  FontLibrary& Fonts() { return *m_Fonts; }

  // Makes a texture from a surface (which stays the caller's); null on failure (logged).
  std::unique_ptr<Texture> CreateTexture(SDL_Surface* surface);
  // A picture file under the asset root, kept for reuse. SVG files are rasterised to fit
  // width x height pixels (kept per size); other formats at their own size. Null when the file
  // cannot be read (logged once).
  const Texture* LoadPicture(const std::string& assetPath, int width, int height);

  void SetClearColor(Color color) { m_Clear = color; }
  void BeginFrame();
  void EndFrame();
  // The next EndFrame draws everything even when nothing changed (after the window was
  // exposed or resized, say).
  void Invalidate() { m_Invalid = true; }
  // Whether the target still holds the last frame's pixels when the next one starts (an
  // offscreen surface or a software window does; a GPU back buffer after a present does
  // not). Without that every changed frame is drawn whole.
  void SetKeepsPixels(bool keeps) { m_KeepsPixels = keeps; }
  bool LastFrameDrew() const { return m_Drew; }  // pixels changed at the last EndFrame
  // The rectangles drawn again at the last EndFrame (the whole output when it drew everything;
  // none when it drew nothing).
  const std::vector<SDL_Rect>& LastFrameDirty() const { return m_Dirty; }
  bool LastFrameDrewAll() const { return m_DrewAll; }
  // Shape textures kept for reuse, for tests of the cache.
  std::size_t ShapeTextureCount() const { return m_Masks.size(); }

  // Layout space of the object being drawn -> screen pixels.
  void SetTransform(const Transform2D& t) { m_Transform = t; }
  const Transform2D& GetTransform() const { return m_Transform; }
  // Reference units -> pixels of the enclosing canvas, without animated local scales: text and
  // icons are rasterised at this scale and stretched by the rest, so animation never re-rasters.
  void SetBaseScale(float scale) { m_BaseScale = scale; }
  float BaseScale() const { return m_BaseScale; }
  SDL_Rect ToPixels(const Rect& layout) const;

  // Shapes in the current layout space; radius and thickness in layout units too.
  void FillRect(const Rect& rect, Color color, float radius = 0);
  void StrokeRect(const Rect& rect, float thickness, Color color, float radius = 0);
  // A texture stretched over `rect`, tinted by `color` (white keeps its colours; anything else
  // costs the software renderer a slower, modulating blit).
  void DrawTexture(const Texture& texture, const Rect& rect, Color color);
  // A texture at its own pixel size, placed by `align` (0..1 per axis) inside `rect`; with
  // `part` (texture pixels) that part of it is what gets placed. Returns where the whole
  // texture lands, in window pixels.
  SDL_Rect DrawTextureAligned(const Texture& texture, const Rect& rect, Vec2 align, Color color,
                              const SDL_Rect* part = nullptr);

  // Group opacity: what is drawn between BeginGroup and EndGroup is composed first and then
  // blended with `alpha` as one picture, so overlapping parts of a fading dialog do not show
  // through each other. Groups nest.
  void BeginGroup(float alpha);
  void EndGroup();

 private:
  struct Command {
    enum class Kind : std::uint8_t { Draw, BeginGroup, EndGroup };
    Kind kind = Kind::Draw;
    SDL_Texture* texture = nullptr;  // null: a plain rectangle
    std::uint64_t serial = 0;
    SDL_Rect dst{};
    SDL_Rect src{};     // the part of the texture drawn; empty: all of it
    SDL_Color color{};  // BeginGroup: the group's alpha in color.a
    friend bool operator==(const Command& a, const Command& b) {
      return a.kind == b.kind && a.texture == b.texture && a.serial == b.serial &&
             SameRect(a.dst, b.dst) && SameRect(a.src, b.src) && a.color.r == b.color.r &&
             a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
    }
    static bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
      return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
  };
  // A rounded rectangle (filled when thickness is 0) as four corner pieces of one small
  // texture and plain rectangles between them.
  void RoundedShape(SDL_Rect px, int radius, int thickness, Color color);
  const Texture* ShapeMask(int w, int h, int radius, int thickness, Color color);
  void Push(const Texture* texture, SDL_Rect dst, Color color, SDL_Rect src = {});
  // The rectangles where m_Frame and m_Last differ, merged; false when everything must be drawn.
  bool DirtyRects(std::vector<SDL_Rect>& out) const;
  // Carries out m_Frame[begin, end) onto the current target, shifted by -offset; alpha scales
  // the alpha of every drawing (a group flattened into its only drawing); depth is the number
  // of layers open, which picks the layer texture for a group met here. On the screen (depth
  // 0) drawings outside `clip` (when given) are skipped.
  void Execute(std::size_t begin, std::size_t end, SDL_Point offset, float alpha, int depth,
               const SDL_Rect* clip = nullptr);
  std::size_t MatchingEnd(std::size_t begin) const;
  SDL_Texture* LayerTexture(int depth, int w, int h);
  void FreeLayers();

  struct Layer {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  std::vector<Layer> m_Layers;  // one per nesting depth, reused while big enough
  std::vector<std::uint32_t> m_Backdrop;

  SDL_Renderer* m_Renderer;
  std::unique_ptr<FontLibrary> m_Fonts;
  Color m_Clear = Color::FromBytes(247, 248, 250);
  Transform2D m_Transform;
  float m_BaseScale = 1;
  std::vector<Command> m_Frame, m_Last;
  bool m_Invalid = true;
  bool m_Drew = false;
  bool m_DrewAll = false;
  bool m_KeepsPixels = true;
  bool m_UsedLayer = false;  // a group was composed in a layer during this EndFrame
  std::vector<SDL_Rect> m_Dirty;
  std::uint64_t m_NextSerial = 1;
  std::map<std::tuple<int, int, int, int, std::uint32_t>, std::unique_ptr<Texture>> m_Masks;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<Texture>> m_Pictures;
};

}  // namespace engine
