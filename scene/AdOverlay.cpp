/*
 * Mirrors the state of the local advert service onto a full-screen panel, and builds that panel.
 * Each Update reads the service's current advert afresh and shows, hides or relabels the widgets
 * to match, so the overlay keeps no advert state of its own. The close button goes the other way:
 * its click reaches CloseAdvert, which asks the service to close, and the next Update picks up the
 * result. BuildAdOverlay creates the widgets and fills the references that Update works through.
 */
#include "scene/AdOverlay.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

#include "engine/platform/LocalAdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "scene/ScreenStyle.h"

namespace zk {
namespace {

// Calls SetActive only on a change, since Update asks for the same state frame after frame. An
// empty reference is skipped.
void Show(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* object = o.get(); object && object->activeSelf() != shown) object->SetActive(shown);
}

// Rewrites a label only when its text changes: the overlay asks every frame.
void Say(const Ref<Text>& label, std::string_view text) {
  if (Text* t = label.get(); t && t->text != text) t->text = text;
}

}  // namespace

// Null when the platform has no advert service or uses one of another type; callers must check.
LocalAdService* AdOverlay::Service() { return dynamic_cast<LocalAdService*>(scene().platform().ads); }

// Asks closable() again at the click instead of relying on the button having been hidden in time.
void AdOverlay::CloseAdvert() {
  LocalAdService* ads = Service();
  if (ads && ads->closable()) ads->Close();
}

