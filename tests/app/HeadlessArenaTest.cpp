// A headless run of the built binary (ZEMBRAK_BIN) reports the arena it
// leaves behind: snakes in play, body pieces and the pellets of the fill.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "scene/SceneConfig.h"

extern char** environ;

namespace zk {
namespace {

namespace fs = std::filesystem;

TEST(HeadlessArenaTest, ThirtySecondsReportTheFilledField) {
  const char* bin = std::getenv("ZEMBRAK_BIN");
  ASSERT_TRUE(bin && *bin) << "ZEMBRAK_BIN is not set; run this test through ctest";
  std::string pattern = (fs::temp_directory_path() / "zembrak-arena-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path tmp = pattern;

  // Keep the run away from the real player's saved data.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "HOME" && name != "XDG_DATA_HOME" && name != "ZEMBRAK_SCENE_DATA") env.push_back(entry);
  }
  env.push_back("HOME=" + (tmp / "home").string());
  std::vector<std::string> args = {bin, "--headless", "--seconds", "30", "--seed", "3", "--data-dir",
                                   (tmp / "data").string()};
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const fs::path out = tmp / "out.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, bin, &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  std::error_code ec;
  fs::remove_all(tmp, ec);

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
  const nlohmann::json line = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_TRUE(line.is_object()) << text.str();
  const SceneConfig config = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
  // Nothing eats before a match starts: the first fill is all there.
  EXPECT_EQ(line.value("pellets", -1), config.food.foodQuantity);
  // The factory lends no rival yet, and no match runs.
  EXPECT_GE(line.value("snakes", -1), 0);
  EXPECT_GE(line.value("pieces", -1), 0);
}

}  // namespace
}  // namespace zk
