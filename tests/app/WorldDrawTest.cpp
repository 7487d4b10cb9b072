// The world as the software renderer draws it: drawing order, orientation,
// what the camera cannot see, and the arena scene seen in the menu and in a match.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/render/Offscreen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/input/OnScreenJoystick.h"
#include "game/controls/JoyStickManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
  const uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;  // RGBA32: bytes r, g, b, a
  return {p[0], p[1], p[2]};
}

// The pixel where the camera puts a world point (its screen y grows upwards).
Rgb Seen(const SDL_Surface& s, const Camera& camera, const vec3& world) {
  const vec3 p = camera.WorldToScreenPoint(world);
  return PixelAt(s, static_cast<int>(p.x), s.h - 1 - static_cast<int>(p.y));
}

bool Near(Rgb a, Rgb b, int tolerance = 40) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgb Of(const Color& c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

// A picture of one colour on top and another below, `pixels` square.
SpriteRef TwoTone(uint32_t top, uint32_t bottom, float worldSize, int pixels = 8) {
  auto image = std::make_shared<Image>(pixels, pixels);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) image->at(x, y) = y < pixels / 2 ? top : bottom;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->image = image;
  sprite->pixelsPerUnit = static_cast<float>(pixels) / worldSize;
  return sprite;
}

class WorldDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }

  const SDL_Surface& Draw(Scene& scene) {
    std::string error;
    EXPECT_TRUE(offscreen_.Draw(scene, style_, error)) << error;
    return *offscreen_.surface();
  }

  Offscreen offscreen_;
  WorldRenderer::Style style_;
};

constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint32_t kRed = 0xff0000ffu;
constexpr uint32_t kBlue = 0xffff0000u;

class SmallWorld : public WorldDrawTest {
 protected:
  void SetUp() override {
    WorldDrawTest::SetUp();
    SceneObject* object = scene_.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0.0f, 50.0f, 0.0f});
    object->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera_ = object->AddComponent<Camera>();
    camera_->orthographicSize = 5.0f;
    camera_->screenSize = {320.0f, 180.0f};
  }

  SpriteRenderer* Add(const char* name, vec3 at, const SpriteRef& sprite, Color color, int order) {
    SceneObject* object = scene_.CreateObject(name);
    object->transform().SetPosition(at);
    auto* r = object->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    r->sortingOrder = order;
    return r;
  }

  Scene scene_{1};
  Camera* camera_ = nullptr;
};

TEST_F(SmallWorld, DrawingOrderThenCreationOrderDecideWhatIsOnTop) {
  const SpriteRef square = TwoTone(kWhite, kWhite, 2.0f);
  // Left: equal orders, the later one on top. Right: the higher order wins though made first.
  Add("first", {-2.0f, 0.0f, 0.0f}, square, Color::red, 3);
  Add("second", {-2.0f, 0.0f, 0.0f}, square, Color::green, 3);
  Add("high", {2.0f, 0.0f, 0.0f}, square, Color::blue, 9);
  Add("low", {2.0f, 0.0f, 0.0f}, square, Color::yellow, 2);
  const SDL_Surface& s = Draw(scene_);
  EXPECT_TRUE(Near(Seen(s, *camera_, {-2.0f, 0.0f, 0.0f}), Of(Color::green)));
  EXPECT_TRUE(Near(Seen(s, *camera_, {2.0f, 0.0f, 0.0f}), Of(Color::blue)));
}

TEST_F(SmallWorld, ThePictureTopPointsAlongTheObjectsForward) {
  struct Case {
    float yaw;
    vec3 topSide;  // where the picture's top half lands, from the object
  };
  const Case cases[] = {{0.0f, {0.0f, 0.0f, 1.0f}}, {90.0f, {1.0f, 0.0f, 0.0f}}, {180.0f, {0.0f, 0.0f, -1.0f}},
                        {270.0f, {-1.0f, 0.0f, 0.0f}}};
  SpriteRenderer* r = Add("arrow", {1.0f, 0.0f, -1.0f}, TwoTone(kRed, kBlue, 4.0f), Color::white, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    r->transform().SetEulerAngles({0.0f, c.yaw, 0.0f});
    const SDL_Surface& s = Draw(scene_);
    const vec3 at = r->transform().position();
    EXPECT_TRUE(Near(Seen(s, *camera_, at + c.topSide), {255, 0, 0}));
    EXPECT_TRUE(Near(Seen(s, *camera_, at - c.topSide), {0, 0, 255}));
  }
}

