/*
 * Holds back the answers of a fake games service and wires that service, the managers and the
 * stats panel into one scene. A test acts on a manager, then reads the outcome from the lists of
 * the fake or from ShowPanel, which reopens the panel and copies its labels. Requests stay queued
 * until the test calls Answer, so the state between a request and its reply can be checked too.
 * The scene reaches the fake through a plain pointer, set and cleared by the world that owns both.
 */
#pragma once
// A small scene for the statistics and achievement tests: the stats manager
// with its panel and labels, the achievement manager, and a games service
// that records each report and answers when the test says so.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/GamesService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/PlayerStatsManager.h"
#include "game/progression/PlayerStatsPanel.h"

namespace zk::test {

class RecordingGamesService final : public GamesService {
 public:
  // Read when Answer runs, not when the request is made, so one value applies to the whole batch
  // being answered.
  bool succeed = true;
  // Neither SignIn nor Answer changes this; a test that wants the state to follow a sign-in sets
  // it itself.
  bool signedIn = true;
  std::vector<std::string> reported;  // identifiers, in the order asked
  int signIns = 0;
  int achievementScreens = 0;
  std::vector<std::string> leaderboards;  // the boards shown, in order

  bool IsSignedIn() const override { return signedIn; }
  void SignIn(std::function<void(bool)> done) override {
    ++signIns;
    pending_.push_back(std::move(done));
  }
  void ReportProgress(std::string_view id, double /*percent*/, std::function<void(bool)> done) override {
    reported.emplace_back(id);
    pending_.push_back(std::move(done));
  }
  void ShowAchievements() override { ++achievementScreens; }
  void ShowLeaderboard(std::string_view board) override { leaderboards.emplace_back(board); }

  // Answers every request made so far.
  void Answer() {
    // The queue is taken out before any callback runs. A callback that makes a new request then
    // adds to the emptied queue without disturbing the loop, and that request waits for the next
    // Answer.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& done : due) {
      // Calling an empty std::function would throw, so a request made without a callback is
      // skipped.
      if (done) done(succeed);
    }
  }
  size_t pending() const { return pending_.size(); }

 private:
  std::vector<std::function<void(bool)>> pending_;
};

class ProgressionWorld {
 public:
  ProgressionWorld() : scene(3) {
    Log::SetStderr(false);
    Log::ClearRecent();
    // Set before the managers are created, so the service is in place from their first moment.
    scene.platform().games = &games;

    stats = scene.CreateObject("PlayerStatsManager")->AddComponent<PlayerStatsManager>();
    achievements = scene.CreateObject("AchievementManager")->AddComponent<AchievementManager>();
    achievements->firstKillId = "first";
    achievements->fiveKillsId = "five";
    achievements->tenKillsId = "ten";
    achievements->hundredKillsId = "hundred";
    achievements->twoHundredPointsId = "200";
    achievements->oneLakhPointsId = "100000";
    achievements->snakeEditId = "edit";
    achievements->playSecondTimeId = "second";

    panelObject = scene.CreateObject("StatsPanel", nullptr, false);
    panel = panelObject->AddComponent<PlayerStatsPanel>();
    panel->_playerStatsManager = stats;
    Ref<Text>* labels[] = {&panel->_bestScore, &panel->_bestKills, &panel->_bestTime, &panel->_bestTopOne,
                           &panel->_lastScore, &panel->_lastKills, &panel->_lastTime, &panel->_lastTopOne};
    for (Ref<Text>* label : labels) *label = scene.CreateObject("label", panelObject)->AddComponent<Text>();
  }
  ~ProgressionWorld() {
    // Runs before any member is destroyed, so the scene is torn down without a pointer to the
    // fake.
    scene.platform().games = nullptr;
    Log::SetStderr(true);
  }
  // A copied scene could still point at the games member of the world it was copied from.
  ProgressionWorld(const ProgressionWorld&) = delete;
  ProgressionWorld& operator=(const ProgressionWorld&) = delete;

  // best score, kills, time, top one; then the same four for the last match.
  std::vector<std::string> ShowPanel() {
    // Switching off first makes the next line a real activation even when the panel is already
    // showing, and activation is when it reads the store.
    panelObject->SetActive(false);
    panelObject->SetActive(true);
    std::vector<std::string> out;
    for (const Ref<Text>* label : {&panel->_bestScore, &panel->_bestKills, &panel->_bestTime, &panel->_bestTopOne,
                                   &panel->_lastScore, &panel->_lastKills, &panel->_lastTime, &panel->_lastTopOne}) {
      out.push_back(label->get() ? label->get()->text : "<missing>");
    }
    return out;
  }

  RecordingGamesService games;
  Scene scene;
  PlayerStatsManager* stats = nullptr;
  AchievementManager* achievements = nullptr;
  SceneObject* panelObject = nullptr;
  PlayerStatsPanel* panel = nullptr;
};

}  // namespace zk::test
