/*
 * Measures the laid-out UI and collects its tap targets, its texts and the faults found in them.
 * AuditLayout takes the canvases bottom first, and a Walk goes down each one's objects, appending
 * to parallel lists: index i means the same target in audit.targets, targets, targetOrder,
 * targetAway and targetLayer, and the text and image lists pair up likewise. Sizes are checked
 * right after each compact canvas is walked. A second pass then probes each target with hit tests
 * and compares those that can be reached with later targets, texts and images.
 */
#include "engine/ui/LayoutAudit.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIEventSystem.h"

namespace zk {
namespace {

// Sub-pixel rounding of layouts never counts as a fault.
constexpr float kSlackCss = 0.5f;

template <typename T>
T* Enabled(const SceneObject& o) {
  T* t = o.GetComponent<T>();
  return t && t->enabled() ? t : nullptr;
}

// The first enabled kind decides: a Button that is not interactable makes the object unusable even
// if it also has an interactable Slider.
bool Usable(const SceneObject& o) {
  if (const Button* b = Enabled<Button>(o)) return b->interactable;
  if (const Slider* s = Enabled<Slider>(o)) return s->interactable;
  if (const InputField* f = Enabled<InputField>(o)) return f->interactable;
  return false;
}

// The control a press on `hit` reaches, as the event system picks it.
const SceneObject* ControlOf(const SceneObject* hit) {
  // Whether the control is interactable is not asked, so a greyed-out button over another still
  // counts as what the press reaches. The climb ends at the nearest canvas, after that object's
  // own controls were looked at.
  for (const SceneObject* o = hit; o; o = o->parent()) {
    if (Enabled<Button>(*o) || Enabled<Slider>(*o) || Enabled<InputField>(*o)) return o;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// The name with its parent's: labels are mostly called "Label".
std::string PathOf(const SceneObject& o) {
  return o.parent() && !o.GetComponent<Canvas>() ? o.parent()->name() + "/" + o.name() : o.name();
}

// Strict: an object is not its own ancestor, and a null o gives false.
bool IsAncestor(const SceneObject* up, const SceneObject* o) {
  for (const SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent()) {
    if (p == up) return true;
  }
  return false;
}

// Rectangles that don't meet give a zero size, never a negative one: x spans 0..10 and 20..30 give
// x 20, width 0.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// The state of one canvas's walk. The lists and `drawn` are references shared by all the walks, so
// indices and draw order run on from one canvas to the next and can be compared across them.
struct Walk {
  LayoutAudit& audit;
  const Canvas& canvas;
  float scale;
  float minTouch;
  float minText;
  std::vector<const SceneObject*>& targetObjects;
  std::vector<const SceneObject*>& textObjects;
  std::vector<const SceneObject*>& imageObjects;
  std::vector<ScreenRect>& imageRects;
  std::vector<size_t>& targetOrder;
  std::vector<size_t>& textOrder;
  std::vector<size_t>& imageOrder;
  size_t& drawn;  // what is drawn later lies over what is drawn before

  std::vector<bool>& targetAway;
  std::vector<size_t>& targetLayer;  // the index of each one's canvas, bottom first
  std::vector<size_t>& textLayer;
  size_t layer;

  // `away`: an ancestor lies wholly off the screen (a tray slid out of sight).
  void Visit(const SceneObject& o, const ScreenRect& parent, const ScreenRect& clip, bool away) {
    if (!o.activeInHierarchy()) return;
    const UIRect* own = Enabled<UIRect>(o);
    // An object without an enabled UIRect hands its parent's rectangle on to its children, but is
    // not recorded itself.
    const ScreenRect r = own ? own->Layout(parent, scale, minTouch) : parent;
    const ScreenRect screen = canvas.contentRect();
    // What a scroll view holds shows only inside it.
    const ScreenRect inside = Enabled<ScrollView>(o) ? Intersect(clip, r) : clip;
    const ScreenRect seen = Intersect(r, inside);
    // Parents are numbered before their children and siblings in child order; inactive objects
    // take no number.
    const size_t order = drawn++;
    // Only the visible part is recorded, so a button half scrolled out of its view is measured by
    // the half that shows.
    if (own && Usable(o) && seen.width > 0.0f && seen.height > 0.0f) {
      audit.targets.push_back({PathOf(o), canvas.gameObject().name(), seen, 0.0f});
      targetObjects.push_back(&o);
      targetOrder.push_back(order);
      targetAway.push_back(away);
      targetLayer.push_back(layer);
    }
    if (const Text* t = Enabled<Text>(o); t && own && !t->text.empty() && t->color.a > 0.0f && seen.width > 0.0f) {
      // The minimum text height is itself held to the box: font size 10 at scale 0.9 with a
      // minimum of 24 in a box 20 high gives max(9, 20) = 20.
      const float px = std::max(static_cast<float>(t->fontSize) * scale, std::min(minText, r.height));
      audit.texts.push_back({PathOf(o), canvas.gameObject().name(), seen, px});
      textObjects.push_back(&o);
      textOrder.push_back(order);
      textLayer.push_back(layer);
    }
    const UIImage* image = Enabled<UIImage>(o);
    // Images on usable controls are left out, as those controls are compared as targets; nearly
    // transparent ones hide nothing.
    if (image && own && !Usable(o) && image->color.a > 0.05f && seen.width > 0.0f && seen.height > 0.0f) {
      imageObjects.push_back(&o);
      imageRects.push_back(seen);
      imageOrder.push_back(order);
    }
    const ScreenRect onScreen = Intersect(r, screen);
    // Judged by the full rectangle, so being scrolled out of a view is not being put away. A
    // usable control off the screen does not set this, so it can't excuse what it holds.
    const bool gone = away || (own && !Usable(o) && (onScreen.width <= 0.0f || onScreen.height <= 0.0f));
    // Children are laid out in the unclipped rectangle; clipping limits what shows, not where
    // things go.
    for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), r, inside, gone);
  }
};

}  // namespace

LayoutAudit AuditLayout(Scene& scene) {
  LayoutAudit audit;
  std::vector<Canvas*> canvases;
  Canvas::Gather(scene, canvases);
  if (canvases.empty()) return audit;
  // The topmost canvas supplies the pixel ratio and the screen rectangle for every check in the
  // second pass.
  const Canvas& top = *canvases.back();
  audit.pixelRatio = top.pixelRatio();
  audit.compact = top.compact();
  const float css = 1.0f / audit.pixelRatio;
  std::vector<const SceneObject*> targets, texts;
  std::vector<const SceneObject*> images;
  std::vector<ScreenRect> imageRects;
  std::vector<size_t> targetOrder, textOrder, imageOrder;
  size_t drawn = 0;
  std::vector<bool> targetAway;
  std::vector<size_t> targetLayer, textLayer;
  for (size_t layer = 0; layer < canvases.size(); ++layer) {
    const Canvas* c = canvases[layer];
    // The lists already hold the lower canvases' entries; these marks keep the size checks to this
    // canvas's own.
    const size_t firstTarget = targets.size(), firstText = texts.size();
    Walk walk{audit, *c, c->scaleFactor(), c->minTouchPixels(), c->minTextPixels(), targets, texts, images,
              imageRects, targetOrder, textOrder, imageOrder, drawn, targetAway, targetLayer, textLayer, layer};
    // Only scroll views cut what shows; the screen's edge is checked below.
    constexpr float kAll = 1e7f;
    // With so wide a clip, a control beyond the screen's edge still becomes a target and can be
    // reported.
    walk.Visit(c->gameObject(), c->contentRect(), {-kAll, -kAll, 2.0f * kAll, 2.0f * kAll}, false);
    if (!c->compact()) continue;
    for (size_t i = firstTarget; i < targets.size(); ++i) {
      const ScreenRect& r = audit.targets[i].rect;
      // At a pixel ratio of 3, a shorter side of 130 pixels is 43.3 CSS pixels and is reported;
      // 131 gives 43.7 and passes the 43.5 bound.
      if (std::min(r.width, r.height) * css < Canvas::kMinTouchCss - kSlackCss) {
        audit.issues.push_back({"small", PathOf(*targets[i]), fmt::format("{:.0f}x{:.0f}", r.width * css, r.height * css)});
      }
    }
    for (size_t i = firstText; i < texts.size(); ++i) {
      if (audit.texts[i].textPixels * css < Canvas::kMinTextCss - kSlackCss) {
        audit.issues.push_back({"tiny-text", PathOf(*texts[i]), fmt::format("{:.1f}", audit.texts[i].textPixels * css)});
      }
    }
  }

  const ScreenRect screen = top.contentRect();
  UIEventSystem ui;
  for (size_t i = 0; i < targets.size(); ++i) {
    const ScreenRect& r = audit.targets[i].rect;
    // Every part of it a finger may aim at: the middle and towards each side.
    bool off = false;
    const SceneObject* coveredBy = nullptr;
    bool reached = false;
    // A 100x40 target at the origin is probed at (50,20), (15,20), (85,20), (50,6) and (50,34).
    for (const vec2 f : {vec2{0.5f, 0.5f}, vec2{0.15f, 0.5f}, vec2{0.85f, 0.5f}, vec2{0.5f, 0.15f}, vec2{0.5f, 0.85f}}) {
      const vec2 p{r.x + r.width * f.x, r.y + r.height * f.y};
      if (!screen.Contains(p)) {
        off = true;
        continue;
      }
      SceneObject* hit = ui.HitTest(scene, p);
      const SceneObject* control = ControlOf(hit);
      if (control == targets[i]) {
        reached = true;
      } else if (!coveredBy) {
        // Only the first obstacle is kept. The target itself stands for "nothing was hit", which
        // later gives a "covered" issue with no other name.
        coveredBy = hit ? hit : nullptr;
        if (!hit) coveredBy = targets[i];  // nothing takes the press there
      }
    }
    // Wholly under something else (a modal dialog's dim): not offered, not a
    // fault. Wholly off the screen: a fault, unless what holds it was put away.
    if (!reached) {
      // Every on-screen miss sets coveredBy, so an empty one here means all five points were off
      // the screen. The continue also spares an unreachable target the comparisons below.
      if (off && !coveredBy && !targetAway[i]) audit.issues.push_back({"off-screen", PathOf(*targets[i]), ""});
      continue;
    }
    if (off) audit.issues.push_back({"off-screen", PathOf(*targets[i]), ""});
    if (coveredBy) {
      audit.issues.push_back({"covered", PathOf(*targets[i]), coveredBy == targets[i] ? "" : PathOf(*coveredBy)});
    }
    // Starting past i reports a pair at most once, under the earlier target; a control inside
    // another is meant to share its area.
    for (size_t j = i + 1; j < targets.size(); ++j) {
      if (IsAncestor(targets[i], targets[j]) || IsAncestor(targets[j], targets[i])) continue;
      const ScreenRect both = Intersect(r, audit.targets[j].rect);
      // Both sides must exceed the slack, so controls that merely touch pass: at a ratio of 2 the
      // shared area must be over 1 pixel each way.
      if (both.width > kSlackCss * audit.pixelRatio && both.height > kSlackCss * audit.pixelRatio) {
        audit.issues.push_back({"overlap", PathOf(*targets[i]), PathOf(*targets[j])});
      }
    }
    for (size_t j = 0; j < texts.size(); ++j) {
      // A text on a canvas below lies under the control's whole screen; on its
      // own canvas it shows beside the control's edge whichever is drawn first.
      if (textLayer[j] < targetLayer[i] || IsAncestor(targets[i], texts[j])) continue;
      const ScreenRect both = Intersect(r, audit.texts[j].rect);
      if (both.width > kSlackCss * audit.pixelRatio && both.height > kSlackCss * audit.pixelRatio) {
        audit.issues.push_back({"text-over", PathOf(*targets[i]), PathOf(*texts[j])});
      }
    }
    for (size_t j = 0; j < images.size(); ++j) {
      // An image numbered before the target lies beneath it, on a lower canvas too, since the
      // numbering runs across canvases.
      if (imageOrder[j] < targetOrder[i] || IsAncestor(targets[i], images[j])) continue;
      const ScreenRect both = Intersect(r, imageRects[j]);
      if (both.width > kSlackCss * audit.pixelRatio && both.height > kSlackCss * audit.pixelRatio) {
        audit.issues.push_back({"drawn-over", PathOf(*targets[i]), PathOf(*images[j])});
      }
    }
  }
  return audit;
}

}  // namespace zk
