/*
 * Checks how the touch control turns press, drag and release into the "Horizontal" and "Vertical"
 * axes, and how its marker fades with the touch. ArrowRig builds a small scene, the tests call the
 * handlers or queue pointer events, and Tick advances the fades in fixed frames. A press fixes an
 * origin 40 pixels behind the finger, against the head's heading; a drag then writes the
 * normalised vector from that origin to the finger. The rig sets the static Snake::player and the
 * log's stderr switch, so the tests keep one rig alive at a time.
 */
#include "game/controls/ArrowController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60;
const vec3 kRest(0.0f, 0.0f, 2.0f);

// The player's snake as a record and a head at `yaw`, the marker under the
// head, and the control on its touch area.
struct ArrowRig {
  // The touch area is created inactive and switched on last, because its activation already uses
  // the marker and the colour template. The snake stays inactive and serves only as a record; its
  // head is a separate, active root whose yaw gives the heading.
  explicit ArrowRig(float yaw = 0.0f) {
    Log::SetStderr(false);
    SceneObject* snakeObject = scene.CreateObject("PlayerSnake", nullptr, false);
    snake = snakeObject->AddComponent<Snake>();
    SceneObject* headObject = scene.CreateObject("head", nullptr);
    headObject->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    snake->snakeHead = headObject->AddComponent<SnakeHead>();
    Snake::player = snake;

    SceneObject* marker = scene.CreateObject("Arrow", headObject, false);
    arrow = marker->AddComponent<SpriteRenderer>();
    // Differs from the template's colour and starts opaque, so that both the tint and the drop of
    // alpha to 0 show after activation.
    arrow->color = {0.2f, 0.4f, 0.6f, 1.0f};

    SceneObject* look = scene.CreateObject("Look", nullptr, false);
    ColorTemplate* colors = look->AddComponent<ColorTemplate>();
    colors->colors = {{0.9f, 0.1f, 0.3f, 1.0f}};

    area = scene.CreateObject("ArrowArea", nullptr, false);
    control = area->AddComponent<ArrowController>();
    control->_arrowSprite = arrow;
    control->defaultArrowPosition = kRest;
    control->selectedColorTemplate = colors;
    area->SetActive(true);
  }
  ~ArrowRig() { Log::SetStderr(true); }

  float H() { return scene.input().GetAxis("Horizontal"); }
  float V() { return scene.input().GetAxis("Vertical"); }
  float alpha() const { return arrow->color.a; }

  Scene scene{1};
  Snake* snake = nullptr;
  SpriteRenderer* arrow = nullptr;
  SceneObject* area = nullptr;
  ArrowController* control = nullptr;
};

enum class Step { Press, Drag, Release };
struct Touch {
  Step step;
  vec2 at;  // screen pixels, top-left origin
};
struct SequenceCase {
  const char* what;
  float yaw;
  std::vector<Touch> touches;
  float h, v;  // axes after the sequence; they start at (0.6, -0.8)
};

