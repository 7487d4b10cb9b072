// The head's contacts (eating, dying on another snake, kill credit) and the
// death: pellets from the body, the fade and the removal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "tests/game/flow/FlowFixture.h"

namespace zk::test {
namespace {

// Runs a call once inside the next physics tick, where contacts happen.
class InPhysicsTick : public Component {
 public:
  std::function<void()> call;
  void FixedUpdate() override {
    // The slot is emptied before the call runs, so the call happens once even if more ticks
    // follow, and it may queue another without losing it.
    if (call) std::exchange(call, nullptr)();
  }
};

struct ContactWorld : FlowWorld {
  ContactWorld() { ticker = scene.CreateObject("ticker")->AddComponent<InPhysicsTick>(); }

  // A loaded rival away from the player, heading the same way, its body grown.
  Snake& Rival(int32_t points, float x) {
    // The rival is moved before it settles, so its body grows at x and not where it spawned, clear
    // of a player at the origin.
    Snake& rival = Must(LoadedRival(points));
    Place(rival, vec3(x, 0.0f, 0.0f));
    Settle(rival);
    return rival;
  }
  // The head has a transform of its own and has to be moved along with the snake. Pieces that have
  // already grown are not moved.
  static void Place(Snake& snake, vec3 at) {
    snake.transform().SetPosition(at);
    Must(snake.snakeHead).transform().SetPosition(at);
  }
  void DuringPhysics(std::function<void()> call) {
    ticker->call = std::move(call);
    // One default frame of 1/60 s is shorter than the 0.02 s physics step and may pass without a
    // tick; two frames contain at least one. The call has therefore run before this returns, which
    // is why callers can capture locals by reference.
    Frames(2);
  }
  size_t LyingPellets() const {
    size_t n = 0;
    const SceneObject& root = field->gameObject();
    for (size_t i = 0; i < root.childCount(); ++i) {
      const Food* food = root.GetChild(i)->GetComponent<Food>();
      // A pellet counts while it can still be eaten: enabled, collider on and not on its way into
      // a head. Food that is switched off but still a child of the field is left out.
      if (food && food->enabled() && ColliderOn(*food) && !food->isFlying()) ++n;
    }
    return n;
  }

  Food* PelletAt(vec3 at) const {
    const SceneObject& root = field->gameObject();
    for (size_t i = 0; i < root.childCount(); ++i) {
      Food* food = root.GetChild(i)->GetComponent<Food>();
      // Gives the first resting pellet within 1e-4 of the spot, or null if there is none. Callers
      // need a spot of their own for each pellet, as two at one place could not be told apart.
      if (food && !food->isFlying() && glm::distance(food->transform().position(), at) < 1e-4f) return food;
    }
    return nullptr;
  }

