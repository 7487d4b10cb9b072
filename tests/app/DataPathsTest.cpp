// The shipped scene data: an installed binary reads the copy installed beside
// it; a binary anywhere else (a build folder) falls back on the source tree's.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "app/DataPaths.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

TEST(DataPathsTest, AnInstalledBinaryReadsItsOwnDataAndAnyOtherTheSourceTrees) {
  test::TempDir tmp("zembrak-data-paths");
  const fs::path bin = tmp.path() / "usr" / "bin";
  const fs::path installed = (bin / InstalledDataFolder() / "scene.json").lexically_normal();
  fs::create_directories(bin);
  fs::create_directories(installed.parent_path());
  std::ofstream(installed) << "{}";
  // A folder where the file should be is no scene data.
  const fs::path oddBin = tmp.path() / "odd" / "bin";
  fs::create_directories(oddBin / InstalledDataFolder() / "scene.json");
  fs::create_directories(tmp.path() / "build");

  struct Case {
    const char* what;
    fs::path binary;
    fs::path want;
  };
  const Case cases[] = {
      {"installed", bin / "zembrak", installed},
      {"in a build folder", tmp.path() / "build" / "zembrak", DefaultSceneDataPath()},
      {"a folder in the data's place", oddBin / "zembrak", DefaultSceneDataPath()},
      {"unknown", fs::path(), DefaultSceneDataPath()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShippedSceneData(c.binary), c.want) << c.what;
  }
}

}  // namespace
}  // namespace zk
