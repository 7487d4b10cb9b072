/*
 * Exercises buttons through the UI event system: pointer events are queued on the scene's input,
 * Process takes the ones meant for the UI out of the queue, and listeners or named operations
 * record what got through. It also covers clicks requested by script, which explain a refusal in
 * words, and keyboard focus, which moves among the clickable buttons of the top canvas. Each test
 * or case builds its own fixture, because presses, focus and hit counts live in it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/ui/UIFixture.h"

namespace zk::test {
namespace {

// Middle of a 1280 by 720 screen, where the fixture's test button is placed.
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
      {"brought over the panel that covered it",
       [](UIFixture& f, Button& b) {
         f.Element("panel", nullptr, {0.5f, 0.5f}, {}, {400, 400})->AddComponent<UIImage>();
         // The panel was added later and so lies on top; moving the button to the end of the
         // sibling order puts it above the panel again.
         b.gameObject().SetAsLastSibling();
       },
       1},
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
    // Holds after a successful click as well: the release in Tap ends the pressed state.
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
  // The release belongs to the held button and the new press to no button, and both wait in the
  // same queue: one Process call must take the first and leave the second.
  f.Pointer(PointerPhase::Release, {10.0f, 10.0f});
  f.Pointer(PointerPhase::Press, {10.0f, 10.0f}, 3);  // another finger, on the arena
  f.ui.Process(f.scene, f.canvas->screenSize);
  EXPECT_EQ(f.hits, 0);
  EXPECT_FALSE(b->pressed());
  // Fatal if it fails, since the next line indexes the first event.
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
  // Restored so that the panel is the only reason left for the next refusal.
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
  // The logged error is expected, so it is kept off stderr. The setting outlives the fixture and
  // is turned back on at the end; the checks in between are non-fatal, so a failed one does not
  // skip that line.
  Log::SetStderr(false);
  Button* b = f.HitButton("play");
  b->onClick.AddOperation("Nobody.Home");
  int heard = 0;
  // Added after the unbound operation, so hearing it shows that a missing operation does not stop
  // the rest of the event.
  b->onClick.AddListener([&] { ++heard; });
  // The count belongs to Log, not to this fixture, so only the increase is compared.
  const size_t errors = Log::Count(LogLevel::Error);
  f.Tap(kCentre);
  EXPECT_EQ(f.hits, 1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  Log::SetStderr(true);
}

// A held button (the sprint button): one press event and one release event,
// the release wherever the finger lets go, and none for a button hidden while held.
TEST(Button, PressAndReleaseEventsComeOncePerHold) {
  struct Case {
    const char* what;
    vec2 releaseAt;
    bool hideWhileHeld;
    int downs, ups, clicks;
  };
  const Case cases[] = {
      {"released on it", kCentre, false, 1, 1, 1},
      {"released elsewhere", {10.0f, 10.0f}, false, 1, 1, 0},
      {"hidden while held", kCentre, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIFixture f;
    Button* b = f.HitButton("sprint");
    int downs = 0, ups = 0;
    b->onPointerDown.AddListener([&] { ++downs; });
    b->onPointerUp.AddListener([&] { ++ups; });
    f.Pointer(PointerPhase::Press, kCentre);
    f.ui.Process(f.scene, f.canvas->screenSize);
    f.scene.input().ClearPointerEvents();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    // Hidden between the two Process calls: the release lands where the button was, yet gives
    // neither an up event nor a click.
    if (c.hideWhileHeld) b->gameObject().SetActive(false);
    f.Pointer(PointerPhase::Release, c.releaseAt);
    f.ui.Process(f.scene, f.canvas->screenSize);
    EXPECT_EQ(downs, c.downs);
    EXPECT_EQ(ups, c.ups);
    EXPECT_EQ(f.hits, c.clicks);
  }
}

TEST(Button, AHeldButtonPassesItsArgumentToTheBoundOperation) {
  UIFixture f;
  std::vector<std::string> calls;
  f.scene.operations().Register("Test.Hold", [&](std::optional<std::string_view> a) {
    // A dash marks a call without an argument; the view is copied into a string because it is kept
    // after the call.
    calls.emplace_back(a.value_or("-"));
    return std::string();
  });
  Button* b = f.HitButton("sprint");
  b->onPointerDown.AddOperation("Test.Hold", "true");
  b->onPointerUp.AddOperation("Test.Hold", "false");
  f.Tap(kCentre);
  EXPECT_EQ(calls, (std::vector<std::string>{"true", "false"}));
}

TEST(Button, KeyboardFocusStartsOnTheMarkedButtonAndCyclesTheTopCanvas) {
  UIFixture f;
  Button* left = f.HitButton("left");
  // Shifted aside, since the next button would otherwise lie over it and a covered button cannot
  // be clicked.
  left->gameObject().GetComponent<UIRect>()->offset = {-300.0f, 0.0f};
  Button* middle = f.HitButton("middle");
  middle->defaultSelected = true;
  Button* hidden = f.HitButton("hidden");
  hidden->gameObject().GetComponent<UIRect>()->offset = {300.0f, -200.0f};
  hidden->gameObject().SetActive(false);
  Button* right = f.HitButton("right");
  right->gameObject().GetComponent<UIRect>()->offset = {300.0f, 0.0f};
  right->interactable = false;

  EXPECT_EQ(f.ui.KeyboardFocus(f.scene), middle);
  // Hidden and disabled buttons are skipped: Tab goes round the two that can be clicked.
  EXPECT_TRUE(f.ui.MoveFocus(f.scene, +1));
  // From middle, forward: hidden and right are passed over and the order wraps round to left.
  EXPECT_EQ(f.ui.KeyboardFocus(f.scene), left);
  EXPECT_TRUE(f.ui.MoveFocus(f.scene, +1));
  EXPECT_EQ(f.ui.KeyboardFocus(f.scene), middle);
  EXPECT_TRUE(f.ui.MoveFocus(f.scene, -1));
  EXPECT_EQ(f.ui.KeyboardFocus(f.scene), left);
  EXPECT_TRUE(f.ui.ClickFocused(f.scene));
  EXPECT_EQ(f.hits, 1);

  // A dialog on a later canvas takes the focus, with nothing marked; when it goes, the first canvas starts afresh.
  SceneObject* dialog = f.scene.CreateObject("dialog");
  dialog->AddComponent<Canvas>();
  SceneObject* ok = f.Element("ok", dialog, {0.5f, 0.0f}, {0.0f, 100.0f}, {200.0f, 80.0f});
  ok->AddComponent<UIImage>();
  Button* okButton = ok->AddComponent<Button>();
  EXPECT_EQ(f.ui.KeyboardFocus(f.scene), nullptr);
  EXPECT_FALSE(f.ui.ClickFocused(f.scene));
  // Stepping backwards with nothing focused still lands on the dialog's only button.
  EXPECT_TRUE(f.ui.MoveFocus(f.scene, -1));
  EXPECT_EQ(f.ui.KeyboardFocus(f.scene), okButton);
  dialog->SetActive(false);
  // Focus was on left before the dialog opened; the marked button gets it now, so the old place is
  // not restored.
  EXPECT_EQ(f.ui.KeyboardFocus(f.scene), middle);
  // Nothing to focus: nothing moves.
  f.canvasObject->SetActive(false);
  EXPECT_FALSE(f.ui.MoveFocus(f.scene, +1));
  EXPECT_EQ(f.ui.KeyboardFocus(f.scene), nullptr);
}

}  // namespace
}  // namespace zk::test
