#pragma once
// Sees what reaches the scene from outside between two frames (a press of a
// button, an operation called, typing), so that a run can be recorded as the
// stream of its frames' input and played again. Only the outermost act is
// told: a button's click that calls an operation is one act.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zk {

class Scene;

class FrameTap {
 public:
  enum class Act : uint8_t {
    ButtonDown = 1,
    ButtonUp,
    ButtonClick,
    Operation,
    FieldType,
    FieldBackspace,
    FieldSubmit,
    FieldFocus,
    FieldBlur,
    SliderValue,
    PrefInt,  // a saved value written from outside (a script): text the key, argument the value
    PrefFloat,
    PrefText,
    PrefDelete,
  };
  virtual ~FrameTap() = default;
  // At the very start of each frame, before time moves: the frame's delta as given.
  virtual void BeforeTick(Scene& scene, double realDelta) = 0;
  // At the very end of each frame.
  virtual void AfterTick(Scene& scene) = 0;
  // `target` is the creation order of the component acted on (0 for an operation).
  virtual void OnAct(Act act, uint64_t target, std::string_view text = {},
                     std::optional<std::string_view> argument = std::nullopt, float value = 0.0f) = 0;
};

}  // namespace zk
