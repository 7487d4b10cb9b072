/*
 * Simulates one burst at a time: Play rerolls every particle and resets the shared clock, then
 * Update moves them all until that clock reaches lifetime.
 */
#include "engine/render/ParticleEffect.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

namespace zk {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

void ParticleEffect::Play() {
  Random& random = scene().random();
  for (Particle& p : particles_) {
    // Mostly upwards, as if thrown out of a popper.
    const float angle = random.Range(-150.0f, -30.0f) * kPi / 180.0f;
    const float s = speed * random.Range(0.45f, 1.0f);
    p.position = {0.0f, 0.0f};
    // y grows downwards, so these angles give a negative y: at -90 degrees a particle starts
    // straight up.
    p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
    p.spin = random.Range(0.0f, 360.0f);
    p.age = 0.0f;
  }
  age_ = 0.0f;
  playing_ = true;
  ++plays_;
}

void ParticleEffect::Update() {
  if (!playing_) return;
  const float dt = time().deltaTime;
  age_ += dt;
  for (Particle& p : particles_) {
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
    p.spin += 240.0f * dt;
    p.age = age_;
  }
  // The particles keep their last state until the next Play.
  if (age_ >= lifetime) playing_ = false;
}

}  // namespace zk
