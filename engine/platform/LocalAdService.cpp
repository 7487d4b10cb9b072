#include "engine/platform/LocalAdService.h"

#include <algorithm>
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
    // The player pressed for a video: silence would look like a broken button.
    if (request.kind == AdKind::Rewarded) noVideoNotice_ = std::max(settings_.noVideoNoticeSeconds, 0.0);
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
  if (noVideoNotice_ > 0.0 && realDelta > 0.0) noVideoNotice_ = std::max(noVideoNotice_ - realDelta, 0.0);
  // A request made since the last tick starts showing now; its clock starts
  // with this frame, so nothing completes inside the request itself.
  if (current_.kind == AdKind::None) {
    StartNext();
    return;
  }
  if (realDelta > 0.0 && current_.elapsed < current_.duration) {
    current_.elapsed = std::min(current_.elapsed + realDelta, current_.duration);
  }
  if (current_.elapsed < current_.duration) return;
  // Watched: it stays until the player closes it.
  if (settings_.waitForClose && current_.kind != AdKind::LoadingScreen) return;
  End(false);
}

void LocalAdService::End(bool closedByPlayer) {
  const bool watched = current_.elapsed >= current_.duration;
  Request ended = std::move(active_);
  if (closedByPlayer) Log::Info("Ads: the {} was closed by the player", AdKindName(ended.kind));
  Log::Info("Ads: the {} has ended", AdKindName(ended.kind));
  FollowUp(ended);
  StartNext();
  // Last, so a completion that asks for another advert finds the state settled.
  if (ended.kind == AdKind::Rewarded && ended.reward && watched) {
    Log::Info("Ads: reward earned");
    ended.reward();
  }
}

void LocalAdService::Close() {
  if (current_.kind == AdKind::None) return;
  End(true);
}

bool LocalAdService::closable() const {
  switch (current_.kind) {
    case AdKind::Interstitial:
    case AdKind::AppOpen: return finished();
    case AdKind::Rewarded:
      return finished() || current_.elapsed >= std::max(settings_.rewardedClosableAfterSeconds, 0.0);
    case AdKind::LoadingScreen:
    case AdKind::None: break;
  }
  return false;
}

}  // namespace zk
