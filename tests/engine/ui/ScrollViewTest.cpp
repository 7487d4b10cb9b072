#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UIFixture.h"

namespace zk::test {
namespace {

// A 400-pixel-wide view over three pages, a button on the first page.
struct Pages : UIFixture {
  ScrollView* view = nullptr;
  UIRect* content = nullptr;
  Button* button = nullptr;
  Pages() {
    SceneObject* v = Element("view", nullptr, {0.5f, 0.5f}, {}, {400.0f, 300.0f});
    view = v->AddComponent<ScrollView>();
    SceneObject* c = scene.CreateObject("content", v);
    content = c->AddComponent<UIRect>();
    content->Pin({0.0f, 0.5f}, {}, {1200.0f, 300.0f});
    view->content = content;
    button = HitButton("onPageOne", c);
    button->gameObject().GetComponent<UIRect>()->Pin({0.0f, 0.5f}, {100.0f, 0.0f}, {120.0f, 60.0f});
  }
  // Press at x, drag by dx in steps, release; then let the glide settle.
  void Swipe(float x, float dx) {
    const float y = 360.0f;
    Pointer(PointerPhase::Press, {x, y});
    for (int i = 1; i <= 4; ++i) Pointer(PointerPhase::Drag, {x + dx * static_cast<float>(i) / 4.0f, y});
    Pointer(PointerPhase::Release, {x + dx, y});
    ui.Process(scene, canvas->screenSize);
    scene.input().ClearPointerEvents();
    for (int i = 0; i < 120; ++i) scene.Tick(1.0 / 60);
  }
};

TEST(ScrollView, ReleaseLandsOnAPage) {
  struct Case {
    float dx;
    int page;
  };
  // From page 0: a fifth of a page turns it, less springs back, past the end stops at the last.
  const Case fromFirst[] = {{-30.0f, 0}, {-90.0f, 1}, {-250.0f, 1}, {-330.0f, 1}, {60.0f, 0}};
  for (const Case& c : fromFirst) {
    SCOPED_TRACE(c.dx);
    Pages f;
    f.Swipe(700.0f, c.dx);
    EXPECT_EQ(f.view->currentPage(), c.page);
    EXPECT_TRUE(f.view->settled());
    EXPECT_EQ(f.content->offset.x, -400.0f * static_cast<float>(c.page));
  }
  Pages f;
  f.view->SetPage(2, false);
  f.Swipe(500.0f, -300.0f);
  EXPECT_EQ(f.view->currentPage(), 2);
  EXPECT_EQ(f.content->offset.x, -800.0f);
  f.Swipe(500.0f, 250.0f);
  EXPECT_EQ(f.view->currentPage(), 1);
  EXPECT_EQ(f.content->offset.x, -400.0f);
}

TEST(ScrollView, DraggingFromAButtonScrollsInsteadOfClicking) {
  Pages f;
  // The button sits at x 540..660 of the screen on page one.
  f.Swipe(600.0f, -120.0f);
  EXPECT_EQ(f.hits, 0);
  EXPECT_EQ(f.view->currentPage(), 1);
  // Scrolled out of the view, the button takes no presses.
  f.Tap({600.0f, 360.0f});
  EXPECT_EQ(f.hits, 0);
  f.view->SetPage(0, false);
  f.Tap({600.0f, 360.0f});
  EXPECT_EQ(f.hits, 1);
}

}  // namespace
}  // namespace zk::test
