/*
 * Turns the scene data's "settings" group into a SettingsConfig, holding its numbers to ranges and
 * the slider's two ends to their order.
 */
#include "scene/menus/SettingsConfig.h"

#include "scene/ConfigReads.h"

namespace zk {
namespace {

constexpr float kMaxSliderEnd = 1000.0f;
constexpr float kMaxTrayOffset = 2000.0f;

}  // namespace

SettingsConfig ReadSettingsConfig(const SceneData& data) {
  const SceneData s = data.Child("settings");
  SettingsConfig c;
  const SceneData slider = s.Child("volumeSlider");
  c.volumeMin = slider.GetFloat("min", -kMaxSliderEnd, kMaxSliderEnd);
  c.volumeMax = slider.GetFloat("max", -kMaxSliderEnd, kMaxSliderEnd);
  // Equal ends would leave the handle nowhere to go.
  if (!(c.volumeMax > c.volumeMin)) FailField(slider, "max", "a number above \"min\"");
  const SceneData tray = s.Child("gearPanel");
  // No order is asked of these two: offsets count downwards, so the open one is usually the
  // smaller, as in the defaults 200 and -124.
  c.gearLowerPosition = tray.GetFloat("lowerPosition", -kMaxTrayOffset, kMaxTrayOffset);
  c.gearUpperPosition = tray.GetFloat("upperPosition", -kMaxTrayOffset, kMaxTrayOffset);
  c.version = s.GetString("version");
  c.credits = s.GetString("credits");
  return c;
}

}  // namespace zk