  InPhysicsTick* ticker = nullptr;
};

SphereCollider& HeadCollider(const Snake& s) { return Must(Must(s.snakeHead).sc); }
// The index is checked by at(), so a body shorter than a test expects throws instead of reading
// past the end.
SphereCollider& PieceCollider(const Snake& s, size_t i) { return Must(Must(s.snakePieces.at(i)).sc); }

// --- snake contacts --------------------------------------------------------------

struct HeadOnCase {
  const char* name;
  bool firstIsPlayer;
  int32_t first, second;
  bool firstDies, secondDies;
  int kills;
};

TEST(SnakeContact, HeadOnTheBiggerDiesWhicheverContactComesFirst) {
  const HeadOnCase cases[] = {
      {"rivals 500 and 400", false, 500, 400, true, false, 0},
      {"rivals equal", false, 400, 400, false, false, 0},
      {"player 500, rival 400", true, 500, 400, true, false, 1},
      {"player 400, rival 500", true, 400, 500, false, true, 1},
  };
  for (const HeadOnCase& c : cases) {
    for (bool firstCallsFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (firstCallsFirst ? ", first's contact first" : ", second's contact first"));
      ContactWorld world;
      Snake& a = c.firstIsPlayer ? Must(world.LoadedPlayer(c.first)) : world.Rival(c.first, -30.0f);
      Snake& b = world.Rival(c.second, 30.0f);
      a.points = c.first;
      b.points = c.second;
      SnakeHead& headA = Must(a.snakeHead);
      SnakeHead& headB = Must(b.snakeHead);
      world.DuringPhysics([&] {
        if (firstCallsFirst) {
          headA.OnTriggerEnter(HeadCollider(b));
          headB.OnTriggerEnter(HeadCollider(a));
        } else {
          headB.OnTriggerEnter(HeadCollider(a));
          headA.OnTriggerEnter(HeadCollider(b));
        }
      });
      EXPECT_EQ(a.dieing, c.firstDies);
      EXPECT_EQ(b.dieing, c.secondDies);
      EXPECT_EQ(world.game->PlayerKills, c.kills);
      // The snake the player died on is the match's killer; a rival's death names none.
      EXPECT_EQ(world.game->playerKiller.get(), c.firstIsPlayer && c.firstDies ? &b : nullptr);
    }
  }
}

TEST(SnakeContact, AHeadOnABodyDiesAndOnlyTouchingThePlayerCountsAKill) {
  {
    ContactWorld world;
    Snake& player = Must(world.LoadedPlayer(300));
    world.Settle(player);
    Snake& rival = world.Rival(400, 30.0f);
    Must(rival.snakeHead).OnTriggerEnter(PieceCollider(player, 2));
    EXPECT_TRUE(rival.dieing);
    EXPECT_FALSE(player.dieing);
    EXPECT_EQ(world.game->PlayerKills, 1);
    EXPECT_EQ(world.game->playerKiller.get(), nullptr);
  }
  {
    ContactWorld world;
    Snake& player = Must(world.LoadedPlayer(300));
    Snake& rival = world.Rival(400, 30.0f);
    player.points = 321;
    Must(player.snakeHead).OnTriggerEnter(PieceCollider(rival, 2));
    EXPECT_TRUE(player.dieing);
    EXPECT_FALSE(rival.dieing);
    EXPECT_EQ(world.game->PlayerKills, 0);
    EXPECT_EQ(world.game->lastSnakePoints, 321);
    EXPECT_EQ(world.game->playerKiller.get(), &rival);
  }
}

// The toucher has more points than the dying snake, so a head-on contact
// would kill it: only the fade rule keeps it alive. In the death's own step
// the dying head still meets others as a snake.
TEST(SnakeContact, DeadBodiesAndFadingHeadsNoLongerKill) {
  {
    ContactWorld world;
    Snake& dead = world.Rival(400, -30.0f);
    Snake& other = world.Rival(500, 30.0f);
    // The death gets a tick of its own, so the contact below falls in a later step.
    world.DuringPhysics([&] { dead.DeathRoutine(); });
    // A later step: the fading head is untagged, the pieces have no collider left.
    EXPECT_FALSE(PieceCollider(dead, 1).enabled());
    world.DuringPhysics([&] { Must(other.snakeHead).OnTriggerEnter(HeadCollider(dead)); });
    EXPECT_FALSE(other.dieing);
    Must(other.snakeHead).OnTriggerEnter(HeadCollider(dead));  // outside a physics step too
    EXPECT_FALSE(other.dieing);
  }
  {
    ContactWorld world;
    Snake& dead = world.Rival(400, -30.0f);
    Snake& other = world.Rival(500, 30.0f);
    // Death and contact share one step here, so the dying head still counts as a snake and the 500
    // dies against the 400.
    world.DuringPhysics([&] {
      dead.DeathRoutine();
      Must(other.snakeHead).OnTriggerEnter(HeadCollider(dead));
    });
    EXPECT_TRUE(other.dieing);
  }
}

// --- food contacts ---------------------------------------------------------------------

struct MealCase {
  bool player;
  int32_t points;
  float value;
  int32_t gain;
  float zoom;  // kUnchanged: left as it was
};
// Written to ZoomInValue before each meal. It must differ from the zooms a meal can set, -15 and
// -10 here, or a missing change could not be told from a real one.
constexpr float kUnchanged = 3.0f;

// The player earns the higher gain below 2000 points and the lower one from 2000 up; a rival gets
// the lower one even at 500. The zoom is -15 from 1001 to 1999 and -10 from 2001 to 2199, while
// 1000, 2000 and 2200 leave it alone. Points before the meal decide: 1999 gains 27 and ends at
// 2026, yet still at the higher rate and with -15.
TEST(FoodContact, GainAndZoomByPointsBeforeTheMeal) {
  const MealCase cases[] = {
      {true, 500, 1.0f, 13, kUnchanged},     {true, 500, 2.0f, 27, kUnchanged},
      {true, 500, 2.5f, 33, kUnchanged},     {true, 500, 5.0f, 66, kUnchanged},
      {true, 2000, 1.0f, 5, kUnchanged},     {true, 2000, 2.0f, 11, kUnchanged},
      {true, 2000, 2.5f, 13, kUnchanged},    {true, 2000, 5.0f, 26, kUnchanged},
      {true, 1000, 1.0f, 13, kUnchanged},    {true, 1001, 1.0f, 13, -15.0f},
      {true, 1999, 2.0f, 27, -15.0f},        {true, 2001, 1.0f, 5, -10.0f},
      {true, 2199, 1.0f, 5, -10.0f},         {true, 2200, 1.0f, 5, kUnchanged},
      {false, 500, 5.0f, 26, kUnchanged},    {false, 1500, 2.0f, 11, kUnchanged},
  };
  ContactWorld world;
  Snake& player = Must(world.LoadedPlayer(500));
  Snake& rival = world.Rival(500, 40.0f);
  float spot = 0.0f;
  for (const MealCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.player ? "player " : "rival ") << c.points << " eats " << c.value);
    Snake& eater = c.player ? player : rival;
    eater.points = c.points;
    world.cameraManager->ZoomInValue = kUnchanged;
    const int32_t eatenBefore = world.game->FoodPoints;
    // Each pellet lies 10 further along z than the one before, the first at z = -50, so PelletAt
    // cannot pick up a pellet from an earlier case.
    const vec3 at(-60.0f, 0.0f, -60.0f + (spot += 10.0f));
    world.field->SpawnFood(c.value, at, false);
    Food& pellet = Must(world.PelletAt(at));
    Must(eater.snakeHead).OnTriggerEnter(Must(pellet.col));
    EXPECT_EQ(eater.points, c.points + c.gain);
    EXPECT_EQ(world.cameraManager->ZoomInValue, c.zoom);
    // FoodPoints counts the player's meals, one per pellet whatever its value. A rival's meal
    // leaves it alone.
    EXPECT_EQ(world.game->FoodPoints, eatenBefore + (c.player ? 1 : 0));
    EXPECT_TRUE(pellet.isFlying());
    // Already flying into the head: a second contact is worth nothing.
    Must(eater.snakeHead).OnTriggerEnter(Must(pellet.col));
    EXPECT_EQ(eater.points, c.points + c.gain);
    // Half a second for the eaten pellet's flight before the next case changes the eater's points.
    world.Frames(30);
  }
}

