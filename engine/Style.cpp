/*
 * Looks up colours by slot number, where slot 0 means the colour names none.
 */
#include "engine/Style.h"

#include <algorithm>

namespace engine {

Style Style::m_Instance;

void Style::SetSlot(std::uint8_t slot, Color built, Color shown) {
  if (slot == 0 || slot >= kSlots) return;
  shown.slot = 0;
  m_Slots[slot] = Entry{built, shown};
}

void Style::ClearSlot(std::uint8_t slot) {
  if (slot == 0 || slot >= kSlots) return;
  m_Slots[slot].reset();
}

Color Style::Resolve(Color c) const {
  if (c.slot == 0 || c.slot >= kSlots || !m_Slots[c.slot]) {
    c.slot = 0;
    return c;
  }
  const Entry& e = *m_Slots[c.slot];
  Color out = e.shown;
  // With built alpha 0.8, a copy at 0.4 and shown alpha 0.5 draws 0.25; a built alpha of 0 allows
  // no ratio, so the copy's own is used.
  if (c.a != e.built.a)
    out.a = e.built.a > 0 ? std::clamp(out.a * c.a / e.built.a, 0.0f, 1.0f) : c.a;
  return out;
}

}  // namespace engine
