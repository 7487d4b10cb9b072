/*
 * Checks which links are handed to a desktop opener, how that opener's child process is followed,
 * and what is left when it fails. Most tests replace process start and reaping with two callbacks:
 * one records the arguments and hands back a made-up pid, the other answers with the state the
 * test has set for that pid. Open starts a child, Tick collects the ended ones, and TakeUnopened
 * then yields a link whose opener failed. One test forks real programs to check the reaping
 * itself.
 */
#include "engine/platform/LocalLinkOpener.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"

namespace zk {
namespace {

using ChildState = LocalLinkOpener::ChildState;

// Records what would be started; children end when and as the test says.
struct FakeProcesses {
  std::vector<std::vector<std::string>> started;
  // A pid missing here counts as still running, so a test ends a child by adding an entry and then
  // calling Tick.
  std::map<pid_t, ChildState> ended;
  // Pids are given out in order: the first link opened gets 100, the second 101. The tests rely on
  // this to choose which child ends.
  pid_t next = 100;

  // Both callbacks hold a pointer to this object, so it must outlive the opener and stay where it
  // is. The tests declare it first for that reason.
  LocalLinkOpener Opener() {
    return LocalLinkOpener(
        [this](const std::vector<std::string>& argv) {
          started.push_back(argv);
          return next++;
        },
        [this](pid_t child) {
          const auto it = ended.find(child);
          return it == ended.end() ? ChildState::Running : it->second;
        });
  }
};

class LocalLinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    // Logged searches the recent lines, so lines left by an earlier test could satisfy a check
    // here.
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetStderr(true); }

