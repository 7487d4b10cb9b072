/*
 * Walks the canvases once a frame and turns their elements into coloured, textured triangles for
 * SDL. Draw resets the frame's state, paints the joysticks, then recurses through each canvas with
 * DrawObject, which lays out one object, draws its components back to front and passes rectangle
 * and look on to the children. The shape helpers only append to a shared vertex and index batch,
 * so a caller must name the texture with Use before adding shapes. A change of texture, a change
 * of clip, a regenerated text page or a direct SDL fill forces Flush, which keeps the painting
 * order intact.
 */
#include "app/render/UIRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/render/Batch.h"
#include "engine/core/Log.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/controls/JoyStickManager.h"
#include "game/flow/GameManager.h"

namespace zk {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Segments per quarter turn, so each rounded corner has seven outline points, 15 degrees apart.
constexpr int kCornerSteps = 6;
constexpr int kDiscSteps = 28;
// Segments of a full pie; a part of it takes its share, so a quarter uses 16.
constexpr int kPieSteps = 64;
constexpr float kPressedShrink = 0.04f;  // a pressed button sinks a little
constexpr float kPanelLight = 1.10f, kPanelShade = 0.86f;  // the soft top-to-bottom shading of panels
constexpr float kFieldPadding = 16.0f;  // reference pixels
constexpr double kCaretPeriod = 1.0;    // seconds
constexpr float kBigOpaqueArea = 200000.0f;  // screen pixels
constexpr int kOpaqueBands = 24;

// Treats a disabled component like a missing one, so callers test a single pointer.
template <typename T>
T* Enabled(const SceneObject& o) {
  T* t = o.GetComponent<T>();
  return t && t->enabled() ? t : nullptr;
}

// Sines and cosines worked out once for Disc and Panel. Both ends of each range are stored; the
// quarter turn needs them so that a corner's arc starts and ends exactly on the straight sides.
// For example cc[2] and cs[2] belong to 30 degrees: 0.866 and 0.5.
struct AngleTable {
  std::array<float, kDiscSteps + 1> dc{}, ds{};
  std::array<float, kCornerSteps + 1> cc{}, cs{};  // a quarter turn
  AngleTable() {
    for (int i = 0; i <= kDiscSteps; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / kDiscSteps;
      dc[static_cast<size_t>(i)] = std::cos(a);
      ds[static_cast<size_t>(i)] = std::sin(a);
    }
    for (int i = 0; i <= kCornerSteps; ++i) {
      const float a = 0.5f * kPi * static_cast<float>(i) / kCornerSteps;
      cc[static_cast<size_t>(i)] = std::cos(a);
      cs[static_cast<size_t>(i)] = std::sin(a);
    }
  }
};

// Built on the first call and shared from then on.
const AngleTable& Angles() {
  static const AngleTable table;
  return table;
}

// The light factor scales red, green and blue but not opacity. A channel of 0.5 becomes 0.55 at a
// panel's top (1.10) and 0.43 at its bottom (0.86).
SDL_Color Tint(const Color& c, float alpha, float light = 1.0f) {
  return ToSdlColor(c.r * light, c.g * light, c.b * light, c.a * alpha);
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Blends each channel, alpha included, and rounds to nearest: halfway from 0 to 255 gives 128. The
// cast back to a byte relies on t lying within 0 and 1.
SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
  auto m = [t](Uint8 x, Uint8 y) {
    return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Negative amounts grow the rectangle, which the focus ring uses. A size never drops below zero:
// width 10 inset by 8 gives 0, not -6.
ScreenRect Inset(const ScreenRect& r, float dx, float dy) {
  return {r.x + dx, r.y + dy, std::max(r.width - 2.0f * dx, 0.0f), std::max(r.height - 2.0f * dy, 0.0f)};
}

// Rounds outwards so that no partly covered pixel is lost: x 10.4 with width 5 spans pixels 10 to
// 16, a width of 6.
SDL_Rect ToSdl(const ScreenRect& r) {
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Guards against NaN and infinity, which would spread into every child's layout and have no
// defined conversion to int.
bool Finite(const ScreenRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

// Per-frame state is reset before anything is drawn, since the helpers read it from members
// instead of taking it as arguments. The focus pointer is only compared with the buttons met on
// the way.
void UIRenderer::Draw(Scene& scene, SDL_Renderer* renderer, int width, int height, const Button* focus) {
  renderer_ = renderer;
  focus_ = focus;
  stats_ = {};
  now_ = scene.time().realtimeSinceStartup;
  // The remembered texture may belong to another renderer or to an earlier frame, so batching
  // starts from untextured.
  texture_ = nullptr;
  clips_.clear();
  texts_.BeginFrame(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  Canvas::SetScreenSize(scene, {static_cast<float>(width), static_cast<float>(height)});
  // The joysticks come before the canvases, so the rest of the interface paints over them. The
  // smaller of the two ratios is taken, so the reference size fits the screen both ways.
  DrawControls(scene, std::min(static_cast<float>(width) / Canvas::kReferenceWidth,
                               static_cast<float>(height) / Canvas::kReferenceHeight));
  Canvas::Gather(scene, canvases_);
  for (Canvas* canvas : canvases_) {
    if (&canvas->gameObject() == leftOut_) continue;
    minTouch_ = canvas->minTouchPixels();
    minText_ = canvas->minTextPixels();
    DrawObject(canvas->gameObject(), canvas->contentRect(), canvas->scaleFactor(), Look{});
  }
  // The last batch has no later texture change to push it out, so it is sent here, before the clip
  // is lifted.
  Flush();
  SDL_RenderSetClipRect(renderer, nullptr);
}

// Answers true only for a plain, fully opaque, completely filled image stretched over a canvas,
// and looks no deeper than the canvas's direct children. A child without its own UIRect does not
// count, although DrawObject would give it the whole parent rectangle. The canvas list is shared
// scratch space, which Draw gathers again.
bool UIRenderer::CoversScreen(Scene& scene) {
  Canvas::Gather(scene, canvases_);
  auto covers = [](const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    const UIImage* image = Enabled<UIImage>(o);
    const UIRect* rect = Enabled<UIRect>(o);
    return image && rect && !image->sprite && image->color.a >= 1.0f && image->fill() >= 1.0f &&
           rect->anchorMin == vec2(0.0f) && rect->anchorMax == vec2(1.0f) && rect->size.x >= 0.0f &&
           rect->size.y >= 0.0f && rect->offset == vec2(0.0f);
  };
  for (const Canvas* canvas : canvases_) {
    const SceneObject& root = canvas->gameObject();
    if (Enabled<UIRect>(root)) continue;  // a canvas laid out smaller than the screen
    for (size_t i = 0; i < root.childCount(); ++i) {
      if (covers(*root.GetChild(i))) return true;
    }
  }
  return false;
}

void UIRenderer::DrawControls(Scene& scene, float scale) {
  (void)scene;
  // The game's two joysticks, through the controls' manager: no search over the scene's components.
  const GameManager* game = GameManager::instance.get();
  const SceneObject* canvas = game ? game->InGameJoystickCanvas.get() : nullptr;
  const JoyStickManager* manager = canvas ? canvas->GetComponent<JoyStickManager>() : nullptr;
  // Any missing link in the chain (game, canvas, manager) simply means that no sticks are drawn.
  if (!manager || !canvas->activeInHierarchy() || canvas == leftOut_) return;
  for (const OnScreenJoystick* stick : {manager->leftJoyStick.get(), manager->rightJoyStick.get()}) {
    if (stick && stick->isActiveAndEnabled() && stick->visible()) DrawJoystick(*stick, scale);
  }
}

// Paints from back to front: shadow, base, rim dots, glow, handle. That is not the child order, so
// the indices below must keep matching the children's places. With a radius of 100 the handle is
// 40, its glow 58, and the dots sit 82 from the centre.
void UIRenderer::DrawJoystick(const OnScreenJoystick& stick, float scale) {
  // Its parts show as the layout selection has their child objects: shadow,
  // hint, base, handle and glow, by place. Sizes are the stick's own pixels.
  const SceneObject& o = stick.gameObject();
  auto shown = [&o](size_t i) {
    const SceneObject* part = o.GetChild(i);
    return part && part->activeSelf();
  };
  // A NaN or infinite radius becomes 0 and the stick is skipped.
  const float r = std::isfinite(stick.baseRadius) ? std::max(stick.baseRadius, 0.0f) : 0.0f;
  if (r <= 0.0f) return;
  const vec2 base = stick.basePosition(), handle = stick.handlePosition();
  if (!std::isfinite(base.x) || !std::isfinite(base.y) || !std::isfinite(handle.x) || !std::isfinite(handle.y)) return;
  const float held = stick.pressed() ? 1.0f : 0.0f;
  Use(nullptr);
  if (shown(0)) Disc(base.x, base.y + 5.0f * scale, r * 1.03f, ToSdlColor(0.0f, 0.0f, 0.05f, 0.22f));
  if (shown(2)) {
    Disc(base.x, base.y, r, ToSdlColor(0.10f, 0.14f, 0.34f, 0.42f + 0.12f * held));
    Disc(base.x, base.y, r * 0.93f, ToSdlColor(0.30f, 0.42f, 0.80f, 0.20f + 0.10f * held));
    Disc(base.x, base.y, r * 0.70f, ToSdlColor(0.06f, 0.09f, 0.24f, 0.30f));
  }
  if (shown(1)) {
    // Four dots around the rim: which way the stick reaches.
    for (const vec2 d : {vec2{1.0f, 0.0f}, vec2{-1.0f, 0.0f}, vec2{0.0f, 1.0f}, vec2{0.0f, -1.0f}}) {
      Disc(base.x + d.x * r * 0.82f, base.y + d.y * r * 0.82f, r * 0.045f, ToSdlColor(1.0f, 1.0f, 1.0f, 0.5f));
    }
  }
  const float knob = r * 0.40f;
  // The glow needs both its part switched on and a finger holding the stick; drawn before the
  // handle, it shows only as a rim around it.
  if (shown(4) && held > 0.0f) Disc(handle.x, handle.y, knob * 1.45f, ToSdlColor(0.36f, 0.78f, 1.0f, 0.30f));
  if (shown(3)) {
    Disc(handle.x, handle.y + 3.0f * scale, knob, ToSdlColor(0.0f, 0.0f, 0.05f, 0.35f));
    Disc(handle.x, handle.y, knob, ToSdlColor(0.92f, 0.95f, 1.0f, 0.92f));
    Disc(handle.x, handle.y - knob * 0.12f, knob * 0.74f, ToSdlColor(1.0f, 1.0f, 1.0f, 0.95f));
  }
}

// The look is taken by value, so what this object changes reaches its descendants but not its
// siblings. An inactive object, or one whose layout is not finite, ends the walk for its whole
// subtree.
void UIRenderer::DrawObject(SceneObject& object, const ScreenRect& parent, float scale, Look look) {
  if (!object.activeInHierarchy()) return;
  const UIRect* own = Enabled<UIRect>(object);
  // Without an enabled UIRect an object fills its parent's rectangle.
  ScreenRect r = own ? own->Layout(parent, scale, minTouch_) : parent;
  if (!Finite(r)) return;
  if (look.spin != 0.0f && std::isfinite(look.spin)) {
    // Carried round the turning ancestor's centre, counter-clockwise on screen as SpunQuad turns.
    const float a = look.spin * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    // Only the centre is moved; the rectangle itself stays upright and keeps its size. With a spin
    // of 90 degrees, a centre 10 pixels to the right of the pivot lands 10 pixels above it.
    const vec2 d = r.center() - look.pivot;
    const vec2 c{look.pivot.x + d.x * cs + d.y * sn, look.pivot.y - d.x * sn + d.y * cs};
    r.x = c.x - r.width * 0.5f;
    r.y = c.y - r.height * 0.5f;
  }
  // DrawImage reads the spin from this member, because the Look it is handed carries only an
  // alpha. It must be set before this object's drawing and is overwritten once the children are
  // visited.
  spin_ = look.spin;
  ++stats_.elements;
  // Taken before the disabled button dims the look: pictures and the focus ring use this value,
  // while the slider, field, text, particles and children below use the dimmed one. The button's
  // image gets its state through currentColor() instead.
  const float alpha = look.alpha;
  if (const Button* b = Enabled<Button>(object)) {
    // Half the shrink comes off each side, so a button 200 wide becomes 192 about the same centre.
    // Children are laid out in the smaller rectangle and sink with it.
    if (b->pressed()) r = Inset(r, r.width * kPressedShrink * 0.5f, r.height * kPressedShrink * 0.5f);
    if (!b->interactable) look.alpha *= std::clamp(b->disabledColor.a, 0.0f, 1.0f);
  }
  if (Enabled<RawImage>(object)) DrawRawImage(object, r, Look{alpha});
  if (focus_ && Enabled<Button>(object) == focus_) {
    // The keyboard's focus: a breathing gold ring just outside the button, with
    // a dark band inside it, so that it stands out on a gold or yellow button too.
    const float pad = std::max(9.0f * scale, 4.0f);
    const float band = std::max(3.5f * scale, 2.0f);
    const float pulse = 0.85f + 0.15f * static_cast<float>(std::sin(now_ * 5.0));
    const UIImage* image = Enabled<UIImage>(object);
    const float radius = image && std::isfinite(image->cornerRadius) ? std::max(image->cornerRadius, 0.0f) * scale : 0.0f;
    Use(nullptr);
    // Both panels are full shapes painted before the button's image, which then covers their
    // middle. At scale 1 the gold reaches 9 pixels out and the dark one 3.5, leaving 5.5 pixels of
    // gold visible. The pulse swings between 0.70 and 1.00 of the opacity.
    Panel(Inset(r, -pad, -pad), radius + pad, ToSdlColor(1.0f, 0.86f, 0.34f, pulse * alpha),
          ToSdlColor(1.0f, 0.72f, 0.20f, pulse * alpha));
    Panel(Inset(r, -band, -band), radius + band, ToSdlColor(0.03f, 0.04f, 0.10f, alpha),
          ToSdlColor(0.03f, 0.04f, 0.10f, alpha));
  }
  if (Enabled<UIImage>(object)) DrawImage(object, r, scale, Look{alpha});
  if (Enabled<Slider>(object)) DrawSlider(object, r, look);
  if (Enabled<InputField>(object)) DrawField(object, r, scale, look);
  if (const Text* t = Enabled<Text>(object)) {
    const quat q = object.transform().localRotation();
    // The w of a unit quaternion is the cosine of half the angle, so turns under about half a
    // degree count as none and the text takes the plain path. The absolute value is there because
    // q and -q are the same rotation.
    if (std::fabs(q.w) < 0.99999f || look.spin != 0.0f) {
      // Degrees about x (tilt towards the screen), y (turn aside) and z (roll).
      const vec3 e = glm::radians(object.transform().localEulerAngles());
      turn_.on = true;
      const float z = e.z + glm::radians(look.spin);
      // The angle is negated because y runs down the screen, so a positive roll still looks
      // counter-clockwise.
      turn_.cos = std::cos(-z);
      turn_.sin = std::sin(-z);
      // Tilting is shown as flattening, without perspective: 60 degrees about y halves the width.
      // The absolute value keeps text from being mirrored once it turns past 90 degrees.
      turn_.sx = std::fabs(std::cos(e.y));
      turn_.sy = std::fabs(std::cos(e.x));
      turn_.centre = r.center();
    }
    DrawText(t->text, t->fontSize, Tint(t->color, look.alpha), static_cast<int>(t->alignment), t->shadow, r, scale);
    // The turn lives in a member, so it is switched off at once; otherwise the next text drawn
    // would be turned too.
    turn_.on = false;
  }
  if (const ParticleEffect* burst = Enabled<ParticleEffect>(object)) DrawParticles(*burst, r, scale, look);
  // Done after the object's own drawing, so a turning object hands its turn to its children
  // without adding it to itself twice.
  if (own && own->turnsChildren) {
    const float turn = object.transform().localEulerAngles().z;
    if (std::isfinite(turn)) {
      look.spin += turn;
      look.pivot = r.center();
    }
  }
  const bool clips = Enabled<ScrollView>(object) != nullptr;
  if (clips) {
    // The view's own picture is already gathered, so only its children are cut. Nested views are
    // limited to the overlap with the view around them.
    SDL_Rect clip = ToSdl(r);
    if (!clips_.empty()) {
      SDL_Rect inner;
      // Views that do not overlap get an explicit clip of zero size.
      if (!SDL_IntersectRect(&clip, &clips_.back(), &inner)) inner = {clip.x, clip.y, 0, 0};
      clip = inner;
    }
    clips_.push_back(clip);
    Clip(&clips_.back());
  }
  // Later children are painted over earlier ones.
  for (size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.GetChild(i), r, scale, look);
  // Gives back the enclosing view's clip, or none at the outermost level.
  if (clips) {
    clips_.pop_back();
    Clip(clips_.empty() ? nullptr : &clips_.back());
  }
}

// Paints a sprite from the atlas, or a shaded panel when there is no sprite or the atlas cannot
// take it. A radial fill becomes a pie; the other fills are cut from the right.
void UIRenderer::DrawImage(SceneObject& object, const ScreenRect& r, float scale, const Look& look) {
  const UIImage& image = *object.GetComponent<UIImage>();
  Color c = image.color;
  if (const Button* b = Enabled<Button>(object)) c = Times(c, b->currentColor());
  const float fill = image.fill();
  if (fill <= 0.0f) return;
  // A full radial image needs no pie and takes the cheaper whole-picture path.
  const bool radial = image.fillMethod == UIImage::FillMethod::Radial && fill < 1.0f;
  const AtlasRect* uv = nullptr;
  if (image.sprite && image.sprite->image) {
    const Image& pixels = *image.sprite->image;
    uv = atlas_.Find(pixels);
    // A picture is packed the first time it is drawn. This comes before Texture() is asked for, so
    // that the texture can take in the new pixels.
    if (!uv && atlas_.Add(image.sprite->image)) uv = atlas_.Find(pixels);
  }
  // Plain panels take no texture: the software renderer fills them much faster.
  Use(uv ? atlas_.Texture(renderer_) : nullptr);
  if (uv) {
    // A turned picture (a spinner) turns about its centre; turning applies to whole pictures.
    const float turn = object.transform().localEulerAngles().z + spin_;
    if (radial) {
      Pie(r, *uv, fill, Tint(c, look.alpha));
    } else if (fill >= 1.0f && std::isfinite(turn) && turn != 0.0f) {
      SpunQuad(r, *uv, turn, Tint(c, look.alpha));
    } else {
      AtlasRect part = *uv;
      // Texture and rectangle are cut by the same share, so the picture is revealed and not
      // squeezed: a fill of 0.25 on a width of 200 draws 50 pixels with the left quarter of the
      // picture.
      part.u1 = part.u0 + (part.u1 - part.u0) * fill;
      Quad({r.x, r.y, r.width * fill, r.height}, part, Tint(c, look.alpha));
    }
    return;
  }
  // The pie samples the white texel, although no texture is bound on this path and the vertex
  // colour alone shows.
  if (radial) {
    Pie(r, atlas_.white(), fill, Tint(c, look.alpha));
    return;
  }
  const float radius = std::isfinite(image.cornerRadius) ? std::max(image.cornerRadius, 0.0f) * scale : 0.0f;
  Panel({r.x, r.y, r.width * fill, r.height}, radius, Tint(c, look.alpha, kPanelLight),
        Tint(c, look.alpha, kPanelShade));
}

// Draws each particle as a spun quad around the rectangle's centre, all in one size and with one
// common fade.
void UIRenderer::DrawParticles(const ParticleEffect& burst, const ScreenRect& r, float scale, const Look& look) {
  // The lifetime test is written as a negation so that NaN fails it too; the division below needs
  // a value above zero.
  if (!burst.isPlaying() || !burst.texture || !burst.texture->image || !(burst.lifetime > 0.0f)) return;
  const Image& pixels = *burst.texture->image;
  const AtlasRect* uv = atlas_.Find(pixels);
  if (!uv && atlas_.Add(burst.texture->image)) uv = atlas_.Find(pixels);
  if (!uv) return;
  Use(atlas_.Texture(renderer_));
  // Fades in a straight line: at age 0.5 of a lifetime of 2 the opacity is 0.75.
  const float fade = std::clamp(1.0f - burst.age() / burst.lifetime, 0.0f, 1.0f);
  const vec2 mid = r.center();
  const float size = 22.0f * scale;
  for (const ParticleEffect::Particle& p : burst.particles()) {
    const vec2 at = mid + p.position * scale;
    SpunQuad({at.x - size * 0.5f, at.y - size * 0.5f, size, size}, *uv, p.spin, Tint(Color::white, look.alpha * fade));
  }
}

// Shows a window onto an endlessly repeated picture. The repeats are separate quads because the
// picture is only a part of the atlas, where coordinates beyond its rectangle would sample other
// pictures.
void UIRenderer::DrawRawImage(SceneObject& object, const ScreenRect& r, const Look& look) {
  const RawImage& raw = *object.GetComponent<RawImage>();
  if (!raw.texture || !raw.texture->image) return;
  const RawImage::UVRect& w = raw.uvRect;
  if (!std::isfinite(w.x) || !std::isfinite(w.y) || !(w.width > 0.0f) || !(w.height > 0.0f)) return;
  // More repeats than this would be a wash of colour, not a picture.
  constexpr float kMaxRepeats = 64.0f;
  // Bounds the loops below to at most 65 by 65 quads. The offset limit also keeps the counters
  // exact: a float far beyond it would no longer change when 1 is added, and the loop would not
  // end.
  if (w.width > kMaxRepeats || w.height > kMaxRepeats || std::fabs(w.x) > 1e6f || std::fabs(w.y) > 1e6f) return;
  const Image& pixels = *raw.texture->image;
  const AtlasRect* uv = atlas_.Find(pixels);
  if (!uv && atlas_.Add(raw.texture->image)) uv = atlas_.Find(pixels);
  if (!uv) return;
  Use(atlas_.Texture(renderer_));
  const SDL_Color c = Tint(raw.color, look.alpha);
  const float du = uv->u1 - uv->u0, dv = uv->v1 - uv->v0;
  // One quad per repeat of the texture that the window shows, cut at the window's edges.
  const float u0 = w.x, u1 = w.x + w.width, v0 = w.y, v1 = w.y + w.height;
  // A window starting at 0.5 with width 2 gives three columns, 0.5 to 1, 1 to 2 and 2 to 2.5,
  // which take a quarter, a half and a quarter of the rectangle.
  for (float tu = std::floor(u0); tu < u1; tu += 1.0f) {
    const float a0 = std::max(u0, tu), a1 = std::min(u1, tu + 1.0f);
    for (float tv = std::floor(v0); tv < v1; tv += 1.0f) {
      const float b0 = std::max(v0, tv), b1 = std::min(v1, tv + 1.0f);
      const ScreenRect part{r.x + (a0 - u0) / w.width * r.width, r.y + (b0 - v0) / w.height * r.height,
                            (a1 - a0) / w.width * r.width, (b1 - b0) / w.height * r.height};
      // Subtracting the repeat's number brings the piece back to 0..1 within the picture before it
      // is mapped into the atlas rectangle.
      const AtlasRect cut{uv->u0 + (a0 - tu) * du, uv->v0 + (b0 - tv) * dv, uv->u0 + (a1 - tu) * du,
                          uv->v0 + (b1 - tv) * dv};
      Quad(part, cut, c);
    }
  }
}

// Draws one line of text, centred vertically in the box, and reports through endX where it ends,
// which the input field needs for its caret.
void UIRenderer::DrawText(const std::string& text, int fontSize, SDL_Color color, int alignment, bool shadow,
                          const ScreenRect& r, float scale, float* endX) {
  // Set before any early return, so the caller has a usable position even when nothing is drawn.
  if (endX) *endX = r.x;
  if (text.empty() || color.a == 0) return;
  const float nominal = static_cast<float>(fontSize) * scale;
  if (!(nominal >= 1.0f)) return;
  // A phone's least readable size, as long as the box has the height for it.
  const float px = std::max(nominal, std::min(minText_, r.height));
  // Get may rearrange the glyph page, which would leave the coordinates already in the batch
  // pointing at the wrong places; the number is compared to notice it.
  const unsigned generation = texts_.generation();
  const UITextCache::Entry* e = texts_.Get(text, static_cast<int>(std::lround(std::min(px, 1000.0f))));
  // The page started over or grew: what was gathered from it is drawn before it changes.
  if (texts_.generation() != generation) Flush();
  if (!e || e->width <= 0.0f) return;
  // Set at whole pixel sizes; a size past the cache's range is scaled, and a text wider than its box shrinks to fit.
  float f = px / std::max(static_cast<float>(std::clamp(static_cast<int>(std::lround(px)), UITextCache::kMinPixels,
                                                          UITextCache::kMaxPixels)),
                          1.0f);
  // One factor serves both directions, so the letters keep their shape: text 300 wide in a box of
  // 150 is also drawn at half its height. A box without width does not shrink its text.
  if (r.width > 0.0f && e->width * f > r.width) f = r.width / e->width;
  const float w = e->width * f, h = e->height * f;
  float x = r.x + (r.width - w) * 0.5f;
  if (alignment == static_cast<int>(Text::Alignment::Left)) x = r.x;
  if (alignment == static_cast<int>(Text::Alignment::Right)) x = r.x + r.width - w;
  const float y = r.y + (r.height - h) * 0.5f;
  Use(texts_.Texture(renderer_));
  if (shadow) {
    // The shadow falls twice as far down as sideways, is at least one pixel deep, and goes in
    // first so that the text covers it.
    const float d = std::max(1.0f, 2.0f * scale);
    TurnedQuad({x + d * 0.5f, y + d, w, h}, e->uv, SDL_Color{8, 10, 26, static_cast<Uint8>(color.a * 0.55f)});
  }
  TurnedQuad({x, y, w, h}, e->uv, color);
  if (endX) *endX = x + w;
}

// Everything is sized from the rectangle's height, and the handle's centre runs the full width: at
// 0.25 of a slider 200 wide the fill is 50 wide and the handle sits at its end. At either end half
// the handle reaches outside the rectangle.
void UIRenderer::DrawSlider(SceneObject& object, const ScreenRect& r, const Look& look) {
  const Slider& s = *object.GetComponent<Slider>();
  const float alpha = look.alpha * (s.interactable ? 1.0f : 0.5f);
  const float t = s.normalizedValue();
  const float trackH = r.height * 0.36f;
  const ScreenRect track{r.x, r.y + (r.height - trackH) * 0.5f, r.width, trackH};
  Use(nullptr);
  // The track is dark at the top and light at the bottom, the reverse of the fill lying on it.
  Panel(track, trackH * 0.5f, Tint(s.trackColor, alpha, kPanelShade), Tint(s.trackColor, alpha, kPanelLight));
  Panel({track.x, track.y, track.width * t, track.height}, trackH * 0.5f, Tint(s.fillColor, alpha, kPanelLight),
        Tint(s.fillColor, alpha, kPanelShade));
  const float hx = r.x + r.width * t, hy = r.y + r.height * 0.5f;
  Disc(hx, hy + r.height * 0.06f, r.height * 0.5f, SDL_Color{0, 0, 20, static_cast<Uint8>(90 * alpha)});
  Disc(hx, hy, r.height * 0.46f, Tint(s.handleColor, alpha));
}

// The border is made of two stacked panels, the edge colour first and the dark inside over it.
void UIRenderer::DrawField(SceneObject& object, const ScreenRect& r, float scale, const Look& look) {
  const InputField& f = *object.GetComponent<InputField>();
  const float radius = std::min(14.0f * scale, r.height * 0.5f);
  const Color edge = f.focused() ? Color{0.36f, 0.78f, 1.0f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 0.28f};
  Use(nullptr);
  Panel(r, radius, Tint(edge, look.alpha), Tint(edge, look.alpha));
  const float border = std::max(2.0f * scale, 1.0f);
  // Taking the border off the radius keeps the rim equally thick round the corners: 14 outside and
  // 12 inside for a border of 2.
  Panel(Inset(r, border, border), std::max(radius - border, 0.0f), ToSdlColor(0.05f, 0.07f, 0.17f, 0.92f * look.alpha),
        ToSdlColor(0.08f, 0.10f, 0.24f, 0.92f * look.alpha));
  const ScreenRect inner = Inset(r, kFieldPadding * scale, 0.0f);
  const int left = static_cast<int>(Text::Alignment::Left);
  // An empty field puts the caret at the left padding; drawn text moves it to the text's end.
  float endX = inner.x;
  if (!f.text.empty()) {
    DrawText(f.text, f.fontSize, Tint(f.textColor, look.alpha), left, false, inner, scale, &endX);
  } else if (!f.focused()) {
    DrawText(f.placeholder, f.fontSize, Tint(f.textColor, look.alpha * 0.45f), left, false, inner, scale);
  }
  // The caret shows for the first 0.55 seconds of every second. The placeholder is not drawn while
  // the field has the focus, so the two never overlap.
  if (f.focused() && std::fmod(now_, kCaretPeriod) < kCaretPeriod * 0.55) {
    Use(nullptr);
    const float h = r.height * 0.56f;
    Quad({endX + 2.0f * scale, r.y + (r.height - h) * 0.5f, std::max(2.5f * scale, 1.5f), h}, atlas_.white(),
         Tint(f.textColor, look.alpha));
  }
}

// Shapes that follow each other with the same texture share one draw call; null stands for
// untextured. It must run before the vertices are added, since Flush draws the whole batch with a
// single texture.
void UIRenderer::Use(SDL_Texture* texture) {
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
}

// Sends the batch and empties it even when SDL refuses it, so a failing batch is dropped and not
// tried again. The bound texture stays, so gathering can go on straight away.
void UIRenderer::Flush() {
  if (indices_.empty()) return;
  if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size())) != 0 &&
      !warned_) {
    warned_ = true;  // once: it would repeat every frame
    Log::Warning("UI: {} triangles refused ({})", indices_.size() / 3, SDL_GetError());
  }
  stats_.triangles += indices_.size() / 3;
  ++stats_.calls;
  vertices_.clear();
  indices_.clear();
}

// Clipping is renderer state, so shapes gathered under the old clip have to be drawn before it
// changes. Null removes the clip.
void UIRenderer::Clip(const SDL_Rect* rect) {
  Flush();
  SDL_RenderSetClipRect(renderer_, rect);
}

void UIRenderer::Vertex(float x, float y, SDL_Color c, float u, float v) {
  vertices_.push_back({{x, y}, c, {u, v}});
}

// The indices start from the vertices already gathered, because one batch holds many shapes. The
// two triangles share the diagonal from top-left to bottom-right.
void UIRenderer::Quad(const ScreenRect& r, const AtlasRect& uv, SDL_Color c) {
  const int base = static_cast<int>(vertices_.size());
  Vertex(r.x, r.y, c, uv.u0, uv.v0);
  Vertex(r.x + r.width, r.y, c, uv.u1, uv.v0);
  Vertex(r.x + r.width, r.y + r.height, c, uv.u1, uv.v1);
  Vertex(r.x, r.y + r.height, c, uv.u0, uv.v1);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void UIRenderer::SpunQuad(const ScreenRect& r, const AtlasRect& uv, float degrees, SDL_Color c) {
  // Counter-clockwise on screen for a positive turn, as in the world (y runs down here).
  const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
  const vec2 mid = r.center();
  const int base = static_cast<int>(vertices_.size());
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const std::array<vec2, 4> corners{vec2{-hw, -hh}, vec2{hw, -hh}, vec2{hw, hh}, vec2{-hw, hh}};
  const std::array<vec2, 4> uvs{vec2{uv.u0, uv.v0}, vec2{uv.u1, uv.v0}, vec2{uv.u1, uv.v1}, vec2{uv.u0, uv.v1}};
  // The turn moves the positions only; each corner keeps its own texture coordinate. At 90 degrees
  // the top-left corner of a square goes to the bottom-left.
  for (size_t i = 0; i < 4; ++i) {
    const vec2 d = corners[i];
    Vertex(mid.x + d.x * cs + d.y * sn, mid.y - d.x * sn + d.y * cs, c, uvs[i].x, uvs[i].y);
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// A Quad that follows the text's current turn. It turns about the centre of the text's box and not
// of the quad, so the shadow and left-aligned text stay in place relative to the box.
void UIRenderer::TurnedQuad(const ScreenRect& r, const AtlasRect& uv, SDL_Color c) {
  if (!turn_.on) {
    Quad(r, uv, c);
    return;
  }
  const int base = static_cast<int>(vertices_.size());
  auto put = [&](float x, float y, float u, float v) {
    // Flattening comes before the roll, so it acts along the text's own axes and not the screen's.
    const float dx = (x - turn_.centre.x) * turn_.sx, dy = (y - turn_.centre.y) * turn_.sy;
    Vertex(turn_.centre.x + dx * turn_.cos - dy * turn_.sin, turn_.centre.y + dx * turn_.sin + dy * turn_.cos, c, u, v);
  };
  put(r.x, r.y, uv.u0, uv.v0);
  put(r.x + r.width, r.y, uv.u1, uv.v0);
  put(r.x + r.width, r.y + r.height, uv.u1, uv.v1);
  put(r.x, r.y + r.height, uv.u0, uv.v1);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Fills a rectangle, rounded or not, with a vertical blend of two colours. It picks between three
// ways: direct band fills, a plain quad and a triangle fan. It leaves the texture alone, so the
// caller must have chosen it.
void UIRenderer::Panel(const ScreenRect& r, float radius, SDL_Color top, SDL_Color bottom) {
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const AtlasRect& white = atlas_.white();
  // Two corners can never overlap: a radius of 30 on a panel of 100 by 20 becomes 10, giving round
  // ends.
  radius = std::min(radius, 0.5f * std::min(r.width, r.height));
  auto colourAt = [&](float y) { return Mix(top, bottom, std::clamp((y - r.y) / r.height, 0.0f, 1.0f)); };
  // Read before the flushing branch below, which empties the batch; that branch returns without
  // using it.
  const int base = static_cast<int>(vertices_.size());
  if (radius < 0.5f && top.a == 255 && bottom.a == 255 && r.width * r.height >= kBigOpaqueArea) {
    // A big opaque rectangle (a full-screen cover): plain fills in bands of its
    // shading, far cheaper than blended triangles on the software renderer.
    Flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect whole = ToSdl(r);
    for (int band = 0; band < kOpaqueBands; ++band) {
      // Multiplying before dividing makes each band start where the last one ended and the final
      // one reach the bottom: a height of 100 gives bands of 4 or 5 pixels with no gap.
      const int y0 = whole.y + whole.h * band / kOpaqueBands, y1 = whole.y + whole.h * (band + 1) / kOpaqueBands;
      const SDL_Color c = Mix(top, bottom, (static_cast<float>(band) + 0.5f) / kOpaqueBands);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
      const SDL_Rect part{whole.x, y0, whole.w, y1 - y0};
      SDL_RenderFillRect(renderer_, &part);
    }
    // Untextured triangles use the renderer's blend mode, so it must be back before the next
    // translucent shape is drawn.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  if (radius < 0.5f) {
    Vertex(r.x, r.y, top, white.u0, white.v0);
    Vertex(r.x + r.width, r.y, top, white.u0, white.v0);
    Vertex(r.x + r.width, r.y + r.height, bottom, white.u0, white.v0);
    Vertex(r.x, r.y + r.height, bottom, white.u0, white.v0);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    return;
  }
  // A fan from the centre over the outline, corner by corner clockwise from the top-left.
  const AngleTable& a = Angles();
  const float cy = r.y + r.height * 0.5f;
  // The centre takes the blend at its own height, so the shading also stays vertical inside the
  // fan.
  Vertex(r.x + r.width * 0.5f, cy, colourAt(cy), white.u0, white.v0);
  const float cxs[4] = {r.x + radius, r.x + r.width - radius, r.x + r.width - radius, r.x + radius};
  const float cys[4] = {r.y + radius, r.y + radius, r.y + r.height - radius, r.y + r.height - radius};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kCornerSteps; ++i) {
      const size_t k = static_cast<size_t>(i);
      float dx = 0.0f, dy = 0.0f;
      switch (corner) {
        case 0: dx = -a.cc[k]; dy = -a.cs[k]; break;  // left to top
        case 1: dx = a.cs[k]; dy = -a.cc[k]; break;  // top to right
        case 2: dx = a.cc[k]; dy = a.cs[k]; break;  // right to bottom
        default: dx = -a.cs[k]; dy = a.cc[k]; break;  // bottom to left
      }
      const float x = cxs[corner] + dx * radius, y = cys[corner] + dy * radius;
      Vertex(x, y, colourAt(y), white.u0, white.v0);
    }
  }
  // 28 points; the modulo below joins the last one to the first and closes the shape.
  const int outline = 4 * (kCornerSteps + 1);
  for (int i = 0; i < outline; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 1 + (i + 1) % outline);
  }
}

// A closed fan of 28 triangles round the centre. A radius of zero, below zero or NaN draws
// nothing.
void UIRenderer::Disc(float cx, float cy, float radius, SDL_Color c) {
  if (!(radius > 0.0f)) return;
  const AtlasRect& white = atlas_.white();
  const AngleTable& a = Angles();
  const int base = static_cast<int>(vertices_.size());
  Vertex(cx, cy, c, white.u0, white.v0);
  for (int i = 0; i < kDiscSteps; ++i) {
    Vertex(cx + a.dc[static_cast<size_t>(i)] * radius, cy + a.ds[static_cast<size_t>(i)] * radius, c, white.u0,
           white.v0);
  }
  for (int i = 0; i < kDiscSteps; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 1 + (i + 1) % kDiscSteps);
  }
}

// Expects a fill above 0 and below 1, as DrawImage passes it.
void UIRenderer::Pie(const ScreenRect& r, const AtlasRect& uv, float fill, SDL_Color c) {
  // Clockwise from the top, out to the rectangle's edge; texture coordinates follow the position.
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  if (hw <= 0.0f || hh <= 0.0f) return;
  const float cx = r.x + hw, cy = r.y + hh;
  auto put = [&](float x, float y) {
    const float s = (x - r.x) / r.width, t = (y - r.y) / r.height;
    Vertex(x, y, c, uv.u0 + (uv.u1 - uv.u0) * s, uv.v0 + (uv.v1 - uv.v0) * t);
  };
  const int base = static_cast<int>(vertices_.size());
  put(cx, cy);
  // The steps are rounded up and then spread evenly over the fill, so the last edge lies exactly
  // on it: 0.3 gives 20 steps.
  const int steps = std::max(1, static_cast<int>(std::ceil(fill * kPieSteps)));
  for (int i = 0; i <= steps; ++i) {
    // Starts at -90 degrees, which is up on the screen; because y runs down, growing angles go
    // clockwise. A fill of 0.25 ends pointing right.
    const float angle = -0.5f * kPi + 2.0f * kPi * fill * static_cast<float>(i) / static_cast<float>(steps);
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                             std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    put(cx + dx * k, cy + dy * k);
  }
  // Unlike in Disc the fan stays open: steps + 1 rim points make steps triangles, and the last is
  // not joined to the first.
  for (int i = 0; i < steps; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 2 + i);
  }
}

}  // namespace zk
