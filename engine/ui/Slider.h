#pragma once
// A horizontal slider from minValue to maxValue. Setting the value clamps it
// and, when it changed, fires onValueChanged (bound operations get the value).
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace zk {

class Slider : public Component {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Color trackColor{0.12f, 0.14f, 0.26f, 0.9f};
  Color fillColor{0.36f, 0.78f, 1.0f, 1.0f};
  Color handleColor{1.0f, 1.0f, 1.0f, 1.0f};
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  // Sets it without firing onValueChanged (when the value is loaded, say).
  void SetValueWithoutNotify(float v) { value_ = Clamped(v); }
  // Where the value sits between min and max, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

 private:
  float value_ = 0.0f;
  float Clamped(float v) const;
};

}  // namespace zk