// Screen y grows downwards and the vertical axis upwards, so the sign flips. At yaw 0 a press at
// (500, 400) puts the origin at (500, 440); a drag to (530, 400) is 30 right and 40 up, length 50,
// hence (0.6, 0.8). At yaw 90 the origin is (460, 400), so a drag to that very point has no length
// to normalise and both axes read 0.
TEST(ArrowControllerTest, PressDragReleaseSequences) {
  const SequenceCase cases[] = {
      {"a press and release without a drag keep the axes", 0.0f,
       {{Step::Press, {500, 400}}, {Step::Release, {500, 400}}}, 0.6f, -0.8f},
      {"a drag back onto the origin writes no direction", 90.0f,
       {{Step::Press, {500, 400}}, {Step::Drag, {460, 400}}}, 0.0f, 0.0f},
      {"heading up, 30 px right: (30, 40)", 0.0f,
       {{Step::Press, {500, 400}}, {Step::Drag, {530, 400}}}, 0.6f, 0.8f},
      {"heading right, 30 px up the screen: (40, 30)", 90.0f,
       {{Step::Press, {500, 400}}, {Step::Drag, {500, 370}}}, 0.8f, 0.6f},
      {"heading down, 40 px down the screen: straight on", 180.0f,
       {{Step::Press, {500, 400}}, {Step::Drag, {500, 440}}}, 0.0f, -1.0f},
      {"the origin stays where the press put it", 0.0f,
       {{Step::Press, {500, 400}}, {Step::Drag, {900, 100}}, {Step::Drag, {470, 400}}}, -0.6f, 0.8f},
      {"a release keeps the last direction", 0.0f,
       {{Step::Press, {500, 400}}, {Step::Drag, {530, 400}}, {Step::Release, {530, 400}}}, 0.6f, 0.8f},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    ArrowRig rig(c.yaw);
    // The control's own previous direction.
    rig.scene.input().SetAxis("Horizontal", 0.6f, rig.control);
    // A non-zero start tells "left alone" apart from "set to zero": the row without a drag must
    // still read (0.6, -0.8).
    rig.scene.input().SetAxis("Vertical", -0.8f, rig.control);
    for (const Touch& t : c.touches) {
      if (t.step == Step::Press) rig.control->OnPointerDown(t.at);
      if (t.step == Step::Drag) rig.control->OnDrag(t.at);
      if (t.step == Step::Release) rig.control->OnPointerUp(t.at);
      rig.scene.Tick(kFrame);
    }
    EXPECT_NEAR(rig.H(), c.h, 1e-4f);
    EXPECT_NEAR(rig.V(), c.v, 1e-4f);
  }
}

