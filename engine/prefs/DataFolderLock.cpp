/*
 * Guards a data folder with flock on a file inside it, and notes the holder's process id there for
 * the message a second instance prints. Only the lock decides: the file stays behind after
 * release, and its presence means nothing.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include <spdlog/fmt/fmt.h>

namespace zk {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = fmt::format("cannot create the data folder {}: {}", folder.string(), ec.message());
    return std::nullopt;
  }
  const std::filesystem::path file = folder / kFileName;
  // Close-on-exec matters because the lock belongs to the open file: a child program inheriting
  // the descriptor would hold the folder after the game ends. A symbolic link under this name is
  // refused.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = fmt::format("cannot open {}: {}", file.string(), std::generic_category().message(errno));
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept now, since pread and close may overwrite errno.
    const int why = errno;
    // The holder wrote its process id into the file, for this message.
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    ::close(fd);
    std::string holder;
    // "4312\n" gives "4312"; an empty file or failed read gives no holder.
    for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) holder += buffer[i];
    if (why == EWOULDBLOCK) {
      error = fmt::format("the data folder {} is in use by another zembrak{}; close it first, or give this one "
                          "its own --data-dir",
                          folder.string(), holder.empty() ? "" : " (process " + holder + ")");
    } else {
      error = fmt::format("cannot lock {}: {}", file.string(), std::generic_category().message(why));
    }
    return std::nullopt;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the note; only the message to a second instance is poorer.
  }
  return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
  // A moved-from lock holds -1 and closes nothing.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zk
