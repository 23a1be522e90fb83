#include "engine/Style.h"

namespace engine {

Style Style::instance_;

void Style::SetSlot(std::uint8_t slot, Color value) {
  if (slot == 0 || slot >= kSlots) return;
  value.slot = 0;
  slots_[slot] = value;
}

void Style::ClearSlot(std::uint8_t slot) {
  if (slot == 0 || slot >= kSlots) return;
  slots_[slot].reset();
}

Color Style::Resolve(Color c) const {
  if (c.slot != 0 && c.slot < kSlots && slots_[c.slot]) return *slots_[c.slot];
  c.slot = 0;
  return c;
}

}  // namespace engine
