// A child saves in a loop and is killed by SIGKILL at random moments: the
// store must always load, and every value a flush reported saved must be there.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/TempDir.h"

namespace zk {
namespace {

constexpr int kKills = 50;

// Runs in the child: loads what the last one left, then counts on, flushing
// each value and reporting it through `report` once the flush returned.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int report) {
  PreferenceStore store(file);
  int32_t n = store.GetInt("counter");
  const std::string padding(3000, 'p');  // a file of some pages, so kills land inside writes
  for (;;) {
    ++n;
    store.SetInt("counter", n);
    store.SetString("padding", padding + std::to_string(n));
    store.SetFloat("half", static_cast<float>(n) / 2.0f);
    if (!store.Flush()) _exit(2);
    if (::write(report, &n, sizeof n) != sizeof n) _exit(3);
  }
}

TEST(KillDuringSaveTest, FlushedValuesSurviveFiftyKills) {
  test::TempDir dir("zembrak-kill");
  const std::filesystem::path file = dir.path() / PreferenceStore::kFileName;
  Log::SetStderr(false);
  std::mt19937 random(20261224);
  int32_t lastFlushed = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveForever(file, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // Wait for a first flush, then a random moment inside the next ones.
    int32_t n = 0;
    ASSERT_EQ(::read(pipeFds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
    EXPECT_GT(n, lastFlushed) << "the child lost flushed values when it loaded";
    lastFlushed = n;
    const timespec pause{0, std::uniform_int_distribution<long>(0, 8'000'000)(random)};
    ::nanosleep(&pause, nullptr);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    // Everything reported before the kill was flushed.
    while (::read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastFlushed = n;
    ::close(pipeFds[0]);

    PreferenceStore store(file);
    ASSERT_FALSE(store.setAside().has_value()) << "the store did not load after a kill";
    const int32_t stored = store.GetInt("counter");
    EXPECT_GE(stored, lastFlushed);
    // The file is the flush of `stored`, whole: all three values belong together.
    EXPECT_EQ(store.GetString("padding"), std::string(3000, 'p') + std::to_string(stored));
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(stored) / 2.0f);
  }
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
