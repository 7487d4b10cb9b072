#pragma once
// One data folder has one writer: the game holds an exclusive lock on the
// folder itself for as long as it runs, so a second instance cannot interleave
// its saves with ours. The folder cannot be unlinked under a running game (it
// is not empty), so the lock holds whatever is deleted inside it; the file
// `zembrak.lock` only names the holder's process for a second instance's
// message. The system drops the lock when the process ends, however it ends,
// so a crash never leaves the folder locked.
#include <filesystem>
#include <optional>
#include <string>

namespace zk {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "zembrak.lock";

  // Takes the lock, creating the folder when missing; nullopt with `error`
  // saying why (another instance holds it, or the folder cannot be used).
  static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept : folderFd_(other.folderFd_), noteFd_(other.noteFd_) {
    other.folderFd_ = other.noteFd_ = -1;
  }
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  DataFolderLock(int folderFd, int noteFd) : folderFd_(folderFd), noteFd_(noteFd) {}
  int folderFd_ = -1;
  int noteFd_ = -1;
};

}  // namespace zk
