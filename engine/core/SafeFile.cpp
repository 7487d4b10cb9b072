#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace zk {

namespace {

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
  return buffer;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += std::string(suffix);
  return out;
}

std::string ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                  const std::function<void()>& onHalfWritten) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create folder " + dir.string() + ": " + ec.message();

  const std::filesystem::path tmp = TempFileOf(file);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + tmp.string() + ": " + ErrnoText();
  auto fail = [&](std::string_view what) {
    std::string error = std::string(what) + " " + tmp.string() + ": " + ErrnoText();
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return error;
  };
  const size_t half = bytes.size() / 2;
  if (!WriteAll(fd, bytes.data(), half)) return fail("cannot write");
  if (onHalfWritten) onHalfWritten();
  if (!WriteAll(fd, bytes.data() + half, bytes.size() - half)) return fail("cannot write");
  if (::fsync(fd) != 0) return fail("cannot sync");
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("cannot close");
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot rename into place");

  // The rename only lasts a power cut once the folder itself is synced.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return "cannot open folder " + dir.string() + ": " + ErrnoText();
  // EINVAL: the file system cannot sync folders, which is as good as it gets there.
  if (::fsync(dirFd) != 0 && errno != EINVAL) {
    std::string error = "cannot sync folder " + dir.string() + ": " + ErrnoText();
    ::close(dirFd);
    return error;
  }
  ::close(dirFd);
  return {};
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(target, ec); ++n) target = WithSuffix(base, "-" + std::to_string(n));
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "could not be moved to " + target.string() + ": " + ec.message();
    return std::nullopt;
  }
  return target;
}

}  // namespace zk
