#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include <spdlog/fmt/fmt.h>

namespace zk {
namespace {

std::string InUse(const std::filesystem::path& folder) {
  // The holder wrote its process id into the note, for this message; it may be gone.
  std::string holder;
  const int fd = ::open((folder / DataFolderLock::kFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    ::close(fd);
    for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) holder += buffer[i];
  }
  return fmt::format("the data folder {} is in use by another zembrak{}; close it first, or give this one its own "
                     "--data-dir",
                     folder.string(), holder.empty() ? "" : " (process " + holder + ")");
}

std::string Failed(const char* what, const std::filesystem::path& path, int why) {
  return fmt::format("cannot {} {}: {}", what, path.string(), std::generic_category().message(why));
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = fmt::format("cannot create the data folder {}: {}", folder.string(), ec.message());
    return std::nullopt;
  }
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    error = Failed("open", folder, errno);
    return std::nullopt;
  }
  if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(folderFd);
    error = why == EWOULDBLOCK ? InUse(folder) : Failed("lock", folder, why);
    return std::nullopt;
  }
  // The note is locked too: an older build locks only the note, and must see it taken.
  const std::filesystem::path file = folder / kFileName;
  const int noteFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (noteFd < 0) {
    error = Failed("open", file, errno);
    ::close(folderFd);
    return std::nullopt;
  }
  if (::flock(noteFd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(noteFd);
    ::close(folderFd);
    error = why == EWOULDBLOCK ? InUse(folder) : Failed("lock", file, why);
    return std::nullopt;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(noteFd, 0) != 0 || ::pwrite(noteFd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the note; only the message to a second instance is poorer.
  }
  return DataFolderLock(folderFd, noteFd);
}

DataFolderLock::~DataFolderLock() {
  if (noteFd_ >= 0) ::close(noteFd_);
  if (folderFd_ >= 0) ::close(folderFd_);
}

}  // namespace zk
