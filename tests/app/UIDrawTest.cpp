// The UI as the software renderer draws it: the keyboard's focus ring around
// its button, and a shaken label drawn turned.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/render/UIRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace zk {
namespace {

constexpr int kW = 1280, kH = 720;

// An off-screen picture to draw into and read back. The surface must stay declared before the
// renderer, whose initialiser uses it; if either cannot be made the renderer is null, which SetUp
// checks. The renderer draws into the surface, so it is destroyed first.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  // RGBA32 puts red, green, blue and alpha in that byte order on any machine, so p[0] is red. Rows
  // are pitch bytes apart, which may be more than 4 * kW. Nothing checks the range: x must be in
  // 0..kW-1 and y in 0..kH-1.
  const uint8_t* At(int x, int y) const {
    return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  }
  // The box around the pixels that pass `lit`; empty when none do.
  template <typename Lit>
  SDL_Rect Box(Lit lit) const {
    // The bounds start inside out, so the first lit pixel sets all four, and x1 still at -1 means
    // none was lit. Both ends are inclusive, hence the + 1 below: columns 540 to 739 give a width
    // of 200.
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (!lit(At(x, y))) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
};

bool White(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
// The low limit on blue keeps white pixels from counting as gold.
bool Gold(const uint8_t* p) { return p[0] > 200 && p[1] > 140 && p[2] < 120; }

class UIDrawTest : public ::testing::Test {
 protected:
  // Log output to stderr is switched off for the whole process, so TearDown has to switch it on
  // again. A failed assertion here skips the test body, but TearDown still runs.
  void SetUp() override {
    Log::SetStderr(false);
    ASSERT_NE(target_.renderer, nullptr) << SDL_GetError();
    canvas_ = scene_.CreateObject("canvas");
    canvas_->AddComponent<Canvas>();
  }
  void TearDown() override { Log::SetStderr(true); }
  // Clearing first keeps an earlier frame's pixels out of the next Box. SDL may queue drawing
  // commands; presenting carries them out, so the surface can be read once this returns.
  void Draw(const Button* focus = nullptr) {
    target_.Clear();
    ui_.Draw(scene_, target_.renderer, kW, kH, focus);
    SDL_RenderPresent(target_.renderer);
  }

  Scene scene_{1};
  SceneObject* canvas_ = nullptr;
  UIRenderer ui_;
  Target target_;
};

TEST_F(UIDrawTest, TheFocusRingSurroundsTheFocusedButtonOnly) {
  SceneObject* o = scene_.CreateObject("button", canvas_);
  o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {}, {200.0f, 80.0f});
  o->AddComponent<UIImage>()->color = {0.2f, 0.3f, 0.9f, 1.0f};
  const Button* b = o->AddComponent<Button>();
  // Drawn without focus first: no gold then means that any gold in the second frame comes from the
  // ring.
  Draw();
  EXPECT_EQ(target_.Box(Gold).w, 0);
  Draw(b);
  const SDL_Rect ring = target_.Box(Gold);
  // Just outside the button's 200 × 80 at the centre, on every side.
  EXPECT_GT(ring.w, 200);
  EXPECT_LT(ring.w, 230);
  EXPECT_GT(ring.h, 80);
  EXPECT_LT(ring.h, 110);
  EXPECT_NEAR(ring.x + ring.w / 2, kW / 2, 2);
  EXPECT_NEAR(ring.y + ring.h / 2, kH / 2, 2);
  EXPECT_FALSE(Gold(target_.At(kW / 2, kH / 2)));  // the button itself covers the middle
}

TEST_F(UIDrawTest, TheFocusRingStandsOutOnAGoldButton) {
  // The shop's yellow: a gold ring touching it would vanish into it.
  SceneObject* o = scene_.CreateObject("shop", canvas_);
  o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {}, {200.0f, 80.0f});
  o->AddComponent<UIImage>()->color = {0.98f, 0.82f, 0.25f, 1.0f};
  const Button* b = o->AddComponent<Button>();
  Draw(b);
  const int left = kW / 2 - 100;
  ASSERT_TRUE(Gold(target_.At(left + 10, kH / 2))) << "the button itself";
  // Going out from its left edge: a dark band, then the gold ring.
  int dark = 0, goldAfterDark = 0;
  for (int x = left - 1; x > left - 14; --x) {
    const uint8_t* p = target_.At(x, kH / 2);
    if (p[0] < 60 && p[1] < 60 && p[2] < 80) ++dark;
    if (dark > 0 && Gold(p)) ++goldAfterDark;
  }
  EXPECT_GE(dark, 2);
  EXPECT_GE(goldAfterDark, 2);
}

