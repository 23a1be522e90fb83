#pragma once
// Small value types of the engine: 2- and 3-vectors, rectangles, colours, and the
// scale-and-translate transform that maps layout space to screen pixels.

#include <algorithm>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

// An axis-aligned rectangle, y growing downwards.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

// Colour with channels 0..1 (the game's colours are given on a 0-255 scale: use FromBytes).
// A colour may name a slot of the Style (slot > 0): it is drawn as whatever the slot holds
// then, and as its own channels while the slot is unset.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  std::uint8_t slot = 0;
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color InSlot(std::uint8_t slot, Color value) {
    value.slot = slot;
    return value;
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  std::uint8_t R8() const { return ToByte(r); }
  std::uint8_t G8() const { return ToByte(g); }
  std::uint8_t B8() const { return ToByte(b); }
  std::uint8_t A8() const { return ToByte(a); }
  friend bool operator==(const Color& x, const Color& y) = default;

 private:
  static std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
};

inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// p -> scale * p + offset, per axis. Enough for UI: no rotation.
struct Transform2D {
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};
  Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Rect Apply(const Rect& r) const {
    Vec2 a = Apply(Vec2{r.x, r.y});
    return {a.x, a.y, r.w * scale.x, r.h * scale.y};
  }
  Vec2 Inverse(Vec2 p) const {
    return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0,
            scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
  }
  // this after inner: p -> this(inner(p))
  Transform2D Then(const Transform2D& inner) const {
    return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
            {scale.x * inner.offset.x + offset.x, scale.y * inner.offset.y + offset.y}};
  }
  friend bool operator==(const Transform2D& a, const Transform2D& b) = default;
};

}  // namespace engine
