/*
 * Drives the notification schedule through several simulated launches that share one temporary
 * folder and a clock moved by hand. Schedule and Cancel write through to the file, so a newly
 * built object sees what an earlier one left. On loading, entries still ahead of the clock become
 * pending, those already due are reported once as delivered, and a file that can't be used is
 * moved aside. The last test follows text from the file into the log.
 */
#include "engine/platform/LocalNotifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/TempDir.h"

namespace zk {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
  }
  void TearDown() override {
    Log::SetStderr(true);
  }

  // Stands for one start of the program. The clock callback reads now_ at the time of the call, so
  // moving now_ also affects an object that already exists.
  LocalNotifications Launch() {
    return LocalNotifications(dir_, [this] { return now_; });
  }
  // Leaves sound and inexact untouched, so the tests see the defaults of NotificationRequest for
  // these two come back from the file.
  static NotificationRequest Request(int id, double delay, std::string title) {
    NotificationRequest r;
    r.id = id;
    r.delaySeconds = delay;
    r.title = std::move(title);
    r.message = "come back";
    r.backgroundColor = {255, 68, 68, 255};
    r.vibration = false;
    r.largeIcon = "app_icon";
    return r;
  }

  TempDir temp_{"zembrak-notes"};
  // Refers into temp_, so it must be declared after it: members are initialised in the order of
  // declaration.
  const fs::path& dir_ = temp_.path();
  // In whole seconds, the same unit as fireAt.
  int64_t now_ = 1'700'000'000;
};

TEST_F(LocalNotificationsTest, ALaterLaunchReadsWhatIsPendingAndTheSameIdentifierReplaces) {
  {
    LocalNotifications notes = Launch();
    notes.Schedule(Request(1, 82800.0, "first"));
    notes.Schedule(Request(2, 3600.0, "other"));
    now_ += 100;
    // The delay counts from the new time: 1,700,000,100 + 82,800 = 1,700,082,900. Had the first
    // request's time been kept, the result would be 100 lower.
    notes.Schedule(Request(1, 82800.0, "second"));
  }
  LocalNotifications later = Launch();
  const std::vector<PendingNotification> pending = later.Pending();
  ASSERT_EQ(pending.size(), 2u);
  // Identifier 1 comes first although it is due later than identifier 2, so the list is not in
  // order of due time.
  const PendingNotification& reminder = pending[0];
  EXPECT_EQ(reminder.request.id, 1);
  EXPECT_EQ(reminder.request.title, "second");
  EXPECT_EQ(reminder.fireAt, now_ + 82800);
  EXPECT_EQ(reminder.request.message, "come back");
  EXPECT_EQ(reminder.request.backgroundColor, (std::array<uint8_t, 4>{255, 68, 68, 255}));
  EXPECT_TRUE(reminder.request.sound);
  EXPECT_FALSE(reminder.request.vibration);
  EXPECT_EQ(reminder.request.largeIcon, "app_icon");
  EXPECT_TRUE(reminder.request.inexact);
  // The other one is due an hour after it was made; only 100 s have gone by.
  EXPECT_EQ(pending[1].request.id, 2);

  // No separate save call is needed: the launch on the next line reads the file and already misses
  // the cancelled entry.
  later.Cancel(2);
  EXPECT_EQ(Launch().Pending().size(), 1u);
}

TEST_F(LocalNotificationsTest, PastDueOnesCountAsDeliveredAtTheNextLaunch) {
  Launch().Schedule(Request(1, 82800.0, "reminder"));
  // Lands exactly on fireAt, which checks the boundary: an entry due this very second counts as
  // delivered, not pending.
  now_ += 82800;
  LocalNotifications later = Launch();
  EXPECT_TRUE(later.Pending().empty());
  ASSERT_EQ(later.deliveredAtStart().size(), 1u);
  EXPECT_EQ(later.deliveredAtStart()[0].request.title, "reminder");
  // Delivered once: the launch after finds nothing.
  EXPECT_TRUE(Launch().deliveredAtStart().empty());
}

TEST_F(LocalNotificationsTest, ADelayOutOfRangeIsKeptInRange) {
  LocalNotifications notes = Launch();
  notes.Schedule(Request(1, -5.0, "negative"));
  // NaN is neither below nor above a limit, so it needs handling of its own to end up at a delay
  // of zero like the negative value.
  notes.Schedule(Request(2, std::nan(""), "nan"));
  const std::vector<PendingNotification> pending = notes.Pending();
  ASSERT_EQ(pending.size(), 2u);
  for (const PendingNotification& n : pending) EXPECT_EQ(n.fireAt, now_) << n.request.title;
}

