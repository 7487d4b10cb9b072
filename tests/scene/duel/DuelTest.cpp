// The duel as the shipped scene data builds it, from the menu's DUEL button to
// each way out of its result screen, and the arena it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/AdService.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/controls/CameraManager.h"
#include "game/customization/MaskManager.h"
#include "game/duel/DuelStandings.h"
#include "game/duel/TimerCountdown.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"
#include "game/rivals/AI.h"
#include "game/rivals/Population.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"
#include "scene/SceneBuilder.h"
#include "scene/controls/ControlObjects.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

// One 60 Hz step. Time tolerances below are given in multiples of it, since an event can be seen
// no sooner than the tick that carries it.
constexpr double kFrame = 1.0 / 60.0;

// Rewarded videos end when the test says so.
class TestAds : public AdService {
 public:
  void ShowInterstitial() override {}
  // The callback is held and not run, so no reward or screen change that hangs on the video's end
  // can happen until a test calls it.
  void ShowRewardedVideo(std::function<void()> done) override { pending.push_back(std::move(done)); }
  void ShowLoadingScreen(bool) override {}
  void ShowAppOpen() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  std::vector<std::function<void()>> pending;
};

// False for an empty reference as well as for an object that is active itself but sits under an
// inactive parent.
bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

class DuelTest : public ::testing::Test {
 protected:
  // The order matters: preferences and the advert service are in place before StartScenes, so the
  // start-up already sees a returning player and the test's adverts. The config is kept so that
  // tests can compare against the shipped values instead of copies of them.
  void SetUp() override {
    Log::SetStderr(false);
    config_ = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
    Write(scene_.prefs(), Keys::Tutorial, 1);
    Write(scene_.prefs(), Keys::GDPR_Window, 1);
    scene_.platform().ads = &ads_;
    RegisterScenes(scene_, config_);
    StartScenes(scene_);
    ASSERT_TRUE(test::TickThroughLoading(scene_, kFrame));
    ASSERT_TRUE(Until([&] { return Shown(Game().mainMenuCanvas); }, 20.0)) << "the menu never came";
  }
  // Puts back the global log switch that SetUp turned off. Googletest runs this even when an
  // ASSERT in SetUp has failed.
  void TearDown() override { Log::SetStderr(true); }

  // These accessors look the singleton up on each call and dereference it unchecked, so they may
  // be used only once SetUp has started the scenes.
  GameManager& Game() { return *GameManager::instance.get(); }
  SnakeManager& Factory() { return *SnakeManager::instance.get(); }
  Population& Spawner() { return *Population::instance.get(); }
  FoodManager& Field() { return *FoodManager::instance.get(); }
  Snake& Player() { return *Game().playerSnake->GetComponent<Snake>(); }
  Camera& Cam() { return *Game().cam.get(); }

  // The small slack absorbs rounding in the summed steps: sixty additions of 1/60 can land just
  // under 1.0, and without it Run(1.0) could take a 61st tick.
  void Run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) scene_.Tick(kFrame);
  }
  // The condition is tested before each tick, so one that already holds costs no time. The check
  // after the loop covers the last tick. The limit is in simulated seconds.
  bool Until(const std::function<bool()>& done, double limit) {
    for (double t = 0.0; t < limit; t += kFrame) {
      if (done()) return true;
      scene_.Tick(kFrame);
    }
    return done();
  }
  double Now() const { return scene_.time().time; }

  // A fresh list in the factory's order, which the tests rely on when they pair index i with a
  // starting place or a score. References to destroyed objects are skipped. The raw pointers last
  // only as long as the snakes, so tests that outlive them take Refs first.
  std::vector<Snake*> Rivals() {
    std::vector<Snake*> out;
    for (const Ref<SceneObject>& ref : Factory().usedSnakes) {
      if (SceneObject* o = ref.get()) out.push_back(o->GetComponent<Snake>());
    }
    return out;
  }
  TimerCountdown& Timer() { return *Game().duelTimer->GetComponent<TimerCountdown>(); }

  // From the menu to the fight: the ready countdown over, everyone moving.
  void StartFight() {
    Game().EnableDuelObject();
    ASSERT_TRUE(Until([&] { return Factory().isDuelOn; }, 10.0));
  }
  // The player's own death: the lost result.
  void Die() {
    Player().DeathRoutine();
    scene_.Tick(kFrame);
    ASSERT_TRUE(Shown(Game().gameOverDuelCanvas));
  }
  // Ends the timer now, as its count falling below 1 would.
  void EndTimer() {
    Timer().count = 0.5f;
    scene_.Tick(kFrame);  // the timer's tick sets the flag...
    scene_.Tick(kFrame);  // ...the game controller decides on its next one
  }

  SceneConfig config_;
  Scene scene_{11};
  TestAds ads_;
};

