/*
 * Drives a FixedJoystick through its pointer handlers and checks what a release does. Letting go
 * must zero the axis, and must run the operation named in releaseOperation as long as the stored
 * "Tutorial" value does not say done. A name that nobody registered must cost one logged error and
 * nothing more.
 */
#include "game/controls/FixedJoystick.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

struct TutorialCase {
  const char* what;
  std::optional<int> tutorial;  // nullopt: never stored
  bool pressFirst;
  int events;
};

// The release event stands in for the first tutorial step: raised after each
// release while "Tutorial" reads 0, never once the tutorial is done.
TEST(FixedJoystickTest, ReleaseRaisesTheTutorialEventOnlyWhileTheTutorialIsPending) {
  const TutorialCase cases[] = {
      {"fresh install", std::nullopt, true, 1},
      {"tutorial pending", 0, true, 1},
      {"tutorial done", 1, true, 0},
      {"a release without a press", 0, false, 0},
  };
  for (const TutorialCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(1);
    int events = 0;
    scene.operations().Register("Test.Released", [&](auto) {
      ++events;
      return std::string();
    });
    // An empty optional leaves the key unwritten, so the fresh-install row shows that an unset
    // value counts as 0.
    if (c.tutorial) Write(scene.prefs(), Keys::Tutorial, *c.tutorial);
    auto* stick = scene.CreateObject("LeftJoystick")->AddComponent<FixedJoystick>();
    stick->releaseOperation = "Test.Released";
    const vec2 centre = stick->restPosition();
    if (c.pressFirst) {
      stick->OnPointerDown(centre);
      // A drag of one whole handleRange is full deflection: the axis reads 1, which gives the
      // release something to reset.
      stick->OnDrag(centre + vec2(stick->handleRange, 0.0f));
      EXPECT_FLOAT_EQ(scene.input().GetAxis("Horizontal"), 1.0f);
    }
    stick->OnPointerUp(centre);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(scene.input().GetAxis("Horizontal"), 0.0f);
  }
}

TEST(FixedJoystickTest, AnUnboundReleaseEventIsLoggedNotFatal) {
  Log::SetStderr(false);
  Scene scene(1);
  auto* stick = scene.CreateObject("LeftJoystick")->AddComponent<FixedJoystick>();
  stick->releaseOperation = "Nobody.Listens";
  // The count is not tied to this scene, so only the difference is compared.
  const size_t before = Log::Count(LogLevel::Error);
  stick->OnPointerDown(stick->restPosition());
  stick->OnPointerUp(stick->restPosition());
  EXPECT_EQ(Log::Count(LogLevel::Error), before + 1);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
