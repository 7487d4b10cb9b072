/*
 * Captures an arena's colliders tick by tick. Record puts a component into the scene whose routine
 * wakes after each fixed update and appends the spheres it finds to the recording, while Record
 * itself runs frames until the routine has counted down to zero.
 */
#include "bench/Recording.h"

#include <limits>
#include <unordered_map>

#include "bench/Arena.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Routine.h"

namespace zk::bench {
namespace {

// Lives in the arena for the recording; its routine resumes after every trigger step.
class Recorder : public Component {
 public:
  Recording* out = nullptr;
  int remaining = 0;

  void Begin() { StartCoroutine("record", Capture()); }

 private:
  Routine Capture() {
    // The count is checked per physics tick, not per frame, so a frame with several fixed steps
    // cannot record too many.
    while (remaining > 0) {
      co_await WaitForFixedUpdate();
      Snapshot();
      --remaining;
    }
  }

  void Snapshot() {
    all_.clear();
    // Everything in the world: the engine's own query with a reach past any arena.
    scene().physics().OverlapSphere(vec3(0.0f), std::numeric_limits<float>::max() / 4.0f, all_);
    for (SphereCollider* c : all_) {
      // Keys are dense, in order of first sight: a new id takes the next number, a known one keeps
      // its own.
      auto [it, fresh] = keys_.try_emplace(c->id(), out->keys);
      if (fresh) ++out->keys;
      const vec3 p = c->worldCenter();
      out->states.push_back({p.x, p.y, p.z, c->worldRadius(), it->second, c->enableSerial(), c->hasBody() ? 1u : 0u});
    }
    // Stores the tick's end, which is the next one's start: after the leading 0, ticks of 3 and 5
    // colliders give 0, 3, 8.
    out->tickStart.push_back(out->states.size());
  }

  std::vector<SphereCollider*> all_;
  std::unordered_map<uint64_t, uint32_t> keys_;
};

}  // namespace

double Recording::meanColliders() const {
  return ticks() ? static_cast<double>(states.size()) / static_cast<double>(ticks()) : 0.0;
}

size_t Recording::bodies(size_t tick) const {
  size_t n = 0;
  for (size_t i = tickStart[tick]; i < tickStart[tick + 1]; ++i) n += states[i].body;
  return n;
}

Recording Record(Arena& arena, int ticks) {
  Recording recording;
  recording.tickStart.push_back(0);
  SceneObject* object = arena.scene().CreateObject("BenchRecorder");
  auto* recorder = object->AddComponent<Recorder>();
  recorder->out = &recording;
  recorder->remaining = ticks;
  recorder->Begin();
  while (recorder->remaining > 0) arena.Frame();
  arena.scene().Destroy(object);
  arena.Frame();
  return recording;
}

}  // namespace zk::bench
