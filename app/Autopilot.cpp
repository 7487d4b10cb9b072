#include "app/Autopilot.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <typeinfo>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/MatchPause.h"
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
// The duel's field is one small screen, and a bot ahead on points wins when the
// timer runs out: there it plays safe. It looks farther (the whole screen is in
// view), shuns heads most (the bigger snake dies head on), keeps clear of the
// margin (where the head turns back whatever the stick says) and hunts no one.
constexpr float kDuelDangerRadius = 5.5f;
constexpr float kDuelHeadDanger = 1.6f;  // a rival's head reaches this much farther than its body
constexpr float kDuelEdgeBand = 5.0f;    // units short of the margin where the bot starts to turn in
constexpr float kDuelEdgeWeight = 3.0f;
constexpr float kRimFraction = 0.85f;   // beyond this share of the arena radius, head for the centre
constexpr int kSprintMinPoints = 400;   // sprinting costs points: only when there are plenty
constexpr double kButtonDelay = 1.0;    // a screen is looked at this long before a press
constexpr double kButtonRetry = 3.0;    // a screen still up this long after a press gets the next one
// The tutorial's match has no rivals to end it: once its tasks are done the
// bot plays this long, then leaves through the in-game home button.
constexpr double kTutorialMatchSeconds = 20.0;
constexpr const char* kHomeButton = "GameManager.OnGameOverPlayButton";
constexpr double kViewSettle = 2.0;  // the camera's zoom to the match is done by then

// The result screen's three ways out, pressed in turn.
constexpr const char* kResultButtons[] = {"GameManager.OnGameOverPlayButton", "GameManager.OnReplayButtonPressed",
                                          "GameManager.GetDoubleCoins"};

// The duel result screen's two ways out, pressed in turn (a duel pays no
// coins, so its screen offers no video).
constexpr const char* kDuelResultButtons[] = {"DuelMenuButton", "DuelReplayButton"};

