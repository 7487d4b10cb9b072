#pragma once
// Tweens one property of its object: local or world position, local rotation
// (Euler degrees, per axis, so 0 -> 360 is a full turn) or local scale. An
// object may carry one Tweener per property. It advances in Update with the
// frame's game delta, so time scale applies and an inactive object's tween
// waits; an autoPlay tween starts over from the beginning at each OnEnable.
#include <functional>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace zk {

class SceneObject;

enum class TweenProperty { LocalPosition, Position, LocalRotation, LocalScale };
enum class LoopType { Restart, Yoyo };  // Yoyo plays every second loop backwards

class Tweener : public Component {
 public:
  TweenProperty property = TweenProperty::LocalPosition;
  vec3 from{0.0f};
  vec3 to{0.0f};
  float duration = 1.0f;  // seconds of one loop
  float delay = 0.0f;     // seconds before the first loop
  Ease ease = Ease::Linear;
  // How many loops play in all: 0 and 1 play once, -1 loops forever. A Yoyo
  // loop is one leg, so 2 goes there and back.
  int loops = 0;
  LoopType loopType = LoopType::Restart;
  // Starts from the beginning at each OnEnable. Templates build inactive, so
  // set it before the object first becomes active (or before its Start).
  bool autoPlay = false;
  // `from` and `to` are offsets from the value found when the tween first
  // starts; that base is kept, so replays follow the same path.
  bool relative = false;
  // Called once each time a finite tween reaches its end.
  std::function<void()> onComplete;

  // Resumes a paused tween; starts an idle, killed or completed one from the beginning.
  void Play();
  void Pause();
  // From the beginning, delay included, whatever the current state.
  void Restart();
  // Jumps to the end of a finite tween and calls onComplete; endless tweens ignore it.
  void Complete();
  // Stops where it is, without the callback.
  void Kill();

  bool isPlaying() const { return state_ == State::Playing; }
  bool isComplete() const { return state_ == State::Complete; }
  // Seconds advanced since the last start, delay included.
  double elapsed() const { return elapsed_; }

  // The property's current value on the object.
  vec3 ReadValue() const;
  // Back to the default settings and idle, callback dropped; the property stays.
  void ResetSettings();

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  enum class State { Idle, Playing, Paused, Complete };

  vec3 StartValue() const { return relative ? base_ + from : from; }
  vec3 EndValue() const { return relative ? base_ + to : to; }
  vec3 FinalValue() const;
  void Apply(const vec3& value);
  // Applies the value at `elapsed_`; true once a finite tween is over.
  bool Evaluate();
  void Finish();

  // An endless back and forth with the sine ease is one cosine wave, k =
  // (1 - cos(pi progress)) / 2 over every leg. Its cosine and sine are turned
  // on by each frame's step, in place of a cosine per tween per frame.
  bool IsWave() const;
  float WaveShare(double progress);

  State state_ = State::Idle;
  double elapsed_ = 0.0;
  bool waveOn_ = false;  // cos_ and sin_ hold the wave at elapsed_
  double cos_ = 1.0, sin_ = 0.0;
  double waveProgress_ = 0.0;
  float lastDelta_ = 0.0f;
  vec3 base_{0.0f};
  bool hasBase_ = false;
};

// Code-made tweens from the property's current value. They reuse the object's
// Tweener for that property instead of stacking a second one, so a new call
// takes over from wherever the last one was.
Tweener& TweenLocalPosition(SceneObject& object, vec3 to, float duration, Ease ease);
Tweener& TweenPosition(SceneObject& object, vec3 to, float duration, Ease ease);
Tweener& TweenLocalRotation(SceneObject& object, vec3 eulerTo, float duration, Ease ease);
Tweener& TweenLocalScale(SceneObject& object, vec3 to, float duration, Ease ease);
// Endless back and forth between two values, `duration` each way (a bobbing
// pellet). It restarts from `from` whenever the object is activated again.
Tweener& TweenLoopBackAndForth(SceneObject& object, TweenProperty property, vec3 from, vec3 to, float duration,
                               Ease ease);

}  // namespace zk
