/*
 * Turns a value into the width of a fill: a changed value asks for layout, and ArrangeChildren
 * then stretches the fill to NormalizedValue.
 */
#include "engine/Slider.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

// onValueChanged is left out, so a copy does not notify the original's listeners; fillRect names
// the original's object until Relink.
Slider::Slider(const Slider& other)
    : Component(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      fillRect(other.fillRect),
      value_(other.value_) {}

void Slider::Relink(const CloneMap& map) {
  map.Remap(fillRect);
}

float Slider::NormalizedValue() const {
  // An empty or reversed range reads as 0 and is never divided by.
  if (maxValue <= minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
  float before = value_;
  SetValueWithoutNotify(value);
  // Compares after clamping: in a range of 0 to 1, SetValue(5) on a value of 1 invokes nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  float before = value_;
  value_ = maxValue > minValue ? std::clamp(value, minValue, maxValue) : minValue;
  if (value_ != before) Object().NeedsLayout();  // the fill follows
}

void Slider::ArrangeChildren() {
  if (fillRect == nullptr) return;
  RectTransform& t = fillRect->Transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {NormalizedValue(), 1};
  t.offsetMin = t.offsetMax = {0, 0};
}

}  // namespace engine
