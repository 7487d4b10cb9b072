#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.h"

namespace zk::test {
namespace {

constexpr vec2 kCentre{640.0f, 360.0f};

TEST(Button, ClicksOnlyWhenShownEnabledAndOnTop) {
  struct Case {
    const char* what;
    void (*change)(UIFixture&, Button&);
    int hits;
  };
  const Case cases[] = {
      {"shown", [](UIFixture&, Button&) {}, 1},
      {"hidden parent", [](UIFixture& f, Button&) { f.canvasObject->SetActive(false); }, 0},
      {"hidden itself", [](UIFixture&, Button& b) { b.gameObject().SetActive(false); }, 0},
      {"not interactable", [](UIFixture&, Button& b) { b.interactable = false; }, 0},
      {"component disabled", [](UIFixture&, Button& b) { b.SetEnabled(false); }, 0},
      // A later sibling covers it, and a later canvas covers the whole first one.
      {"covered by a panel",
       [](UIFixture& f, Button&) { f.Element("panel", nullptr, {0.5f, 0.5f}, {}, {400, 400})->AddComponent<UIImage>(); },
       0},
      {"covered by a later canvas",
       [](UIFixture& f, Button&) {
         SceneObject* top = f.scene.CreateObject("top");
         top->AddComponent<Canvas>();
         f.Element("veil", top, {0.5f, 0.5f}, {}, {1280, 720})->AddComponent<UIImage>();
       },
       0},
      {"a panel that lets presses through",
       [](UIFixture& f, Button&) {
         f.Element("glass", nullptr, {0.5f, 0.5f}, {}, {400, 400})->AddComponent<UIImage>()->raycastTarget = false;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIFixture f;
    Button* b = f.HitButton("play");
    c.change(f, *b);
    f.Tap(kCentre);
    EXPECT_EQ(f.hits, c.hits);
    EXPECT_FALSE(b->pressed());
  }
}

TEST(Button, ReleaseElsewhereDoesNotClickAndTheGameKeepsOtherPresses) {
  UIFixture f;
  Button* b = f.HitButton("play");
  f.Pointer(PointerPhase::Press, kCentre);
  f.ui.Process(f.scene, f.canvas->screenSize);
  EXPECT_TRUE(b->pressed());
  EXPECT_TRUE(f.scene.input().pointerEvents().empty());  // the UI's own
  f.scene.input().ClearPointerEvents();
  f.Pointer(PointerPhase::Release, {10.0f, 10.0f});
  f.Pointer(PointerPhase::Press, {10.0f, 10.0f}, 3);  // another finger, on the arena
  f.ui.Process(f.scene, f.canvas->screenSize);
  EXPECT_EQ(f.hits, 0);
  EXPECT_FALSE(b->pressed());
  ASSERT_EQ(f.scene.input().pointerEvents().size(), 1u);
  EXPECT_EQ(f.scene.input().pointerEvents()[0].pointerId, 3);
}

TEST(Button, ScriptedClickSaysWhyItIsRefused) {
  UIFixture f;
  Button* b = f.HitButton("play");
  std::string why;
  EXPECT_TRUE(f.ui.Click(f.scene, b->gameObject(), why)) << why;
  EXPECT_EQ(f.hits, 1);

  b->interactable = false;
  EXPECT_FALSE(f.ui.Click(f.scene, b->gameObject(), why));
  EXPECT_EQ(why, "'play' is disabled");
  b->interactable = true;
  f.Element("panel", nullptr, {0.5f, 0.5f}, {}, {400, 400})->AddComponent<UIImage>();
  EXPECT_FALSE(f.ui.Click(f.scene, b->gameObject(), why));
  EXPECT_EQ(why, "'play' is covered by 'panel'");
  f.canvasObject->SetActive(false);
  EXPECT_FALSE(f.ui.Click(f.scene, b->gameObject(), why));
  EXPECT_EQ(why, "'play' is hidden");
  EXPECT_EQ(f.hits, 1);
}

TEST(Button, AnUnboundOperationIsLoggedNotFatal) {
  UIFixture f;
  Log::SetStderr(false);
  Button* b = f.HitButton("play");
  b->onClick.AddOperation("Nobody.Home");
  int heard = 0;
  b->onClick.AddListener([&] { ++heard; });
  const size_t errors = Log::Count(LogLevel::Error);
  f.Tap(kCentre);
  EXPECT_EQ(f.hits, 1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk::test
