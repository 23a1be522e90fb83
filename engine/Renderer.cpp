#include "engine/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/AssetPaths.h"
#include "engine/Font.h"

namespace engine {

namespace {
constexpr std::size_t kMaxMasks = 512;  // shape masks kept; the set is small in practice
}

Renderer::Renderer(SDL_Renderer* renderer)
    : m_Renderer(renderer), m_Fonts(std::make_unique<FontLibrary>()) {}

Renderer::~Renderer() {
  for (Layer& layer : m_Layers)
    if (layer.texture) SDL_DestroyTexture(layer.texture);
}

std::unique_ptr<Texture> Renderer::CreateTexture(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(m_Renderer, surface);
  if (t == nullptr) {
    base::LogError(std::string("texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_unique<Texture>(t, surface->w, surface->h, m_NextSerial++);
}

const Texture* Renderer::LoadPicture(const std::string& assetPath, int width, int height) {
  bool svg = assetPath.size() > 4 && assetPath.compare(assetPath.size() - 4, 4, ".svg") == 0;
  auto key = svg ? std::make_tuple(assetPath, width, height) : std::make_tuple(assetPath, 0, 0);
  if (auto it = m_Pictures.find(key); it != m_Pictures.end()) return it->second.get();
  if (m_Pictures.size() >= kMaxMasks) m_Pictures.clear();
  std::string path = AssetPath(assetPath);
  SDL_Surface* surface = nullptr;
  if (svg) {
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      // Fit inside width x height keeping the proportions: SDL_image scales to the width when
      // the height is 0, so try the width first and fall back to the height.
      surface = IMG_LoadSizedSVG_RW(rw, width, 0);
      SDL_RWclose(rw);
      if (surface && surface->h > height) {
        SDL_FreeSurface(surface);
        surface = nullptr;
        if (SDL_RWops* again = SDL_RWFromFile(path.c_str(), "rb")) {
          surface = IMG_LoadSizedSVG_RW(again, 0, height);
          SDL_RWclose(again);
        }
      }
    }
  } else {
    surface = IMG_Load(path.c_str());
  }
  std::unique_ptr<Texture> texture;
  if (surface == nullptr) {
    base::LogError("picture '" + path + "' cannot be read: " + IMG_GetError());
  } else {
    texture = CreateTexture(surface);
    SDL_FreeSurface(surface);
  }
  const Texture* out = texture.get();
  m_Pictures[key] = std::move(texture);  // a failure is remembered too: logged once
  return out;
}

void Renderer::BeginFrame() {
  m_Frame.clear();
  m_Transform = {};
  m_BaseScale = 1;
}

void Renderer::EndFrame() {
  Command clear;
  clear.color = {m_Clear.R8(), m_Clear.G8(), m_Clear.B8(), m_Clear.A8()};
  m_Frame.insert(m_Frame.begin(), clear);
  m_Dirty.clear();
  m_Drew = m_Invalid || m_Frame != m_Last;
  m_DrewAll = false;
  m_UsedLayer = false;
  if (m_Drew) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_Renderer, &outW, &outH);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(m_Renderer, &lw, &lh);
    if (lw > 0 && lh > 0) outW = lw, outH = lh;
    SDL_Rect screen{0, 0, outW, outH};
    if (m_Invalid || !m_KeepsPixels || !DirtyRects(m_Dirty)) {
      m_Dirty.assign(1, screen);
      m_DrewAll = true;
      SDL_RenderSetClipRect(m_Renderer, nullptr);
      SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(m_Renderer, clear.color.r, clear.color.g, clear.color.b, 255);
      SDL_RenderClear(m_Renderer);
      Execute(1, m_Frame.size(), {0, 0}, 1, 0);
    } else {
      // Only the changed rectangles: each is cleared and everything over it drawn again in
      // order, so inside it the pixels are exactly those of a whole frame.
      std::erase_if(m_Dirty, [&](SDL_Rect& r) { return !SDL_IntersectRect(&r, &screen, &r); });
      for (const SDL_Rect& r : m_Dirty) {
        SDL_RenderSetClipRect(m_Renderer, &r);
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, clear.color.r, clear.color.g, clear.color.b, 255);
        SDL_RenderFillRect(m_Renderer, &r);
        Execute(1, m_Frame.size(), {0, 0}, 1, 0, &r);
      }
      SDL_RenderSetClipRect(m_Renderer, nullptr);
    }
    // A fading dialog needs its layer only while it fades.
    if (!m_UsedLayer) FreeLayers();
  }
  m_Invalid = false;
  std::swap(m_Frame, m_Last);
}