TEST_F(UIDrawTest, AShakenLabelIsDrawnTurned) {
  SceneObject* o = scene_.CreateObject("praise", canvas_);
  o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {}, {600.0f, 100.0f});
  Text* t = o->AddComponent<Text>();
  t->text = "Awesome";
  t->fontSize = 60;
  Draw();
  const SDL_Rect upright = target_.Box(White);
  ASSERT_GT(upright.w, 0) << "no text drawn (no font?)";
  EXPECT_GT(upright.w, 2 * upright.h);
  // A quarter turn swaps the box's sides, so the turned height is compared with the upright width.
  // The tenth allowed covers edge pixels that fall on the other side of White's threshold once
  // turned.
  o->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  Draw();
  const SDL_Rect turned = target_.Box(White);
  EXPECT_GT(turned.h, 2 * turned.w);
  EXPECT_NEAR(turned.h, upright.w, upright.w * 0.1);
  EXPECT_NEAR(turned.x + turned.w / 2, kW / 2, 3);
  // Back upright, as the effect leaves it.
  o->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  Draw();
  const SDL_Rect again = target_.Box(White);
  EXPECT_EQ(again.w, upright.w);
  EXPECT_EQ(again.h, upright.h);
}

// A wheel carries its pieces round: a picture left of a turning parent's
// centre comes to the top after a quarter turn clockwise, and stays put when
// the parent does not carry its children.
TEST_F(UIDrawTest, ATurningParentCarriesItsChildrenRoundItsCentre) {
  auto dot = std::make_shared<Sprite>();
  auto pixels = std::make_shared<Image>(8, 8);
  // All bits set is opaque white whatever the channel order, so the White test finds the piece.
  for (uint32_t& px : pixels->pixels) px = 0xFFFFFFFFu;
  dot->image = pixels;
  SceneObject* wheel = scene_.CreateObject("wheel", canvas_);
  auto* rect = wheel->AddComponent<UIRect>();
  rect->Pin({0.5f, 0.5f}, {}, {400.0f, 400.0f});
  SceneObject* piece = scene_.CreateObject("piece", wheel);
  piece->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {-150.0f, 0.0f}, {40.0f, 40.0f});
  piece->AddComponent<UIImage>()->sprite = dot;
  // With the centre at (640, 360), the piece sits at (490, 360) when not carried. Carried
  // clockwise it comes to (640, 210), since y grows downwards on the surface. Only the flag
  // differs between the two passes.
  wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
  for (bool carries : {false, true}) {
    SCOPED_TRACE(carries ? "carried" : "not carried");
    rect->turnsChildren = carries;
    Draw();
    const SDL_Rect box = target_.Box(White);
    ASSERT_GT(box.w, 0);
    const int cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    EXPECT_NEAR(cx, carries ? kW / 2 : kW / 2 - 150, 3);
    EXPECT_NEAR(cy, carries ? kH / 2 - 150 : kH / 2, 3);
  }
}

// Only a shown, opaque panel over the whole screen hides the world; the
// covered frame shows the panel's colour edge to edge.
TEST_F(UIDrawTest, AnOpaqueFullScreenPanelCoversTheWorld) {
  // Each case changes one property of a panel that otherwise covers the screen, so a wrong answer
  // points at that property. The lambdas capture nothing, which lets them convert to the plain
  // function pointer.
  struct Case {
    const char* what;
    void (*change)(SceneObject&, UIImage&, UIRect&);
    bool covers;
  };
  const Case cases[] = {
      {"opaque, stretched", [](SceneObject&, UIImage&, UIRect&) {}, true},
      {"see-through", [](SceneObject&, UIImage& i, UIRect&) { i.color.a = 0.55f; }, false},
      {"inset", [](SceneObject&, UIImage&, UIRect& r) { r.Stretch(40.0f); }, false},
      {"hidden", [](SceneObject& o, UIImage&, UIRect&) { o.SetActive(false); }, false},
      {"half filled", [](SceneObject&, UIImage& i, UIRect&) { i.fillAmount = 0.5f; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case keeps one case's change from reaching the next.
    Scene scene(1);
    SceneObject* screen = scene.CreateObject("cover");
    screen->AddComponent<Canvas>();
    SceneObject* o = scene.CreateObject("Backdrop", screen);
    auto* rect = o->AddComponent<UIRect>();
    rect->Stretch();
    auto* image = o->AddComponent<UIImage>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    c.change(*o, *image, *rect);
    UIRenderer ui;
    EXPECT_EQ(ui.CoversScreen(scene), c.covers);
    if (!c.covers) continue;
    target_.Clear();
    ui.Draw(scene, target_.renderer, kW, kH);
    SDL_RenderPresent(target_.renderer);
    // The top left corner and the middles of the right and bottom edges; kW - 1 and kH - 1 are the
    // last valid column and row.
    for (const SDL_Point p : {SDL_Point{0, 0}, SDL_Point{kW - 1, kH / 2}, SDL_Point{kW / 2, kH - 1}}) {
      const uint8_t* px = target_.At(p.x, p.y);
      // The panel's colour in bytes: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, with some slack
      // for shading.
      EXPECT_NEAR(px[0], 51, 12);
      EXPECT_NEAR(px[1], 102, 16);
      EXPECT_NEAR(px[2], 153, 22);
    }
  }
}

}  // namespace
}  // namespace zk
