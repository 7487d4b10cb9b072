#pragma once
// The link opener of a local build. Every request is logged; a link that is
// not a plain http or https address is refused. With a spawner (a window on
// the desktop) the link goes to the desktop's opener as one argument of its
// own, started without a shell and not waited for; without one (headless) it
// is only logged. Finished children are reaped from Tick, so none lingers; an
// opener that started but failed (no browser, say) leaves its link unopened.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "engine/platform/LinkOpener.h"

namespace zk {

class LocalLinkOpener final : public LinkOpener {
 public:
  // Starts argv[0] (looked up on PATH) with argv; the child's id, or -1.
  using Spawn = std::function<pid_t(const std::vector<std::string>& argv)>;
  enum class ChildState { Running, Succeeded, Failed };
  // Whether the child has ended, and how; reaps it once ended. Must not block.
  using Reap = std::function<ChildState(pid_t child)>;

  static constexpr const char* kDesktopOpener = "xdg-open";

  // Logs only.
  LocalLinkOpener() = default;
  LocalLinkOpener(Spawn spawn, Reap reap) : spawn_(std::move(spawn)), reap_(std::move(reap)) {}
  // posix_spawnp of kDesktopOpener, reaped with waitpid(WNOHANG).
  static LocalLinkOpener Desktop();
  // The desktop's Reap: waitpid(WNOHANG); a child that exits 0 succeeded.
  static ChildState ReapChild(pid_t child);
  ~LocalLinkOpener() override;
  LocalLinkOpener(const LocalLinkOpener&) = delete;
  LocalLinkOpener& operator=(const LocalLinkOpener&) = delete;

  bool Open(std::string_view url) override;
  std::string TakeUnopened() override;
  // Reaps the openers that have ended.
  void Tick();

  // Why `url` may not be opened; empty when it may.
  static std::string Refusal(std::string_view url);
  size_t running() const { return children_.size(); }

 private:
  struct Child {
    pid_t pid;
    std::string url;
  };
  void KeepUnopened(std::string_view url);

  Spawn spawn_;
  Reap reap_;
  std::vector<Child> children_;
  std::vector<std::string> unopened_;  // a few at most: the player clicks them one by one
};

}  // namespace zk
