// The shelf that WATCH puts the game's singletons on must name every one of
// them: a singleton it missed would point into the watched replay's scene,
// gone after watching. The source tree is the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SingletonShelfTest, ItKeepsEverySingletonOfTheGame) {
  const fs::path root = fs::path(ZEMBRAK_DATA_DIR).parent_path();
  const std::regex declared(R"(static\s+inline\s+Ref<\w+>\s+\w+\s*;)");
  const std::string shelf = Read(root / "app" / "SingletonShelf.cpp");
  size_t count = 0;
  for (const char* dir : {"engine", "game", "scene"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (entry.path().extension() != ".h") continue;
      const std::string text = Read(entry.path());
      const auto n = static_cast<size_t>(
          std::distance(std::sregex_iterator(text.begin(), text.end(), declared), std::sregex_iterator()));
      if (n == 0) continue;
      count += n;
      const std::string include = "#include \"" + fs::relative(entry.path(), root).string() + "\"";
      EXPECT_NE(shelf.find(include), std::string::npos) << entry.path() << " has a singleton the shelf does not keep";
    }
  }
  ASSERT_GT(count, 30u);
  // One line each where they are put back.
  const std::regex putBack(R"(\n    [\w:]+ = v\d+;)");
  const auto kept =
      static_cast<size_t>(std::distance(std::sregex_iterator(shelf.begin(), shelf.end(), putBack), std::sregex_iterator()));
  EXPECT_EQ(kept, count) << "the game has " << count << " singletons and the shelf puts back " << kept;
}

}  // namespace
