#pragma once
// One data folder has one writer: the game holds an exclusive lock on a file
// in it for as long as it runs, so a second instance cannot interleave its
// saves with ours. The system drops the lock when the process ends, however
// it ends, so a crash never leaves the folder locked.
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

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace zk
