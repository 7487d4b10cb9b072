/*
 * Drives one transform property between two values. Restart fixes the relative base, zeroes the
 * clock and writes the start value; each Update then adds the frame delta, and Evaluate turns
 * elapsed time into legs, an eased share and a written value. Once Evaluate reports a finite tween
 * over, Finish changes the state and runs the callback. The free functions at the end find or add
 * the Tweener for a property, reset it, fill it and restart it, so a caller sets extras such as
 * onComplete on the returned reference after each call.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace zk {

namespace {

// Exact at both ends, so a finished tween lands on its value to the bit.
vec3 Mix(const vec3& a, const vec3& b, float k) { return a * (1.0f - k) + b * k; }

}  // namespace

vec3 Tweener::ReadValue() const {
  const Transform& t = transform();
  switch (property) {
    case TweenProperty::LocalPosition: return t.localPosition();
    case TweenProperty::Position: return t.position();
    case TweenProperty::LocalRotation: return t.localEulerAngles();
    case TweenProperty::LocalScale: return t.localScale();
  }
  return t.localPosition();
}

void Tweener::Apply(const vec3& value) {
  Transform& t = transform();
  switch (property) {
    case TweenProperty::LocalPosition: t.SetLocalPosition(value); break;
    case TweenProperty::Position: t.SetPosition(value); break;
    case TweenProperty::LocalRotation: t.SetLocalEulerAngles(value); break;
    case TweenProperty::LocalScale: t.SetLocalScale(value); break;
  }
}

void Tweener::ResetSettings() {
  from = vec3(0.0f);
  to = vec3(0.0f);
  duration = 1.0f;
  delay = 0.0f;
  ease = Ease::Linear;
  loops = 0;
  loopType = LoopType::Restart;
  autoPlay = false;
  relative = false;
  onComplete = nullptr;
  state_ = State::Idle;
  elapsed_ = 0.0;
  // Makes the next relative start read a fresh base.
  hasBase_ = false;
}

void Tweener::Play() {
  if (state_ == State::Playing) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  Restart();
}

void Tweener::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void Tweener::Restart() {
  // Must run before Apply below moves the object. Reading the base again on a replay would make
  // the tween drift: with `to` 5 and a base of 0, the second run would end at 10.
  if (relative && !hasBase_) {
    base_ = ReadValue();
    hasBase_ = true;
  }
  elapsed_ = 0.0;
  // The stored cosine and sine belong to the old clock, so the next wave frame has to compute them
  // anew.
  waveOn_ = false;
  state_ = State::Playing;
  Apply(StartValue());
}

void Tweener::Complete() {
  if (loops < 0 || state_ == State::Complete) return;
  if (relative && !hasBase_) {
    base_ = ReadValue();
    hasBase_ = true;
  }
  // Leaves elapsed() at the nominal end: delay 1, duration 2 and 3 loops give 7 seconds.
  elapsed_ = static_cast<double>(delay) + static_cast<double>(std::max(duration, 0.0f)) * std::max(loops, 1);
  Apply(FinalValue());
  Finish();
}

void Tweener::Kill() { state_ = State::Idle; }

void Tweener::OnEnable() {
  if (autoPlay) Restart();
}

void Tweener::Start() {
  // Settings made after AddComponent on an active object missed OnEnable.
  if (autoPlay && state_ == State::Idle) Restart();
}

void Tweener::Update() {
  if (state_ != State::Playing) return;
  // Kept for WaveShare, which needs the step as well as the resulting time.
  lastDelta_ = time().deltaTime;
  elapsed_ += lastDelta_;
  if (Evaluate()) Finish();
}

vec3 Tweener::FinalValue() const {
  // A Yoyo tween that ends on a backward leg ends where it began.
  const bool endsBackwards = loopType == LoopType::Yoyo && std::max(loops, 1) % 2 == 0;
  return endsBackwards ? StartValue() : EndValue();
}

bool Tweener::IsWave() const { return loops < 0 && loopType == LoopType::Yoyo && ease == Ease::InOutSine; }

// Returns the same share as EaseValue's InOutSine would, by rotating the stored cosine and sine
// through this frame's angle. It divides by duration, so Evaluate handles a duration of zero or
// less first.
float Tweener::WaveShare(double progress) {
  constexpr double kPi = 3.14159265358979323846;
  // The frame's step in legs, as elapsed_ moved; its rotation is worked out
  // once for all tweens advancing alike (the pellets, each frame). Any other
  // jump starts the wave afresh.
  const double step = static_cast<double>(lastDelta_) / duration;
  // Shared by the tweens of a thread; the initial values are already right for a step of 0.
  thread_local double lastStep = 0.0, stepCos = 1.0, stepSin = 0.0;
  // Rotation is valid only if the last progress plus this step lands on the new progress. A
  // changed duration or a step above a quarter leg takes the direct cosine and sine instead.
  if (!waveOn_ || step > 0.25 || std::abs(waveProgress_ + step - progress) > 1e-9) {
    cos_ = std::cos(kPi * progress);
    sin_ = std::sin(kPi * progress);
    waveOn_ = true;
  } else if (step != 0.0) {
    if (step != lastStep) {
      lastStep = step;
      stepCos = std::cos(kPi * step);
      stepSin = std::sin(kPi * step);
    }
    // Angle addition formulas. The new cosine waits in `c` because the sine line still needs the
    // old one.
    const double c = cos_ * stepCos - sin_ * stepSin;
    sin_ = sin_ * stepCos + cos_ * stepSin;
    cos_ = c;
  }
  waveProgress_ = progress;
  return 0.5f * (1.0f - static_cast<float>(cos_));
}

bool Tweener::Evaluate() {
  const double t = elapsed_ - delay;
  // During the delay the start value written by Restart stays in place.
  if (t < 0.0) return false;
  const bool endless = loops < 0;
  // Handled before the division below. An endless tween without length holds its end value and
  // never completes.
  if (duration <= 0.0f) {
    Apply(endless ? EndValue() : FinalValue());
    return !endless;
  }
  const double progress = t / duration;  // in legs
  if (!endless && progress >= std::max(loops, 1)) {
    Apply(FinalValue());
    return true;
  }
  if (endless && IsWave()) {
    Apply(Mix(StartValue(), EndValue(), WaveShare(progress)));
    return false;
  }
  const double leg = std::floor(progress);
  const float phase = std::clamp(static_cast<float>(progress - leg), 0.0f, 1.0f);
  // Odd legs run backwards under Yoyo. With duration 2, no delay and 3.5 seconds elapsed, progress
  // is 1.75: leg 1, phase 0.75, so the ease is fed 0.25.
  const bool backwards = loopType == LoopType::Yoyo && std::fmod(leg, 2.0) == 1.0;
  const float k = EaseValue(ease, backwards ? 1.0f - phase : phase);
  Apply(Mix(StartValue(), EndValue(), k));
  return false;
}

void Tweener::Finish() {
  // Set before the callback, so that a Restart made inside it leaves the tween Playing.
  state_ = State::Complete;
  if (!onComplete) return;
  // A copy: the callback may start a new tween on this Tweener and replace itself.
  std::function<void()> call = onComplete;
  call();
}

// --- code-made tweens ----------------------------------------------------------

namespace {

Tweener& TweenerFor(SceneObject& object, TweenProperty property) {
  for (const auto& component : object.components()) {
    auto* tweener = dynamic_cast<Tweener*>(component.get());
    // A destroyed Tweener may still be listed among the components; it is passed over and a new
    // one added.
    if (tweener && !tweener->destroyed() && tweener->property == property) return *tweener;
  }
  auto* tweener = object.AddComponent<Tweener>();
  tweener->property = property;
  return *tweener;
}

Tweener& TweenFromCurrent(SceneObject& object, TweenProperty property, const vec3& to, float duration, Ease ease) {
  Tweener& tweener = TweenerFor(object, property);
  tweener.ResetSettings();
  // Read before Restart, which writes `from` to the object. The reset keeps `property`, so this
  // reads the right value, even in the middle of an earlier tween.
  tweener.from = tweener.ReadValue();
  tweener.to = to;
  tweener.duration = duration;
  tweener.ease = ease;
  tweener.Restart();
  return tweener;
}

}  // namespace

Tweener& TweenLocalPosition(SceneObject& object, vec3 to, float duration, Ease ease) {
  return TweenFromCurrent(object, TweenProperty::LocalPosition, to, duration, ease);
}

Tweener& TweenPosition(SceneObject& object, vec3 to, float duration, Ease ease) {
  return TweenFromCurrent(object, TweenProperty::Position, to, duration, ease);
}

Tweener& TweenLocalRotation(SceneObject& object, vec3 eulerTo, float duration, Ease ease) {
  return TweenFromCurrent(object, TweenProperty::LocalRotation, eulerTo, duration, ease);
}

Tweener& TweenLocalScale(SceneObject& object, vec3 to, float duration, Ease ease) {
  return TweenFromCurrent(object, TweenProperty::LocalScale, to, duration, ease);
}

Tweener& TweenLoopBackAndForth(SceneObject& object, TweenProperty property, vec3 from, vec3 to, float duration,
                               Ease ease) {
  Tweener& tweener = TweenerFor(object, property);
  tweener.ResetSettings();
  tweener.from = from;
  tweener.to = to;
  tweener.duration = duration;
  tweener.ease = ease;
  tweener.loops = -1;
  tweener.loopType = LoopType::Yoyo;
  tweener.autoPlay = true;
  tweener.Restart();
  return tweener;
}

}  // namespace zk