TEST_F(LocalNotificationsTest, AnUnusableFileIsSetAsideAndTheScheduleStartsEmpty) {
  // The due time lies 100,000,000 s after now_, so this entry loads as pending. Most cases below
  // swap one part of this text and leave the rest well formed.
  const std::string good =
      R"({"version":1,"notifications":[{"id":1,"fireAt":1800000000,"delaySeconds":5,"title":"t","message":"m",)"
      R"("backgroundColor":[1,2,3,4],"sound":true,"vibration":true,"lights":true,"largeIcon":"i","inexact":true}]})";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{nope"},
      {"another version", R"({"version":2,"notifications":[]})"},
      {"no list", R"({"version":1})"},
      {"a colour part above 255", std::string(good).replace(good.find("[1,2,3,4]"), 9, "[1,2,300,4]")},
      {"a flag that is text", std::string(good).replace(good.find("\"sound\":true"), 12, "\"sound\":\"yes\"")},
      // Once a signed overflow at every launch (the sanitizer build aborted).
      {"the smallest time there is",
       std::string(good).replace(good.find("1800000000"), 10, "-9223372036854775808")},
      {"a time beyond 64 bits", std::string(good).replace(good.find("1800000000"), 10, "18446744073709551615")},
      {"a number too large for a double", std::string(good).replace(good.find("\"delaySeconds\":5"), 16,
                                                                     "\"delaySeconds\":1e400")},
      {"nested 100,000 deep", R"({"version":1,"notifications":)" + std::string(100000, '[') +
                                  std::string(100000, ']') + "}"},
  };
  {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // Launch reads it. Loading the unchanged text first shows that a later refusal is due to the
    // swapped part.
    std::ofstream(dir_ / LocalNotifications::kFileName) << good;
    EXPECT_EQ(Launch().Pending().size(), 1u) << "the well-formed file loads";
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(dir_ / LocalNotifications::kFileName, std::ios::trunc) << c.text;
    LocalNotifications notes = Launch();
    EXPECT_TRUE(notes.Pending().empty());
    ASSERT_TRUE(notes.setAside().has_value());
    EXPECT_TRUE(fs::exists(*notes.setAside()));
    // The bad file was moved, not copied, so the next launch won't meet it again.
    EXPECT_FALSE(fs::exists(dir_ / LocalNotifications::kFileName));
    // Scheduling again writes a fresh file.
    notes.Schedule(Request(1, 10.0, "fresh"));
    EXPECT_EQ(Launch().Pending().size(), 1u);
  }
}

TEST_F(LocalNotificationsTest, TextFromTheFileReachesTheLogEscapedAndCut) {
  // Holds a real newline followed by what looks like a log line of its own, an escape sequence for
  // terminals, and enough text to need cutting.
  std::string title = "line\n[2026-01-01 00:00:00.000] [error] forged\x1b[2J" + std::string(100000, 't');
  // dump() turns the control characters into JSON escapes, so the file parses and the title
  // regains the raw characters on loading. The due time is before now_, which makes this launch
  // report the entry as delivered.
  std::string entry = R"({"version":1,"notifications":[{"id":1,"fireAt":1600000000,"delaySeconds":5,"title":)" +
                      nlohmann::json(title).dump() +
                      R"(,"message":"m","backgroundColor":[1,2,3,4],"sound":true,"vibration":true,"lights":true,)"
                      R"("largeIcon":"i","inexact":true}]})";
  std::ofstream(dir_ / LocalNotifications::kFileName) << entry;
  Log::ClearRecent();
  LocalNotifications notes = Launch();
  ASSERT_EQ(notes.deliveredAtStart().size(), 1u);
  const std::vector<LogLine> lines = Log::Recent();
  ASSERT_FALSE(lines.empty());
  for (const LogLine& line : lines) {
    EXPECT_LT(line.text.size(), 2100u);
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
  }
  // The newline must appear as the four characters \x0a, so it stays visible in the log instead of
  // being dropped.
  EXPECT_NE(lines.back().text.find("line\\x0a[2026"), std::string::npos) << lines.back().text;
}

}  // namespace
}  // namespace zk
