// The settings screen and the quit reminder in real runs of the program.

#include <fstream>

#include "PngPixels.h"
#include "ZembrakProcess.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PrefKeys.h"

namespace zk {
namespace {

using testing::ProcessResult;
using testing::ZembrakProcessTest;
class SettingsRunTest : public ZembrakProcessTest {};
namespace fs = std::filesystem;

using testing::Rgb;

// Pixels of a screenshot, read back from its PNG; none when it is no picture.
std::vector<Rgb> Pixels(const fs::path& file, const std::vector<std::pair<int, int>>& at) {
  std::vector<Rgb> out;
  const testing::PngPixels png(file);
  if (png.empty()) return out;
  for (auto [x, y] : at) out.push_back(png.rgb(x, y));
  return out;
}

bool Blue(const Rgb& c) { return c.b > 200 && c.r < 120; }
bool Green(const Rgb& c) { return c.g > c.r + 60 && c.g > c.b + 40; }

TEST_F(SettingsRunTest, TheThreeTabsAsAPlayerClicksThem) {
  const fs::path sounds = tmp_ / "sounds.png", controls = tmp_ / "controls.png", more = tmp_ / "more.png";
  // A returning player: past the terms window, through the menu's own button.
  const std::string script = "pref set int Tutorial 1\n"
                             "pref set int GDPR_Window 1\n" +
                             UntilArena() +
                             "wait 5\n"
                             "click SettingsButton\n"
                             "wait 0.5\n"  // the short loading advert first
                             "screenshot " + sounds.string() + "\n"
                             "click ControlsTab\n"
                             "click FreeJoystickButton\n"
                             "click LeftHandButton\n"
                             "wait 0.2\n"
                             "screenshot " + controls.string() + "\n"
                             "click MoreTab\n"
                             "wait 0.2\n"
                             "screenshot " + more.string() + "\n"
                             "click SettingsCloseButton\n";
  const ProcessResult run = RunScript(script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Points of the three tabs (left of their labels), the left switch half's edge and the rate button.
  const std::vector<std::pair<int, int>> at = {{240, 185}, {524, 185}, {808, 185}, {662, 330}, {475, 464}};
  struct Shot {
    fs::path file;
    int openTab;
    bool leftHalfChosen, rateButton;
  };
  // On the sounds tab the left half is "ON" (chosen); on the controls tab it is "FIXED" (not chosen now).
  for (const Shot& shot : {Shot{sounds, 0, true, false}, Shot{controls, 1, false, false}, Shot{more, 2, false, true}}) {
    SCOPED_TRACE(shot.file.string());
    const std::vector<Rgb> px = Pixels(shot.file, at);
    ASSERT_EQ(px.size(), at.size());
    for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(Blue(px[static_cast<size_t>(tab)]), tab == shot.openTab) << tab;
    if (shot.openTab < 2) {
      EXPECT_EQ(Green(px[3]), shot.leftHalfChosen);
    }
    EXPECT_EQ(Green(px[4]), shot.rateButton);
  }
  const PreferenceStore saved(DataDir() / PreferenceStore::kFileName);
  EXPECT_EQ(saved.GetInt(Keys::PREFS_SOUND_TOGGLE.name, -1), 1);
  EXPECT_EQ(saved.GetFloat(Keys::PREFS_SOUND_VOLUME.name, -1.0f), 1.0f);
  EXPECT_EQ(saved.GetInt(Keys::PREFS_JOYSTICK_CONTROL_MODE.name, -1), 0);
  EXPECT_EQ(saved.GetInt(Keys::PREFS_JOYSTICK_CONTROL_HAND.name, -1), 1);
}

TEST_F(SettingsRunTest, TheOpenGearTrayLeavesTheMenusQuitButtonClear) {
  // Both reached by a click at their centres while the tray is out: neither covers the other.
  const std::string script = "pref set int Tutorial 1\n"
                             "pref set int GDPR_Window 1\n" +
                             UntilArena() +
                             "wait 5\n"
                             "click GearButton\n"
                             "wait 1\n"
                             "click MenuQuitButton\n"
                             "click StayButton\n"
                             "click TraySettingsButton\n"
                             "wait 0.5\n"
                             "click SettingsCloseButton\n";
  const ProcessResult run = RunScript(script);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(SettingsRunTest, EachQuitLeavesOneReminderThatTheNextLaunchReads) {
  ASSERT_EQ(RunScript("wait 0.5\n").exitCode, 0);
  std::vector<PendingNotification> first = LocalNotifications(DataDir()).Pending();
  ASSERT_EQ(first.size(), 1u);
  const NotificationRequest& r = first[0].request;
  EXPECT_EQ(r.id, 1);
  EXPECT_EQ(r.delaySeconds, 82800.0);
  EXPECT_EQ(r.title, "Zembrak");
  EXPECT_EQ(r.message, "Hi there, come back and beat your record");
  EXPECT_EQ(r.backgroundColor, (std::array<uint8_t, 4>{255, 68, 68, 255}));
  EXPECT_EQ(r.largeIcon, "app_icon");
  EXPECT_TRUE(r.sound && r.vibration && r.lights && r.inexact);

  const ProcessResult again = RunScript("wait 0.5\n");
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.err.find("was due"), std::string::npos) << "not yet due at the second launch";
  const std::vector<PendingNotification> second = LocalNotifications(DataDir()).Pending();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_GE(second[0].fireAt, first[0].fireAt);
}

TEST_F(SettingsRunTest, HeadlessRunsOpenNoSoundDevice) {
  const ProcessResult run = RunScript("wait 0.2\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("Music:"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zk
