/*
 * Turns a link request into a child process running the desktop's opener, or into log lines alone
 * when no spawner was given. Open logs, checks with Refusal, spawns and records the child; Tick
 * later polls those records and drops the ones that have ended. A failure at either stage,
 * starting or running, puts the address in unopened_, from which TakeUnopened hands it out. Late
 * failures surface only through Tick, so it has to be called regularly.
 */
#include "engine/platform/LocalLinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace zk {
namespace {

// Longer than any address a store or a browser takes.
constexpr size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

// The link as a log line can show it: no control character reaches the log.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, std::min(url.size(), kMaxUrlLength))) {
    const auto b = static_cast<unsigned char>(c);
    // A line feed, byte 0x0a, comes out as the four characters \x0a. The unsigned copy matters: a
    // negative char would index kHex out of range.
    if (b < 0x20 || b >= 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    } else {
      out += c;
    }
  }
  if (url.size() > kMaxUrlLength) out += "...";
  return out;
}

pid_t SpawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The argument array needs writable char pointers, so they point into this copy, which is
  // complete before the first pointer is taken and outlives the call.
  std::vector<std::string> copy = argv;
  for (std::string& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener's chatter is not the game's; it keeps no hold on our terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Warning("Links: cannot start {} ({})", argv[0], std::strerror(error));
    return -1;
  }
  return pid;
}

}  // namespace

LocalLinkOpener LocalLinkOpener::Desktop() { return LocalLinkOpener(SpawnDetached, ReapChild); }

LocalLinkOpener::ChildState LocalLinkOpener::ReapChild(pid_t child) {
  using State = ChildState;
  int status = 0;
  const pid_t r = waitpid(child, &status, WNOHANG);
  // A child killed by a signal has no exit status and counts as failed.
  if (r == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? State::Succeeded : State::Failed;
  // An error (ECHILD) means there is nothing left to wait for either, nor anything known of it.
  return r < 0 && errno != EINTR ? State::Succeeded : State::Running;
}

// One last pass that does not block: openers still running are left to run, not waited for.
LocalLinkOpener::~LocalLinkOpener() { Tick(); }

std::string LocalLinkOpener::Refusal(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return "not an http or https link";
  }
  if (url.size() > kMaxUrlLength) return "too long";
  if (rest.empty() || rest.front() == '/') return "no host";
  for (char c : url) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7f) return "a space or a control character in it";
    if (b >= 0x80) return "characters that are not percent-encoded";
  }
  return {};
}

bool LocalLinkOpener::Open(std::string_view url) {
  const std::string shown = Printable(url);
  Log::Info("Links: open requested: {}", shown);
  if (const std::string why = Refusal(url); !why.empty()) {
    Log::Warning("Links: refused ({}): {}", why, shown);
    return false;
  }
  if (!spawn_) {
    Log::Info("Links: no desktop to open it on; logged only");
    return true;
  }
  const pid_t child = spawn_({kDesktopOpener, std::string(url)});
  // The opener never started, so there is no child for Tick to poll and the link is kept right
  // here.
  if (child <= 0) {
    KeepUnopened(url);
    return false;
  }
  children_.push_back({child, std::string(url)});
  return true;
}

void LocalLinkOpener::KeepUnopened(std::string_view url) {
  // No opener that works on this desktop: the player gets the address to copy by hand.
  constexpr size_t kKeptUnopened = 4;
  // With four waiting, a further link is dropped and the older ones stay.
  if (unopened_.size() < kKeptUnopened) unopened_.emplace_back(url);
}

std::string LocalLinkOpener::TakeUnopened() {
  if (unopened_.empty()) return {};
  std::string url = std::move(unopened_.front());
  unopened_.erase(unopened_.begin());
  return url;
}

void LocalLinkOpener::Tick() {
  if (!reap_) return;
  // The predicate runs once per child, which matters because reaping consumes the exit status:
  // asking again about the same id would no longer tell how it ended.
  std::erase_if(children_, [this](const Child& child) {
    const ChildState state = reap_(child.pid);
    if (state == ChildState::Failed) {
      Log::Warning("Links: {} could not open {}", kDesktopOpener, Printable(child.url));
      KeepUnopened(child.url);
    }
    return state != ChildState::Running;
  });
}

}  // namespace zk