TEST_F(DuelTest, SearchThenPlacedAndStillThenReadyCountdownThenTheTimer) {
  Game().EnableDuelObject();
  const double t0 = Now();
  // Searching: the arena is cleared; the duel's view and field take over.
  Run(1.4);
  EXPECT_TRUE(Game().isDuelModeOn);
  EXPECT_TRUE(Shown(Game().duelModeObject));
  EXPECT_FALSE(Game().playerSnake->activeSelf());
  EXPECT_TRUE(Factory().usedSnakes.empty()) << "the arena's rivals are taken back one per frame";
  EXPECT_EQ(Field().lyingCount(), 60u);
  EXPECT_FALSE(CameraManager::instance->enabled());
  EXPECT_EQ(Cam().transform().position(), vec3(0.0f, 50.0f, 0.0f));
  EXPECT_EQ(Cam().orthographicSize, config_.duel.orthographicSize);

  // Placed at 1.5 s, standing still until the duel starts.
  Run(0.2);
  ASSERT_EQ(Rivals().size(), 3u);
  ASSERT_TRUE(Game().playerSnake->activeSelf());
  std::vector<vec3> heads;
  for (Snake* s : Rivals()) heads.push_back(s->snakeHead->transform().position());
  heads.push_back(Player().snakeHead->transform().position());
  EXPECT_EQ(heads.back(), Spawner().duelPlayer_position);
  EXPECT_EQ(Spawner().allSnakes.size(), 4u);

  ASSERT_TRUE(Until([&] { return Shown(Game().duelReadyCount); }, 3.0));
  const double readyAt = Now() - t0;
  EXPECT_GE(readyAt, 3.0 - kFrame);
  EXPECT_LE(readyAt, 4.0 + kFrame);
  std::vector<vec3> still;
  for (Snake* s : Rivals()) still.push_back(s->snakeHead->transform().position());
  still.push_back(Player().snakeHead->transform().position());
  EXPECT_EQ(still, heads) << "nobody moves before the countdown ends";
  EXPECT_EQ(Player().points, 250) << "lifted to the floor, and no sprint paid while waiting";

  // The ready countdown: its numbers, then everyone moves and the timer runs.
  Text* countdownText = nullptr;
  for (size_t i = 0; i < Game().duelReadyCount->childCount(); ++i) {
    SceneObject* c = Game().duelReadyCount->GetChild(i);
    if (c->name() == "countdownText") countdownText = c->GetComponent<Text>();
  }
  ASSERT_NE(countdownText, nullptr);
  std::vector<std::string> shown;
  const double countStart = Now();
  while (Shown(Game().duelReadyCount) && Now() - countStart < 10.0) {
    scene_.Tick(kFrame);
    if (shown.empty() || shown.back() != countdownText->text) shown.push_back(countdownText->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_NEAR(Now() - countStart, config_.duel.countdownValue - 1.0, 2 * kFrame);
  EXPECT_TRUE(Factory().isDuelOn);
  EXPECT_TRUE(Player().isLoaded);
  for (Snake* s : Rivals()) EXPECT_TRUE(s->isLoaded);
  ASSERT_TRUE(Shown(Game().duelTimer));

  // The timer of 60 shows 60 down to 1 and ends about 59 s later. No head
  // touches anything meanwhile, so that only the timer can end the fight.
  Player().snakeHead->sc->SetEnabled(false);
  for (Snake* s : Rivals()) s->snakeHead->sc->SetEnabled(false);
  Text& timerText = *Timer().timerText.get();
  std::set<std::string> seen;
  const double timerStart = Now();
  int first = -1, last = -1;
  while (Now() - timerStart < 70.0) {
    scene_.Tick(kFrame);
    if (!Shown(Game().duelTimer)) break;
    const int value = std::stoi(timerText.text);
    if (first < 0) first = value;
    last = value;
    seen.insert(timerText.text);
  }
  EXPECT_EQ(first, 60);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(seen.size(), 60u);
  EXPECT_NEAR(Now() - timerStart, config_.duel.timerCount - 1.0, 2 * kFrame);
  scene_.Tick(kFrame);
  EXPECT_TRUE(Shown(Game().gameOverDuelCanvas));
  EXPECT_FALSE(Game().isDuelTimerOver) << "the controller consumed the flag";
}

// Who is left and what shows when the timer runs out, by the points at that moment.
TEST_F(DuelTest, TimerDecisionByPoints) {
  // Points are given in the order of Rivals(). In the third case 500 and 900 both beat the
  // player's 400; 900 leads, so index 1 stays and rivals 0 and 2 are destroyed. On a win all three
  // go.
  struct Case {
    const char* name;
    int32_t player;
    std::vector<int32_t> rivals;
    bool won;
    int keptRival;  // index of the rival that stays on a loss, -1 for none
  };
  const Case cases[] = {
      {"a tie goes to the player", 400, {400, 300, 260}, true, -1},
      {"one rival above", 400, {401, 300, 260}, false, 0},
      {"two above: the leader stays", 400, {500, 900, 260}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFight();
    std::vector<Snake*> rivals = Rivals();
    ASSERT_EQ(rivals.size(), 3u);
    Player().points = c.player;
    for (size_t i = 0; i < rivals.size(); ++i) rivals[i]->points = c.rivals[i];
    // Taken before the decision, because the raw pointers dangle once a rival is destroyed, while
    // a Ref then tests false.
    std::vector<Ref<SceneObject>> objects;
    for (Snake* s : rivals) objects.emplace_back(&s->gameObject());
    // The points were written straight into the snakes, so the board is brought up to date before
    // the timer decides.
    Spawner().UpdateScoreBoard();
    EndTimer();

    ASSERT_TRUE(Shown(Game().gameOverDuelCanvas));
    EXPECT_EQ(Shown(Game().duelWonImage), c.won);
    EXPECT_EQ(Shown(Game().gameOverImage), !c.won);
    EXPECT_FALSE(Shown(Game().duelTimer));
    EXPECT_EQ(Read(scene_.prefs(), Keys::PlayerWon), c.won ? 1 : 0);
    EXPECT_EQ(Game().playerSnake->activeSelf(), c.won) << "a loss ends the player's snake";
    scene_.Tick(kFrame);  // destruction is at the end of a frame
    for (size_t i = 0; i < objects.size(); ++i) {
      // The index is cast to int so that it can be compared with -1, which matches no rival and
      // thus expects each of them gone.
      EXPECT_EQ(static_cast<bool>(objects[i]), static_cast<int>(i) == c.keptRival) << "rival " << i;
    }
    // Back to the menu for the next case.
    Game().OnGameOverPlayButton();
    // Outlasts the half second of the loading screen, so the next case starts from the menu.
    Run(1.0);
    ASSERT_TRUE(Shown(Game().mainMenuCanvas));
  }
}

TEST_F(DuelTest, AllRivalsDeadBeforeTheEndWinsOnTheFactorysNextTick) {
  StartFight();
  // Rivals() returns a copy, so the loop holds even if a death changes the factory's own list.
  for (Snake* s : Rivals()) s->DeathRoutine();
  // Stops at whichever comes first, the emptied list or the result. In the former case one more
  // tick is granted, and the win must show by then.
  ASSERT_TRUE(Until([&] { return Factory().usedSnakes.empty() || Shown(Game().gameOverDuelCanvas); }, 3.0));
  if (!Shown(Game().gameOverDuelCanvas)) scene_.Tick(kFrame);
  EXPECT_TRUE(Shown(Game().duelWonImage));
  EXPECT_FALSE(Shown(Game().duelTimer));
  EXPECT_EQ(Read(scene_.prefs(), Keys::PlayerWon), 1);
  EXPECT_FALSE(Factory().isDuelOn);
  EXPECT_TRUE(Game().playerSnake->activeSelf());
}

TEST_F(DuelTest, PlayerDyingInTheLastSecondLosesWithNoTimerDecisionAfter) {
  StartFight();
  Timer().count = 1.5f;
  const std::vector<Snake*> rivals = Rivals();
  std::vector<Ref<SceneObject>> objects;
  for (Snake* s : rivals) objects.emplace_back(&s->gameObject());
  for (Snake* s : rivals) s->points = 1000;  // a timer decision would destroy two of them
  Spawner().UpdateScoreBoard();
  const int32_t points = Player().points;
  Die();
  EXPECT_TRUE(Shown(Game().gameOverImage));
  EXPECT_FALSE(Shown(Game().duelTimer));
  EXPECT_EQ(Player().points, points) << "the points stay as the duel ended them";
  EXPECT_TRUE(Factory().isPlayerDead);
  EXPECT_FALSE(Game().playerSnake->activeSelf());
  Run(3.0);
  EXPECT_FALSE(Game().isDuelTimerOver);
  EXPECT_FALSE(Shown(Game().duelWonImage));
  for (const Ref<SceneObject>& o : objects) EXPECT_TRUE(o && o->activeSelf()) << "the rivals go on behind the screen";
}

// At 1280x720 and on a phone's wider screen, for either hand: the four snakes
// start in the corners of the duel's view (inset by the offset), large enough
// to read, clear of the joystick and of BOOST, and far apart; a second duel
// starts them there again.
TEST_F(DuelTest, SnakesStartReadableClearOfTheControlsAndApart) {
  ASSERT_EQ(Cam().screenSize, vec2(1280.0f, 720.0f));
  // A desktop, a phone held sideways and upright at 3x, a 4:3 tablet.
  for (const vec2 size : {vec2(1280.0f, 720.0f), vec2(2532.0f, 1170.0f), vec2(1170.0f, 2532.0f), vec2(1024.0f, 768.0f)})
  for (const int32_t hand : {0, 1}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << (hand == 0 ? " joystick left" : " joystick right"));
    Cam().screenSize = size;
    Canvas::SetScreenSize(scene_, size);
    DisplayMetrics display;
    display.pixelRatio = size.x == 1280.0f || size.x == 1024.0f ? 1.0f : 3.0f;
    Canvas::SetDisplay(scene_, display);
    scene_.Tick(kFrame);  // the controls take the new size
    // The screen's pixels per reference pixel, as the camera's view is sized.
    const float scale = std::min(size.x / 1280.0f, size.y / 720.0f);
    Write(scene_.prefs(), Keys::PREFS_JOYSTICK_CONTROL_MODE, 1);
    Write(scene_.prefs(), Keys::PREFS_JOYSTICK_CONTROL_HAND, hand);
    std::vector<vec3> first;
    for (int duel = 0; duel < 2; ++duel) {
      Game().EnableDuelObject();
      ASSERT_TRUE(Until([&] { return Shown(Game().duelReadyCount); }, 5.0));
      scene_.Tick(kFrame);  // the controls lay themselves out

      // The corners of the view the duel shows, inset by the offset.
      const Camera& cam = Cam();
      const vec3 o = config_.duel.duelScreenOffsetPosition;
      const vec3 low = cam.ScreenToWorldPoint(vec3(0.0f));
      const vec3 high = cam.ScreenToWorldPoint(vec3(cam.screenSize, 0.0f));
      const Population& p = Spawner();
      const auto near = [](vec3 a, vec3 b) { return glm::distance(a, b) < 1e-3f; };
      // The player's corner, or above it when the joystick's ring covers it (upright).
      EXPECT_NEAR(p.duelPlayer_position.x, low.x + o.x, 1e-3f);
      EXPECT_GE(p.duelPlayer_position.z, low.z + o.z - 1e-3f);
      if (size.x >= size.y) {
        EXPECT_PRED2(near, p.duelPlayer_position, vec3(low.x + o.x, 0.0f, low.z + o.z));
      }
      EXPECT_PRED2(near, p.duelBot1_position, vec3(high.x - o.x, 0.0f, low.z + o.z));
      EXPECT_PRED2(near, p.duelBot2_position, vec3(high.x - o.x, 0.0f, high.z - o.z));
      EXPECT_PRED2(near, p.duelBot3_position, vec3(low.x + o.x, 0.0f, high.z - o.z));

      // The controls on the screen, y counting down.
      const OnScreenJoystick* stick = nullptr;
      std::vector<OnScreenJoystick*> sticks;
      scene_.FindObjectsOfType(sticks);
      for (const OnScreenJoystick* j : sticks) {
        if (j->gameObject().activeInHierarchy()) stick = j;
      }
      ASSERT_NE(stick, nullptr);
      const vec2 stickAt = stick->restPosition();
      EXPECT_EQ(stickAt.x < size.x * 0.5f, hand == 0);
      const ScreenRect boost = ScreenRectOf(*Game().SpeedBtn.get());
      EXPECT_EQ(boost.x > size.x * 0.5f, hand == 0);

      std::vector<Snake*> snakes = Rivals();
      snakes.push_back(&Player());
      ASSERT_EQ(snakes.size(), 4u);
      std::vector<vec2> heads;
      for (const Snake* snake : snakes) {
        SCOPED_TRACE(snake->snakeName);
        const SnakeHead& head = *snake->snakeHead.get();
        const vec3 at = head.transform().position();
        const float across = head.spriteRenderer->sprite->worldWidth() * head.transform().lossyScale().x;
        const vec3 a = cam.WorldToScreenPoint(at);
        const vec3 b = cam.WorldToScreenPoint(at + vec3(across, 0.0f, 0.0f));
        const float headPixels = b.x - a.x;
        EXPECT_GE(headPixels, 24.0f * scale) << "a head reads";
        heads.emplace_back(a.x, cam.screenSize.y - a.y);
        // The head and every piece of the body stay off both controls.
        std::vector<vec3> parts{at};
        for (const Ref<Piece>& piece : snake->snakePieces) {
          if (piece) parts.push_back(piece->transform().position());
        }
        for (const vec3& part : parts) {
          const vec3 q = cam.WorldToScreenPoint(part);
          const vec2 screen{q.x, cam.screenSize.y - q.y};
          const float r = headPixels * 0.5f;
          EXPECT_GT(glm::distance(screen, stickAt), stick->baseRadius + r) << "under the joystick";
          const bool onBoost = screen.x + r > boost.x && screen.x - r < boost.x + boost.width &&
                               screen.y + r > boost.y && screen.y - r < boost.y + boost.height;
          EXPECT_FALSE(onBoost) << "under BOOST";
          EXPECT_TRUE(screen.x > 0.0f && screen.x < cam.screenSize.x && screen.y > 0.0f && screen.y < cam.screenSize.y)
              << "on the screen";
        }
      }
      for (size_t i = 0; i < heads.size(); ++i) {
        for (size_t j = i + 1; j < heads.size(); ++j) EXPECT_GT(glm::distance(heads[i], heads[j]), 300.0f * scale);
      }

      // Pellets read on this view too.
      std::vector<Food*> food;
      scene_.FindObjectsOfType(food);
      float smallest = 1e9f;
      for (const Food* f : food) {
        const SpriteRenderer* look = f->spriteRenderer.get();
        if (!f->enabled() || !look || !look->sprite) continue;
        const float across = look->sprite->worldWidth() * f->transform().lossyScale().x;
        const vec3 at = f->transform().position();
        smallest = std::min(smallest, cam.WorldToScreenPoint(at + vec3(across, 0.0f, 0.0f)).x -
                                          cam.WorldToScreenPoint(at).x);
      }
      EXPECT_GE(smallest, 6.0f * scale) << "the smallest pellet, in pixels";

      if (duel == 0) {
        first = {p.duelPlayer_position, p.duelBot1_position, p.duelBot2_position, p.duelBot3_position};
      } else {
        EXPECT_EQ(first, (std::vector<vec3>{p.duelPlayer_position, p.duelBot1_position, p.duelBot2_position,
                                            p.duelBot3_position}));
      }
      ASSERT_TRUE(Until([&] { return Factory().isDuelOn; }, 5.0));
      Die();
      Game().OnGameOverPlayButton();
      Run(1.0);
    }
  }
}

// A joystick whose ring lies on the player's corner (a small or oddly shaped
// screen): the player starts above the ring, not under the thumb.
TEST_F(DuelTest, ThePlayerStartsClearOfAJoystickOnItsCorner) {
  std::vector<JoystickSizer*> sizers;
  scene_.FindObjectsOfType(sizers);
  ASSERT_FALSE(sizers.empty());
  // Where the player's corner is on the 1280×720 view (reference pixels from the bottom left).
  Game().EnableDuelObject();
  ASSERT_TRUE(Until([&] { return Shown(Game().duelReadyCount); }, 5.0));
  const vec3 corner = Cam().WorldToScreenPoint(Spawner().duelPlayer_position);
  Die();
  Game().OnGameOverPlayButton();
  Run(1.0);
  for (JoystickSizer* sizer : sizers) sizer->offset = {corner.x, -corner.y};  // both sticks' rings on it
  scene_.Tick(kFrame);
  Game().EnableDuelObject();
  ASSERT_TRUE(Until([&] { return Shown(Game().duelReadyCount); }, 5.0));
  const vec3 start = Cam().WorldToScreenPoint(Spawner().duelPlayer_position);
  for (JoystickSizer* sizer : sizers) {
    const OnScreenJoystick& stick = *sizer->stick.get();
    const vec2 ring{stick.restPosition().x, Cam().screenSize.y - stick.restPosition().y};
    EXPECT_GT(glm::distance(vec2(start.x, start.y), ring), stick.baseRadius) << "under the joystick";
  }
  EXPECT_NEAR(start.x, corner.x, 0.5f) << "straight up from its corner";
  EXPECT_LE(start.y, Cam().screenSize.y * 0.5f) << "still in its half of the view";
}

// Each way out of the result screen: what it pays and stores, and where it leads.
TEST_F(DuelTest, WaysOutOfTheResultScreen) {
  enum class Way { Menu, Replay, DoubleCoins };
  struct Case {
    const char* name;
    Way way;
    bool storesStats;
  };
  for (const Case& c : {Case{"menu", Way::Menu, false}, Case{"replay", Way::Replay, true},
                        Case{"double coins", Way::DoubleCoins, false}}) {
    SCOPED_TRACE(c.name);
    scene_.prefs().DeleteKey(Keys::KEY_LAST_KILLS.name);
    StartFight();
    Game().FoodPoints = 7;
    Game().PlayerKills = 2;
    const int32_t coins = Read(scene_.prefs(), Keys::PlayerCoins);
    Die();
    switch (c.way) {
      case Way::Menu: Game().OnGameOverPlayButton(); break;
      case Way::Replay: Game().OnReplayButtonPressed(); break;
      case Way::DoubleCoins:
        Game().GetDoubleCoins();
        ASSERT_EQ(ads_.pending.size(), 1u);
        ads_.pending.front()();
        ads_.pending.clear();
        break;
    }
    EXPECT_EQ(Read(scene_.prefs(), Keys::PlayerCoins), coins) << "a duel pays nothing";
    EXPECT_EQ(Game().FoodPoints, 7) << "its food waits for the arena";
    EXPECT_EQ(Has(scene_.prefs(), Keys::KEY_LAST_KILLS), c.storesStats);
    EXPECT_EQ(Game().PlayerKills, 0) << "stored or not, the duel's kills are not carried on";
    EXPECT_FALSE(Shown(Game().gameOverDuelCanvas));
    EXPECT_FALSE(Factory().isDuelOn);
    EXPECT_EQ(Game().lastSnakePoints, 0);
    EXPECT_TRUE(Shown(Game().loadingGUI));
    Run(0.6);
    EXPECT_FALSE(Shown(Game().loadingGUI)) << "the loading screen goes after half a second";
    if (c.way == Way::Replay) {
      EXPECT_TRUE(Game().isDuelModeOn) << "a new duel is set up";
      EXPECT_TRUE(Shown(Game().duelModeObject));
      Run(1.2);
      EXPECT_EQ(Rivals().size(), 3u);
      Run(3.0);
      Die();
      Game().OnGameOverPlayButton();
    } else {
      EXPECT_TRUE(Shown(Game().mainMenuCanvas));
    }
    Run(1.0);
    ASSERT_TRUE(Shown(Game().mainMenuCanvas));
  }
  Game().FoodPoints = 0;
  Game().PlayerKills = 0;

  // The arena afterwards, as a match expects it.
  EXPECT_FALSE(Game().isDuelModeOn);
  EXPECT_FALSE(Shown(Game().duelModeObject));
  EXPECT_FALSE(Game().isPlayerActive);
  EXPECT_TRUE(CameraManager::instance->enabled());
  EXPECT_FALSE(Field().isduelModeOn);
  // The arena's 600, lying or eaten by a rival and waiting to come back.
  EXPECT_EQ(Field().totalCount(), 600u);
  EXPECT_GT(Field().lyingCount(), 590u);
  const auto listed = [&] { return static_cast<int>(Spawner().allSnakes.size()); };
  const int full = config_.population.MaxPopulation;
  ASSERT_TRUE(Until([&] { return listed() == full - 1; }, 30.0)) << "the population fills up again";
  Game().OnPlayButton();
  ASSERT_TRUE(Until([&] { return Player().isLoaded; }, 3.0));
  EXPECT_FALSE(Player().isDuelOn);
  EXPECT_EQ(Player().points, 250) << "from lastSnakePoints 0, lifted to the floor";
  const vec3 at = Player().transform().position();
  bool atSpawnPoint = false;
  for (const vec3& p : config_.arena.playerSpawnPoints) atSpawnPoint = atSpawnPoint || glm::distance(p, at) < 1e-3f;
  EXPECT_TRUE(atSpawnPoint);
  EXPECT_TRUE(Until([&] { return listed() == full; }, 5.0)) << "the player takes the last place";
  Run(1.0);
  EXPECT_LT(Cam().orthographicSize, 20.0f) << "the match's zoom";
  const vec3 view = Cam().transform().position();
  const vec3 head = Player().snakeHead->transform().position();
  EXPECT_LT(glm::distance(vec2(view.x, view.z), vec2(head.x, head.z)), 3.0f) << "the camera follows the player again";
}

// A duel entered while an arena match still runs (a script's call) starts the
// player's snake over in the duel; the marker keeps over its head.
TEST_F(DuelTest, AMatchStillRunningGivesWayAndTheMarkerFollowsThePlayer) {
  Game().OnPlayButton();
  ASSERT_TRUE(Until([&] { return Player().isLoaded; }, 3.0));
  StartFight();
  EXPECT_TRUE(Player().isDuelOn);
  const SceneObject* marker = nullptr;
  for (size_t i = 0; i < Game().duelModeObject->childCount(); ++i) {
    if (Game().duelModeObject->GetChild(i)->name() == "PlayerMarker") marker = Game().duelModeObject->GetChild(i);
  }
  ASSERT_NE(marker, nullptr);
  Run(1.0);
  const vec3 screen = Cam().WorldToScreenPoint(Player().snakeHead->transform().position());
  const ScreenRect at = ScreenRectOf(*marker);
  EXPECT_NEAR(at.x + at.width * 0.5f, screen.x, 1.0f);
  EXPECT_LT(at.y + at.height, Cam().screenSize.y - screen.y) << "above the head, y counting down the screen";
  EXPECT_GT(at.y + at.height, Cam().screenSize.y - screen.y - 80.0f);
}

// The duel's field: every eaten pellet comes back, and all lie on the visible rectangle.
TEST_F(DuelTest, PelletsAreReplacedAndStayOnTheView) {
  StartFight();
  // The duel camera stands over the origin, so the absolute x and z of one screen corner are the
  // half width and half height of the visible ground.
  const vec3 corner = Cam().ScreenToWorldPoint(vec3(Cam().screenSize.x, 0.0f, 0.0f));
  const float halfW = std::abs(corner.x), halfH = std::abs(corner.z);
  int32_t eaten = 0;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    scene_.Tick(kFrame);
    bool someoneDied = false;
    for (Snake* s : Rivals()) someoneDied = someoneDied || s->dieing;
    // Leaves before the sum below is touched, so the final check uses the last frame on which
    // everyone was alive.
    if (someoneDied || Player().dieing || !Factory().isDuelOn) break;  // a body's pellets lie where it died
    std::vector<Food*> food;
    scene_.FindObjectsOfType(food);
    size_t lying = 0, flying = 0;
    for (Food* f : food) {
      if (!f->enabled()) continue;
      // A pellet in flight may be off the rectangle, so its position is not checked, but it still
      // counts towards the 60: 57 lying and 3 flying is a full field.
      if (f->isFlying()) {
        ++flying;
        continue;
      }
      ++lying;
      const vec3 p = f->transform().position();
      ASSERT_LE(std::abs(p.x), halfW + 1e-3f);
      ASSERT_LE(std::abs(p.z), halfH + 1e-3f);
    }
    ASSERT_EQ(lying + flying, 60u) << "frame " << frame;
    // Summed anew each frame from the points above the starting 250, not added up over frames:
    // rivals at 260, 250 and 275 give 35.
    eaten = 0;
    for (Snake* s : Rivals()) eaten += s->points - 250;
  }
  EXPECT_GT(eaten, 0) << "the rivals ate meanwhile";
}

// In the duel a head turns back at the margin of the view, whatever steers
// it, at the duel's own rate; the margin covers as much of the view on a
// sharper screen.
TEST_F(DuelTest, HeadsTurnBackAtTheMargin) {
  StartFight();
  Snake& rival = *Rivals().front();
  struct Case {
    const char* name;
    Snake* snake;
    float depth;  // how far inside the view's right edge the head is put, in margins
    bool turnsToCentre;
  };
  const Case cases[] = {
      {"player inside follows the stick", &Player(), 1.2f, false},
      {"player in the margin turns back", &Player(), 0.8f, true},
      {"rival inside follows its pilot", &rival, 1.2f, false},
      {"rival in the margin turns back", &rival, 0.8f, true},
  };
  for (const vec2 size : {vec2(1280.0f, 720.0f), vec2(2532.0f, 1170.0f)}) {
    Cam().screenSize = size;
    const vec3 corner = Cam().ScreenToWorldPoint(vec3(size.x, 0.0f, 0.0f));
    const float edge = std::abs(corner.x);  // world x of the view's right edge
    const float pixels = config_.duel.duelPlayAreaValue * size.y / 720.0f;
    const float margin = pixels * edge * 2.0f / size.x;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << ": " << c.name);
      SnakeHead& head = *c.snake->snakeHead.get();
      ASSERT_EQ(head.duelPlayAreaValue, config_.duel.duelPlayAreaValue);
      const vec3 at{edge - c.depth * margin, 0.0f, 10.0f};
      head.transform().SetPosition(at);
      head.transform().SetEulerAngles(vec3(0.0f, 90.0f, 0.0f));
      head.targetEulerY = 90.0f;
      // Both steer north: the stick and the pilot.
      scene_.input().SetAxis("Horizontal", 0.0f);
      scene_.input().SetAxis("Vertical", 1.0f);
      if (AI* pilot = rival.aiModule.get()) pilot->direction = vec3(0.0f, 0.0f, 1.0f);
      const quat from = head.transform().rotation();
      head.Duel_HeadUpdate();
      const float yaw = head.transform().eulerAngles().y;
      // East is 90; north is 0 (less); the centre lies south-west (more than 90).
      if (c.turnsToCentre) {
        const vec3 moved = head.transform().position();
        const float t = config_.duel.turnBackSpeed * scene_.time().deltaTime;
        const quat expected = glm::slerp(from, LookRotation(-moved), t);
        EXPECT_GT(std::abs(glm::dot(head.transform().rotation(), expected)), 0.99999f) << "the duel's rate";
        EXPECT_GT(yaw, 90.0f);
      } else {
        EXPECT_LT(yaw, 90.0f);
      }
    }
  }
  Cam().screenSize = vec2(1280.0f, 720.0f);
}

