#pragma once
// The advertising service as the game sees it. Completions run once, on the
// main thread (inside a frame), and only after the reward was earned; when no
// advert can be shown a request does nothing and no completion ever runs.
#include <functional>

namespace zk {

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedVideo(std::function<void()> onRewardEarned) = 0;
  // The short loading screen, optionally followed by an interstitial.
  virtual void ShowLoadingScreen(bool interstitialAfter) = 0;
  virtual void ShowAppOpen() = 0;
  virtual void ShowBanner() = 0;  // medium rectangle, top left
  virtual void HideBanner() = 0;
};

}  // namespace zk
