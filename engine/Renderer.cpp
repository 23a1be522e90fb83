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
    : renderer_(renderer), fonts_(std::make_unique<FontLibrary>()) {}

Renderer::~Renderer() {
  for (Layer& layer : layers_)
    if (layer.texture) SDL_DestroyTexture(layer.texture);
}

std::unique_ptr<Texture> Renderer::CreateTexture(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t == nullptr) {
    base::LogError(std::string("texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_unique<Texture>(t, surface->w, surface->h, nextSerial_++);
}

const Texture* Renderer::LoadPicture(const std::string& assetPath, int width, int height) {
  bool svg = assetPath.size() > 4 && assetPath.compare(assetPath.size() - 4, 4, ".svg") == 0;
  auto key = svg ? std::make_tuple(assetPath, width, height) : std::make_tuple(assetPath, 0, 0);
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second.get();
  if (pictures_.size() >= kMaxMasks) pictures_.clear();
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
  pictures_[key] = std::move(texture);  // a failure is remembered too: logged once
  return out;
}

void Renderer::BeginFrame() {
  frame_.clear();
  transform_ = {};
  baseScale_ = 1;
}

void Renderer::EndFrame() {
  Command clear;
  clear.color = {clear_.R8(), clear_.G8(), clear_.B8(), clear_.A8()};
  frame_.insert(frame_.begin(), clear);
  drew_ = invalid_ || frame_ != last_;
  if (drew_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.color.r, clear.color.g, clear.color.b, 255);
    SDL_RenderClear(renderer_);
    Execute(1, frame_.size(), {0, 0}, 1, 0);
  }
  invalid_ = false;
  std::swap(frame_, last_);
}

void Renderer::BeginGroup(float alpha) {
  Command c;
  c.kind = Command::Kind::BeginGroup;
  c.color.a = Color{1, 1, 1, alpha}.A8();
  frame_.push_back(c);
}

void Renderer::EndGroup() {
  Command c;
  c.kind = Command::Kind::EndGroup;
  frame_.push_back(c);
}

std::size_t Renderer::MatchingEnd(std::size_t begin) const {
  int depth = 0;
  for (std::size_t i = begin; i < frame_.size(); ++i) {
    if (frame_[i].kind == Command::Kind::BeginGroup) ++depth;
    if (frame_[i].kind == Command::Kind::EndGroup && --depth == 0) return i;
  }
  return frame_.size();
}

SDL_Texture* Renderer::LayerTexture(int depth, int w, int h) {
  if (static_cast<int>(layers_.size()) <= depth) layers_.resize(depth + 1);
  Layer& layer = layers_[depth];
  if (layer.texture == nullptr || layer.w < w || layer.h < h) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer.w = std::max(layer.w, w);
    layer.h = std::max(layer.h, h);
    layer.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      layer.w, layer.h);
    if (layer.texture) SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
  }
  return layer.texture;
}

void Renderer::Execute(std::size_t begin, std::size_t end, SDL_Point offset, float alpha,
                       int depth) {
  for (std::size_t i = begin; i < end; ++i) {
    const Command& c = frame_[i];
    if (c.kind == Command::Kind::EndGroup) continue;
    if (c.kind == Command::Kind::BeginGroup) {
      std::size_t close = MatchingEnd(i);
      float groupAlpha = alpha * c.color.a / 255.0f;
      // The pixels the group covers; a group of one drawing needs no layer.
      int draws = 0;
      SDL_Rect bounds{0, 0, 0, 0};
      for (std::size_t k = i + 1; k < close; ++k)
        if (frame_[k].kind == Command::Kind::Draw) {
          SDL_Rect d = frame_[k].dst;
          if (draws++ == 0)
            bounds = d;
          else
            SDL_UnionRect(&bounds, &d, &bounds);
        }
      int outW = 0, outH = 0;
      SDL_GetRendererOutputSize(renderer_, &outW, &outH);
      SDL_Rect screen{offset.x, offset.y, outW, outH};
      SDL_Rect area;
      SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
      SDL_Texture* layer = nullptr;
      bool visible = draws > 0 && SDL_IntersectRect(&bounds, &screen, &area);
      if (visible && draws > 1) layer = LayerTexture(depth, area.w, area.h);
      if (visible && layer == nullptr) {
        Execute(i + 1, close, offset, groupAlpha, depth);  // one drawing, or no layer to be had
      } else if (visible) {
        // The layer starts as a copy of what lies under the group; the group is drawn on it and
        // the result blended back with the group's alpha: exactly the group faded as a whole.
        SDL_Rect local{area.x - offset.x, area.y - offset.y, area.w, area.h};
        backdrop_.resize(static_cast<std::size_t>(area.w) * area.h);
        SDL_RenderReadPixels(renderer_, &local, SDL_PIXELFORMAT_ARGB8888, backdrop_.data(),
                             area.w * 4);
        SDL_Rect inLayer{0, 0, area.w, area.h};
        SDL_UpdateTexture(layer, &inLayer, backdrop_.data(), area.w * 4);
        SDL_SetRenderTarget(renderer_, layer);
        Execute(i + 1, close, {area.x, area.y}, 1, depth + 1);
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetTextureColorMod(layer, 255, 255, 255);
        SDL_SetTextureAlphaMod(layer, static_cast<Uint8>(groupAlpha * 255.0f + 0.5f));
        SDL_RenderCopy(renderer_, layer, &inLayer, &local);
      }
      i = close;
      continue;
    }
    SDL_Rect dst{c.dst.x - offset.x, c.dst.y - offset.y, c.dst.w, c.dst.h};
    Uint8 a = static_cast<Uint8>(c.color.a * alpha + 0.5f);
    if (a == 0) continue;
    if (c.texture == nullptr) {
      // Opaque fills need no blending, which the software renderer does pixel by pixel.
      SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, a);
      SDL_RenderFillRect(renderer_, &dst);
    } else {
      // White and opaque leave the texture unmodulated: the software renderer's fast blit.
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, a);
      SDL_RenderCopy(renderer_, c.texture, nullptr, &dst);
    }
  }
}