bool Renderer::DirtyRects(std::vector<SDL_Rect>& out) const {
  const std::vector<Command>& now = m_Frame;
  const std::vector<Command>& before = m_Last;
  if (now.empty() || before.empty() || !(now[0] == before[0])) return false;  // the clear colour
  // The common head and tail; what lies between differs.
  std::size_t head = 0, nNow = now.size(), nBefore = before.size();
  while (head < nNow && head < nBefore && now[head] == before[head]) ++head;
  std::size_t tail = 0;
  while (tail < nNow - head && tail < nBefore - head &&
         now[nNow - 1 - tail] == before[nBefore - 1 - tail])
    ++tail;
  std::size_t endNow = nNow - tail, endBefore = nBefore - tail;
  auto add = [&out](const Command& c) {
    if (c.kind != Command::Kind::Draw) return false;  // a group changed: draw it all
    out.push_back(c.dst);
    return true;
  };
  if (endNow - head == endBefore - head) {
    // The same number of drawings: only the pairs that differ, each where it was and is.
    for (std::size_t i = head; i < endNow; ++i)
      if (!(now[i] == before[i]) && (!add(now[i]) || !add(before[i]))) return false;
  } else {
    for (std::size_t i = head; i < endNow; ++i)
      if (!add(now[i])) return false;
    for (std::size_t i = head; i < endBefore; ++i)
      if (!add(before[i])) return false;
  }
  // Merge overlapping rectangles until none overlap; many small ones become their bounds.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < out.size() && !merged; ++i)
      for (std::size_t k = i + 1; k < out.size(); ++k)
        if (SDL_HasIntersection(&out[i], &out[k])) {
          SDL_UnionRect(&out[i], &out[k], &out[i]);
          out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
          merged = true;
          break;
        }
  }
  constexpr std::size_t kMaxRects = 16;
  if (out.size() > kMaxRects) {
    SDL_Rect all = out[0];
    for (const SDL_Rect& r : out) SDL_UnionRect(&all, &r, &all);
    out.assign(1, all);
  }
  return true;
}

void Renderer::FreeLayers() {
  for (Layer& layer : m_Layers)
    if (layer.texture) SDL_DestroyTexture(layer.texture);
  m_Layers.clear();
  m_Backdrop = {};
}

void Renderer::BeginGroup(float alpha) {
  Command c;
  c.kind = Command::Kind::BeginGroup;
  c.color.a = Color{1, 1, 1, alpha}.A8();
  m_Frame.push_back(c);
}

void Renderer::EndGroup() {
  Command c;
  c.kind = Command::Kind::EndGroup;
  m_Frame.push_back(c);
}

std::size_t Renderer::MatchingEnd(std::size_t begin) const {
  int depth = 0;
  for (std::size_t i = begin; i < m_Frame.size(); ++i) {
    if (m_Frame[i].kind == Command::Kind::BeginGroup) ++depth;
    if (m_Frame[i].kind == Command::Kind::EndGroup && --depth == 0) return i;
  }
  return m_Frame.size();
}

SDL_Texture* Renderer::LayerTexture(int depth, int w, int h) {
  if (static_cast<int>(m_Layers.size()) <= depth) m_Layers.resize(depth + 1);
  Layer& layer = m_Layers[depth];
  m_UsedLayer = true;
  if (layer.texture == nullptr || layer.w < w || layer.h < h) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer.w = std::max(layer.w, w);
    layer.h = std::max(layer.h, h);
    layer.texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, layer.w, layer.h);
    if (layer.texture) SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
  }
  return layer.texture;
}

