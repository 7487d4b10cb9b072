// One writer per data folder: the lock is on the folder, so deleting the note
// file inside it frees nothing, in this process or another.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/DataFolderLock.h"
#include "tests/TempDir.h"

namespace zk {
namespace {

// Tries the lock in a child process: its exit code, 0 when it got the lock.
int TakeInAnotherProcess(const std::filesystem::path& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::string error;
    if (DataFolderLock::Take(folder, error)) _exit(0);
    _exit(error.find("is in use by another zembrak") != std::string::npos ? 1 : 2);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(DataFolderLockTest, TheFolderStaysLockedWhenItsLockFileIsDeleted) {
  const test::TempDir tmp("zembrak-lock");
  const std::filesystem::path folder = tmp.path() / "data";
  const std::filesystem::path note = folder / DataFolderLock::kFileName;
  std::string error;
  std::optional<DataFolderLock> first = DataFolderLock::Take(folder, error);
  ASSERT_TRUE(first) << error;
  ASSERT_EQ(TakeInAnotherProcess(folder), 1) << "held, with the note in place";

  ASSERT_TRUE(std::filesystem::remove(note));
  EXPECT_FALSE(DataFolderLock::Take(folder, error)) << "a second lock here, after the note was deleted";
  EXPECT_NE(error.find("is in use by another zembrak"), std::string::npos) << error;
  EXPECT_EQ(TakeInAnotherProcess(folder), 1) << "another process, after the note was deleted";
  EXPECT_FALSE(std::filesystem::exists(note)) << "a refused lock leaves the folder as it found it";

  // A held folder moved elsewhere keeps its lock; a new one made at the old path is free.
  const std::filesystem::path moved = tmp.path() / "moved";
  std::filesystem::rename(folder, moved);
  EXPECT_EQ(TakeInAnotherProcess(moved), 1);
  EXPECT_EQ(TakeInAnotherProcess(folder), 0);

  first.reset();
  EXPECT_EQ(TakeInAnotherProcess(moved), 0) << "free once the holder lets go";
  std::optional<DataFolderLock> again = DataFolderLock::Take(moved, error);
  EXPECT_TRUE(again) << error;
}

}  // namespace
}  // namespace zk