SDL_Rect Renderer::ToPixels(const Rect& layout) const {
  Rect r = transform_.Apply(layout);
  // Round the edges, not the size, so that neighbours meet without gaps.
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::Push(const Texture* texture, SDL_Rect dst, Color color) {
  if (dst.w <= 0 || dst.h <= 0 || color.a <= 0) return;
  Command c;
  c.texture = texture ? texture->Sdl() : nullptr;
  c.serial = texture ? texture->Serial() : 0;
  c.dst = dst;
  c.color = {color.R8(), color.G8(), color.B8(), color.A8()};
  if (c.color.a == 0) return;
  frame_.push_back(c);
}

void Renderer::FillRect(const Rect& rect, Color color, float radius) {
  SDL_Rect px = ToPixels(rect);
  int r = static_cast<int>(std::lround(radius * std::min(transform_.scale.x, transform_.scale.y)));
  r = std::min({r, px.w / 2, px.h / 2});
  if (r <= 0) {
    Push(nullptr, px, color);
    return;
  }
  Push(ShapeMask(px.w, px.h, r, 0, color), px, {1, 1, 1, color.a});
}

void Renderer::StrokeRect(const Rect& rect, float thickness, Color color, float radius) {
  SDL_Rect px = ToPixels(rect);
  float s = std::min(transform_.scale.x, transform_.scale.y);
  int t = std::max(1, static_cast<int>(std::lround(thickness * s)));
  int r = std::min({static_cast<int>(std::lround(radius * s)), px.w / 2, px.h / 2});
  if (r <= 0) {
    Push(nullptr, {px.x, px.y, px.w, t}, color);
    Push(nullptr, {px.x, px.y + px.h - t, px.w, t}, color);
    Push(nullptr, {px.x, px.y + t, t, px.h - 2 * t}, color);
    Push(nullptr, {px.x + px.w - t, px.y + t, t, px.h - 2 * t}, color);
    return;
  }
  Push(ShapeMask(px.w, px.h, r, t, color), px, {1, 1, 1, color.a});
}

void Renderer::DrawTexture(const Texture& texture, const Rect& rect, Color color) {
  Push(&texture, ToPixels(rect), color);
}

void Renderer::DrawTextureAligned(const Texture& texture, const Rect& rect, Vec2 align, Color color,
                                  const SDL_Rect* part) {
  SDL_Rect box = ToPixels(rect);
  // The texture was rasterised at the base scale; the rest of the transform (an animated
  // local scale) stretches it.
  float extra = baseScale_ > 0 ? transform_.scale.y / baseScale_ : 1;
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
}

const Texture* Renderer::ShapeMask(int w, int h, int radius, int thickness, Color color) {
  // The colour is baked in: drawing then needs no colour modulation, only the alpha blend.
  std::uint32_t rgb =
      (std::uint32_t{color.R8()} << 16) | (std::uint32_t{color.G8()} << 8) | color.B8();
  auto key = std::make_tuple(w, h, radius, thickness, rgb);
  if (auto it = masks_.find(key); it != masks_.end()) return it->second.get();
  if (masks_.size() >= kMaxMasks) masks_.clear();  // only masks of past frames are dropped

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
  if (texture) masks_[key] = std::move(texture);
  return out;
}

}  // namespace engine
