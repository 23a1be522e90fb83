#include "engine/Style.h"

#include <algorithm>

namespace engine {

Style Style::instance_;

void Style::SetSlot(std::uint8_t slot, Color built, Color shown) {
  if (slot == 0 || slot >= kSlots) return;
  shown.slot = 0;
  slots_[slot] = Entry{built, shown};
}

void Style::ClearSlot(std::uint8_t slot) {
  if (slot == 0 || slot >= kSlots) return;
  slots_[slot].reset();
}

Color Style::Resolve(Color c) const {
  if (c.slot == 0 || c.slot >= kSlots || !slots_[c.slot]) {
    c.slot = 0;
    return c;
  }
  const Entry& e = *slots_[c.slot];
  Color out = e.shown;
  if (c.a != e.built.a)
    out.a = e.built.a > 0 ? std::clamp(out.a * c.a / e.built.a, 0.0f, 1.0f) : c.a;
  return out;
}

}  // namespace engine
