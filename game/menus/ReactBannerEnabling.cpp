/*
 * Shows the ad banner when enabled and hides it when disabled; without an ad service both do
 * nothing.
 */
#include "game/menus/ReactBannerEnabling.h"

#include "engine/platform/AdService.h"
#include "engine/scene/Scene.h"

namespace zk {

void ReactBannerEnabling::OnEnable() {
  if (AdService* ads = scene().platform().ads) ads->ShowBanner();
}

void ReactBannerEnabling::OnDisable() {
  if (AdService* ads = scene().platform().ads) ads->HideBanner();
}

}  // namespace zk
