/*
 * Checks how UI rectangles turn into screen pixels and back, and how long a press stays visible
 * within a frame. Sizes and offsets are in reference pixels of a 1280 by 720 screen; the canvas
 * scales them by the smaller of the two ratios to the real screen, and a child is placed within
 * its parent's resulting rectangle.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.h"

namespace zk::test {
namespace {

TEST(UIRect, AnchorsFollowTheWindow) {
  // A top-right badge, a stretched bar with insets, and a box inside the bar.
  UIFixture f;
  SceneObject* badge = f.Element("badge", nullptr, {1.0f, 0.0f}, {-20.0f, 20.0f}, {100.0f, 50.0f});
  SceneObject* bar = f.scene.CreateObject("bar", f.canvasObject);
  auto* barRect = bar->AddComponent<UIRect>();
  // Anchors apart in x stretch the bar, so its size is added to the span: 1280 - 40 = 1240 wide,
  // starting at 20. In y the anchors and the pivot sit on the bottom edge, so the bar covers 660
  // to 720.
  barRect->anchorMin = {0.0f, 1.0f};
  barRect->anchorMax = {1.0f, 1.0f};
  barRect->pivot = {0.5f, 1.0f};
  barRect->size = {-40.0f, 60.0f};
  // Anchored to the middle of the bar's left side: x = 20 + 10 = 30, y = 690 - 15 = 675.
  SceneObject* inside = f.Element("inside", bar, {0.0f, 0.5f}, {10.0f, 0.0f}, {30.0f, 30.0f});

  struct Case {
    vec2 screen;
    ScreenRect badge, bar, inside;
  };
  const Case cases[] = {
      {{1280, 720}, {1160, 20, 100, 50}, {20, 660, 1240, 60}, {30, 675, 30, 30}},
      // Wider than 16:9: scaled by height (×1.5); the bar still spans the width.
      {{2400, 1080}, {2220, 30, 150, 75}, {30, 990, 2340, 90}, {45, 1012.5f, 45, 45}},
      // Narrower: scaled by width (×0.5).
      {{640, 640}, {580, 10, 50, 25}, {10, 610, 620, 30}, {15, 617.5f, 15, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    Canvas::SetScreenSize(f.scene, c.screen);
    EXPECT_EQ(ScreenRectOf(*badge), c.badge);
    EXPECT_EQ(ScreenRectOf(*bar), c.bar);
    EXPECT_EQ(ScreenRectOf(*inside), c.inside);
  }
}

TEST(UIRect, BrokenValuesStayFinite) {
  UIFixture f;
  SceneObject* o = f.Element("o", nullptr, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
  auto* r = o->GetComponent<UIRect>();
  r->size = {std::nanf(""), -500.0f};
  r->offset.x = std::numeric_limits<float>::infinity();
  f.canvas->screenSize = {0.0f, std::nanf("")};
  const ScreenRect s = ScreenRectOf(*o);
  // A comparison with NaN is false, so height >= 0 rejects NaN as well.
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.width) && s.width >= 0.0f && s.height >= 0.0f);
}

}  // namespace
}  // namespace zk::test

namespace zk {
namespace {

TEST(LocalPoint, AScreenPointIsReadInTheRectanglesOwnReferencePixels) {
  test::UIFixture f;
  f.canvas->screenSize = {2560.0f, 1440.0f};  // twice the reference size
  SceneObject* box = f.Element("box", nullptr, {0.0f, 0.0f}, {100.0f, 50.0f}, {200.0f, 100.0f});
  EXPECT_EQ(ScreenPointToLocalPointInRectangle(*box, {200.0f, 100.0f}), vec2(0.0f, 0.0f));
  // The box starts at (200, 100) on this screen, so (600 - 200) / 2 = 200 and (300 - 100) / 2 =
  // 100.
  EXPECT_EQ(ScreenPointToLocalPointInRectangle(*box, {600.0f, 300.0f}), vec2(200.0f, 100.0f));
  EXPECT_EQ(ScreenPointToLocalPointInRectangle(*box, {100.0f, 120.0f}), vec2(-50.0f, 10.0f)) << "left of it";
  f.canvas->zoom = 2.0f;  // a zoomed canvas: offsets, sizes and the local point all scale
  // Screen scale 2 times zoom 2 makes 4, which moves the box's corner to (400, 200).
  EXPECT_EQ(ScreenPointToLocalPointInRectangle(*box, {400.0f, 200.0f}), vec2(0.0f, 0.0f));
}

TEST(FramePresses, APressTheUITakesIsStillSeenUntilTheFrameEnds) {
  test::UIFixture f;
  f.HitButton("button");
  EXPECT_FALSE(f.scene.input().pointerWentDown());
  f.Pointer(PointerPhase::Press, {640.0f, 360.0f});
  f.ui.Process(f.scene, f.canvas->screenSize);
  EXPECT_TRUE(f.scene.input().pointerEvents().empty()) << "the button took it";
  // The press flag and its position are kept apart from the event queue, which Process has just
  // emptied; the Tick below ends the frame and clears the flag.
  EXPECT_TRUE(f.scene.input().pointerWentDown());
  EXPECT_EQ(f.scene.input().lastPressPosition(), vec2(640.0f, 360.0f));
  f.scene.Tick(1.0 / 60.0);
  EXPECT_FALSE(f.scene.input().pointerWentDown()) << "the next frame has had no press";
  f.Pointer(PointerPhase::Drag, {650.0f, 360.0f});
  f.ui.Process(f.scene, f.canvas->screenSize);
  EXPECT_FALSE(f.scene.input().pointerWentDown()) << "a drag is no press";
}

}  // namespace
}  // namespace zk
