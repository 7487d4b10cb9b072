#pragma once
// The advertising service of a local build: no network, no real adverts. Each
// request becomes an advert "showing" for a while, which the game's own overlay
// draws from current(). A rewarded video pays its completion once, after the
// simulated watch, from Tick — never inside the request.
//
// The app owns the service (it outlives every scene) and calls Tick once per
// frame with that frame's real delta: in a window the wall-clock delta, headless
// the fixed frame delta, so the watch there is measured in the scene's frames.
#include <deque>
#include <functional>
#include <string_view>

#include "engine/platform/AdService.h"

namespace zk {

enum class AdKind { None, Interstitial, Rewarded, AppOpen, LoadingScreen };
std::string_view AdKindName(AdKind kind);

struct LocalAdSettings {
  double interstitialSeconds = 3.0;
  double rewardedWatchSeconds = 5.0;  // how long a rewarded video must be watched
  double appOpenSeconds = 2.0;
  double loadingScreenSeconds = 1.0;
  bool noFill = false;  // every request finds no advert: nothing shows, nothing completes
  // Adverts stay on screen after their time until the player closes them (a
  // window); off, they end by themselves (headless runs). Loading screens
  // always end by themselves.
  bool waitForClose = false;
  // A rewarded video offers its close button this long into the watch; closed
  // before the watch ends, it earns nothing.
  double rewardedClosableAfterSeconds = 2.0;
  // How long the player is told that no video is there, after asking for one in vain.
  double noVideoNoticeSeconds = 2.5;

  // Short adverts for runs without a window (about 15 frames of 1/60 s each).
  static LocalAdSettings Headless();
};

class LocalAdService final : public AdService {
 public:
  explicit LocalAdService(LocalAdSettings settings = {}) : settings_(settings) {}

  void ShowInterstitial() override;
  void ShowRewardedVideo(std::function<void()> onRewardEarned) override;
  void ShowLoadingScreen(bool interstitialAfter) override;
  void ShowAppOpen() override;
  void ShowBanner() override;
  void HideBanner() override;

  // Advances the advert on screen by `realDelta` seconds; the next queued one
  // starts in the same call. Completions run here, on the caller's thread.
  void Tick(double realDelta);
  // The player closes the advert on screen; a rewarded video closed before
  // its watch ended earns nothing, one watched to the end pays here.
  void Close();
  // Whether the advert on screen offers its close button now.
  bool closable() const;
  // Whether the advert on screen has run its whole time.
  bool finished() const { return current_.kind != AdKind::None && current_.elapsed >= current_.duration; }

  struct Showing {
    AdKind kind = AdKind::None;
    double duration = 0.0;  // seconds
    double elapsed = 0.0;
    double remaining() const { return duration > elapsed ? duration - elapsed : 0.0; }
  };
  const Showing& current() const { return current_; }
  bool bannerShown() const { return banner_; }
  // A rewarded video was asked for and none was there: the overlay says so meanwhile.
  bool noVideoNotice() const { return noVideoNotice_ > 0.0; }
  size_t queued() const { return queue_.size(); }

  LocalAdSettings& settings() { return settings_; }

 private:
  struct Request {
    AdKind kind = AdKind::None;
    std::function<void()> reward;  // rewarded videos only
    bool interstitialAfter = false;  // loading screens only
  };
  void Enqueue(Request request);
  void StartNext();
  // Takes the advert off the screen; its reward only when it was watched to the end.
  void End(bool closedByPlayer);
  void FollowUp(const Request& ended);
  double DurationOf(AdKind kind) const;

  LocalAdSettings settings_;
  std::deque<Request> queue_;
  Request active_;
  Showing current_;
  bool banner_ = false;
  double noVideoNotice_ = 0.0;  // seconds the notice still shows
};

}  // namespace zk