// The player's look is never a rival's: for a character with a near twin among
// the rivals' skins, no duel dresses a rival in that twin, no two rivals wear
// one skin, and no rival wears a smiley.
TEST_F(DuelTest, NoRivalWearsThePlayersColour) {
  struct Case {
    int character;
    const char* twin;  // the rivals' skin that reads as the same snake
  };
  const Case cases[] = {{0, "Lime"}, {1, "Sky"}, {2, "Sunset"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twin);
    Write(scene_.prefs(), Keys::CurrentSnake, c.character);
    for (int duel = 0; duel < 6; ++duel) {
      Game().Restart_Duel();
      Run(2.2);  // placed, and past a rival's own look step
      std::set<std::string> worn;
      for (const Snake* s : Rivals()) {
        ASSERT_FALSE(s->colorTemplates.empty());
        const ColorTemplate* skin = s->colorTemplates[static_cast<size_t>(s->colorTemplateNo)].get();
        ASSERT_NE(skin, nullptr);
        const std::string name = skin->gameObject().name();
        EXPECT_NE(name, c.twin) << "duel " << duel;
        EXPECT_TRUE(worn.insert(name).second) << name << " twice in duel " << duel;
        // A smiley's base wears the player's ring colour.
        const MaskManager& catalogue = *MaskManager::instance.get();
        EXPECT_FALSE(s->curMaskNo >= 0 && !catalogue.IsHat(s->curMaskNo) && catalogue.IsSmiley(s->curMaskNo))
            << "a smiley, mask " << s->curMaskNo << ", in duel " << duel;
      }
    }
  }
}

