#pragma once
// A value between minValue and maxValue shown by a fill object whose right anchor follows the
// value (a progress bar). Not draggable.

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Slider : public Component {
 public:
  Slider() = default;
  Slider(const Slider& other);

  float minValue = 0;
  float maxValue = 1;
  GameObject* fillRect = nullptr;  // stretched from the left edge to the value
  Event<float> onValueChanged;

  float Value() const { return m_Value; }
  float NormalizedValue() const;
  void SetValue(float value);  // clamped; notifies on change
  void SetValueWithoutNotify(float value);

 protected:
  void ArrangeChildren() override;
  std::unique_ptr<Component> Clone() const override { return CloneAs<Slider>(); }
  void Relink(const CloneMap& map) override;

 private:
  float m_Value = 0;
};

}  // namespace engine