void AdOverlay::Update() {
  const LocalAdService* ads = Service();
  // Stands in when there is no service, so the code below reads one kind of object either way.
  const LocalAdService::Showing none;
  const LocalAdService::Showing& now = ads ? ads->current() : none;
  Show(noVideoNotice, ads && ads->noVideoNotice() && now.kind == AdKind::None);
  Show(content, now.kind != AdKind::None);
  // From here on ads is used without a null check: a running advert can only have come from the
  // service.
  if (now.kind == AdKind::None) return;
  const bool loading = now.kind == AdKind::LoadingScreen;
  Show(loadingPanel, loading);
  Show(advertPanel, !loading);
  if (loading) return;

  const bool rewarded = now.kind == AdKind::Rewarded;
  Say(title, rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT");
  const bool done = ads->finished();
  if (rewarded) {
    Say(line, done ? "Reward earned: close to collect it" : "Watch to the end to earn the reward");
  } else {
    Say(line, "A word from our sponsors");
  }
  // Rounded up, so 4.2 seconds left reads 5 and the count stays at 1 until the time is really
  // over.
  const int seconds = static_cast<int>(std::ceil(now.remaining()));
  char digits[16] = {};
  // format_to_n writes no terminator; the zeroed buffer and the byte held back supply it. Once the
  // advert is finished the buffer stays empty and the countdown goes blank.
  if (!done) fmt::format_to_n(digits, sizeof digits - 1, "{}", seconds);
  Say(countdown, digits);
  // An advert without a duration shows a full bar instead of dividing by zero.
  if (UIImage* bar = progress.get()) bar->fillAmount = now.duration > 0.0 ? static_cast<float>(now.elapsed / now.duration) : 1.0f;
  Show(closeButton, ads->closable());
  Say(closeLabel, rewarded && !done ? "SKIP" : "CLOSE");
}

// Assembles the hierarchy with content and the notice hidden, and activates the screen last, once
// the references Update uses are in place.
AdOverlay* BuildAdOverlay(Scene& scene) {
  using namespace style;
  SceneObject* screen = CanvasScreen(scene, "AdOverlay", nullptr, false, kAdvertOrder);
  auto* overlay = screen->AddComponent<AdOverlay>();
  SceneObject* content = Stretched(scene, "AdContent", screen);
  Panel(content, kNight, 0.0f);  // the whole screen: nothing below takes presses
  overlay->content = content;

  SceneObject* loading = Stretched(scene, "AdLoading", content);
  PinnedCaption(scene, "Title", loading, {0.5f, 0.5f}, {0.0f, -20.0f}, {700.0f, 80.0f}, "Loading", 56, kMuted);
  overlay->loadingPanel = loading;

  SceneObject* advert = Stretched(scene, "AdPanel", content);
  overlay->advertPanel = advert;
  overlay->title = PinnedCaption(scene, "Title", advert, {0.5f, 0.0f}, {0.0f, 40.0f}, {800.0f, 60.0f}, "", 44, kGold);
  // The "advert" itself: the game's own poster.
  SceneObject* poster = Pinned(scene, "Poster", advert, {0.5f, 0.5f}, {0.0f, -10.0f}, {720.0f, 360.0f});
  Panel(poster, kPanel, 30.0f);
  PinnedCaption(scene, "Name", poster, {0.5f, 0.5f}, {0.0f, -60.0f}, {640.0f, 110.0f}, "ZEMBRAK", 96, Color::white);
  PinnedCaption(scene, "Slogan", poster, {0.5f, 0.5f}, {0.0f, 30.0f}, {640.0f, 50.0f}, "Grow the longest snake",
                34, kMuted);
  overlay->line = PinnedCaption(scene, "Line", poster, {0.5f, 1.0f}, {0.0f, -50.0f}, {640.0f, 44.0f}, "", 28,
                                kGreen);
  SceneObject* track = Pinned(scene, "Track", advert, {0.5f, 1.0f}, {0.0f, -70.0f}, {720.0f, 12.0f});
  Panel(track, kSlate, 6.0f);
  SceneObject* fill = Stretched(scene, "Progress", track);
  overlay->progress = Panel(fill, kGold, 6.0f);
  // The countdown in a ring at the top right, left of where the close button comes, so
  // the button never hides a second of it.
  SceneObject* clock = Pinned(scene, "Countdown", advert, {1.0f, 0.0f}, {-222.0f, 36.0f}, {76.0f, 76.0f});
  // The ring is only decoration, so it must not catch presses.
  Panel(clock, kSlate, 38.0f)->raycastTarget = false;
  overlay->countdown = Caption(Pinned(scene, "Seconds", clock, {0.5f, 0.5f}, {}, {60.0f, 50.0f}), "", 36,
                               Color::white);
  // The button reaches 34 + 170 = 204 units in from the right edge and the ring starts at 222;
  // widening the button means moving the ring too.
  SceneObject* close = LabelledButton(scene, "AdCloseButton", advert, {1.0f, 0.0f}, {-34.0f, 36.0f},
                                      {170.0f, 76.0f}, kRed, nullptr, "CLOSE", 32);
  close->GetComponent<Button>()->defaultSelected = true;
  // Captures a Ref, not the raw pointer, so a click after the overlay is gone does nothing.
  close->GetComponent<Button>()->onClick.AddListener([o = Ref<AdOverlay>(overlay)] {
    if (AdOverlay* a = o.get()) a->CloseAdvert();
  });
  close->SetActive(false);
  overlay->closeButton = close;
  // Relies on the label being the button's first child; otherwise closeLabel stays empty and Say
  // skips it.
  if (SceneObject* label = close->GetChild(0)) overlay->closeLabel = label->GetComponent<Text>();
  content->SetActive(false);

  // A child of the screen, not of content, because it shows just when content is hidden.
  SceneObject* notice = Pinned(scene, "NoVideoNotice", screen, {0.5f, 0.0f}, {0.0f, 120.0f}, {640.0f, 110.0f});
  Panel(notice, kPanel, 24.0f)->raycastTarget = false;
  PinnedCaption(scene, "Title", notice, {0.5f, 0.0f}, {0.0f, 12.0f}, {600.0f, 44.0f}, "NO VIDEO RIGHT NOW", 34, kGold);
  PinnedCaption(scene, "Line", notice, {0.5f, 1.0f}, {0.0f, -12.0f}, {600.0f, 36.0f},
                "There is no video to watch at the moment: try again later", 24, Color::white);
  notice->SetActive(false);
  overlay->noVideoNotice = notice;
  screen->SetActive(true);
  return overlay;
}

}  // namespace zk
