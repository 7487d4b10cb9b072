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

float Canvas::pixelRatio() const {
  const float r = display.pixelRatio;
  // From the page or the window: a broken ratio reads as 1, a wild one is held.
  return std::isfinite(r) && r > 0.0f ? std::clamp(r, 0.25f, 8.0f) : 1.0f;
}

bool Canvas::compact() const {
  // Sideways only: upright, a phone's page asks to be turned, and a tall window keeps the reference layout.
  const vec2 size = screen();
  return size.x >= size.y && size.y / pixelRatio() < kCompactBelowCss;
}

float Canvas::minTouchPixels() const { return compact() ? kMinTouchCss * pixelRatio() : 0.0f; }

float Canvas::minTextPixels() const { return compact() ? kMinTextCss * pixelRatio() : 0.0f; }

vec4 Canvas::safeInsets() const {
  const vec2 size = screen();
  const float ratio = pixelRatio();
  auto side = [ratio](float css, float limit) {
    return std::isfinite(css) && css > 0.0f ? std::min(css * ratio, limit / 3.0f) : 0.0f;
  };
  return {side(display.safeLeft, size.x), side(display.safeTop, size.y), side(display.safeRight, size.x),
          side(display.safeBottom, size.y)};
}

ScreenRect Canvas::contentRect() const {
  const vec2 size = screen();
  const vec4 in = safeInsets();
  return {in.x, in.y, std::max(size.x - in.x - in.z, 0.0f), std::max(size.y - in.y - in.w, 0.0f)};
}

float Canvas::scaleFactor() const {
  const vec2 size = screen();
  // Compact: the reference layout is read on a smaller reference screen, so
  // everything is drawn larger (a board's own size is given for 1280×720).
  const bool small = compact() && referenceResolution == vec2(kReferenceWidth, kReferenceHeight);
  const vec2 reference = small ? vec2(kCompactWidth, kCompactHeight) : referenceResolution;
  const float sx = size.x / reference.x;
  const float sy = size.y / reference.y;
  const float s = std::min(sx, sy);
  const float extra = small && std::isfinite(compactZoom) && compactZoom > 0.0f ? compactZoom : 1.0f;
  const float z = (std::isfinite(zoom) && zoom > 0.0f ? zoom : 1.0f) * extra;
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
  // A canvas made mid-run sees the screen the others were told of.
  for (const Registered& r : Registry()) {
    if (const Canvas* other = r.canvas.get(); other && r.scene == &scene()) {
      screenSize = other->screenSize;
      display = other->display;
      break;
    }
  }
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

void Canvas::SetDisplay(Scene& scene, const DisplayMetrics& display) {
  for (const Registered& r : Registry()) {
    if (Canvas* c = r.canvas.get(); c && r.scene == &scene) c->display = display;
  }
}

vec2 Canvas::ScreenSizeOf(const Scene& scene) {
  for (const Registered& r : Registry()) {
    if (const Canvas* c = r.canvas.get(); c && r.scene == &scene) return c->screenSize;
  }
  return {kReferenceWidth, kReferenceHeight};
}

}  // namespace zk
