#pragma once
// Runs the built zembrak binary (ZEMBRAK_BIN) in a temporary folder of its
// own, with HOME and XDG_DATA_HOME pointing inside it.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/menus/LoadingCircle.h"
#include "scene/SceneConfig.h"

extern char** environ;

namespace zk::testing {

namespace fs = std::filesystem;

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;

  // Every stdout line that parses as a JSON object carrying `field`.
  std::vector<nlohmann::json> JsonLinesWith(const char* field) const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.contains(field)) lines.push_back(std::move(j));
    }
    return lines;
  }
};

class ZembrakProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZEMBRAK_BIN");
    ASSERT_TRUE(bin && *bin) << "ZEMBRAK_BIN is not set; run this test through ctest";
    bin_ = bin;
    std::string pattern = (fs::temp_directory_path() / "zembrak-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    tmp_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    if (!tmp_.empty()) fs::remove_all(tmp_, ec);
  }

  fs::path WriteFile(const std::string& name, const std::string& text) const {
    const fs::path file = tmp_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  fs::path DataDir() const { return tmp_ / "data"; }

  // The shipped scene data in a small crowded arena (rivals everywhere, food
  // dense): a player heading off dies within a minute. Its file's path.
  std::string TinyArena() const {
    nlohmann::json data = nlohmann::json::parse(ReadAll(DefaultSceneDataPath()));
    data["arena"]["spawnCircleLenght"] = 22;
    data["arena"]["playerSpawnPoints"] = nlohmann::json::array({nlohmann::json::array({0, 0, 0})});
    data["population"]["minimalSpawnDistanceToPlayer"] = 8;
    return WriteFile("tiny-arena.json", data.dump(2)).string();
  }

  // HOME and XDG_DATA_HOME point into the temporary folder, so no run can
  // reach the real player's saved data; `unset` and `set` adjust the rest.
  ProcessResult Run(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
                    const std::vector<std::string>& set = {}) const {
    ProcessResult result;
    const pid_t pid = Spawn(args, "run", unset, set, &result.err);
    if (pid <= 0) return result;
    return Wait(pid, "run");
  }

  // Starts a run without waiting for it; its output goes to files named after `tag`.
  pid_t Spawn(const std::vector<std::string>& args, const std::string& tag,
              const std::vector<std::string>& unset = {}, const std::vector<std::string>& set = {},
              std::string* error = nullptr) const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool drop = name == "HOME" || name == "XDG_DATA_HOME" || name == "ZEMBRAK_SCENE_DATA";
      for (const std::string& u : unset) drop = drop || name == u;
      for (const std::string& v : set) drop = drop || name == v.substr(0, v.find('='));
      if (!drop) env.push_back(entry);
    }
    env.push_back("HOME=" + (tmp_ / "home").string());
    env.push_back("XDG_DATA_HOME=" + (tmp_ / "xdg").string());
    env.insert(env.end(), set.begin(), set.end());
    std::vector<std::string> argv = {bin_};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvp, envp;
    for (std::string& a : argv) argvp.push_back(a.data());
    argvp.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const fs::path outFile = tmp_ / (tag + ".stdout.txt");
    const fs::path errFile = tmp_ / (tag + ".stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, bin_.c_str(), &actions, nullptr, argvp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      if (error) *error = std::string("posix_spawn failed: ") + std::strerror(spawned);
      return -1;
    }
    return pid;
  }

  // Waits for a run that Spawn started with `tag`.
  ProcessResult Wait(pid_t pid, const std::string& tag) const {
    ProcessResult result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(tmp_ / (tag + ".stdout.txt"));
    result.err = ReadAll(tmp_ / (tag + ".stderr.txt"));
    return result;
  }

  // Script lines that wait out the start-up loading screen: the arena scene,
  // which binds the operations and holds every screen, is loaded after them.
  static std::string UntilArena() { return fmt::format("wait {}\nframes 2\n", LoadingCircle::kLoadDelay); }
  // Game seconds at which a script that began with UntilArena() reaches `seconds` after it.
  static double ArenaTime(double seconds) { return LoadingCircle::kLoadDelay + 2.0 / 60.0 + seconds; }

  // A headless run of `script` with the saved data in DataDir().
  ProcessResult RunScript(const std::string& script, std::vector<std::string> extra = {}, int seed = 7) const {
    const fs::path file = WriteFile("script.txt", script);
    std::vector<std::string> args = {"--headless", "--seed", std::to_string(seed), "--data-dir", DataDir().string(),
                                     "--script", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  }

  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string bin_;
  fs::path tmp_;
};

}  // namespace zk::testing