TEST_F(SmallWorld, ScaleTintAndVisibilityShowAsTheRendererSays) {
  const SpriteRef square = TwoTone(kWhite, kWhite, 1.0f);
  // A spare pellet parked far above the camera, drawn huge, must not cover the view.
  Add("parked", {0.0f, 1000.0f, 0.0f}, square, Color::red, 50)->transform().SetLocalScale(vec3(100.0f));
  Add("disabled", {0.0f, 0.0f, 0.0f}, square, Color::yellow, 40)->SetEnabled(false);
  SpriteRenderer* hidden = Add("hidden", {0.0f, 0.0f, 0.0f}, square, Color::blue, 30);
  hidden->gameObject().SetActive(false);
  // Scaled 3 times: a point 1.2 units off its centre is still on it; half transparent over the floor.
  SpriteRenderer* big = Add("big", {0.0f, 0.0f, 0.0f}, square, Color::green.WithAlpha(0.5f), 1);
  big->transform().SetLocalScale(vec3(3.0f));
  const SDL_Surface& s = Draw(scene_);
  const Rgb floor = Of(Color(style_.floor[0], style_.floor[1], style_.floor[2]));
  const Rgb half{(floor.r + 255) / 2, (floor.g + 255) / 2, (floor.b + 255) / 2};
  for (vec3 at : {vec3(0.0f), vec3(1.2f, 0.0f, 1.2f)}) {
    const Rgb seen = Seen(s, *camera_, at);
    EXPECT_TRUE(Near(seen, {floor.r / 2, half.g, floor.b / 2}, 12)) << seen.r << "," << seen.g << "," << seen.b;
  }
  EXPECT_TRUE(Near(Seen(s, *camera_, {2.0f, 0.0f, 0.0f}), floor, 12));
  EXPECT_EQ(offscreen_.world().stats().drawn, 1u);
}

// The arena scene from the shipped scene data, past the tutorial so rivals roam.
class ArenaDraw : public WorldDrawTest {
 protected:
  void SetUp() override {
    WorldDrawTest::SetUp();
    config_ = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
    style_.floor = config_.backgroundColor;
    Write(scene_.prefs(), Keys::Tutorial, 1);
    Write(scene_.prefs(), Keys::GDPR_Window, 1);  // no terms window over the arena
    RegisterScenes(scene_, config_);
    StartScenes(scene_);
    ASSERT_TRUE(test::TickThroughLoading(scene_, kFrame));
  }
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene_.Tick(kFrame);
  }
  static size_t Colours(const SDL_Surface& s) {
    std::set<uint32_t> seen;
    for (int y = 0; y < s.h; y += 3) {
      for (int x = 0; x < s.w; x += 3) {
        const Rgb p = PixelAt(s, x, y);
        seen.insert(static_cast<uint32_t>(p.r / 16 << 8 | p.g / 16 << 4 | p.b / 16));
      }
    }
    return seen.size();
  }

  SceneConfig config_;
  Scene scene_{7};
};

TEST_F(ArenaDraw, TheMenuShowsTheFloorPelletsAndRoamingRivals) {
  Run(10.0);
  const SDL_Surface& s = Draw(scene_);
  EXPECT_EQ(s.w, 1280);
  EXPECT_EQ(s.h, 720);
  EXPECT_GE(Colours(s), 12u);
  const WorldDrawStats& stats = offscreen_.world().stats();
  EXPECT_GT(stats.drawn, 20u);
  EXPECT_LT(stats.drawn, stats.renderers);  // the rest of the arena is out of view
}

TEST_F(ArenaDraw, ThePlayersHeadIsDrawnWhereTheCameraPutsIt) {
  Run(1.0);
  ASSERT_NE(GameManager::instance.get(), nullptr);
  GameManager::instance->OnPlayButton();
  Run(6.0);
  const Snake* player = Snake::player.get();
  ASSERT_NE(player, nullptr);
  const SnakeHead* head = player->snakeHead.get();
  ASSERT_TRUE(head && head->gameObject().activeInHierarchy());
  Camera* camera = GameManager::instance->cam.get();
  ASSERT_NE(camera, nullptr);
  // Off the centre of the view, so a mirrored or shifted drawing would miss it.
  const vec3 at = head->transform().position();
  camera->transform().SetPosition(at + vec3(6.0f, camera->transform().position().y - at.y, -3.5f));
  const SDL_Surface& s = Draw(scene_);

  const Rgb tint = Of(head->spriteRenderer->color);
  // Behind the eyes, which sit towards the front of the head.
  const vec3 p = camera->WorldToScreenPoint(at - head->transform().forward() * 0.25f);
  auto tinted = [&](int cx, int cy) {
    int n = 0;
    for (int y = cy - 3; y <= cy + 3; ++y) {
      for (int x = cx - 3; x <= cx + 3; ++x) n += Near(PixelAt(s, x, y), tint, 60) ? 1 : 0;
    }
    return n;
  };
  const int x = static_cast<int>(p.x), y = s.h - 1 - static_cast<int>(p.y);
  EXPECT_GE(tinted(x, y), 25) << "head expected at " << x << "," << y;
  EXPECT_LT(tinted(x, s.h - 1 - y), 5);
  EXPECT_LT(tinted(s.w - 1 - x, y), 5);
}

