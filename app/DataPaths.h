#pragma once
// Where the scene data the game ships with is found: beside an installed
// binary first (<prefix>/bin/zembrak reads <prefix>/share/zembrak), so an
// installed game needs no source folder; else this source tree's data/.
#include <filesystem>

namespace zk {

// The shipped scene.json: the installed one when `binary`'s install layout has
// it, else the source tree's. `binary` is the running program's own file.
std::filesystem::path ShippedSceneData(const std::filesystem::path& binary);
// The installed data's folder relative to the installed binary's ("../share/zembrak").
std::filesystem::path InstalledDataFolder();
// The running program's own file (/proc/self/exe); empty when it cannot be told.
std::filesystem::path RunningBinary();

}  // namespace zk
