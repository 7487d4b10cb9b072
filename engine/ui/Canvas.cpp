#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace zk {
namespace {

struct Registered {
  Ref<Canvas> canvas;
  Scene* scene;
};

// Canvases are few; a registry spares scanning every component of the scene each frame.
std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}

uint64_t nextRegistration = 1;

void Prune() {
  auto& registry = Registry();
  std::erase_if(registry, [](const Registered& r) { return !r.canvas; });
}

}  // namespace

float Canvas::scaleFactor() const {
  const vec2 size = screen();
  const float sx = size.x / referenceResolution.x;
  const float sy = size.y / referenceResolution.y;
  const float s = std::min(sx, sy);
  const float z = std::isfinite(zoom) && zoom > 0.0f ? zoom : 1.0f;
  // Sizes are outside input (scene data, a window in the middle of a resize).
  return std::isfinite(s) && s > 0.0f ? s * z : z;
}

vec2 Canvas::screen() const {
  const bool ok = std::isfinite(screenSize.x) && std::isfinite(screenSize.y) && screenSize.x > 0.0f &&
                  screenSize.y > 0.0f;
  return ok ? screenSize : referenceResolution;
}

void Canvas::Awake() {
  Prune();
  registration_ = nextRegistration++;
  Registry().push_back({this, &scene()});
}

void Canvas::Gather(Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (const Registered& r : Registry()) {
    Canvas* c = r.canvas.get();
    if (!c || r.scene != &scene || !c->isActiveAndEnabled() || c->gameObject().destroyPending()) continue;
    out.push_back(c);
  }
  // Insertion sort: a handful of canvases, and no allocation as std::stable_sort may do.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && (out[j - 1]->sortingOrder > c->sortingOrder ||
                     (out[j - 1]->sortingOrder == c->sortingOrder && out[j - 1]->registration_ > c->registration_));
         --j) {
      out[j] = out[j - 1];
    }
    out[j] = c;
  }
}

void Canvas::SetScreenSize(Scene& scene, vec2 size) {
  for (const Registered& r : Registry()) {
    if (Canvas* c = r.canvas.get(); c && r.scene == &scene) c->screenSize = size;
  }
}

vec2 Canvas::ScreenSizeOf(const Scene& scene) {
  for (const Registered& r : Registry()) {
    if (const Canvas* c = r.canvas.get(); c && r.scene == &scene) return c->screenSize;
  }
  return {kReferenceWidth, kReferenceHeight};
}

}  // namespace zk
