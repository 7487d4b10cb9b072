#include "engine/platform/LocalAdService.h"

#include <utility>

#include "engine/core/Log.h"

namespace zk {

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::None: return "none";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded video";
    case AdKind::AppOpen: return "app-open advert";
    case AdKind::LoadingScreen: return "loading screen";
  }
  return "unknown";
}

LocalAdSettings LocalAdSettings::Headless() {
  LocalAdSettings s;
  s.interstitialSeconds = 0.25;
  s.rewardedWatchSeconds = 0.25;
  s.appOpenSeconds = 0.25;
  s.loadingScreenSeconds = 0.25;
  return s;
}

void LocalAdService::ShowInterstitial() { Enqueue({AdKind::Interstitial, {}, false}); }

void LocalAdService::ShowRewardedVideo(std::function<void()> onRewardEarned) {
  Enqueue({AdKind::Rewarded, std::move(onRewardEarned), false});
}

void LocalAdService::ShowLoadingScreen(bool interstitialAfter) {
  Enqueue({AdKind::LoadingScreen, {}, interstitialAfter});
}

void LocalAdService::ShowAppOpen() { Enqueue({AdKind::AppOpen, {}, false}); }

void LocalAdService::ShowBanner() {
  Log::Info("Ads: banner requested");
  if (settings_.noFill) {
    Log::Info("Ads: no fill for the banner");
    return;
  }
  banner_ = true;
}

void LocalAdService::HideBanner() {
  Log::Info("Ads: banner hidden");
  banner_ = false;
}

void LocalAdService::Enqueue(Request request) {
  Log::Info("Ads: {} requested", AdKindName(request.kind));
  if (settings_.noFill) {
    Log::Info("Ads: no fill for the {}", AdKindName(request.kind));
    return;
  }
  // One full-screen advert at a time; later requests wait their turn.
  queue_.push_back(std::move(request));
}

double LocalAdService::DurationOf(AdKind kind) const {
  switch (kind) {
    case AdKind::Interstitial: return settings_.interstitialSeconds;
    case AdKind::Rewarded: return settings_.rewardedWatchSeconds;
    case AdKind::AppOpen: return settings_.appOpenSeconds;
    case AdKind::LoadingScreen: return settings_.loadingScreenSeconds;
    case AdKind::None: break;
  }
  return 0.0;
}

void LocalAdService::StartNext() {
  active_ = Request{};
  current_ = Showing{};
  if (queue_.empty()) return;
  active_ = std::move(queue_.front());
  queue_.pop_front();
  current_.kind = active_.kind;
  current_.duration = DurationOf(active_.kind);
  Log::Info("Ads: showing the {} for {} s", AdKindName(current_.kind), current_.duration);
}

void LocalAdService::FollowUp(const Request& ended) {
  // The interstitial comes straight after its loading screen, ahead of the queue.
  if (ended.kind == AdKind::LoadingScreen && ended.interstitialAfter) {
    queue_.push_front({AdKind::Interstitial, {}, false});
  }
}

void LocalAdService::Tick(double realDelta) {
  // A request made since the last tick starts showing now; its clock starts
  // with this frame, so nothing completes inside the request itself.
  if (current_.kind == AdKind::None) {
    StartNext();
    return;
  }
  if (realDelta > 0.0) current_.elapsed += realDelta;
  if (current_.elapsed < current_.duration) return;

  Request finished = std::move(active_);
  Log::Info("Ads: the {} has ended", AdKindName(finished.kind));
  FollowUp(finished);
  StartNext();
  // Last, so a completion that asks for another advert finds the state settled.
  if (finished.kind == AdKind::Rewarded && finished.reward) {
    Log::Info("Ads: reward earned");
    finished.reward();
  }
}

void LocalAdService::Close() {
  if (current_.kind == AdKind::None) return;
  Log::Info("Ads: the {} was closed by the player", AdKindName(current_.kind));
  Request closed = std::move(active_);
  FollowUp(closed);
  StartNext();
}

}  // namespace zk
