#pragma once
// A burst of small pictures thrown out of the object's centre that fall and
// fade: the confetti of a prize. Positions are offsets in reference pixels of
// the object's UI rectangle, so the UI drawing can place them. The particles
// live in a fixed array: playing never allocates.
#include <array>

#include "engine/core/MathUtil.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class ParticleEffect : public Component {
 public:
  static constexpr size_t kMaxParticles = 48;
  struct Particle {
    vec2 position{0.0f, 0.0f};
    vec2 velocity{0.0f, 0.0f};
    float spin = 0.0f;  // degrees
    float age = 0.0f;
  };

  SpriteRef texture;  // the picture each particle shows; null draws nothing
  float lifetime = 1.6f;   // seconds
  float speed = 520.0f;    // reference pixels per second at the start
  float gravity = 700.0f;  // reference pixels per second squared, downwards

  // Starts a new burst, replacing one that runs.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  int plays() const { return plays_; }
  float age() const { return age_; }
  const std::array<Particle, kMaxParticles>& particles() const { return particles_; }

  void Update() override;

 private:
  std::array<Particle, kMaxParticles> particles_{};
  bool playing_ = false;
  int plays_ = 0;
  float age_ = 0.0f;
};

}  // namespace zk
