// render-icon: draws an SVG picture as a square PNG for the web app's icons.
//   render-icon DRAWING.svg OUT.png SIZE [--full-bleed]
// --full-bleed fills the whole square with the drawing's background (its colour at the middle
// of its top edge) and draws the picture at 80% in the middle: launchers that cut icons to
// circles or rounded squares keep everything inside the central circle of 40% radius, and
// iOS, which fills transparent corners with black, gets none.
// The PNG keeps a palette of at most 256 colours (the picture's most frequent, every other pixel
// the nearest of them: its flat colours and the common blends of their edges), under half the
// bytes of full colour for the page's download.
// Exits 0 when written, 1 when the drawing cannot be read or the file written, 2 on bad usage.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr float kFullBleedScale = 0.8f;

int Usage() {
  std::fprintf(stderr, "usage: render-icon DRAWING.svg OUT.png SIZE [--full-bleed]\n");
  return 2;
}

SDL_Surface* Render(const char* path, int size) {
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  if (rw == nullptr) return nullptr;
  SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, size, size);
  SDL_RWclose(rw);
  if (drawn == nullptr) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  return rgba;
}

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The picture with a palette of its most frequent colours (at most 256); null on failure.
SDL_Surface* WithPalette(SDL_Surface* picture) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return nullptr;
  const int w = rgba->w, h = rgba->h;
  std::unordered_map<Uint32, int> counts;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ++counts[PixelAt(rgba, x, y)];
  std::vector<std::pair<int, Uint32>> byCount;
  for (const auto& [colour, n] : counts) byCount.emplace_back(-n, colour);
  std::sort(byCount.begin(), byCount.end());  // most frequent first, ties by value
  byCount.resize(std::min<std::size_t>(byCount.size(), 256));
  std::vector<SDL_Color> palette;
  for (const auto& entry : byCount) {
    SDL_Color c;
    SDL_GetRGBA(entry.second, rgba->format, &c.r, &c.g, &c.b, &c.a);
    palette.push_back(c);
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
  if (out == nullptr || SDL_SetPaletteColors(out->format->palette, palette.data(), 0,
                                             static_cast<int>(palette.size())) != 0) {
    if (out) SDL_FreeSurface(out);
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  std::unordered_map<Uint32, Uint8> nearest;
  for (int y = 0; y < h; ++y) {
    Uint8* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < w; ++x) {
      const Uint32 pixel = PixelAt(rgba, x, y);
      auto found = nearest.find(pixel);
      if (found == nearest.end()) {
        SDL_Color c;
        SDL_GetRGBA(pixel, rgba->format, &c.r, &c.g, &c.b, &c.a);
        int best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < palette.size(); ++i) {
          const SDL_Color& p = palette[i];
          const long d = (c.r - p.r) * (c.r - p.r) + (c.g - p.g) * (c.g - p.g) +
                         (c.b - p.b) * (c.b - p.b) + (c.a - p.a) * (c.a - p.a);
          if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = static_cast<int>(i);
        }
        found = nearest.emplace(pixel, static_cast<Uint8>(best)).first;
      }
      row[x] = found->second;
    }
  }
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return Usage();
  const bool fullBleed = argc == 5;
  if (fullBleed && std::string_view(argv[4]) != "--full-bleed") return Usage();
  int size = 0;
  std::string_view sizeText = argv[3];
  auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 4096)
    return Usage();
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "render-icon: %s\n", SDL_GetError());
    return 1;
  }

  SDL_Surface* out = nullptr;
  if (!fullBleed) {
    out = Render(argv[1], size);
  } else if (SDL_Surface* whole = Render(argv[1], size)) {
    const int inner = static_cast<int>(std::lround(size * kFullBleedScale));
    SDL_Surface* picture = Render(argv[1], inner);
    // No alpha channel: blending leaves no pixel short of opaque.
    out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 24, SDL_PIXELFORMAT_RGB24);
    if (picture && out) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(PixelAt(whole, size / 2, 1), whole->format, &r, &g, &b, &a);
      SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, r, g, b));
      SDL_Rect at{(size - inner) / 2, (size - inner) / 2, inner, inner};
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(picture, nullptr, out, &at);
    } else if (out) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
    if (picture) SDL_FreeSurface(picture);
    SDL_FreeSurface(whole);
  }
  if (out == nullptr) {
    std::fprintf(stderr, "render-icon: cannot draw '%s': %s\n", argv[1], IMG_GetError());
    SDL_Quit();
    return 1;
  }
  if (SDL_Surface* indexed = WithPalette(out)) {
    SDL_FreeSurface(out);
    out = indexed;
  }
  const int rc = IMG_SavePNG(out, argv[2]);
  if (rc != 0)
    std::fprintf(stderr, "render-icon: cannot write '%s': %s\n", argv[2], IMG_GetError());
  SDL_FreeSurface(out);
  SDL_Quit();
  return rc == 0 ? 0 : 1;
}
