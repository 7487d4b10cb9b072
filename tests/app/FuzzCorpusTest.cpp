// Every input kept in tests/fuzz/corpus (the seeds and each crash the fuzzers found)
// goes through its target's checks on every ./test, so a fixed crash stays fixed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDir() { return fs::path(ZEMBRAK_DATA_DIR).parent_path() / "tests" / "fuzz" / "corpus"; }

TEST(FuzzCorpusTest, EveryKeptInputPassesItsTargetsChecks) {
  const fs::path notes = fs::temp_directory_path() / ("zembrak-corpus-notes-" + std::to_string(getpid()));
  const std::pair<const char*, std::function<std::string(std::string_view)>> targets[] = {
      {"store", [](std::string_view in) { return fuzz::Store(in); }},
      {"scene", [](std::string_view in) { return fuzz::Scene(in); }},
      {"notifications", [&notes](std::string_view in) { return fuzz::Notifications(in, notes); }},
      {"script", [](std::string_view in) { return fuzz::Script(in); }},
  };
  Log::SetStderr(false);
  for (const auto& [name, check] : targets) {
    size_t inputs = 0;
    for (const auto& entry : fs::directory_iterator(CorpusDir() / name)) {
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      EXPECT_EQ(check(bytes.str()), "");
      ++inputs;
    }
    EXPECT_GT(inputs, 0u) << "no kept inputs for " << name;
  }
  Log::SetStderr(true);
  std::error_code ec;
  fs::remove_all(notes, ec);
}

}  // namespace
}  // namespace zk