TEST(ArrowControllerTest, ActivationTintsAndHidesTheMarker) {
  ArrowRig rig;
  EXPECT_TRUE(rig.arrow->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(rig.arrow->color.r, 0.9f);
  EXPECT_FLOAT_EQ(rig.arrow->color.b, 0.3f);
  EXPECT_FLOAT_EQ(rig.alpha(), 0.0f);
}

// Fade in at 4 per second up to 1; after release fade out at 1 per second
// while the marker moves one unit forward per frame, then back to rest.
TEST(ArrowControllerTest, MarkerFadesInWhileDownAndDriftsOutAfterRelease) {
  ArrowRig rig;
  rig.arrow->transform().SetLocalPosition({3.0f, 0.0f, 9.0f});
  rig.control->OnPointerDown({500, 400});
  EXPECT_EQ(rig.arrow->transform().localPosition(), kRest);
  EXPECT_FLOAT_EQ(rig.alpha(), 0.0f);
  rig.scene.Tick(kFrame);
  EXPECT_NEAR(rig.alpha(), 4.0f / 60, 1e-5f);
  // With the tick above this makes 21 x 4/60 = 1.4, so an alpha of exactly 1 shows the cap, and
  // the routine must have ended by itself.
  for (int i = 0; i < 20; ++i) rig.scene.Tick(kFrame);
  EXPECT_FLOAT_EQ(rig.alpha(), 1.0f);
  EXPECT_FALSE(rig.control->IsRoutineRunning("FadeIn"));

  rig.control->OnPointerUp({500, 400});
  // The fade-out does its first step inside OnPointerUp: the marker has already moved one unit,
  // while alpha drops only from the next tick on.
  EXPECT_FLOAT_EQ(rig.alpha(), 1.0f);
  EXPECT_EQ(rig.arrow->transform().localPosition(), vec3(0.0f, 0.0f, kRest.z + 1.0f));
  rig.scene.Tick(kFrame);
  EXPECT_NEAR(rig.alpha(), 1.0f - 1.0f / 60, 1e-5f);
  EXPECT_FLOAT_EQ(rig.arrow->transform().localPosition().z, kRest.z + 2.0f);
  // Alpha reaches 0 after 60 ticks; the spare ones would reveal a marker that went on drifting.
  for (int i = 0; i < 70; ++i) rig.scene.Tick(kFrame);
  EXPECT_FLOAT_EQ(rig.alpha(), 0.0f);
  EXPECT_EQ(rig.arrow->transform().localPosition(), kRest);
  EXPECT_FALSE(rig.control->IsRoutineRunning("FadeOut"));
}

TEST(ArrowControllerTest, PressDuringFadeOutResumesFromItsAlpha) {
  ArrowRig rig;
  rig.arrow->color.a = 1.0f;
  rig.control->OnPointerUp({500, 400});
  for (int i = 0; i < 30; ++i) rig.scene.Tick(kFrame);
  // Thirty ticks take alpha from 1 to about 0.5. The bounds make sure the press lands in mid-fade,
  // where a restart from 0 or 1 would be noticed.
  const float reached = rig.alpha();
  ASSERT_GT(reached, 0.4f);
  ASSERT_LT(reached, 0.6f);

  rig.control->OnPointerDown({500, 400});
  EXPECT_FALSE(rig.control->IsRoutineRunning("FadeOut"));
  EXPECT_FLOAT_EQ(rig.alpha(), reached);
  rig.scene.Tick(kFrame);
  EXPECT_NEAR(rig.alpha(), reached + 4.0f / 60, 1e-5f);
  EXPECT_EQ(rig.arrow->transform().localPosition(), kRest);  // no drift once pressed again
}

// Away from the screen the control's axes stop steering; they come back,
// with their last values, at the next activation.
TEST(ArrowControllerTest, AxesLeaveWithTheScreenAndComeBackWithIt) {
  ArrowRig rig;
  rig.control->OnPointerDown({500, 400});
  rig.control->OnDrag({530, 400});
  rig.area->SetActive(false);
  EXPECT_FALSE(rig.arrow->gameObject().activeSelf());
  EXPECT_EQ(rig.H(), 0.0f);
  EXPECT_EQ(rig.V(), 0.0f);
  // No new touch follows, so (0.6, 0.8) can only come from the direction kept while the area was
  // off.
  rig.area->SetActive(true);
  EXPECT_NEAR(rig.H(), 0.6f, 1e-5f);
  EXPECT_NEAR(rig.V(), 0.8f, 1e-5f);
}

// Without the player's snake the press measures from the finger itself.
TEST(ArrowControllerTest, PressWithoutPlayerSnakeDoesNotCrash) {
  ArrowRig rig;
  Snake::player = nullptr;
  rig.control->OnPointerDown({500, 400});
  rig.control->OnDrag({500, 350});
  EXPECT_NEAR(rig.H(), 0.0f, 1e-5f);
  EXPECT_NEAR(rig.V(), 1.0f, 1e-5f);
}

// The touch area takes the frame's pointer events itself.
TEST(ArrowControllerTest, PointerEventsInsideItsAreaSteer) {
  ArrowRig rig;
  rig.control->areaMin = {0.5f, 0.0f};
  rig.control->areaMax = {1.0f, 1.0f};
  InputAxes& input = rig.scene.input();
  input.PushPointer({PointerPhase::Press, {100, 400}, 1});  // left half: not ours
  input.PushPointer({PointerPhase::Drag, {100, 300}, 1});
  rig.scene.Tick(kFrame);
  // Emptied by hand between the frames, so that the second tick meets only the events of pointer
  // 2.
  input.ClearPointerEvents();
  EXPECT_EQ(rig.V(), 0.0f);
  input.PushPointer({PointerPhase::Press, {900, 400}, 2});
  input.PushPointer({PointerPhase::Drag, {930, 400}, 2});
  rig.scene.Tick(kFrame);
  input.ClearPointerEvents();
  EXPECT_NEAR(rig.H(), 0.6f, 1e-4f);
  EXPECT_NEAR(rig.V(), 0.8f, 1e-4f);
}

}  // namespace
}  // namespace zk