// --- death ------------------------------------------------------------------------------

TEST(Death, EachPieceLeavesOnePelletNearIt) {
  ContactWorld world;
  Snake& rival = world.Rival(250, 40.0f);
  ASSERT_EQ(rival.snakePieces.size(), 13u);
  rival.points = 250;
  const size_t before = world.LyingPellets();
  const SceneObject& root = world.field->gameObject();
  // New pellets are added behind the children already there, so starting at this index visits only
  // those the death left.
  const size_t children = root.childCount();
  rival.DeathRoutine();
  EXPECT_EQ(world.LyingPellets(), before + 13);
  for (size_t i = children; i < root.childCount(); ++i) {
    const Food& pellet = Must(root.GetChild(i)->GetComponent<Food>());
    EXPECT_EQ(pellet.foodValue, 5.0f);
    const vec3 at = pellet.transform().position();
    EXPECT_EQ(at.y, 0.0f);
    float nearest = INFINITY;
    for (const Ref<Piece>& p : rival.snakePieces) nearest = std::min(nearest, glm::distance(at, Must(p).transform().position()));
    // Each pellet is scattered around a piece, lying on the ground at y = 0 and at most 3 from the
    // nearest one.
    EXPECT_LE(nearest, 3.0f);
  }
  // A second request while dying changes nothing.
  rival.DeathRoutine();
  EXPECT_EQ(world.LyingPellets(), before + 13);
}

