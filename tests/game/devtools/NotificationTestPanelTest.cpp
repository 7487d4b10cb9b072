/*
 * Runs the notification panel against a real LocalNotifications service on a clock moved by hand.
 * Service and panel read the same variable, so time passes only when the test adds to it, and Poll
 * then lets the panel notice what came due. The test reminder is scheduled, delivered, scheduled
 * again and cancelled, while a second one with another id waits in the service.
 */
#include "game/devtools/NotificationTestPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace zk {
namespace {

TEST(NotificationTestPanelTest, TheTestReminderComesDueAndIsListedAndCancelRemovesIt) {
  Log::SetStderr(false);
  int64_t now = 1'000'000;
  // Declared after now and before the scene: the clock refers to now, and the scene holds a plain
  // pointer to the service, so each must outlive its user.
  LocalNotifications service({}, [&now] { return now; });
  Scene scene(1);
  scene.platform().notifications = &service;
  SceneObject* o = scene.CreateObject("NotificationTab", nullptr, false);
  auto* panel = o->AddComponent<NotificationTestPanel>();
  panel->clock = [&now] { return now; };
  panel->delaySeconds = 10;
  auto* pendingRow = scene.CreateObject("Pending", o)->AddComponent<Text>();
  auto* dueRow = scene.CreateObject("Due", o)->AddComponent<Text>();
  panel->pendingRows.emplace_back(pendingRow);
  panel->dueRows.emplace_back(dueRow);
  o->SetActive(true);
  // The come-back reminder is someone else's: the panel lists it but never touches it.
  NotificationRequest reminder;
  reminder.id = 1;
  reminder.delaySeconds = 82800.0;
  service.Schedule(reminder);

  panel->ScheduleTest();
  ASSERT_EQ(panel->pending().size(), 2u);
  EXPECT_EQ(panel->pending()[1].request.id, NotificationTestPanel::kTestId);
  // There is one pending row, so only the first of the two reminders is shown.
  EXPECT_EQ(pendingRow->text, "#1 \"\" in 82800 s");

  now += 9;
  panel->Poll();
  EXPECT_TRUE(panel->due().empty());
  EXPECT_EQ(dueRow->text, "nothing came due yet");
  // Ten seconds exactly: a reminder is due at its time, not after it.
  now += 1;
  panel->Poll();
  ASSERT_EQ(panel->due().size(), 1u);
  EXPECT_EQ(panel->due()[0].request.id, NotificationTestPanel::kTestId);
  EXPECT_EQ(service.Pending().size(), 1u) << "delivered: off the schedule";
  EXPECT_NE(dueRow->text.find("#9001"), std::string::npos) << dueRow->text;

  panel->ScheduleTest();
  EXPECT_EQ(service.Pending().size(), 2u);
  panel->CancelTest();
  ASSERT_EQ(service.Pending().size(), 1u);
  EXPECT_EQ(service.Pending()[0].request.id, 1);
  // Well past the test's 10 s but short of the other's 82800 s, so the one entry is the earlier
  // delivery.
  now += 3600;
  panel->Poll();
  EXPECT_EQ(panel->due().size(), 1u) << "a cancelled reminder never comes due";

  // The delay steps stay within bounds.
  panel->delaySeconds = NotificationTestPanel::kMinDelay;
  panel->LessDelay();
  EXPECT_EQ(panel->delaySeconds, NotificationTestPanel::kMinDelay);
  panel->delaySeconds = 55;
  panel->MoreDelay();
  panel->MoreDelay();
  EXPECT_EQ(panel->delaySeconds, 120);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
