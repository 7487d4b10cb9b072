/*
 * Builds the match-progress objects from the configuration and hands them to the game controller.
 * The statistics store comes first, because both the game and the statistics panel hold a
 * reference to it. The panel, the achievement manager and the praise texts are created inactive,
 * filled in, and only then switched on, so that none of them becomes active with empty fields.
 */
#include "scene/progression/ProgressionObjects.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/menus/TextEffect.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/PlayerStatsManager.h"
#include "game/progression/PlayerStatsPanel.h"

namespace zk {
namespace {

// Creates a child object that carries one text and returns a reference to that text, so that the
// panel can fill it later.
Ref<Text> Label(Scene& scene, const char* name, SceneObject* parent) {
  return scene.CreateObject(name, parent)->AddComponent<Text>();
}

}  // namespace

void BuildProgressionObjects(Scene& scene, const SceneConfig& config, GameManager& game) {
  const ProgressionConfig& c = config.progression;
  game.leaderboard = c.leaderboard;
  game.iOSLeaderboard = c.iOSLeaderboard;

  auto* stats = scene.CreateObject("PlayerStatsManager")->AddComponent<PlayerStatsManager>();
  game._statsManager = stats;

  // On the menu, so that each return to it shows the last match's figures.
  SceneObject* menu = game.mainMenuCanvas.get();
  // Hangs on the main menu canvas, so game.mainMenuCanvas has to be set before this function runs.
  SceneObject* panelObject = scene.CreateObject("PlayerStatsPanel", menu, false);
  auto* panel = panelObject->AddComponent<PlayerStatsPanel>();
  panel->_playerStatsManager = stats;
  panel->_bestScore = Label(scene, "_bestScore", panelObject);
  panel->_bestKills = Label(scene, "_bestKills", panelObject);
  panel->_bestTime = Label(scene, "_bestTime", panelObject);
  panel->_bestTopOne = Label(scene, "_bestTopOne", panelObject);
  panel->_lastScore = Label(scene, "_lastScore", panelObject);
  panel->_lastKills = Label(scene, "_lastKills", panelObject);
  panel->_lastTime = Label(scene, "_lastTime", panelObject);
  panel->_lastTopOne = Label(scene, "_lastTopOne", panelObject);
  panelObject->SetActive(true);

  // Has no parent, unlike the statistics panel, so closing the menu does not switch it off. The
  // identifiers are copied in before activation.
  SceneObject* achievementsObject = scene.CreateObject("AchievementManager", nullptr, false);
  auto* achievements = achievementsObject->AddComponent<AchievementManager>();
  achievements->ifAchievementReportingEnabled = c.ifAchievementReportingEnabled;
  achievements->iosAchievementIds = c.iosAchievementIds;
  achievements->firstKillId = c.ids.firstKill;
  achievements->fiveKillsId = c.ids.fiveKills;
  achievements->tenKillsId = c.ids.tenKills;
  achievements->hundredKillsId = c.ids.hundredKills;
  achievements->snakeEditId = c.ids.snakeEdit;
  achievements->socialMediaShareId = c.ids.socialMediaShare;
  achievements->twoHundredPointsId = c.ids.twoHundredPoints;
  achievements->oneLakhPointsId = c.ids.oneLakhPoints;
  achievements->playSecondTimeId = c.ids.playSecondTime;
  achievementsObject->SetActive(true);

  // Always active: a kill during the death fade still gets its praise and shake.
  SceneObject* praiseObject = scene.CreateObject("TextEffect", nullptr, false);
  auto* praise = praiseObject->AddComponent<TextEffect>();
  for (const std::string& words : c.praiseTexts) {
    // Each text is its own child, created switched off, and stays so when the parent goes active
    // below. The order of praiseTexts is kept in textEffects, which matters because the first
    // three are the ones that may show.
    SceneObject* text = scene.CreateObject(words, praiseObject, false);
    text->AddComponent<Text>()->text = words;
    praise->textEffects.emplace_back(text);
  }
  praiseObject->SetActive(true);

  scene.CreateObject("GameplayManager")->AddComponent<GameplayManager>();
}

}  // namespace zk