// Few points per piece leave smaller pellets: k is drawn from ⌊⌊p/2⌋/n⌋ down
// to ⌊⌊p/3⌋/n⌋ and sized 5 from 5 up, 2 to 4 as they are, 1 below. The run
// is seeded, so every size the range allows shows among the 13 pellets.
TEST(Death, FewPointsPerPieceLeaveTheSmallerPellets) {
  struct Case {
    int32_t points;
    std::set<float> sizes;
  };
  const Case cases[] = {
      {20, {1.0f}},             // a = b = 0
      {45, {1.0f}},             // a = b = 1
      {60, {1.0f, 2.0f}},       // k 1..2
      {100, {2.0f, 3.0f}},      // k 2..3
      {120, {3.0f, 4.0f}},      // k 3..4
      {130, {3.0f, 4.0f, 5.0f}},  // k 3..5
      {250, {5.0f}},            // k 6..9
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points over 13 pieces");
    ContactWorld world;
    Snake& rival = world.Rival(250, 40.0f);
    ASSERT_EQ(rival.snakePieces.size(), 13u);
    // Lowered only after the body has grown, with no frame in between, so the 13 pieces stay and
    // only the share per piece changes. For 100 points the bounds are 50 / 13 = 3 and 33 / 13 = 2,
    // rounded down.
    rival.points = c.points;
    const SceneObject& root = world.field->gameObject();
    const size_t children = root.childCount();
    const size_t before = world.LyingPellets();
    rival.DeathRoutine();
    ASSERT_EQ(world.LyingPellets(), before + 13);
    std::set<float> sizes;
    for (size_t i = children; i < root.childCount(); ++i) sizes.insert(Must(root.GetChild(i)->GetComponent<Food>()).foodValue);
    // Comparing whole sets checks both ways: no size outside the range, and none inside it
    // missing.
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST(Death, ASnakeWithoutPiecesLeavesNoFood) {
  ContactWorld world;
  // Spawned without waiting for growth, so the body is still empty. The share per piece divides by
  // the number of pieces, which is 0 here.
  Snake& rival = Must(world.SpawnRival(400));
  ContactWorld::Place(rival, vec3(40.0f, 0.0f, 0.0f));
  ASSERT_TRUE(rival.snakePieces.empty());
  const size_t before = world.LyingPellets();
  rival.DeathRoutine();
  EXPECT_EQ(world.LyingPellets(), before);
}

TEST(Death, ARivalFadesForHalfASecondThenGoesBackToTheFactory) {
  ContactWorld world;
  Snake& rival = world.Rival(400, 40.0f);
  Piece& first = Must(rival.snakePieces.at(0));
  Piece& second = Must(rival.snakePieces.at(1));
  const float firstAlpha = Must(first.spriteRenderer).color.a;
  rival.DeathRoutine();
  EXPECT_EQ(Must(rival.snakeHead).gameObject().tag(), "Untagged");
  // 15 frames are 0.25 s, half of the fade, so the second piece is at about half its alpha. Piece
  // 0 is left out of the fade and keeps the alpha it had.
  world.Frames(15);
  EXPECT_NEAR(Must(second.spriteRenderer).color.a, 0.5f, 0.05f);
  EXPECT_EQ(Must(first.spriteRenderer).color.a, firstAlpha);
  world.Frames(12);  // about 0.45 s in
  EXPECT_TRUE(rival.gameObject().activeSelf());
  world.Frames(8);  // about 0.58 s in
  EXPECT_FALSE(rival.gameObject().activeSelf());
  // The rival was the only snake taken from the factory, so an empty list shows it was handed back
  // and not merely hidden.
  EXPECT_TRUE(world.factory->usedSnakes.empty());
}

TEST(Death, ThePlayerReachesTheResultScreenAfterTheFadeAndAPause) {
  ContactWorld world;
  world.StartMatch();
  Snake& player = *world.player;
  player.DeathRoutine();
  // The result screen must still be hidden at 40 frames and shown at 48, which puts the pause
  // after the half-second fade between about 0.17 and 0.3 s.
  world.Frames(40);  // about 0.67 s: fade over, pause not yet
  EXPECT_FALSE(FlowWorld::Shown(world.game->gameOverCanvas));
  EXPECT_TRUE(world.playerObject->activeSelf());
  world.Frames(8);  // about 0.8 s
  EXPECT_TRUE(FlowWorld::Shown(world.game->gameOverCanvas));
  EXPECT_FALSE(world.playerObject->activeSelf());
  EXPECT_FALSE(world.game->isPlayerActive);
  bool logged = false;
  for (const LogLine& line : Log::Recent()) logged = logged || line.text == "Inside fade death";
  EXPECT_TRUE(logged);
}

TEST(Death, FarFromTheCameraNobodyWatchesTheFade) {
  ContactWorld world;
  world.StartMatch();
  Snake& rival = world.Rival(400, 40.0f);
  world.camera->transform().SetPosition(vec3(0.0f, 400.0f, 0.0f));
  world.cameraManager->SetEnabled(false);  // keep it away from the player
  rival.DeathRoutine();
  // No frame has run since the call, so without a fade the rival is removed inside DeathRoutine
  // itself.
  EXPECT_FALSE(rival.gameObject().activeSelf());  // removed in the same frame

  world.player->DeathRoutine();
  // The player skips the fade too but not the pause: still no result screen after 0.15 s, but one
  // after 0.25 s.
  world.Frames(9);  // 0.15 s
  EXPECT_FALSE(FlowWorld::Shown(world.game->gameOverCanvas));
  world.Frames(6);  // 0.25 s
  EXPECT_TRUE(FlowWorld::Shown(world.game->gameOverCanvas));
}

}  // namespace
}  // namespace zk::test
