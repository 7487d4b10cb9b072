/*
 * Replaces files whole, reads them under a size limit and sets unusable ones aside. A replace goes
 * through a temporary file next to the target: write, sync, rename, then sync the folder, in that
 * order. CopyAside reuses that path, while MoveAside only renames. Failed system calls come back
 * as text, with errno turned into words before cleanup calls can change it.
 */
#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/fmt/fmt.h>

#include <atomic>

#include <cerrno>
#include <cstdint>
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

// write may take only part of the buffer, so the loop goes on from where it stopped. On false,
// errno still holds the cause for the caller's message.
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
  // A bare name such as "save.json" has no parent, and an empty path cannot be opened as a folder
  // below.
  if (dir.empty()) dir = ".";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create folder " + dir.string() + ": " + ec.message();

  // The process id keeps processes apart, and the counter keeps the saves of one process apart,
  // across threads too.
  static std::atomic<unsigned> saves{0};
  std::filesystem::path tmp = TempFileOf(file);
  tmp += fmt::format("-{}-{}", ::getpid(), saves.fetch_add(1));
  // O_EXCL: a name still taken means someone else's file, never ours to truncate.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + tmp.string() + ": " + ErrnoText();
  auto fail = [&](std::string_view what) {
    // The text is built first, because close and unlink may overwrite errno.
    std::string error = std::string(what) + " " + tmp.string() + ": " + ErrnoText();
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return error;
  };
  // For 5 bytes the halves are 2 and 3; for 0 or 1 the hook runs before anything is written.
  const size_t half = bytes.size() / 2;
  if (!WriteAll(fd, bytes.data(), half)) return fail("cannot write");
  if (onHalfWritten) onHalfWritten();
  if (!WriteAll(fd, bytes.data() + half, bytes.size() - half)) return fail("cannot write");
  // Synced before the rename, or a power cut could leave the final name on a file whose bytes
  // never reached the disk.
  if (::fsync(fd) != 0) return fail("cannot sync");
  const int closed = ::close(fd);
  // Marks the descriptor as gone, so that `fail` does not close it a second time.
  fd = -1;
  if (closed != 0) return fail("cannot close");
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot rename into place");

  // The rename only lasts a power cut once the folder itself is synced.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here `file` already holds the new bytes, so an error means only that the rename may not
  // outlast a power cut.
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

// The old content is gone as soon as the open succeeds, so a later failure can leave `file` partly
// written.
std::string WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + file.string() + ": " + ErrnoText();
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    std::string error = "cannot write " + file.string() + ": " + ErrnoText();
    ::close(fd);
    return error;
  }
  if (::close(fd) != 0) return "cannot write " + file.string() + ": " + ErrnoText();
  return {};
}

std::string ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& out) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "cannot open: " + ErrnoText();
  // Checked through the open descriptor rather than the path, so the file examined is the one
  // read.
  struct stat info{};
  if (::fstat(fd, &info) != 0) {
    std::string error = "cannot check: " + ErrnoText();
    ::close(fd);
    return error;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return "is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
  }
  // The reported size only sets the reserve; the loop reads to the end of the file. Up to here
  // `out` is untouched, but a failure below leaves the part already read in it.
  out.clear();
  out.reserve(static_cast<size_t>(info.st_size));
  char chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string error = "cannot read: " + ErrnoText();
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    // A file that grows while read is held to the same limit.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return "grew past the " + std::to_string(maxBytes) + " bytes allowed while read";
    }
    out.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return {};
}

int RemoveLeftoverTemps(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  const std::string prefix = TempFileOf(file).filename().string();
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For "save.json" this takes "save.json.tmp" and "save.json.tmp-12-0" but leaves
    // "save.json.tmpx".
    if (name != prefix && name.rfind(prefix + "-", 0) != 0) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

namespace {

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
  std::filesystem::path target = base;
  std::error_code ec;
  // Numbers are added to `base`, giving -1 and then -2, not -1-2. A free name matters because a
  // rename replaces an existing target.
  for (int n = 1; std::filesystem::exists(target, ec); ++n) target = WithSuffix(base, fmt::format("-{}", n));
  return target;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path target = FreeAsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "could not be moved to " + target.string() + ": " + ec.message();
    return std::nullopt;
  }
  return target;
}

std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::string_view bytes,
                                               std::string& error) {
  const std::filesystem::path target = FreeAsideName(file);
  if (std::string why = ReplaceFileAtomically(target, bytes); !why.empty()) {
    error = "could not be copied to " + target.string() + ": " + why;
    return std::nullopt;
  }
  return target;
}

}  // namespace zk