// A view that stands still draws its floor from a picture of it: the frame
// must come out as it did when drawn afresh, and a moved view must not reuse it.
TEST_F(ArenaDraw, AStillViewLooksTheSameFromItsFloorPicture) {
  Run(10.0);
  auto pixels = [](const SDL_Surface& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s.h; ++y) {
      for (int x = 0; x < s.w; ++x) {
        const Rgb p = PixelAt(s, x, y);
        out.push_back(static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b));
      }
    }
    return out;
  };
  auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  };
  const std::vector<uint32_t> fresh = pixels(Draw(scene_));
  const size_t freshTriangles = offscreen_.world().stats().triangles;
  Draw(scene_);  // still: the picture is made
  const std::vector<uint32_t> cached = pixels(Draw(scene_));
  EXPECT_LT(offscreen_.world().stats().triangles, freshTriangles);  // the floor came from the picture
  EXPECT_LT(differing(fresh, cached), fresh.size() / 1000);

  Camera* camera = GameManager::instance->cam.get();
  ASSERT_NE(camera, nullptr);
  camera->transform().SetPosition(camera->transform().position() + vec3(0.9f, 0.0f, 0.4f));
  const std::vector<uint32_t> moved = pixels(Draw(scene_));
  Offscreen other;
  std::string error;
  ASSERT_TRUE(other.Draw(scene_, style_, error)) << error;
  EXPECT_LT(differing(moved, pixels(*other.surface())), moved.size() / 1000);
  EXPECT_GT(differing(moved, cached), moved.size() / 100);
}

// The length at the top of a match says the player's points, readable:
// white text on its plate, and gone when the label is emptied.
TEST_F(ArenaDraw, TheLengthLabelShowsThePlayersPointsAtTheTop) {
  Run(6.0);
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  game->OnPlayButton();
  Run(3.0);
  const Snake* player = Snake::player.get();
  ASSERT_NE(player, nullptr);
  Text* label = game->InGameLenghtText.get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, std::to_string(player->points));
  EXPECT_TRUE(label->gameObject().activeInHierarchy());
  const ScreenRect r = ScreenRectOf(label->gameObject());
  EXPECT_LT(r.y + r.height, 720.0f * 0.2f);  // at the top
  EXPECT_NEAR(r.center().x, 640.0f, 1.0f);
  auto whitePixels = [&](const SDL_Surface& s) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        n += Near(PixelAt(s, x, y), {255, 255, 255}, 30) ? 1 : 0;
      }
    }
    return n;
  };
  EXPECT_GT(whitePixels(Draw(scene_)), 200);
  label->text.clear();
  EXPECT_LT(whitePixels(Draw(scene_)), 20);
}

// The fixed joystick is drawn where it is: its knob at rest in the middle of
// the base, and under the finger's side while dragged.
TEST_F(ArenaDraw, TheJoysticksKnobIsDrawnWhereTheStickHasIt) {
  Run(6.0);
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  game->OnPlayButton();
  Run(1.0);
  const JoyStickManager* manager = game->InGameJoystickCanvas->GetComponent<JoyStickManager>();
  ASSERT_NE(manager, nullptr);
  OnScreenJoystick* stick = manager->selectedJoyStick.get();
  ASSERT_NE(stick, nullptr);
  const vec2 rest = stick->restPosition();
  auto knobAt = [&](const SDL_Surface& s, vec2 p) {
    return Near(PixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y)), {250, 250, 255}, 30);
  };
  const vec2 aside = rest + vec2(stick->handleRange, 0.0f);
  {
    const SDL_Surface& s = Draw(scene_);
    EXPECT_TRUE(knobAt(s, rest));
    EXPECT_FALSE(knobAt(s, aside));
  }
  scene_.input().PushPointer({PointerPhase::Press, rest, 0});
  scene_.input().PushPointer({PointerPhase::Drag, rest + vec2(3.0f * stick->handleRange, 0.0f), 0});
  scene_.Tick(kFrame);
  scene_.input().ClearPointerEvents();
  ASSERT_TRUE(stick->pressed());
  const SDL_Surface& s = Draw(scene_);
  EXPECT_TRUE(knobAt(s, stick->handlePosition()));
  EXPECT_NEAR(stick->handlePosition().x, aside.x, 1.0f);  // held at the rim of its travel
  EXPECT_FALSE(knobAt(s, rest));
}

