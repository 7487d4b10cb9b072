#include "app/Autopilot.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/food/Food.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/Piece.h"
#include "game/snakes/SnakeManager.h"
#include "game/food/FoodManager.h"
#include "scene/AdOverlay.h"

namespace zk {
namespace {

constexpr float kLookRadius = 14.0f;    // how far the bot looks for food and bodies
// Bodies closer than this (plus the snake's scale) push away. A short reach
// makes the bot play like a hurried player: it sees most dangers, not all.
constexpr float kDangerRadius = 2.5f;
constexpr float kLapseChance = 0.4f;   // share of moments the bot does not look out for bodies
constexpr double kAttentionSpan = 1.5;  // seconds a moment lasts
constexpr float kHuntRadius = 30.0f;    // about half the screen's height
constexpr float kCutAhead = 4.0f;     // how far ahead of a rival's head the bot aims
constexpr float kHuntWeight = 1.5f;   // the pull of a rival's path against the pull of food (1)
constexpr float kValueWeight = 1.5f;  // how many units nearer a pellet of one more value seems
constexpr float kRimFraction = 0.85f;   // beyond this share of the arena radius, head for the centre
constexpr int kSprintMinPoints = 400;   // sprinting costs points: only when there are plenty
constexpr double kButtonDelay = 1.0;    // a screen is looked at this long before a press
constexpr double kButtonRetry = 3.0;    // a screen still up this long after a press gets the next one
// The tutorial's match has no rivals to end it: once its tasks are done the
// bot plays this long, then leaves through the in-game home button.
constexpr double kTutorialMatchSeconds = 20.0;
constexpr const char* kHomeButton = "GameManager.OnGameOverPlayButton";

// The result screen's three ways out, pressed in turn.
constexpr const char* kResultButtons[] = {"GameManager.OnGameOverPlayButton", "GameManager.OnReplayButtonPressed",
                                          "GameManager.GetDoubleCoins"};

// The screen walk: each stop opens a screen from the menu, clicks through its
// parts and comes back to the menu, as a player would. Screens that are added
// to the game join the walk with a stop here.
struct WalkStop {
  const char* name;
  std::vector<const char*> clicks;
};
const std::vector<WalkStop>& ScreenWalk() {
  static const std::vector<WalkStop> walk = {
      {"settings",
       {"SettingsButton", "SoundsTab", "MusicOffButton", "MusicOnButton", "ControlsTab", "FreeJoystickButton",
        "LeftHandButton", "FixedJoystickButton", "RightHandButton", "MoreTab", "SettingsCloseButton"}},
      {"gear tray", {"GearButton", "TraySettingsButton", "SettingsCloseButton"}},
      {"colours",
       {"ColoursButton", "RingSwatch1", "QuickColour0", "SecondRingToggle", "RingSwatch2", "QuickColour4",
        "MoreTransparent", "ColoursBackButton"}},
      {"masks", {"MasksButton", "MaskPageNext", "MasksBackButton"}},
      {"characters", {"SkinsButton", "CharacterRight", "CharactersBackButton"}},
      {"faces shop", {"ShopButton", "ShopBackButton"}},
  };
  return walk;
}
constexpr double kWalkClickDelay = 0.75;  // a screen is looked at this long before the next click
constexpr double kWatchAdvertSeconds = 6.0;  // an advert watched is closed this long after its button showed
constexpr const char* kAdvertClose = "AdCloseButton";
constexpr const char* kAcceptTerms = "AcceptTermsButton";

int64_t ResidentKb() {
  // /proc/self/statm: size, resident, ... in pages.
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long size = 0, resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
  std::fclose(statm);
  return read == 2 ? static_cast<int64_t>(resident) * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

bool Shown(const Ref<SceneObject>& screen) {
  const SceneObject* s = screen.get();
  return s && s->activeInHierarchy();
}

vec3 Flat(const vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

bool Autopilot::BeforeFrame(Scene& scene) {
  Snake* player = Snake::player.get();
  const bool alive = player && player->gameObject().activeInHierarchy() && !player->dieing;
  if (alive && !inMatch_) {
    inMatch_ = true;
    matchStart_ = scene.time().time;
    ++summary_.matches;
    sprinting_ = false;
    died_ = false;
    nextSprint_ = matchStart_ + 3.0;
  }
  if (inMatch_) {
    if (player && player->dieing) died_ = true;
    if (alive) {
      // Read while in play: leaving through the home button pays and clears them first.
      matchPoints_ = player->points;
      if (const GameManager* game = GameManager::instance.get()) {
        matchKills_ = game->PlayerKills;
        matchCoins_ = game->FoodPoints;
      }
    } else {
      EndMatch(scene);
    }
  }
  if (alive && player->isLoaded) Steer(scene);
  if (scene.time().time >= static_cast<double>(nextMinute_) * 60.0) ReportMinute(scene);
  if (CloseAdverts(scene, scene.time().time)) return true;
  PressButtons(scene);
  return true;
}

void Autopilot::Steer(Scene& scene) {
  Snake* player = Snake::player.get();
  SnakeHead* head = player ? player->snakeHead.get() : nullptr;
  if (!head) return;
  const vec3 p = Flat(head->transform().position());
  vec3 forward = Flat(head->transform().forward());
  if (glm::dot(forward, forward) < 1e-6f) forward = {0.0f, 0.0f, 1.0f};
  forward = glm::normalize(forward);

  nearby_.clear();
  scene.physics().OverlapSphere(p, kLookRadius, nearby_);
  const SceneObject* self = &player->gameObject().root();
  // Now and then the bot looks away for a moment, as players do.
  const double now = scene.time().time;
  if (now >= attentionUntil_) {
    attentive_ = scene.random().Range(0.0f, 1.0f) >= kLapseChance;
    attentionUntil_ = now + kAttentionSpan;
  }
  const float danger = attentive_ ? kDangerRadius + player->referenceScale : 0.0f;
  float bestFood = std::numeric_limits<float>::max();
  vec3 food{0.0f};
  vec3 away{0.0f};
  float nearestRival = std::numeric_limits<float>::max();
  vec3 cut{0.0f};  // a point just ahead of the nearest rival's head
  for (SphereCollider* c : nearby_) {
    SceneObject& object = c->gameObject();
    const vec3 d = Flat(c->worldCenter()) - p;
    const float dist = std::sqrt(glm::dot(d, d));
    if (object.CompareTag("Food")) {
      // Prefer what lies ahead (a pellet behind costs a turn) and what is worth more (a dead snake's trail).
      const Food* pellet = object.GetComponent<Food>();
      const float value = pellet ? pellet->foodValue : 0.0f;
      const float cost =
          dist - (dist > 1e-4f ? 3.0f * glm::dot(d / dist, forward) : 0.0f) - kValueWeight * value;
      if (cost < bestFood) {
        bestFood = cost;
        food = d;
      }
    } else if (object.CompareTag("Snake") && &object.root() != self && dist > 1e-4f) {
      if (dist < danger) {
        const float ahead = glm::dot(d / dist, forward);
        if (ahead > -0.2f) away -= (d / dist) * ((danger - dist) / danger) * (1.5f + ahead);
      }
    }
  }
  // Rivals are looked for as far as the screen reaches.
  nearby_.clear();
  scene.physics().OverlapSphere(p, kHuntRadius, nearby_);
  for (SphereCollider* c : nearby_) {
    SceneObject& object = c->gameObject();
    if (&object.root() == self || !object.CompareTag("Snake") || !object.GetComponent<SnakeHead>()) continue;
    const vec3 d = Flat(c->worldCenter()) - p;
    const float dist = std::sqrt(glm::dot(d, d));
    if (dist < nearestRival) {
      nearestRival = dist;
      cut = d + Flat(object.transform().forward()) * kCutAhead;
    }
  }

  vec3 want = forward * 0.5f;
  if (bestFood < std::numeric_limits<float>::max() && glm::dot(food, food) > 1e-6f) want += glm::normalize(food);
  const bool threatened = glm::dot(away, away) > 1e-6f;
  // Cutting in front of a rival is how a player gets kills, and how many a player dies.
  if (nearestRival < std::numeric_limits<float>::max() && glm::dot(cut, cut) > 1e-6f) {
    want += glm::normalize(cut) * kHuntWeight;
  }
  if (threatened) want += away * 3.0f;
  if (const Population* population = Population::instance.get()) {
    const float rim = population->spawnCircleLenght * kRimFraction;
    if (glm::dot(p, p) > rim * rim) want += -glm::normalize(p) * 2.0f;
  }
  if (glm::dot(want, want) < 1e-6f) want = forward;
  want = glm::normalize(want);
  scene.input().SetAxis("Horizontal", want.x);
  scene.input().SetAxis("Vertical", want.z);

  // Sprint in short bursts when nothing is close; the tutorial's second hint asks for one.
  const GameManager* game = GameManager::instance.get();
  const bool tutorial = game && Shown(game->Tutorial2);
  const bool rich = player->points > kSprintMinPoints || tutorial;
  if (sprinting_ && (now >= sprintUntil_ || threatened || !rich)) {
    Press(scene, "GameManager.SnakeSpeedManager false");
    sprinting_ = false;
    nextSprint_ = now + 4.0 + scene.random().Range(0.0f, 4.0f);
  } else if (!sprinting_ && (now >= nextSprint_ || tutorial) && !threatened && rich) {
    if (Press(scene, "GameManager.SnakeSpeedManager true")) {
      sprinting_ = true;
      sprintUntil_ = now + 1.0;
    } else {
      nextSprint_ = now + 10.0;
    }
  }
}

void Autopilot::PressButtons(Scene& scene) {
  const GameManager* game = GameManager::instance.get();
  const SnakeManager* factory = SnakeManager::instance.get();
  if (!game || !factory || !factory->isLoaded) return;
  const double now = scene.time().time;
  enum class Screen { Other, Menu, Result, Tutorial, Home };
  Screen screen = Screen::Other;
  if (inMatch_ && Shown(game->Tutorial1)) {
    screen = Screen::Tutorial;
  } else if (inMatch_ && Shown(game->TutorialComplete) && Shown(game->inGameJoystickHomeButton) &&
             now - matchStart_ >= kTutorialMatchSeconds) {
    screen = Screen::Home;
  } else if (Shown(game->gameOverCanvas)) {
    screen = Screen::Result;
  } else if (!inMatch_ && !Shown(game->loadingGUI) && (Shown(game->mainMenuCanvas) || Shown(factory->menuUI))) {
    screen = Screen::Menu;
  }
  if (screen == Screen::Other && walking_) {
    // The walk's own screens are neither the menu nor a match.
    Walk(scene, now);
    return;
  }
  if (screen == Screen::Other) {
    waitUntil_ = 0.0;
    return;
  }
  if (waitUntil_ == 0.0) waitUntil_ = now + kButtonDelay;
  if (now < waitUntil_) return;
  waitUntil_ = now + kButtonRetry;
  if (screen == Screen::Tutorial) {
    Press(scene, "GameManager.Tutorial1Complete");
  } else if (screen == Screen::Home) {
    Press(scene, kHomeButton);
  } else if (screen == Screen::Menu) {
    if (Walk(scene, now)) {
      waitUntil_ = 0.0;
      return;
    }
    Press(scene, "GameManager.OnPlayButton");
  } else {
    Press(scene, kResultButtons[resultButton_ % std::size(kResultButtons)]);
    ++resultButton_;
  }
}

bool Autopilot::Press(Scene& scene, const char* operation) {
  std::string_view call = operation;
  std::optional<std::string_view> argument;
  if (const size_t space = call.find(' '); space != std::string_view::npos) {
    argument = call.substr(space + 1);
    call = call.substr(0, space);
  }
  const std::string error = scene.operations().Call(call, argument);
  if (!error.empty()) {
    Log::Warning("Autopilot: {}", error);
    return false;
  }
  return true;
}

bool Autopilot::Click(Scene& scene, const char* name) {
  SceneObject* target = UIEventSystem::FindIncludingInactive(scene, name);
  std::string why = "no object of that name";
  if (!target || !ui_.Click(scene, *target, why)) {
    Log::Warning("Autopilot: cannot click {}: {}", name, why);
    return false;
  }
  return true;
}

bool Autopilot::Walk(Scene& scene, double now) {
  const std::vector<WalkStop>& walk = ScreenWalk();
  if (walk.empty()) return false;
  if (!walking_) {
    // One stop before each match, the next one each time.
    if (summary_.matches == 0 || walkedBefore_ == summary_.matches) return false;
    walkedBefore_ = summary_.matches;
    walking_ = true;
    walkStep_ = 0;
    nextWalkClick_ = now;
    ++summary_.screenStops;
  }
  if (now < nextWalkClick_) return true;
  // The terms window lies over the menu until it is answered, as it would for a player.
  if (SceneObject* accept = UIEventSystem::FindIncludingInactive(scene, kAcceptTerms);
      accept && accept->activeInHierarchy()) {
    if (!Click(scene, kAcceptTerms)) ++summary_.walkFailures;
    nextWalkClick_ = now + kWalkClickDelay;
    return true;
  }
  const WalkStop& stop = walk[walkStop_ % walk.size()];
  if (walkStep_ < stop.clicks.size()) {
    if (!Click(scene, stop.clicks[walkStep_])) {
      ++summary_.walkFailures;
      // Back to the menu the way a script would, so the run goes on.
      Press(scene, "SettingsScreen.Close");
      walkStep_ = stop.clicks.size();
    } else {
      ++walkStep_;
    }
    nextWalkClick_ = now + kWalkClickDelay;
    return true;
  }
  walking_ = false;
  ++walkStop_;
  return false;
}

bool Autopilot::CloseAdverts(Scene& scene, double now) {
  // While an advert covers the screen nothing under it can be pressed: wait for its close button.
  const AdOverlay* overlay = scene.FindObjectOfType<AdOverlay>();
  if (!overlay || !Shown(overlay->content)) {
    advertSince_ = -1.0;
    return false;
  }
  SceneObject* close = overlay->closeButton.get();
  if (!close || !close->activeInHierarchy()) return true;
  if (advertSince_ < 0.0) advertSince_ = now;
  // An advert is skipped at once or watched to its end, in turn.
  if (closeEarly_ || now - advertSince_ >= kWatchAdvertSeconds) {
    if (Click(scene, kAdvertClose)) {
      ++summary_.advertsClosed;
      closeEarly_ = !closeEarly_;
      advertSince_ = -1.0;
    }
  }
  return true;
}

void Autopilot::ReportMinute(Scene& scene) {
  std::vector<Piece*> pieces;
  scene.FindObjectsOfType(pieces);
  const FoodManager* field = FoodManager::instance.get();
  const int64_t objects = static_cast<int64_t>(scene.objectCount());
  const int64_t pellets = field ? static_cast<int64_t>(field->totalCount()) : 0;
  const int64_t rss = ResidentKb();
  if (summary_.firstRssKb == 0) summary_.firstRssKb = rss;
  summary_.lastRssKb = rss;
  summary_.peakObjects = std::max(summary_.peakObjects, objects);
  summary_.peakPieces = std::max(summary_.peakPieces, static_cast<int64_t>(pieces.size()));
  summary_.peakPellets = std::max(summary_.peakPellets, pellets);
  nlohmann::ordered_json line;
  line["minute"] = nextMinute_;
  line["rss_kb"] = rss;
  line["objects"] = objects;
  line["pieces"] = pieces.size();
  line["pellets"] = pellets;
  line["matches"] = summary_.matches;
  out_ << line.dump() << std::endl;
  ++nextMinute_;
}

void Autopilot::EndMatch(Scene& scene) {
  inMatch_ = false;
  sprinting_ = false;  // the game over clears the sprint flag itself
  const GameManager* game = GameManager::instance.get();
  // A rival's head may still touch the dying snake: take the later count.
  const int kills = std::max(matchKills_, game ? game->PlayerKills : 0);
  const int coins = std::max(matchCoins_, game ? game->FoodPoints : 0);
  if (died_) ++summary_.deaths;
  summary_.kills += kills;
  summary_.bestPoints = std::max(summary_.bestPoints, matchPoints_);
  nlohmann::ordered_json line;
  line["match"] = summary_.matches;
  line["points"] = matchPoints_;
  line["kills"] = kills;
  line["survival_seconds"] = scene.time().time - matchStart_;
  line["coins"] = coins;
  line["ended"] = died_ ? "death" : "home";
  out_ << line.dump() << std::endl;
}

void Autopilot::Finish(Scene& scene) {
  summary_.coins = Read(scene.prefs(), Keys::PlayerCoins);
  nlohmann::ordered_json line;
  line["matches"] = summary_.matches;
  line["deaths"] = summary_.deaths;
  line["kills"] = summary_.kills;
  line["best_points"] = summary_.bestPoints;
  line["coins"] = summary_.coins;
  line["screen_stops"] = summary_.screenStops;
  line["walk_failures"] = summary_.walkFailures;
  line["adverts_closed"] = summary_.advertsClosed;
  line["peak_objects"] = summary_.peakObjects;
  line["peak_pieces"] = summary_.peakPieces;
  line["peak_pellets"] = summary_.peakPellets;
  line["rss_kb_first"] = summary_.firstRssKb;
  line["rss_kb_last"] = summary_.lastRssKb;
  out_ << line.dump() << std::endl;
}

}  // namespace zk
