// The replay viewer's controls: a finger wide on a phone, apart, on the
// screen, and a press on each does what its label says.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/ReplayControls.h"

namespace zk {
namespace {

// Lays the controls out for several window sizes and pixel ratios, then sends points back through
// the hit test, so that layout and press are held to the same rectangles. The first test gathers
// the buttons into one list and checks each against the screen, the others and a press at its own
// centre. The second compares the layout for unusable ratios with the layout for 1. Sizes are in
// pixels, so a phone's row already includes its ratio: 844 x 3 = 2532.
struct Screen {
  const char* name;
  int width, height;
  float ratio;
};

SDL_FPoint Centre(const SDL_Rect& r) {
  return {static_cast<float>(r.x) + static_cast<float>(r.w) * 0.5f, static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f};
}

TEST(ReplayControlsTest, EveryButtonAFingerWideApartOnTheScreenAndPressedAsLabelled) {
  const Screen screens[] = {{"desktop 1280x720", 1280, 720, 1.0f},
                            {"phone 844x390 at 3x", 2532, 1170, 3.0f},
                            {"phone 932x430 at 3x", 2796, 1290, 3.0f},
                            {"small window 640x360", 640, 360, 1.0f}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    const ReplayControls c = LayOutReplayControls(s.width, s.height, s.ratio);
    struct Target {
      SDL_Rect rect;
      ReplayPress::Kind kind;
      size_t index;
    };
    std::vector<Target> targets{{c.back, ReplayPress::Kind::Back, 0}, {c.pause, ReplayPress::Kind::Pause, 0}};
    for (size_t i = 0; i < c.speeds.size(); ++i) targets.push_back({c.speeds[i], ReplayPress::Kind::Speed, i});
    for (size_t i = 0; i < c.cameras.size(); ++i) targets.push_back({c.cameras[i], ReplayPress::Kind::Camera, i});
    // The least side is 44 units scaled to pixels: 44 at a ratio of 1, 132 at 3.
    const int finger = static_cast<int>(std::lround(44.0f * s.ratio));
    for (size_t i = 0; i < targets.size(); ++i) {
      const SDL_Rect& a = targets[i].rect;
      EXPECT_GE(std::min(a.w, a.h), finger) << "target " << i;
      // The lower limit is tapTop, not the screen's height, so no button reaches into the strip
      // below it. Touching a limit is allowed.
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= s.width && a.y + a.h <= c.tapTop) << "target " << i;
      // Starting at i + 1 compares each pair once and never a rectangle with itself.
      for (size_t j = i + 1; j < targets.size(); ++j) {
        const SDL_Rect& b = targets[j].rect;
        EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << "targets " << i << " and " << j;
      }
      const SDL_FPoint p = Centre(a);
      const ReplayPress press = ReplayPressAt(c, s.width, p.x, p.y);
      EXPECT_EQ(press.kind, targets[i].kind) << "target " << i;
      EXPECT_EQ(press.index, targets[i].index) << "target " << i;
    }
    // The timeline's band seeks to where it was pressed; the rest of the picture pauses.
    const ReplayPress seek = ReplayPressAt(c, s.width, static_cast<float>(s.width) * 0.25f,
                                           static_cast<float>(s.height - 2));
    EXPECT_EQ(seek.kind, ReplayPress::Kind::Seek);
    // The share is a fraction of the width: on 1280 pixels the press lands at 320, which gives
    // 0.25.
    EXPECT_NEAR(seek.share, 0.25, 1e-3);
    EXPECT_GT(c.timelineTop, c.tapTop);
    EXPECT_EQ(ReplayPressAt(c, s.width, static_cast<float>(s.width) / 2.0f, static_cast<float>(s.height) / 2.0f).kind,
              ReplayPress::Kind::Pause);
  }
}

TEST(ReplayControlsTest, ABrokenPixelRatioLaysOutAsOne) {
  const ReplayControls one = LayOutReplayControls(1280, 720, 1.0f);
  // NaN fails every ordered comparison and infinity passes a plain "greater than zero" test, so
  // each needs its own case beside zero and a negative.
  for (const float ratio : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const ReplayControls c = LayOutReplayControls(1280, 720, ratio);
    EXPECT_EQ(c.scale, 1.0f) << ratio;
    EXPECT_TRUE(SDL_RectEquals(&c.pause, &one.pause)) << ratio;
  }
}

}  // namespace
}  // namespace zk