void Renderer::Execute(std::size_t begin, std::size_t end, SDL_Point offset, float alpha, int depth,
                       const SDL_Rect* clip) {
  for (std::size_t i = begin; i < end; ++i) {
    const Command& c = m_Frame[i];
    if (c.kind == Command::Kind::EndGroup) continue;
    if (c.kind == Command::Kind::BeginGroup) {
      std::size_t close = MatchingEnd(i);
      float groupAlpha = alpha * c.color.a / 255.0f;
      // The pixels the group covers; a group of one drawing needs no layer.
      int draws = 0;
      SDL_Rect bounds{0, 0, 0, 0};
      for (std::size_t k = i + 1; k < close; ++k)
        if (m_Frame[k].kind == Command::Kind::Draw) {
          SDL_Rect d = m_Frame[k].dst;
          if (draws++ == 0)
            bounds = d;
          else
            SDL_UnionRect(&bounds, &d, &bounds);
        }
      int outW = 0, outH = 0;
      SDL_GetRendererOutputSize(m_Renderer, &outW, &outH);
      SDL_Rect screen{offset.x, offset.y, outW, outH};
      if (clip != nullptr) SDL_IntersectRect(&screen, clip, &screen);
      SDL_Rect area;
      SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
      SDL_Texture* layer = nullptr;
      bool visible = draws > 0 && SDL_IntersectRect(&bounds, &screen, &area);
      if (visible && draws > 1) layer = LayerTexture(depth, area.w, area.h);
      if (visible && layer == nullptr) {
        Execute(i + 1, close, offset, groupAlpha, depth,
                clip);  // one drawing, or no layer to be had
      } else if (visible) {
        // The layer starts as a copy of what lies under the group; the group is drawn on it and
        // the result blended back with the group's alpha: exactly the group faded as a whole.
        SDL_Rect local{area.x - offset.x, area.y - offset.y, area.w, area.h};
        // Copied in bands of rows, so the copy never needs a second picture of the screen.
        constexpr int kBandRows = 32;
        m_Backdrop.resize(static_cast<std::size_t>(area.w) * std::min(area.h, kBandRows));
        for (int row = 0; row < area.h; row += kBandRows) {
          int rows = std::min(kBandRows, area.h - row);
          SDL_Rect from{local.x, local.y + row, area.w, rows};
          SDL_Rect to{0, row, area.w, rows};
          SDL_RenderReadPixels(m_Renderer, &from, SDL_PIXELFORMAT_ARGB8888, m_Backdrop.data(),
                               area.w * 4);
          SDL_UpdateTexture(layer, &to, m_Backdrop.data(), area.w * 4);
        }
        SDL_Rect inLayer{0, 0, area.w, area.h};
        SDL_SetRenderTarget(m_Renderer, layer);
        Execute(i + 1, close, {area.x, area.y}, 1, depth + 1);
        SDL_SetRenderTarget(m_Renderer, previous);
        SDL_SetTextureColorMod(layer, 255, 255, 255);
        SDL_SetTextureAlphaMod(layer, static_cast<Uint8>(groupAlpha * 255.0f + 0.5f));
        SDL_RenderCopy(m_Renderer, layer, &inLayer, &local);
      }
      i = close;
      continue;
    }
    if (clip != nullptr && !SDL_HasIntersection(&c.dst, clip)) continue;
    SDL_Rect dst{c.dst.x - offset.x, c.dst.y - offset.y, c.dst.w, c.dst.h};
    Uint8 a = static_cast<Uint8>(c.color.a * alpha + 0.5f);
    if (a == 0) continue;
    if (c.texture == nullptr) {
      // Opaque fills need no blending, which the software renderer does pixel by pixel.
      SDL_SetRenderDrawBlendMode(m_Renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(m_Renderer, c.color.r, c.color.g, c.color.b, a);
      SDL_RenderFillRect(m_Renderer, &dst);
    } else {
      // White and opaque leave the texture unmodulated: the software renderer's fast blit.
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, a);
      SDL_RenderCopy(m_Renderer, c.texture, c.src.w > 0 ? &c.src : nullptr, &dst);
    }
  }
}