// The screen walk: each stop opens a screen from the menu, clicks through its
// parts and comes back to the menu, as a player would. Screens that are added
// to the game join the walk with a stop here. Names are the scene's object
// names; "Parent/Child" picks one of two objects of the same name.
enum class When {
  Always,   // click; a click that cannot be made is a failure
  IfReady,  // click only when the button is shown and usable (a reward to claim, a prize left waiting)
  Await,    // wait for the button to be shown and usable, then click; too long a wait is a failure
  Service,  // a games-service screen: awaited, unless the service refuses sign-ins and so never shows it
  Duel,     // play the duel just opened to its end and back to the menu
};
struct WalkStep {
  const char* name;
  When when = When::Always;
  // Await: this button ready first means the awaited one will not come (a
  // spin that wins nothing shows no prize), and the step is passed over.
  const char* orReady = nullptr;
};
struct WalkStop {
  const char* name;
  std::vector<WalkStep> steps;
  // The screen can be closed for good (the wheel, the tips): once its way in
  // is no longer usable the stop is left out of the walk.
  bool once = false;
};
const std::vector<WalkStop>& ScreenWalk() {
  static const std::vector<WalkStop> walk = {
      {"fortune wheel",
       {{"WheelButton"},
        {"TurnButton"},
        {"ClaimButton", When::Await, "TurnButton"},
        {"TurnButton", When::Await},
        {"VideoButton", When::Await, "TurnButton"},
        {"ClaimButton", When::IfReady},  // the video closed early or not there: claimed plainly
        {"CloseWheelButton"}},
       true},
      {"duel", {{"DuelButton"}, {"", When::Duel}}},
      {"daily rewards", {{"DailyButton"}, {"ClaimDayButton", When::IfReady}, {"CloseDailyButton"}}},
      {"settings",
       {{"SettingsButton"}, {"SoundsTab"}, {"MusicOffButton"}, {"MusicOnButton"}, {"ControlsTab"},
        {"FreeJoystickButton"}, {"LeftHandButton"}, {"FixedJoystickButton"}, {"RightHandButton"}, {"MouseOnButton"},
        {"MouseOffButton"}, {"MoreTab"}, {"ReviewButton"}, {"YesButton"}, {"LaterButton"}, {"SettingsCloseButton"}}},
      {"achievements", {{"AchievementsButton"}, {"AchievementsBackButton", When::Service}}},
      {"gear tray", {{"GearButton"}, {"TraySettingsButton"}, {"SettingsCloseButton"}}},
      {"leaderboard", {{"LeaderboardButton"}, {"LeaderboardBackButton", When::Service}}},
      {"colours",
       {{"ColoursButton"}, {"RingSwatch1"}, {"QuickColour0"}, {"SecondRingToggle"}, {"RingSwatch2"},
        {"QuickColour4"}, {"MoreTransparent"}, {"ColoursBackButton"}}},
      {"review, enjoyed", {{"GearButton"}, {"TrayRateButton"}, {"YesButton"}, {"LaterButton"}, {"GearButton"}}},
      {"masks",
       // A face not yet bought opens the face shop on it, whose BACK leads back to the masks.
       {{"MasksButton"}, {"ANIMALSTab"}, {"MaskPageNext"}, {"MaskPagePrevious"}, {"StripRight"}, {"StripLeft"},
        {"NoMaskButton"}, {"MaskIcon1"}, {"ShopBackButton", When::IfReady}, {"MasksBackButton", When::IfReady}}},
      {"quit question", {{"MenuQuitButton"}, {"StayButton"}}},
      {"characters",
       {{"SkinsButton"}, {"CharacterRight"}, {"BuyCharacterButton", When::IfReady},
        {"VideoCharacterButton", When::IfReady}, {"SelectCharacterButton", When::IfReady}, {"CharacterLeft"},
        {"SelectCharacterButton", When::IfReady}, {"CharactersBackButton"}}},
      {"review, not enjoyed",
       {{"GearButton"}, {"TrayRateButton"}, {"NoButton"}, {"SendButton"}, {"OkButton", When::Await}, {"GearButton"}}},
      {"faces shop",
       {{"ShopButton"}, {"BuyFace1", When::IfReady}, {"SelectFace1", When::IfReady}, {"SelectFace0", When::IfReady},
        {"ShopBackButton"}}},
      {"links", {{"MoreButtons/RateButton"}, {"NewGameButton"}, {"ShareButton"}}},
      {"tips", {{"NextTip"}, {"NextTip"}, {"CloseTips"}}, true},
  };
  return walk;
}
constexpr int kMatchesBeforeFirstPass = 2;
constexpr double kWalkClickDelay = 0.75;  // a screen is looked at this long before the next click
constexpr double kAwaitPoll = 0.25;       // how often an awaited button is looked for
constexpr double kAwaitSeconds = 12.0;    // longer than a wheel's spin and its prize
constexpr double kServiceRefusedWait = 1.5;  // a refused sign-in is answered within a frame or two
constexpr double kDuelSeconds = 400.0;    // a duel, a replay and their result screens, with room to spare
// Every few matches the bot pauses a while into play, then resumes or leaves
// through the pause's MENU, in turn. Game time stands still meanwhile: the
// pause is timed in real seconds.
constexpr int kPauseEvery = 4;
constexpr double kPauseAfter = 8.0;
constexpr double kPauseSeconds = 1.0;
constexpr const char* kPauseWays[] = {"ResumeButton", "PauseMenuButton"};
constexpr double kWatchAdvertSeconds = 6.0;  // an advert watched is closed this long after its button showed
constexpr const char* kAdvertClose = "AdCloseButton";
constexpr const char* kAcceptTerms = "AcceptTermsButton";
constexpr const char* kTermsLink = "TermsLinkButton";

// By name, or "Parent/Child" for one of two objects of the same name.
SceneObject* Find(Scene& scene, std::string_view name) {
  const size_t slash = name.find('/');
  if (slash == std::string_view::npos) return UIEventSystem::FindIncludingInactive(scene, name);
  SceneObject* parent = UIEventSystem::FindIncludingInactive(scene, name.substr(0, slash));
  return parent ? parent->FindChild(name.substr(slash + 1)) : nullptr;
}

// Shown and usable: what a player could press now, if nothing lies over it.
bool Ready(const SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  const Button* button = o->GetComponent<Button>();
  return button && button->enabled() && button->interactable;
}

// The games service of this run answers every sign-in with a failure, so its screens never show.
bool ServiceRefuses(Scene& scene) {
  auto* local = dynamic_cast<LocalGamesService*>(scene.platform().games);
  return local && local->settings().failSignIn;
}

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

