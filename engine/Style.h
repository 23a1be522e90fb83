#pragma once
// What a program may change about every drawing while it runs: colours kept in numbered slots
// (a light and a dark look, say) and one scale for text (larger text). Objects keep colours
// that name a slot (Color::InSlot); images, texts and animations look the slot up each time
// they draw, so a change shows on the next frame without any object being told. An unset slot
// draws the colour's own channels. One Style for the process; frame thread only; Reset() gives
// tests a clean one.
//
// A copy of a slot colour whose alpha was changed (a fade's transparent end, say) keeps that
// change in proportion: the slot is set with the colour as built, and the copy draws the slot's
// value at the copy's share of the built alpha.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Math.h"

namespace engine {

class Style {
 public:
  static constexpr int kSlots = 64;

  static Style& GetInstance() { return m_Instance; }
  void Reset() { *this = Style{}; }

  // Colours naming `slot` draw as `shown`; `built` is what they hold as made.
  void SetSlot(std::uint8_t slot, Color built, Color shown);
  void ClearSlot(std::uint8_t slot);
  bool HasSlot(std::uint8_t slot) const { return slot < kSlots && m_Slots[slot].has_value(); }
  // The colour to draw for `c`: its slot's value when set, else `c` itself (slot dropped).
  Color Resolve(Color c) const;

  // Texts that grow with it are drawn this many times their size (1: as built).
  float TextScale() const { return m_TextScale; }
  void SetTextScale(float scale) { m_TextScale = scale > 0 ? scale : 1; }

 private:
  static Style m_Instance;
  struct Entry {
    Color built, shown;
  };
  std::array<std::optional<Entry>, kSlots> m_Slots{};
  float m_TextScale = 1;
};

}  // namespace engine