SDL_Rect Renderer::ToPixels(const Rect& layout) const {
  Rect r = m_Transform.Apply(layout);
  // Round the edges, not the size, so that neighbours meet without gaps.
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::Push(const Texture* texture, SDL_Rect dst, Color color, SDL_Rect src) {
  if (dst.w <= 0 || dst.h <= 0 || color.a <= 0) return;
  Command c;
  c.texture = texture ? texture->Sdl() : nullptr;
  c.serial = texture ? texture->Serial() : 0;
  c.dst = dst;
  c.src = src;
  c.color = {color.R8(), color.G8(), color.B8(), color.A8()};
  if (c.color.a == 0) return;
  m_Frame.push_back(c);
}

void Renderer::FillRect(const Rect& rect, Color color, float radius) {
  SDL_Rect px = ToPixels(rect);
  int r =
      static_cast<int>(std::lround(radius * std::min(m_Transform.scale.x, m_Transform.scale.y)));
  r = std::min({r, px.w / 2, px.h / 2});
  if (r <= 0) {
    Push(nullptr, px, color);
    return;
  }
  RoundedShape(px, r, 0, color);
}

void Renderer::StrokeRect(const Rect& rect, float thickness, Color color, float radius) {
  SDL_Rect px = ToPixels(rect);
  float s = std::min(m_Transform.scale.x, m_Transform.scale.y);
  int t = std::max(1, static_cast<int>(std::lround(thickness * s)));
  int r = std::min({static_cast<int>(std::lround(radius * s)), px.w / 2, px.h / 2});
  if (r <= 0) {
    Push(nullptr, {px.x, px.y, px.w, t}, color);
    Push(nullptr, {px.x, px.y + px.h - t, px.w, t}, color);
    Push(nullptr, {px.x, px.y + t, t, px.h - 2 * t}, color);
    Push(nullptr, {px.x + px.w - t, px.y + t, t, px.h - 2 * t}, color);
    return;
  }
  if (t >= r) {
    // The straight sides would overlap the corners: one texture of the whole shape.
    Push(ShapeMask(px.w, px.h, r, t, color), px, {1, 1, 1, color.a});
    return;
  }
  RoundedShape(px, r, t, color);
}

void Renderer::RoundedShape(SDL_Rect px, int r, int t, Color color) {
  // A corner's pixels depend only on the radius and the thickness: the four quarters of a
  // 2r x 2r shape give them exactly, and the sides between them are solid, so a card the
  // size of the screen costs a few small textures rather than one as large as itself.
  const Texture* corners = ShapeMask(2 * r, 2 * r, r, t, color);
  Color tint{1, 1, 1, color.a};
  int right = px.x + px.w - r, bottom = px.y + px.h - r;
  Push(corners, {px.x, px.y, r, r}, tint, {0, 0, r, r});
  Push(corners, {right, px.y, r, r}, tint, {r, 0, r, r});
  Push(corners, {px.x, bottom, r, r}, tint, {0, r, r, r});
  Push(corners, {right, bottom, r, r}, tint, {r, r, r, r});
  if (t == 0) {
    Push(nullptr, {px.x + r, px.y, px.w - 2 * r, r}, color);
    Push(nullptr, {px.x, px.y + r, px.w, px.h - 2 * r}, color);
    Push(nullptr, {px.x + r, bottom, px.w - 2 * r, r}, color);
    return;
  }
  Push(nullptr, {px.x + r, px.y, px.w - 2 * r, t}, color);
  Push(nullptr, {px.x + r, px.y + px.h - t, px.w - 2 * r, t}, color);
  Push(nullptr, {px.x, px.y + r, t, px.h - 2 * r}, color);
  Push(nullptr, {px.x + px.w - t, px.y + r, t, px.h - 2 * r}, color);
}

void Renderer::DrawTexture(const Texture& texture, const Rect& rect, Color color) {
  Push(&texture, ToPixels(rect), color);
}

SDL_Rect Renderer::DrawTextureAligned(const Texture& texture, const Rect& rect, Vec2 align,
                                      Color color, const SDL_Rect* part) {
  SDL_Rect box = ToPixels(rect);
  // The texture was rasterised at the base scale; the rest of the transform (an animated
  // local scale) stretches it.
  float extra = m_BaseScale > 0 ? m_Transform.scale.y / m_BaseScale : 1;
  int w = static_cast<int>(std::lround(texture.Width() * extra));
  int h = static_cast<int>(std::lround(texture.Height() * extra));
  float px = 0, py = 0, pw = static_cast<float>(w), ph = static_cast<float>(h);
  if (part) {
    px = part->x * extra;
    py = part->y * extra;
    pw = part->w * extra;
    ph = part->h * extra;
  }
  SDL_Rect dst{box.x + static_cast<int>(std::lround((box.w - pw) * align.x - px)),
               box.y + static_cast<int>(std::lround((box.h - ph) * align.y - py)), w, h};
  Push(&texture, dst, color);
  return dst;
}

const Texture* Renderer::ShapeMask(int w, int h, int radius, int thickness, Color color) {
  // The colour is baked in: drawing then needs no colour modulation, only the alpha blend.
  std::uint32_t rgb =
      (std::uint32_t{color.R8()} << 16) | (std::uint32_t{color.G8()} << 8) | color.B8();
  auto key = std::make_tuple(w, h, radius, thickness, rgb);
  if (auto it = m_Masks.find(key); it != m_Masks.end()) return it->second.get();
  if (m_Masks.size() >= kMaxMasks) m_Masks.clear();  // only masks of past frames are dropped

  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  // Coverage of a rounded rectangle from its signed distance, one pixel of soft edge.
  auto coverage = [](float px, float py, float hw, float hh, float r) {
    float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
  };
  auto* pixels = static_cast<std::uint32_t*>(s->pixels);
  float hw = w * 0.5f, hh = h * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = x + 0.5f - hw, py = y + 0.5f - hh;
      float a = coverage(px, py, hw, hh, static_cast<float>(radius));
      if (thickness > 0) {
        float inner = coverage(px, py, hw - thickness, hh - thickness,
                               std::max(0.0f, static_cast<float>(radius - thickness)));
        a = std::max(0.0f, a - inner);
      }
      auto alpha = static_cast<std::uint32_t>(a * 255.0f + 0.5f);
      pixels[y * (s->pitch / 4) + x] = (alpha << 24) | rgb;
    }
  auto texture = CreateTexture(s);
  SDL_FreeSurface(s);
  const Texture* out = texture.get();
  if (texture) m_Masks[key] = std::move(texture);
  return out;
}

}  // namespace engine