// The camera's size can come from a tool: one at or below the closest view
// drawn (none, negative, not a number) draws as that closest view, in bounded
// memory, rather than blowing the head up into a picture SDL cannot hold.
TEST_F(ArenaDraw, ACameraTooCloseDrawsAsTheClosestView) {
  Run(6.0);
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  game->OnPlayButton();
  Run(3.0);
  Camera* camera = game->cam.get();
  ASSERT_NE(camera, nullptr);
  auto frame = [&](float size) {
    camera->orthographicSize = size;
    Offscreen fresh;
    std::string error;
    EXPECT_TRUE(fresh.Draw(scene_, style_, error)) << error;
    const SDL_Surface& s = *fresh.surface();
    const auto* p = static_cast<const uint8_t*>(s.pixels);
    return std::vector<uint8_t>(p, p + static_cast<ptrdiff_t>(s.h) * s.pitch);
  };
  const std::vector<uint8_t> closest = frame(ViewProjection::kMinHalfHeight);
  for (float size : {0.01f, 0.0f, -5.0f, -1000.0f, std::nanf(""), INFINITY}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(frame(size) == closest);
  }
  EXPECT_FALSE(frame(2.0f * ViewProjection::kMinHalfHeight) == closest) << "the view does change with the size";
}

// The arena's edge reads as one: a fence along the rim, a darker striped
// field beyond it, and a warm glow on the rim beside the player's head as
// it comes near.
TEST_F(ArenaDraw, TheRimIsAFenceWithADarkFieldBeyondAndGlowsBesideANearingHead) {
  Run(6.0);
  GameManager* game = GameManager::instance.get();
  ASSERT_NE(game, nullptr);
  game->OnPlayButton();
  Run(2.0);
  const Snake* player = Snake::player.get();
  ASSERT_NE(player, nullptr);
  SnakeHead* head = player->snakeHead.get();
  ASSERT_NE(head, nullptr);
  Camera* camera = game->cam.get();
  ASSERT_NE(camera, nullptr);
  const float r = config_.arena.spawnCircleLenght;
  camera->transform().SetPosition({0.0f, camera->transform().position().y, r});
  const Rgb floor = Of(Color{style_.floor[0], style_.floor[1], style_.floor[2], 1.0f});
  auto brightness = [](Rgb c) { return c.r + c.g + c.b; };

  head->transform().SetPosition(vec3(0.0f));  // far from the rim
  const SDL_Surface& far = Draw(scene_);
  // Beyond the fence: darker than the arena's floor, with lighter stripes across it.
  int darkest = 1000, lightest = 0;
  for (float x = -6.0f; x <= 6.0f; x += 0.1f) {
    const int b = brightness(Seen(far, *camera, {x, 0.0f, r + 5.0f}));
    darkest = std::min(darkest, b);
    lightest = std::max(lightest, b);
  }
  EXPECT_LT(darkest, brightness(floor) - 40);
  EXPECT_GT(lightest, darkest + 30) << "striped";
  // The fence just outside the rim: bright bars over the dark.
  int bars = 0;
  for (float x = -6.0f; x <= 6.0f; x += 0.5f) bars += brightness(Seen(far, *camera, {x, 0.0f, r + 0.8f})) > 350 ? 1 : 0;
  EXPECT_GE(bars, 6);
  EXPECT_LE(bars, 22);
  auto redness = [&](const SDL_Surface& s) {
    int sum = 0;
    for (float x = -5.0f; x <= 5.0f; x += 1.0f) {
      const Rgb c = Seen(s, *camera, {x, 0.0f, r - 3.0f});
      sum += c.r - c.b;
    }
    return sum;
  };
  const int calm = redness(far);
  head->transform().SetPosition({0.0f, 0.0f, r - 1.5f});
  const int warned = redness(Draw(scene_));
  EXPECT_GT(warned, calm + 11 * 20) << "calm " << calm << ", warned " << warned;
}

}  // namespace
}  // namespace zk
