/*
 * Finds scene.json from the running program's path; RunningBinary() gives an empty path on
 * failure, which ShippedSceneData() takes as no install.
 */
#include "app/DataPaths.h"

#include "scene/SceneConfig.h"

#ifndef ZEMBRAK_INSTALLED_DATA
// The data folder relative to the folder of the installed binary.
#define ZEMBRAK_INSTALLED_DATA "../share/zembrak"
#endif

namespace zk {

std::filesystem::path InstalledDataFolder() { return ZEMBRAK_INSTALLED_DATA; }

std::filesystem::path ShippedSceneData(const std::filesystem::path& binary) {
  if (!binary.empty()) {
    const std::filesystem::path installed = binary.parent_path() / InstalledDataFolder() / "scene.json";
    std::error_code ec;
    // With the error code, an unreadable path counts as not installed instead of throwing. By
    // default /usr/bin/zembrak gives /usr/share/zembrak/scene.json.
    if (std::filesystem::is_regular_file(installed, ec)) return installed.lexically_normal();
  }
  return DefaultSceneDataPath();
}

std::filesystem::path RunningBinary() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

}  // namespace zk