// Nor is a rival's head the player's: while heads are all the countdown shows,
// no rival wears a mask like the player's own. The catalogue here holds the
// player's face three times, a plain blue face and the hats.
TEST_F(DuelTest, NoRivalWearsAHeadLikeThePlayers) {
  MaskManager& catalogue = *MaskManager::instance.get();
  const int hats = catalogue.hatCount;
  ASSERT_GE(catalogue.length(), hats + 1);
  const SpriteRef face = catalogue.masks[0];
  auto blue = std::make_shared<Sprite>();
  Image pixels(8, 8);
  std::fill(pixels.pixels.begin(), pixels.pixels.end(), 0xFFFF0000u);  // opaque blue, 0xAABBGGRR
  blue->image = std::make_shared<const Image>(std::move(pixels));
  std::vector<SpriteRef> masks{face, face, face, blue};
  for (int i = catalogue.HatStart(); i < catalogue.length(); ++i) masks.push_back(catalogue.masks[static_cast<size_t>(i)]);
  catalogue.masks = masks;
  Write(scene_.prefs(), Keys::PlayerMask, 0);
  int faces = 0;
  for (int duel = 0; duel < 6; ++duel) {
    Game().Restart_Duel();
    Run(2.2);
    for (const Snake* s : Rivals()) {
      const int m = s->curMaskNo;
      if (m < 0 || m >= catalogue.length() || catalogue.IsHat(m)) continue;
      ++faces;
      EXPECT_NE(catalogue.masks[static_cast<size_t>(m)], face) << "duel " << duel;
    }
  }
  EXPECT_GT(faces, 0) << "some rival wore a face";
}

