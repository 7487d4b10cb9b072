#include "scene/menus/MenuConfig.h"

#include <fmt/format.h>

#include "engine/platform/LocalLinkOpener.h"
#include "scene/ConfigReads.h"

namespace zk {
namespace {

constexpr float kMaxDelay = 60.0f;
constexpr float kMinFillingTime = 0.1f;
constexpr float kMaxFillingTime = 3.0f;  // the bar must fill before the loading screen ends
constexpr float kMaxRotateSpeed = 3600.0f;
constexpr float kMaxScroll = 10.0f;
constexpr size_t kMaxLineBytes = 120;  // a line of the terms window or a tip fits the card

// A link the opener would refuse is a typo in the data: caught here, not on a press.
std::string ReadLink(const SceneData& data, std::string_view path) {
  std::string link = data.GetString(path);
  if (const std::string why = LocalLinkOpener::Refusal(link); !why.empty()) {
    FailField(data, path, fmt::format("an http or https link ({})", why));
  }
  return link;
}

std::vector<std::string> ReadLines(const SceneData& data, std::string_view path, size_t minCount) {
  std::vector<std::string> lines = data.GetStrings(path);
  if (lines.size() < minCount) FailField(data, path, fmt::format("a list of at least {} texts", minCount));
  for (const std::string& line : lines) {
    if (line.empty() || line.size() > kMaxLineBytes) {
      FailField(data, path, fmt::format("texts of 1 to {} bytes", kMaxLineBytes));
    }
  }
  return lines;
}

}  // namespace

MenuConfig ReadMenuConfig(const SceneData& data) {
  const SceneData m = data.Child("menu");
  MenuConfig c;
  c.androidNewAppLink = ReadLink(m, "androidNewAppLink");
  c.androidAppStoreUrl = ReadLink(m, "androidAppStoreUrl");
  c.shareLink = ReadLink(m, "shareLink");
  c.termsLink = ReadLink(m, "termsLink");
  c.termsDelay = m.GetFloat("termsDelay", 0.0f, kMaxDelay);
  c.termsLines = ReadLines(m, "termsLines", 1);
  c.tips = ReadLines(m, "tips", 1);
  const SceneData loading = m.Child("loading");
  c.fillingTime = loading.GetFloat("fillingTime", kMinFillingTime, kMaxFillingTime);
  c.rotateSpeed = loading.GetFloat("rotateSpeed", -kMaxRotateSpeed, kMaxRotateSpeed);
  const std::vector<float> scroll = loading.GetFloats("scrollSpeed", -kMaxScroll, kMaxScroll, 2);
  c.scrollX = scroll[0];
  c.scrollY = scroll[1];
  return c;
}

}  // namespace zk
