/*
 * Keeps a value within its range and turns it into the fill's right anchor when children are
 * arranged; a changed value only marks the layout.
 */
#include "engine/Slider.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

// onValueChanged is left out, so a copy starts without the original's listeners; fillRect is the
// original's until Relink remaps it.
Slider::Slider(const Slider& other)
    : Component(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      fillRect(other.fillRect),
      m_Value(other.m_Value) {}

void Slider::Relink(const CloneMap& map) {
  map.Remap(fillRect);
}

float Slider::NormalizedValue() const {
  if (maxValue <= minValue) return 0;
  return std::clamp((m_Value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
  float before = m_Value;
  SetValueWithoutNotify(value);
  // Compares after clamping: setting 5 on a 0 to 1 slider already at 1 notifies nobody.
  if (m_Value != before) onValueChanged.Invoke(m_Value);
}

void Slider::SetValueWithoutNotify(float value) {
  float before = m_Value;
  m_Value = maxValue > minValue ? std::clamp(value, minValue, maxValue) : minValue;
  if (m_Value != before) Object().NeedsLayout();  // the fill follows
}

void Slider::ArrangeChildren() {
  if (fillRect == nullptr) return;
  RectTransform& t = fillRect->Transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {NormalizedValue(), 1};
  t.offsetMin = t.offsetMax = {0, 0};
}

}  // namespace engine