// GetComponent<T>() for a type nothing derives from (Food, SnakeHead): told
// by the type alone, as the look-around asks it of every collider in reach.
template <typename T>
const T* ExactComponent(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (typeid(*c) == typeid(T) && !c->destroyed()) return static_cast<const T*>(c.get());
  }
  return nullptr;
}

}  // namespace

bool Autopilot::BeforeFrame(Scene& scene) {
  Snake* player = Snake::player.get();
  const bool alive = player && player->gameObject().activeInHierarchy() && !player->dieing;
  if (alive && !inMatch_) {
    inMatch_ = true;
    const GameManager* game = GameManager::instance.get();
    inDuel_ = game && Shown(game->duelModeObject);
    matchStart_ = scene.time().time;
    ++(inDuel_ ? summary_.duels : summary_.matches);
    sprinting_ = false;
    died_ = false;
    pausedThisMatch_ = false;
    nextSprint_ = matchStart_ + 3.0;
    matchFoodStart_ = game ? game->FoodPoints : 0;
    viewStart_ = -1;
    viewSum_ = viewPixels_ = 0.0;
    viewSamples_ = 0;
    viewPellets_ = 0;
    nextViewSample_ = matchStart_ + kViewSettle;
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
    } else if (inDuel_) {
      EndDuel(scene);
    } else {
      EndMatch(scene);
    }
  }
  if (alive && !inDuel_ && scene.time().time >= nextViewSample_) SampleView(scene);
  if (alive && player->isLoaded) Steer(scene);
  if (scene.time().time >= static_cast<double>(nextMinute_) * 60.0) ReportMinute(scene);
  if (CloseAdverts(scene, scene.time().time)) return true;
  if (VisitPause(scene)) return true;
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
    attentive_ = random_.Range(0.0f, 1.0f) >= kLapseChance;
    attentionUntil_ = now + kAttentionSpan;
  }
  const float danger = attentive_ ? (inDuel_ ? kDuelDangerRadius : kDangerRadius) + player->referenceScale : 0.0f;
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
      const Food* pellet = ExactComponent<Food>(object);
      const float value = pellet ? pellet->foodValue : 0.0f;
      const float cost =
          dist - (dist > 1e-4f ? 3.0f * glm::dot(d / dist, forward) : 0.0f) - kValueWeight * value;
      if (cost < bestFood) {
        bestFood = cost;
        food = d;
      }
    } else if (object.CompareTag("Snake") && &object.root() != self && dist > 1e-4f) {
      const float reach = inDuel_ && ExactComponent<SnakeHead>(object) ? danger * kDuelHeadDanger : danger;
      if (dist < reach) {
        const float ahead = glm::dot(d / dist, forward);
        if (ahead > -0.2f) away -= (d / dist) * ((reach - dist) / reach) * (1.5f + ahead);
      }
    }
  }
  // Rivals are looked for as far as the screen reaches; a duel hunts no one.
  nearby_.clear();
  if (!inDuel_) scene.physics().OverlapSphere(p, kHuntRadius, nearby_);
  for (SphereCollider* c : nearby_) {
    SceneObject& object = c->gameObject();
    // The cheap test first: most of what lies this far is food and bodies.
    if (!object.CompareTag("Snake") || !ExactComponent<SnakeHead>(object) || &object.root() == self) continue;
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
  if (!inDuel_ && nearestRival < std::numeric_limits<float>::max() && glm::dot(cut, cut) > 1e-6f) {
    want += glm::normalize(cut) * kHuntWeight;
  }
  if (threatened) want += away * 3.0f;
  if (inDuel_) want += DuelEdgePush(scene, *head, p);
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
    nextSprint_ = now + 4.0 + random_.Range(0.0f, 4.0f);
  } else if (!sprinting_ && (now >= nextSprint_ || tutorial) && !threatened && rich) {
    if (Press(scene, "GameManager.SnakeSpeedManager true")) {
      sprinting_ = true;
      sprintUntil_ = now + 1.0;
    } else {
      nextSprint_ = now + 10.0;
    }
  }
}