// The result lists all four as the duel ended them, best first, and says why it ended.
TEST_F(DuelTest, TheResultListsEveryScoreAndWhyTheDuelEnded) {
  enum class End { TimeUpLost, TimeUpWon, RivalsDown, Eaten };
  struct Case {
    const char* name;
    End end;
    int32_t player;
    std::vector<int32_t> rivals;
    const char* reason;
    bool won;
  };
  const Case cases[] = {
      {"outscored when the time is up", End::TimeUpLost, 300, {420, 260, 250}, "TIME UP", false},
      {"ahead when the time is up", End::TimeUpWon, 410, {300, 260, 250}, "TIME UP", true},
      {"every rival eaten", End::RivalsDown, 350, {270, 280, 290}, "ALL RIVALS DOWN", true},
      {"the player eaten", End::Eaten, 320, {330, 250, 260}, "YOU WERE EATEN", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFight();
    std::vector<Snake*> rivals = Rivals();
    ASSERT_EQ(rivals.size(), 3u);
    Player().points = c.player;
    for (size_t i = 0; i < rivals.size(); ++i) rivals[i]->points = c.rivals[i];
    // Standing still and touching nothing, so that only the case changes the points.
    for (Snake* s : rivals) {
      s->isLoaded = false;
      s->snakeHead->sc->SetEnabled(false);
    }
    Player().isLoaded = false;
    Player().snakeHead->sc->SetEnabled(false);
    scene_.Tick(kFrame);
    Spawner().UpdateScoreBoard();
    switch (c.end) {
      case End::TimeUpLost:
      case End::TimeUpWon: EndTimer(); break;
      case End::RivalsDown:
        for (Snake* s : rivals) s->DeathRoutine();
        ASSERT_TRUE(Until([&] { return Shown(Game().gameOverDuelCanvas); }, 3.0));
        break;
      case End::Eaten: Die(); break;
    }
    ASSERT_TRUE(Shown(Game().gameOverDuelCanvas));
    EXPECT_EQ(Shown(Game().duelWonImage), c.won);
    EXPECT_FALSE(Shown(Game().scoreboardCanvas_Duel)) << "the live board gives way to the result";

    const DuelStandings& standings = *Game().duelModeObject->GetComponent<DuelStandings>();
    EXPECT_EQ(standings.reasonText->text, c.reason);
    std::vector<int32_t> expected = c.rivals;
    expected.push_back(c.player);
    std::sort(expected.rbegin(), expected.rend());
    ASSERT_EQ(standings.rows.size(), 4u);
    std::vector<int32_t> shown;
    std::string playerRow;
    for (size_t r = 0; r < standings.rows.size(); ++r) {
      EXPECT_TRUE(Shown(standings.rows[r])) << "row " << r + 1;
      EXPECT_EQ(standings.rankTexts[r]->text, std::to_string(r + 1));
      EXPECT_FALSE(standings.nameTexts[r]->text.empty()) << "row " << r + 1;
      shown.push_back(std::stoi(standings.scoreTexts[r]->text));
      if (standings.nameTexts[r]->text == Player().snakeName) playerRow = standings.scoreTexts[r]->text;
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(playerRow, std::to_string(c.player)) << "the player's own score, not 0";

    Game().OnGameOverPlayButton();
    Run(1.0);
    ASSERT_TRUE(Shown(Game().mainMenuCanvas));
  }
}

// A replayed duel stores its own statistics: the score it ended with, and the
// time from its start to its end, with nothing of what came before or of the
// time spent on its result screen.
TEST_F(DuelTest, AReplayStoresTheDuelsOwnScoreAndTime) {
  constexpr int64_t kSecond = kTicksPerSecond;
  enum class End { Outscored, Eaten, Won };
  struct Case {
    const char* name;
    End end;
  };
  for (const Case& c : {Case{"outscored", End::Outscored}, Case{"eaten", End::Eaten}, Case{"won", End::Won}}) {
    SCOPED_TRACE(c.name);
    // What an earlier match may have left in the counters.
    Game().SurvivalTimeTicks = 100 * kSecond;
    Game().PlayerKills = 5;
    StartFight();
    // The fight has lasted a minute.
    Player().SpawnTime -= 60 * kSecond;
    Player().points = 310;
    for (Snake* s : Rivals()) s->points = c.end == End::Won ? 260 : 400;
    Spawner().UpdateScoreBoard();
    if (c.end == End::Eaten) {
      Die();
    } else {
      EndTimer();
    }
    ASSERT_TRUE(Shown(c.end == End::Won ? Game().duelWonImage : Game().gameOverImage));
    if (c.end == End::Won) {
      // Behind its result the winner stands still and eats nothing more.
      const vec3 at = Player().snakeHead->transform().position();
      Run(1.0);
      EXPECT_EQ(Player().snakeHead->transform().position(), at);
      EXPECT_EQ(Player().points, 310);
    }
    // The player reads the result screen for another 100 seconds.
    Player().SpawnTime -= 100 * kSecond;
    Game().OnReplayButtonPressed();

    EXPECT_EQ(Read(scene_.prefs(), Keys::KEY_LAST_SCORE), 310);
    const int64_t time = Read(scene_.prefs(), Keys::KEY_LAST_SURVIVAL_TIME);
    EXPECT_GE(time, 60 * kSecond);
    EXPECT_LT(time, 70 * kSecond) << "the duel's own minute";
    EXPECT_EQ(Read(scene_.prefs(), Keys::KEY_LAST_KILLS), 0);

    Run(2.0);
    Die();
    Game().OnGameOverPlayButton();
    Run(1.0);
    ASSERT_TRUE(Shown(Game().mainMenuCanvas));
  }
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

// Each number of the ready countdown beeps, and the start beeps apart; the
// timer ticks aloud through its last five numbers only.
TEST_F(DuelTest, TheCountdownBeepsEachNumberAndTheTimerItsLastFive) {
  EffectBus& bus = scene_.effects();
  bus.SetListening(true);
  std::vector<float> beeps, ticks;
  auto tick = [&] {
    scene_.Tick(kFrame);
    for (const EffectEvent& e : bus.own()) {
      if (e.kind == Effect::Countdown) beeps.push_back(e.amount);
      if (e.kind == Effect::TimerTick) ticks.push_back(e.amount);
    }
    bus.Clear();
  };
  Game().EnableDuelObject();
  for (double t = 0.0; t < 10.0 && !Factory().isDuelOn; t += kFrame) tick();
  ASSERT_TRUE(Factory().isDuelOn);
  EXPECT_EQ(beeps, (std::vector<float>{3.0f, 2.0f, 1.0f, 0.0f}));

  Player().snakeHead->sc->SetEnabled(false);
  for (Snake* s : Rivals()) s->snakeHead->sc->SetEnabled(false);
  Timer().count = 8.0f;
  for (double t = 0.0; t < 10.0 && Shown(Game().duelTimer); t += kFrame) tick();
  EXPECT_EQ(ticks, (std::vector<float>{5.0f, 4.0f, 3.0f, 2.0f, 1.0f}));
}

}  // namespace
}  // namespace zk
