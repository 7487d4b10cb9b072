#include "engine/ui/LayoutAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace zk {
namespace {

// Names are given with the parent's: "canvas/Left".
bool Has(const LayoutAudit& a, const std::string& kind, const std::string& name) {
  return std::any_of(a.issues.begin(), a.issues.end(),
                     [&](const LayoutAudit::Issue& i) { return i.kind == kind && i.name == name; });
}

// A phone held sideways: 844×390 CSS pixels at 3×.
void Phone(test::UIFixture& f) {
  f.canvas->screenSize = {2532.0f, 1170.0f};
  f.canvas->display.pixelRatio = 3.0f;
}

TEST(LayoutAuditTest, OnAPhoneSmallTargetsGrowToAFingerAndTinyTextIsRaised) {
  test::UIFixture f;
  Phone(f);
  ASSERT_TRUE(f.canvas->compact());
  // 20 reference pixels high: about 14 CSS pixels drawn as laid out, a finger's 44 grown.
  SceneObject* pill = f.Element("Pill", nullptr, {0.5f, 0.5f}, {}, {200.0f, 20.0f});
  pill->AddComponent<Button>();
  const ScreenRect r = ScreenRectOf(*pill);
  EXPECT_NEAR(r.height / 3.0f, Canvas::kMinTouchCss, 0.01f);
  EXPECT_NEAR(r.center().y, 585.0f, 0.5f) << "grown about its middle";
  auto* note = f.Element("Note", nullptr, {0.0f, 0.0f}, {10.0f, 10.0f}, {300.0f, 40.0f})->AddComponent<Text>();
  note->text = "small print";
  note->fontSize = 10;
  const LayoutAudit a = AuditLayout(f.scene);
  EXPECT_FALSE(Has(a, "small", "canvas/Pill"));
  EXPECT_FALSE(Has(a, "tiny-text", "canvas/Note")) << "raised to the least readable size";
  // The same box too low for 12 CSS pixels of text is reported.
  note->gameObject().GetComponent<UIRect>()->size.y = 10.0f;
  EXPECT_TRUE(Has(AuditLayout(f.scene), "tiny-text", "canvas/Note"));

  // On a desktop window nothing grows.
  f.canvas->screenSize = {1280.0f, 720.0f};
  f.canvas->display.pixelRatio = 1.0f;
  EXPECT_FALSE(f.canvas->compact());
  EXPECT_FLOAT_EQ(ScreenRectOf(*pill).height, 20.0f);
}

TEST(LayoutAuditTest, ControlsOverOneAnotherUnderACoverOrOffTheScreenAreReported) {
  test::UIFixture f;
  f.HitButton("Left");
  Button* right = f.HitButton("Right");
  right->gameObject().GetComponent<UIRect>()->offset = {150.0f, 0.0f};  // 50 of its 200 over Left
  Button* edge = f.HitButton("Edge");
  edge->gameObject().GetComponent<UIRect>()->offset = {600.0f, 200.0f};  // half past the right edge
  // A panel that takes presses over part of a button, drawn after it.
  Button* under = f.HitButton("Under");
  under->gameObject().GetComponent<UIRect>()->offset = {-400.0f, -200.0f};
  SceneObject* cover = f.Element("Cover", nullptr, {0.5f, 0.5f}, {-460.0f, -200.0f}, {80.0f, 80.0f});
  cover->AddComponent<UIImage>();
  const LayoutAudit a = AuditLayout(f.scene);
  EXPECT_TRUE(Has(a, "overlap", "canvas/Left") || Has(a, "overlap", "canvas/Right"));
  EXPECT_TRUE(Has(a, "off-screen", "canvas/Edge"));
  EXPECT_TRUE(Has(a, "covered", "canvas/Under"));
  EXPECT_FALSE(Has(a, "small", "canvas/Left")) << "size rules hold on phone-size screens only";
  EXPECT_EQ(a.targets.size(), 4u);

  // Apart, inside and uncovered, nothing is reported.
  right->gameObject().GetComponent<UIRect>()->offset = {210.0f, 0.0f};
  edge->gameObject().GetComponent<UIRect>()->offset = {400.0f, 200.0f};
  cover->SetActive(false);
  const LayoutAudit clean = AuditLayout(f.scene);
  EXPECT_TRUE(clean.issues.empty()) << clean.issues.front().kind << " " << clean.issues.front().name;
}

TEST(LayoutAuditTest, ABrokenPixelRatioOrNotchReadsAsNone) {
  test::UIFixture f;
  f.canvas->display.pixelRatio = std::nanf("");
  f.canvas->display.safeLeft = -5.0f;
  f.canvas->display.safeRight = 1e9f;
  EXPECT_FLOAT_EQ(f.canvas->pixelRatio(), 1.0f);
  const ScreenRect content = f.canvas->contentRect();
  EXPECT_FLOAT_EQ(content.x, 0.0f);
  EXPECT_LE(1280.0f - content.width, 1280.0f / 3.0f + 0.01f) << "a wild inset is held to a third of the screen";
  // A real notch on the left: what is pinned to the left edge moves clear of it.
  f.canvas->display.pixelRatio = 1.0f;
  f.canvas->display.safeLeft = 44.0f;
  f.canvas->display.safeRight = 0.0f;
  SceneObject* back = f.Element("Back", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 60.0f});
  EXPECT_FLOAT_EQ(ScreenRectOf(*back).x, 44.0f);
}

}  // namespace
}  // namespace zk