vec3 Autopilot::DuelEdgePush(Scene& scene, const SnakeHead& head, const vec3& p) const {
  const GameManager* game = GameManager::instance.get();
  const Camera* camera = game ? game->cam.get() : nullptr;
  if (!camera) camera = Camera::main(scene);
  if (!camera) return vec3(0.0f);
  // The play area in world units: the view inset by the head's margin, as the head step reckons it.
  const float m = head.duelPlayAreaValue * camera->screenSize.y / Canvas::kReferenceHeight;
  const vec3 a = camera->ScreenToWorldPoint(vec3(m, m, 0.0f));
  const vec3 b = camera->ScreenToWorldPoint(vec3(camera->screenSize.x - m, camera->screenSize.y - m, 0.0f));
  const vec3 low = glm::min(a, b);
  const vec3 high = glm::max(a, b);
  // Each side pushes in harder the nearer the head comes to it.
  const auto side = [](float gap) { return std::clamp(1.0f - gap / kDuelEdgeBand, 0.0f, 1.0f); };
  const vec3 push(side(p.x - low.x) - side(high.x - p.x), 0.0f, side(p.z - low.z) - side(high.z - p.z));
  return push * kDuelEdgeWeight;
}

void Autopilot::PressButtons(Scene& scene) {
  const GameManager* game = GameManager::instance.get();
  const SnakeManager* factory = SnakeManager::instance.get();
  if (!game || !factory || !factory->isLoaded) return;
  const double now = scene.time().time;
  enum class Screen { Other, Menu, Result, DuelResult, Tutorial, Home };
  Screen screen = Screen::Other;
  if (Shown(game->gameOverDuelCanvas)) {
    screen = Screen::DuelResult;
  } else if (Shown(game->duelModeObject)) {
    screen = Screen::Other;  // the duel's search, countdown and fight: the bot plays
  } else if (inMatch_ && Shown(game->Tutorial1)) {
    screen = Screen::Tutorial;
  } else if (inMatch_ && game->TutorialTasksDone() && Read(scene.prefs(), Keys::Tutorial) == 0 &&
             Shown(game->inGameJoystickHomeButton) && now - matchStart_ >= kTutorialMatchSeconds) {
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
  } else if (screen == Screen::DuelResult) {
    // Clicked as a player would: the duel is a stop of the walk, and a click that cannot be made counts.
    if (!Click(scene, kDuelResultButtons[duelButton_ % std::size(kDuelResultButtons)])) {
      ++summary_.walkFailures;
      ++stopFailures_;
    }
    ++duelButton_;
  } else {
    Press(scene, kResultButtons[resultButton_ % std::size(kResultButtons)]);
    ++resultButton_;
  }
}