  static bool Logged(std::string_view part) {
    for (const LogLine& line : Log::Recent()) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(LocalLinkOpenerTest, OnlyPlainHttpAndHttpsLinksAreOpened) {
  struct Case {
    std::string url;
    bool opens;
  };
  // The explicit length 21 covers the 20 characters up to the last slash plus the NUL; without it
  // the string would stop before the NUL and be a valid link. The link with 3000 letters has only
  // plain characters, so its length is what gets it refused.
  const std::vector<Case> cases = {
      {"https://example.org/app?id=1", true},
      {"HTTP://Example.org", true},
      {"hTTpS://example.org/a#b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"-https://example.org", false},
      {"https:/example.org", false},
      {"https://", false},
      {"https:///path", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {std::string("https://example.org/\0x", 21), false},
      {"https://example.org/\t", false},
      {"https://exämple.org", false},
      {"https://example.org/" + std::string(3000, 'a'), false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    FakeProcesses processes;
    LocalLinkOpener links = processes.Opener();
    Log::ClearRecent();
    EXPECT_EQ(links.Open(c.url), c.opens);
    EXPECT_EQ(processes.started.size(), c.opens ? 1u : 0u);
    EXPECT_TRUE(Logged("open requested")) << "every request is logged";
    EXPECT_EQ(Logged("refused"), !c.opens);
    for (const LogLine& line : Log::Recent()) {
      // The cast matters where char is signed: a byte above 0x7f would be negative there and fail
      // the comparison without being a control character.
      for (char ch : line.text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "no control character in the log";
    }
  }
}

TEST_F(LocalLinkOpenerTest, ShellCharactersReachTheOpenerAsOneArgument) {
  FakeProcesses processes;
  LocalLinkOpener links = processes.Opener();
  const std::string url = "https://example.org/$(touch x);rm -rf~|`id`&a='b'\"c\"";
  // The space in that text is refused; the same link without it goes through whole.
  EXPECT_FALSE(links.Open(url));
  const std::string tight = "https://example.org/$(touch%20x);rm%20-rf~|`id`&a='b'\"c\"";
  ASSERT_TRUE(links.Open(tight));
  ASSERT_EQ(processes.started.size(), 1u);
  // Two arguments exactly: the program and the unchanged link. No shell splits or expands it, so
  // the quotes, backticks and semicolon stay plain text.
  EXPECT_EQ(processes.started[0], (std::vector<std::string>{LocalLinkOpener::kDesktopOpener, tight}));
}

TEST_F(LocalLinkOpenerTest, EndedOpenersAreReapedAndNoneIsWaitedFor) {
  FakeProcesses processes;
  LocalLinkOpener links = processes.Opener();
  ASSERT_TRUE(links.Open("https://example.org/1"));
  ASSERT_TRUE(links.Open("https://example.org/2"));
  EXPECT_EQ(links.running(), 2u) << "Open returns at once";
  links.Tick();
  EXPECT_EQ(links.running(), 2u);
  // The child started second ends first, so reaping can't depend on the order of starting.
  processes.ended[101] = ChildState::Succeeded;
  links.Tick();
  EXPECT_EQ(links.running(), 1u);
  processes.ended[100] = ChildState::Succeeded;
  links.Tick();
  EXPECT_EQ(links.running(), 0u);
  EXPECT_EQ(links.TakeUnopened(), "") << "both opened";
}

TEST_F(LocalLinkOpenerTest, AnOpenerThatStartsButFailsLeavesItsLinkToShow) {
  FakeProcesses processes;
  LocalLinkOpener links = processes.Opener();
  ASSERT_TRUE(links.Open("https://example.org/ok"));
  ASSERT_TRUE(links.Open("https://example.org/no-browser"));
  processes.ended[100] = ChildState::Succeeded;
  processes.ended[101] = ChildState::Failed;
  links.Tick();
  EXPECT_EQ(links.running(), 0u);
  EXPECT_TRUE(Logged("could not open https://example.org/no-browser"));
  // Taking the link also clears it, so the second call has nothing to give.
  EXPECT_EQ(links.TakeUnopened(), "https://example.org/no-browser");
  EXPECT_EQ(links.TakeUnopened(), "");
}

TEST_F(LocalLinkOpenerTest, TheDesktopOpenerTellsAFailingChildFromASucceedingOne) {
  // Real children through the desktop's reaping: `false` fails, `true` succeeds.
  for (const auto& [program, fails] : {std::pair{"false", true}, std::pair{"true", false}}) {
    SCOPED_TRACE(program);
    LocalLinkOpener links(
        [program = std::string(program)](const std::vector<std::string>&) {
          const pid_t child = fork();
          if (child == 0) {
            execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            // Reached only if execlp fails. The child must leave here, or it would go on running
            // the tests as a second copy of the process.
            _exit(127);
          }
          return child;
        },
        LocalLinkOpener::ReapChild);
    ASSERT_TRUE(links.Open("https://example.org/x"));
    // Reaping doesn't block, so the test polls: at most 500 rounds of 2 ms, about a second, and it
    // stops as soon as the child is gone.
    for (int i = 0; i < 500 && links.running() > 0; ++i) {
      links.Tick();
      usleep(2000);
    }
    EXPECT_EQ(links.running(), 0u);
    EXPECT_EQ(links.TakeUnopened(), fails ? "https://example.org/x" : "");
  }
}

TEST_F(LocalLinkOpenerTest, WithoutADesktopLinksAreOnlyLoggedAndAFailedStartIsFalse) {
  LocalLinkOpener logOnly;
  EXPECT_TRUE(logOnly.Open("https://example.org/terms"));
  EXPECT_TRUE(Logged("https://example.org/terms"));
  EXPECT_FALSE(logOnly.Open("ftp://example.org"));

  // The start reports -1 while the reaper would claim success, so the false result can come only
  // from the failed start.
  LocalLinkOpener failing([](const std::vector<std::string>&) { return pid_t{-1}; }, [](pid_t) { return ChildState::Succeeded; });
  EXPECT_FALSE(failing.Open("https://example.org"));
  EXPECT_EQ(failing.running(), 0u);
}

}  // namespace
}  // namespace zk
