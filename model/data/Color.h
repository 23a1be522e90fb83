#pragma once
// A colour as the views take it: red, green, blue and alpha as floats in 0..1.

namespace sudoku {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  // From the 0..255 scale in which the game's colours are written.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace sudoku