bool Autopilot::VisitPause(Scene& scene) {
  const double real = scene.time().realtimeSinceStartup;
  if (pauseSince_ >= 0.0) {
    if (real - pauseSince_ < kPauseSeconds) return true;
    pauseSince_ = -1.0;
    if (!Click(scene, kPauseWays[(summary_.pauses - 1) % std::size(kPauseWays)])) {
      ++summary_.walkFailures;
      Press(scene, "MatchPause.Resume");  // so the run goes on
    }
    return true;
  }
  if (!inMatch_ || inDuel_ || pausedThisMatch_ || summary_.matches % kPauseEvery != 0 ||
      scene.time().time - matchStart_ < kPauseAfter) {
    return false;
  }
  pausedThisMatch_ = true;
  if (!MatchPause::CanPause()) return false;  // the snake is already dying
  if (!Click(scene, "PauseButton")) {
    ++summary_.walkFailures;
    return false;
  }
  ++summary_.pauses;
  pauseSince_ = real;
  return true;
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
  SceneObject* target = Find(scene, name);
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
    // After the tutorial's match and one in the arena, every stop once, back
    // to back, so that a short run has seen every screen; then one stop
    // before each match, in turn.
    if (summary_.matches < kMatchesBeforeFirstPass) return false;
    if (!InFirstPass() && walkedBefore_ == summary_.matches) return false;
    walkedBefore_ = summary_.matches;
    if (!BeginStop(scene, now)) return false;
  }
  if (now < nextWalkClick_) return true;
  // The terms window lies over the menu until it is answered, as it would for a
  // player; the bot opens the terms' link first (headless it is only logged).
  if (SceneObject* accept = UIEventSystem::FindIncludingInactive(scene, kAcceptTerms);
      accept && accept->activeInHierarchy()) {
    const char* button = termsRead_ ? kAcceptTerms : kTermsLink;
    termsRead_ = true;
    if (!Click(scene, button)) ++summary_.walkFailures;
    nextWalkClick_ = now + kWalkClickDelay;
    return true;
  }
  const WalkStop& stop = walk[walkStop_ % walk.size()];
  if (walkStep_ >= stop.steps.size()) {
    EndStop(now);
    // The first pass goes on to its next stop before any match.
    return InFirstPass();
  }
  const WalkStep& step = stop.steps[walkStep_];
  if (stepSince_ < 0.0) stepSince_ = now;
  const double waited = now - stepSince_;
  bool failed = false;
  bool done = true;
  When when = step.when;
  if (when == When::Service) {
    if (ServiceRefuses(scene)) {
      // No screen comes; one that does anyway is closed.
      if (waited < kServiceRefusedWait) {
        nextWalkClick_ = now + kAwaitPoll;
        return true;
      }
      when = When::IfReady;
    } else {
      when = When::Await;
    }
  }
  // After a failed click the rest of the stop only leads back: what can be clicked is.
  if (walkRecovering_ && when != When::Duel) when = When::IfReady;
  const GameManager* game = GameManager::instance.get();
  switch (when) {
    case When::Always:
      failed = !Click(scene, step.name);
      break;
    case When::IfReady:
      if (Ready(Find(scene, step.name))) failed = !Click(scene, step.name);
      break;
    case When::Await:
    case When::Service:  // turned into one of the others above
      if (Ready(Find(scene, step.name))) {
        failed = !Click(scene, step.name);
      } else if (step.orReady && Ready(Find(scene, step.orReady))) {
        // Passed over: the awaited button will not come.
      } else if (waited < kAwaitSeconds) {
        done = false;
      } else {
        Log::Warning("Autopilot: {} did not come within {} s", step.name, kAwaitSeconds);
        failed = true;
      }
      break;
    case When::Duel:
      // Under way while the duel or its result screen is up; over once the bot is back at the menu.
      if (game && (Shown(game->duelModeObject) || Shown(game->gameOverDuelCanvas))) {
        done = waited >= kDuelSeconds;
        if (done) {
          Log::Warning("Autopilot: the duel did not end within {} s", kDuelSeconds);
          failed = true;
        }
      }
      break;
  }
  if (!done) {
    nextWalkClick_ = now + kAwaitPoll;
    return true;
  }
  if (failed) {
    ++summary_.walkFailures;
    ++stopFailures_;
    walkRecovering_ = true;
  }
  ++walkStep_;
  stepSince_ = -1.0;
  nextWalkClick_ = now + kWalkClickDelay;
  return true;
}

bool Autopilot::BeginStop(Scene& scene, double now) {
  const std::vector<WalkStop>& walk = ScreenWalk();
  for (size_t tried = 0; tried < walk.size(); ++tried, ++walkStop_) {
    const WalkStop& stop = walk[walkStop_ % walk.size()];
    if (stop.once && !stop.steps.empty() && !Ready(Find(scene, stop.steps.front().name))) continue;
    walking_ = true;
    walkStep_ = 0;
    walkRecovering_ = false;
    stopFailures_ = 0;
    stepSince_ = -1.0;
    nextWalkClick_ = now;
    stopBegan_ = now;
    ++summary_.screenStops;
    return true;
  }
  return false;
}

bool Autopilot::InFirstPass() const { return walkStop_ < ScreenWalk().size(); }

void Autopilot::EndStop(double now) {
  const std::vector<WalkStop>& walk = ScreenWalk();
  nlohmann::ordered_json line;
  line["stop"] = walk[walkStop_ % walk.size()].name;
  line["began"] = stopBegan_;
  line["ended"] = now;
  line["failures"] = stopFailures_;
  out_ << line.dump() << std::endl;
  walking_ = false;
  ++walkStop_;
  if (!InFirstPass() && summary_.firstPassMinutes < 0.0) summary_.firstPassMinutes = now / 60.0;
}

