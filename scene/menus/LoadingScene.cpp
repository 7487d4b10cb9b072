/*
 * Draws the spinner and the background pattern in code, then assembles the loading screen from
 * them and the menu configuration. Children are created from back to front: night colour, pattern,
 * title, bar and spinner, since later siblings lie over earlier ones. After that the attached
 * components do the work, scrolling the pattern, filling the bar and turning the spinner at the
 * configured speeds.
 */
#include "scene/menus/LoadingScene.h"

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/menus/BGScroller.h"
#include "game/menus/ImageFillController.h"
#include "game/menus/LoadingCircle.h"
#include "scene/menus/MenuConfig.h"
#include "scene/ScreenStyle.h"
#include "scene/art/Canvas.h"

namespace zk {
namespace {

constexpr float kTilePixels = 160.0f;  // reference pixels one repeat of the pattern covers
const Color kNight{0.04f, 0.06f, 0.15f, 1.0f};
const Color kTitle{0.62f, 0.96f, 0.48f, 1.0f};
const Color kSoft{0.78f, 0.84f, 1.0f, 0.85f};
const Color kTrack{0.14f, 0.18f, 0.36f, 1.0f};
const Color kFill{0.36f, 0.86f, 0.50f, 1.0f};

// The canvas is turned into an image of its own, held by shared pointer, so the sprite stays valid
// after the local canvas is gone.
SpriteRef MakeSprite(const char* name, const art::Canvas& canvas) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->image = std::make_shared<const Image>(canvas.ToImage());
  return sprite;
}

// Three quarters of a ring with round ends: turned, it reads as a spinner.
SpriteRef SpinnerSprite() {
  art::Canvas cv(128);
  constexpr float kQuarter = 1.5707963f;
  // The sweep is three quarter turns of 1.5707963, about 4.71 radians, and the open quarter is
  // what makes the turning visible. The shape is white so that the colour set on the image gives
  // the tint.
  cv.Fill(art::Arc{{0.0f, 0.0f}, 0.78f, 0.0f, 3.0f * kQuarter, 0.13f}, art::Rgba{1.0f, 1.0f, 1.0f, 1.0f});
  // A disc at angle 0, where the arc begins, gives the spinner a thicker head. It reaches 0.78 +
  // 0.2 = 0.98 from the centre, so a larger radius would soon touch the tile's edge.
  cv.Fill(art::Circle{{0.78f, 0.0f}, 0.2f}, art::Rgba{1.0f, 1.0f, 1.0f, 1.0f});
  return MakeSprite("loading_spinner", cv);
}

// Scattered pellets of the arena's glow, wholly inside the tile so its edges meet.
SpriteRef PatternSprite() {
  art::Canvas cv(64);
  struct Dot {
    vec2 at;
    float r;
    art::Rgba c;
  };
  const Dot dots[] = {{{-0.5f, 0.5f}, 0.12f, art::Hex(0x7cf0a0)},
                      {{0.45f, 0.2f}, 0.09f, art::Hex(0x6fb8ff)},
                      {{-0.1f, -0.55f}, 0.1f, art::Hex(0xffd36b)},
                      {{0.55f, -0.6f}, 0.06f, art::Hex(0xff7ab0)}};
  for (const Dot& d : dots) {
    // The faint halo goes down first and the solid dot over it. For the first dot the halo's
    // radius is 0.12 * 1.8 = 0.216, so when moving a dot, measure its distance to the edge from
    // the halo.
    cv.Fill(art::Circle{d.at, d.r * 1.8f}, art::WithAlpha(d.c, 0.25f), 1.0f, 0.1f);
    cv.Fill(art::Circle{d.at, d.r}, d.c);
  }
  return MakeSprite("loading_pattern", cv);
}

}  // namespace

void BuildLoadingScreen(Scene& scene, const MenuConfig& config) {
  SceneObject* root = scene.CreateObject("LoadingCanvas");
  root->AddComponent<Canvas>();
  SceneObject* back = scene.CreateObject("Background", root);
  back->AddComponent<UIRect>()->Stretch();
  Panel(back, kNight, 0.0f);

  SceneObject* pattern = scene.CreateObject("Pattern", root);
  pattern->AddComponent<UIRect>()->Stretch();
  auto* raw = pattern->AddComponent<RawImage>();
  raw->texture = PatternSprite();
  raw->color = {1.0f, 1.0f, 1.0f, 0.45f};
  // The rectangle's size is the number of repeats: a reference width of 1600 would give 1600 / 160
  // = 10 tiles across. Dividing both sides by the same tile size keeps the tiles square.
  raw->uvRect = {0.0f, 0.0f, Canvas::kReferenceWidth / kTilePixels, Canvas::kReferenceHeight / kTilePixels};
  auto* scroller = pattern->AddComponent<BGScroller>();
  scroller->_img = raw;
  scroller->_x = config.scrollX;
  scroller->_y = config.scrollY;

  // The vertical anchors are shares of the screen height from the top, running from 0.36 for the
  // title to 0.90 for the hint, so the stack keeps its order at other heights.
  SceneObject* title = Pinned(scene, "Title", root, {0.5f, 0.36f}, {}, {900.0f, 170.0f});
  Caption(title, "ZEMBRAK", 132, kTitle);
  Caption(Pinned(scene, "Tagline", root, {0.5f, 0.50f}, {}, {900.0f, 50.0f}), "Eat. Grow. Outlast.", 34, kSoft);

  // The bar hides itself once full; the spinner stays until the arena loads.
  // Built inactive: the fill starts at the bar's activation, with its image set.
  SceneObject* bar = scene.CreateObject("FillBar", root, false);
  bar->AddComponent<UIRect>()->Pin({0.5f, 0.66f}, {}, {520.0f, 20.0f});
  Panel(bar, kTrack, 10.0f);
  SceneObject* fill = scene.CreateObject("Fill", bar);
  fill->AddComponent<UIRect>()->Stretch();
  UIImage* fillImage = Panel(fill, kFill, 10.0f);
  // Starts empty, so no full bar flashes up before the filler first sets the amount.
  fillImage->fillAmount = 0.0f;
  auto* filler = bar->AddComponent<ImageFillController>();
  filler->fillSlider = fillImage;
  filler->fillingTime = config.fillingTime;
  bar->SetActive(true);

  SceneObject* spinner = Pinned(scene, "Spinner", root, {0.5f, 0.79f}, {}, {76.0f, 76.0f});
  auto* spin = spinner->AddComponent<UIImage>();
  spin->sprite = SpinnerSprite();
  spin->color = kFill;
  // The spinner is decoration and must not catch presses.
  spin->raycastTarget = false;
  // The configuration also accepts negative speeds, which turn the spinner the other way.
  spinner->AddComponent<LoadingCircle>()->rotateSpeed = config.rotateSpeed;
  Caption(Pinned(scene, "Hint", root, {0.5f, 0.90f}, {}, {600.0f, 40.0f}), "Loading the arena…", 26, kSoft);
}

}  // namespace zk
