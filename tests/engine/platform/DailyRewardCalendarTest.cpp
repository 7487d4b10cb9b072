// The daily calendar against the local-day clock: one claim a day, across a
// restart too; the row going on, starting again after a missed day and
// wrapping after its last; and a clock turned back or a stored date in the
// future, which neither pay twice on one day nor lock the calendar; a claim
// and its reward on disk together; day numbers that are no real date.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/platform/DailyRewardCalendar.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/TempDir.h"

namespace zk {
namespace {

constexpr int64_t kToday = 20000;
constexpr const char* kRewardKey = "Reward";

class Calendar {
 public:
  explicit Calendar(const std::filesystem::path& file) : store_(file), scene_(1) {
    scene_.SetPrefs(&store_);
    scene_.operations().Register("Pay", [this](std::optional<std::string_view> arg) {
      paid.push_back(std::stoi(std::string(arg.value_or("-1"))));
      // What a reward writes, as the coin operation would.
      store_.SetInt(kRewardKey, store_.GetInt(kRewardKey) + paid.back());
      return std::string();
    });
    calendar = scene_.CreateObject("Calendar")->AddComponent<DailyRewardCalendar>();
    for (int day = 0; day < 7; ++day) {
      DailyRewardCalendar::Day d;
      d.onClaim.AddOperation("Pay", std::to_string(day + 1));
      calendar->days.push_back(std::move(d));
    }
  }
  PreferenceStore store_;
  Scene scene_;
  Ref<DailyRewardCalendar> calendar;
  std::vector<int> paid;  // the day numbers paid, in order
};

class DailyRewardCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    SetLocalDayForTests(kToday);
    calendar_ = std::make_unique<Calendar>(file_);
  }
  void TearDown() override {
    SetLocalDayForTests(std::nullopt);
    Log::SetStderr(true);
  }
  DailyRewardCalendar& C() { return *calendar_->calendar.get(); }

  test::TempDir dir_{"zembrak-daily"};
  std::filesystem::path file_ = dir_.path() / "prefs.json";
  std::unique_ptr<Calendar> calendar_;
};

TEST_F(DailyRewardCalendarTest, OneClaimADayEvenAcrossARestart) {
  EXPECT_TRUE(C().CanClaim());
  EXPECT_TRUE(C().Claim());
  EXPECT_FALSE(C().Claim());
  EXPECT_EQ(C().StateOf(0), DailyRewardCalendar::DayState::Claimed);
  EXPECT_EQ(C().StateOf(1), DailyRewardCalendar::DayState::Waiting);
  calendar_ = std::make_unique<Calendar>(file_);
  EXPECT_FALSE(C().CanClaim());
  EXPECT_FALSE(C().Claim());
  EXPECT_TRUE(calendar_->paid.empty());
}

TEST_F(DailyRewardCalendarTest, TheClockTable) {
  struct Case {
    const char* what;
    int64_t claimDay;  // the day of a first claim (day 1)
    int64_t laterDay;  // the clock at the second try
    bool pays;
    int dayPaid;  // 1-based, when it pays
    int64_t unlockedOn;  // the first day that pays after a refusal
  };
  const Case cases[] = {
      {"same day", kToday, kToday, false, 0, kToday + 1},
      {"next day", kToday, kToday + 1, true, 2, 0},
      {"a day missed", kToday, kToday + 2, true, 1, 0},
      {"clock turned back", kToday, kToday - 3, false, 0, kToday - 2},
      {"stored date far in the future", kToday + 400, kToday, false, 0, kToday + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file_);
    calendar_ = std::make_unique<Calendar>(file_);
    SetLocalDayForTests(c.claimDay);
    ASSERT_TRUE(C().Claim());
    SetLocalDayForTests(c.laterDay);
    EXPECT_EQ(C().Claim(), c.pays);
    if (c.pays) {
      ASSERT_EQ(calendar_->paid.size(), 2u);
      EXPECT_EQ(calendar_->paid[1], c.dayPaid);
      continue;
    }
    EXPECT_EQ(calendar_->paid.size(), 1u) << "nothing paid twice";
    SetLocalDayForTests(c.unlockedOn);
    EXPECT_TRUE(C().Claim()) << "not locked for good";
    EXPECT_EQ(calendar_->paid.back(), 2) << "the row goes on";
  }
}

TEST_F(DailyRewardCalendarTest, TheRowWrapsAfterItsLastDayAndMendsAStoredDayOutOfRange) {
  for (int64_t day = 0; day < 8; ++day) {
    SetLocalDayForTests(kToday + day);
    ASSERT_TRUE(C().Claim());
  }
  EXPECT_EQ(calendar_->paid, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
  calendar_->store_.SetInt(DailyRewardCalendar::kNextDayKey, 99);
  SetLocalDayForTests(kToday + 8);
  EXPECT_EQ(C().CurrentDay(), 0);
  EXPECT_TRUE(C().Claim());
  EXPECT_EQ(calendar_->paid.back(), 1);
}

TEST_F(DailyRewardCalendarTest, AClaimAndItsRewardReachTheDiskTogether) {
  ASSERT_TRUE(C().Claim());
  // What a killed game would find: the file alone.
  const PreferenceStore disk(file_);
  EXPECT_EQ(disk.GetInt(DailyRewardCalendar::kLastClaimKey, -1), kToday);
  EXPECT_EQ(disk.GetInt(DailyRewardCalendar::kNextDayKey, -1), 1);
  EXPECT_EQ(disk.GetInt(kRewardKey, -1), 1) << "the day is claimed on disk, so its reward must be too";
  EXPECT_FALSE(calendar_->store_.dirty());
}

TEST_F(DailyRewardCalendarTest, DayNumbersThatAreNoRealDateNeitherWrapNorPayEveryLaunch) {
  struct Case {
    const char* what;
    int64_t clock;
    std::optional<int32_t> storedLastClaim;
    bool paysOnce;  // false: no claim at all while the clock says this
  };
  const Case cases[] = {
      {"clock 2^31 days after 1970", int64_t{1} << 31, std::nullopt, false},
      {"clock past the year 9999", DailyRewardCalendar::kLatestDay + 1, std::nullopt, false},
      {"clock before 1970", -1, std::nullopt, false},
      {"last claim stored as the wrapped day", kToday, INT32_MIN, true},
      {"last claim stored before 1970", kToday, -5, true},
      {"last claim stored past the year 9999", kToday, INT32_MAX, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file_);
    calendar_ = std::make_unique<Calendar>(file_);
    if (c.storedLastClaim) calendar_->store_.SetInt(DailyRewardCalendar::kLastClaimKey, *c.storedLastClaim);
    SetLocalDayForTests(c.clock);
    for (int launch = 0; launch < 2; ++launch) {
      if (launch == 1) calendar_ = std::make_unique<Calendar>(file_);
      const bool first = launch == 0 && c.paysOnce;
      EXPECT_EQ(C().CanClaim(), first) << "launch " << launch;
      EXPECT_EQ(C().Claim(), first) << "launch " << launch;
      EXPECT_FALSE(C().Claim()) << "launch " << launch;
      EXPECT_EQ(calendar_->paid.size(), first ? 1u : 0u) << "launch " << launch;
    }
    const PreferenceStore disk(file_);
    if (c.paysOnce) {
      EXPECT_EQ(disk.GetInt(DailyRewardCalendar::kLastClaimKey, -1), kToday);
    } else {
      EXPECT_FALSE(disk.HasKey(DailyRewardCalendar::kLastClaimKey));
    }
  }
}

}  // namespace
}  // namespace zk
