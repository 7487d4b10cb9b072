// The shelf that WATCH puts the game's singletons on must name every one of
// them: a singleton it missed would point into the watched replay's scene,
// gone after watching. The source tree is the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(SingletonShelfTest, ItKeepsEverySingletonOfTheGame) {
  const fs::path root = fs::path(ZEMBRAK_DATA_DIR).parent_path();
  const std::string shelf = Read(root / "app" / "SingletonShelf.cpp");
  size_t count = 0;
  for (const char* dir : {"engine", "game", "scene"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (entry.path().extension() != ".h") continue;
      const size_t n = Count(Read(entry.path()), "static inline Ref<");
      if (n == 0) continue;
      count += n;
      const std::string include = "#include \"" + fs::relative(entry.path(), root).string() + "\"";
      EXPECT_NE(shelf.find(include), std::string::npos) << entry.path() << " has a singleton the shelf does not keep";
    }
  }
  ASSERT_GT(count, 30u);
  // Each is named once in the shelf's list (as T::instance, T::_instance or Snake::player).
  const size_t named = Count(shelf, "::instance,") + Count(shelf, "::_instance,") + Count(shelf, "::player,") +
                       Count(shelf, "::instance)") + Count(shelf, "::_instance)") + Count(shelf, "::player)");
  EXPECT_EQ(named, count) << "the game has " << count << " singletons";
}

}  // namespace
