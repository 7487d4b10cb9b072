#pragma once
// The autopilot: a simple bot for headless runs. It steers the player's snake
// through the "Horizontal" and "Vertical" axes towards food, away from other
// snakes' bodies and back from the rim, sprints now and then, and presses the
// menu's play, the tutorial's steps, and the result screen's buttons (back to
// the menu, replay, double coins, in turn); the tutorial's match, which has no
// rivals, it leaves through the home button. One match in a few it pauses,
// then resumes or leaves through the pause's MENU, in turn. Between matches it
// walks the menu's screens: after its second match every stop of its screen
// walk back to back, then one stop each time (ScreenWalk() in Autopilot.cpp:
// a list, so each new screen joins by adding its stop). The
// duel is one of those stops: the bot plays it and leaves its result screen
// its three ways in turn (menu, replay, video).
// Adverts it closes when they let it, early and after their countdown in turn.
// It prints one JSON line per match (with the food in view and eaten), per
// duel, per stop of the walk, one per game minute (memory, object counts) and
// a summary.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Handle.h"

namespace zk {

class AdOverlay;
class SnakeHead;
class SphereCollider;

class Autopilot : public HeadlessDriver {
 public:
  struct Summary {
    int matches = 0;
    int duels = 0;
    int duelsWon = 0;
    int deaths = 0;
    int kills = 0;
    int bestPoints = 0;
    int coins = 0;  // the balance at the end
    int screenStops = 0;    // stops of the screen walk made
    int pauses = 0;         // matches paused (and then resumed or left) by the bot
    int walkFailures = 0;   // clicks of the walk that could not be made
    int advertsClosed = 0;  // adverts the bot closed (early or after their countdown)
    double firstPassMinutes = -1.0;  // game minutes when every stop had been walked once
    int64_t peakObjects = 0, peakPieces = 0, peakPellets = 0;
    int64_t firstRssKb = 0, lastRssKb = 0;
  };

  // Room for a crowded look around, so steering allocates nothing in play.
  // Its own random draws come from `seed`, never from the scene's generator:
  // the bot is outside the game, and a recorded run replays without it.
  explicit Autopilot(std::ostream& out, uint64_t seed = 0) : out_(out), random_(seed) { nearby_.reserve(4096); }

  bool BeforeFrame(Scene& scene) override;
  // Prints the summary line; call once after the run.
  void Finish(Scene& scene);
  const Summary& summary() const { return summary_; }

 private:
  void Steer(Scene& scene);
  // A pull away from the duel's margin, for a head near it.
  vec3 DuelEdgePush(Scene& scene, const SnakeHead& head, const vec3& p) const;
  void PressButtons(Scene& scene);
  void EndMatch(Scene& scene);
  void EndDuel(Scene& scene);
  bool Press(Scene& scene, const char* operation);
  // One click of the screen walk, of the duel's result screen or of an
  // advert's close button; false when it could not be made.
  bool Click(Scene& scene, const char* name);
  // True while the walk is under way (the menu's play waits for it).
  bool Walk(Scene& scene, double now);
  // Begins the next stop that can be walked; false when none can.
  bool BeginStop(Scene& scene, double now);
  void EndStop(double now);
  // Not every stop walked once yet.
  bool InFirstPass() const;
  bool CloseAdverts(Scene& scene, double now);
  // Pauses one match in a few and leaves the pause; true while it is under way.
  bool VisitPause(Scene& scene);
  void ReportMinute(Scene& scene);
  void SampleView(Scene& scene);

  std::ostream& out_;
  Random random_;
  Summary summary_;
  std::vector<SphereCollider*> nearby_;  // reused each frame
  Ref<AdOverlay> overlay_;               // the advert overlay of the screens built last
  bool inMatch_ = false;
  bool inDuel_ = false;  // the match under way is a duel
  double matchStart_ = 0.0;
  int matchPoints_ = 0;
  int matchKills_ = 0;
  int matchCoins_ = 0;  // pellets eaten, paid when the result screen is left
  // What the player sees of the food: counted once a second, from a little
  // after the start (the camera settles), for the match's line.
  int matchFoodStart_ = 0;
  int viewStart_ = -1;
  double viewSum_ = 0.0, viewPixels_ = 0.0;
  int viewSamples_ = 0;
  int64_t viewPellets_ = 0;
  double nextViewSample_ = 0.0;
  double waitUntil_ = 0.0;  // game time before which no button is pressed
  int resultButton_ = 0;    // the result screen's button to press next
  int duelButton_ = 0;      // the duel result screen's button to press next
  bool died_ = false;
  bool pausedThisMatch_ = false;
  double pauseSince_ = -1.0;  // real seconds at the bot's pause, while it lasts  // the running match ends in a death, not through the home button
  bool attentive_ = true;
  double attentionUntil_ = 0.0;
  bool sprinting_ = false;
  double sprintUntil_ = 0.0;
  double nextSprint_ = 0.0;
  size_t walkStop_ = 0;     // the next stop of the screen walk
  size_t walkStep_ = 0;     // the next click in the stop under way
  bool walking_ = false;
  bool termsRead_ = false;       // the terms' link was clicked before they were accepted
  bool walkRecovering_ = false;  // a click failed: the rest of the stop only leads back
  int stopFailures_ = 0;         // failed clicks of the stop under way
  double stepSince_ = -1.0;      // when the step under way began to wait for its button
  double stopBegan_ = 0.0;
  int walkedBefore_ = -1;  // the match count when the last stop was walked
  double nextWalkClick_ = 0.0;
  double advertSince_ = -1.0;  // when the close button of the advert on screen showed
  bool closeEarly_ = true;     // the next advert is closed at once, the one after that watched
  int64_t nextMinute_ = 1;
  UIEventSystem ui_;
};

}  // namespace zk