bool Autopilot::CloseAdverts(Scene& scene, double now) {
  // While an advert covers the screen nothing under it can be pressed: wait for its close button.
  // The overlay is looked up once per screen build, not by a walk over every component each frame.
  AdOverlay* overlay = overlay_.get();
  if (!overlay || overlay->gameObject().destroyPending()) {
    overlay = scene.FindObjectOfType<AdOverlay>(true);
    overlay_ = overlay;
  }
  if (overlay && (overlay->gameObject().destroyPending() || !overlay->gameObject().activeInHierarchy())) {
    overlay = nullptr;
  }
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

void Autopilot::SampleView(Scene& /*scene*/) {
  nextViewSample_ += 1.0;
  const GameManager* game = GameManager::instance.get();
  const Camera* camera = game ? game->cam.get() : nullptr;
  const FoodManager* field = FoodManager::instance.get();
  if (!camera || !field) return;
  const float pixelsPerUnit = camera->screenSize.y / (2.0f * std::max(camera->orthographicSize, 1e-4f));
  int inView = 0;
  for (const Ref<Food>& ref : field->allFood()) {
    const Food* food = ref.get();
    if (!food || !food->enabled() || !food->gameObject().activeInHierarchy()) continue;
    const SphereCollider* collider = food->col.get();
    if (!collider || !collider->enabled()) continue;  // flying into a head or spare
    const vec3 at = camera->WorldToScreenPoint(food->transform().position());
    if (at.x < 0.0f || at.y < 0.0f || at.x > camera->screenSize.x || at.y > camera->screenSize.y) continue;
    ++inView;
    if (const SpriteRenderer* look = food->spriteRenderer.get(); look && look->sprite) {
      viewPixels_ += look->sprite->worldWidth() * food->transform().lossyScale().x * pixelsPerUnit;
      ++viewPellets_;
    }
  }
  if (viewStart_ < 0) viewStart_ = inView;
  viewSum_ += inView;
  ++viewSamples_;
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
  const double seconds = scene.time().time - matchStart_;
  line["eaten"] = coins - matchFoodStart_;
  line["eaten_per_minute"] = seconds > 0.0 ? (coins - matchFoodStart_) * 60.0 / seconds : 0.0;
  line["pellets_in_view_start"] = viewStart_;
  line["pellets_in_view_mean"] = viewSamples_ > 0 ? viewSum_ / viewSamples_ : 0.0;
  line["pellet_pixels_mean"] = viewPellets_ > 0 ? viewPixels_ / static_cast<double>(viewPellets_) : 0.0;
  out_ << line.dump() << std::endl;
}

void Autopilot::EndDuel(Scene& scene) {
  inMatch_ = false;
  inDuel_ = false;
  sprinting_ = false;
  // A duel lost on points ends in the player's death routine too; only a win keeps the snake alive.
  const bool won = !died_ && Read(scene.prefs(), Keys::PlayerWon) == 1;
  if (won) ++summary_.duelsWon;
  nlohmann::ordered_json line;
  line["duel"] = summary_.duels;
  line["result"] = won ? "won" : "lost";
  line["seconds"] = scene.time().time - matchStart_;
  out_ << line.dump() << std::endl;
}

void Autopilot::Finish(Scene& scene) {
  summary_.coins = Read(scene.prefs(), Keys::PlayerCoins);
  nlohmann::ordered_json line;
  line["matches"] = summary_.matches;
  line["duels"] = summary_.duels;
  line["duels_won"] = summary_.duelsWon;
  line["deaths"] = summary_.deaths;
  line["kills"] = summary_.kills;
  line["best_points"] = summary_.bestPoints;
  line["coins"] = summary_.coins;
  line["screen_stops"] = summary_.screenStops;
  line["pauses"] = summary_.pauses;
  line["walk_failures"] = summary_.walkFailures;
  line["first_pass_minutes"] = summary_.firstPassMinutes >= 0.0 ? nlohmann::ordered_json(summary_.firstPassMinutes)
                                                                : nlohmann::ordered_json(nullptr);
  line["adverts_closed"] = summary_.advertsClosed;
  line["peak_objects"] = summary_.peakObjects;
  line["peak_pieces"] = summary_.peakPieces;
  line["peak_pellets"] = summary_.peakPellets;
  line["rss_kb_first"] = summary_.firstRssKb;
  line["rss_kb_last"] = summary_.lastRssKb;
  out_ << line.dump() << std::endl;
}

}  // namespace zk
