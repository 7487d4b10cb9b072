/*
 * Follows single pellets from the bite to their return. A pellet is put down through the field,
 * found again by its spot, and sent flying with MoveAndDisappear; the scene is then ticked until
 * the pellet is disabled and parked among the spares. Place, scale, collider and foodDiedList show
 * which stage it has reached. Parking moves the pellet away at once, so the loops copy its place
 * before each tick.
 */
#include "game/food/Food.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "tests/game/food/FoodFixture.h"

namespace zk::test {
namespace {

// A stand-in head: eats its target on contact, as a snake's head does, and
// notes what the first flight step did inside the call.
class Eater : public Component {
 public:
  vec3 velocity{0.0f};
  Ref<Food> target;
  bool ate = false;
  // The frame the flight began in; the test measures the flight's length from here.
  int64_t ateInFrame = 0;
  vec3 headAtCall{0.0f};
  vec3 positionAfterCall{0.0f};
  vec3 scaleAfterCall{0.0f};
  bool colliderOnAfterCall = true;

  void Update() override { transform().SetPosition(transform().position() + velocity * time().deltaTime); }
  void OnTriggerEnter(SphereCollider& other) override {
    Food* food = other.gameObject().GetComponent<Food>();
    // Contacts with anything but the chosen pellet are ignored, so a case can't be upset by
    // another pellet under the head.
    if (!other.gameObject().CompareTag("Food") || !food || food != target.get()) return;
    // Taken before the call, so the place the pellet reached can be compared with the head as the
    // flight first saw it.
    headAtCall = transform().position();
    food->MoveAndDisappear(transform());
    ate = true;
    ateInFrame = time().frameCount;
    // Read as soon as the call returns, before another frame can move the pellet: a change seen
    // here was made inside the call.
    positionAfterCall = food->transform().position();
    scaleAfterCall = food->transform().localScale();
    colliderOnAfterCall = ColliderOn(*food);
  }
};

// Subtracted from a head's position: a flight ends one unit under the head.
const vec3 kBelow{0.0f, 1.0f, 0.0f};
const vec3 kSpare{0.0f, 1000.0f, 0.0f};

// The pellet must be listed exactly once, so a double entry fails as well as a missing one. Its
// object stays active; only the component and the collider are off.
bool IsSpare(const FoodManager& field, const Food& food) {
  size_t listed = 0;
  for (size_t i = 0; i < field.foodDiedList.size(); ++i) listed += field.foodDiedList[i] == &food ? 1 : 0;
  return listed == 1 && !food.enabled() && !ColliderOn(food) && food.gameObject().activeSelf() &&
         food.transform().position() == kSpare;
}

struct FoodTest : FoodFixture {
  SceneObject* head = nullptr;
  Eater* eater = nullptr;
  void SetUp() override {
    FoodFixture::SetUp();
    head = scene.CreateObject("Head");
    head->AddComponent<Rigidbody>();
    head->AddComponent<SphereCollider>()->radius = 1.0f;
    eater = head->AddComponent<Eater>();
  }
};

TEST_F(FoodTest, FliesIntoTheHeadInAThirdOfASecondEndingAtScaleTwoAndAHalf) {
  struct Case {
    const char* name;
    float size;
    double frame;
    vec3 headVelocity;
  };
  const Case cases[] = {
      {"a large pellet shrinks", 3.5f, 1.0 / 60, vec3(6.0f, 0.0f, 0.0f)},
      {"a small pellet grows", 1.0f, 1.0 / 60, vec3(0.0f, 0.0f, -6.0f)},
      // Δt >= 0.3: at the head in the eating step, recycled on the next one.
      {"a slow frame", 2.0f, 0.32, vec3(0.0f)},
  };
  // Each case lies 30 units further along x, so LyingAt can't mistake an earlier case's pellet for
  // this one.
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 30.0f;
    const vec3 spot(x, 0.0f, 10.0f);
    field->SpawnFood(c.size, spot, false);
    Food* food = LyingAt(spot);
    ASSERT_NE(food, nullptr);
    // Scale is value plus one: 3.5 starts at 4.5 and has to shrink, 1.0 starts at 2.0 and has to
    // grow.
    const float startScale = c.size + 1.0f;
    ASSERT_EQ(food->transform().localScale(), vec3(startScale));
    // Half a unit away is inside the head's radius of 1, so the next tick brings the contact.
    head->transform().SetPosition(spot + vec3(0.0f, 0.0f, 0.5f));
    eater->velocity = c.headVelocity;
    eater->target = food;
    eater->ate = false;

    scene.Tick(c.frame);
    ASSERT_TRUE(eater->ate);
    EXPECT_FALSE(eater->colliderOnAfterCall);
    EXPECT_FLOAT_EQ(food->foodValue, c.size);  // the flight leaves the value alone

    // By the end of this one tick the pellet is already parked, so the arrival can only be checked
    // on the values noted inside the call.
    if (c.frame >= 0.3) {
      EXPECT_LT(glm::distance(eater->positionAfterCall, eater->headAtCall - kBelow), 1e-4f);
      EXPECT_EQ(eater->scaleAfterCall, vec3(2.5f));
      EXPECT_TRUE(IsSpare(*field, *food));
      continue;
    }
    // The first step ran inside the call.
    EXPECT_NE(eater->positionAfterCall, spot);
    EXPECT_GT(std::abs(eater->scaleAfterCall.x - startScale), 0.0f);

    float lastScale = eater->scaleAfterCall.x;
    vec3 lastPosition(0.0f), lastHead(0.0f);
    // Starts at one for the eating tick. The cap ends the loop if a flight never finishes, and the
    // spare check below then fails.
    int frames = 1;
    while (food->enabled() && frames < 60) {
      lastPosition = food->transform().position();
      lastHead = head->transform().position();
      const float scale = food->transform().localScale().x;
      // Monotonic towards 2.5, never past it.
      EXPECT_LE(std::abs(scale - 2.5f), std::abs(lastScale - 2.5f));
      // Both factors have the same sign until the scale crosses 2.5; overshooting would make the
      // product negative.
      EXPECT_GE((scale - 2.5f) * (startScale - 2.5f), 0.0f);
      lastScale = scale;
      scene.Tick(c.frame);
      ++frames;
    }
    ASSERT_TRUE(IsSpare(*field, *food));
    // The step before the recycling put it one unit below the moving head.
    EXPECT_LT(glm::distance(lastPosition, lastHead - kBelow), 1e-4f);
    // At 6 units a second the head covers about 1.8 in 0.3 s, so a flight aimed at its old place
    // would have missed.
    EXPECT_GT(glm::distance(lastHead, eater->headAtCall), 1.0f);
    EXPECT_EQ(lastScale, 2.5f);
    EXPECT_EQ(food->transform().localScale(), vec3(2.5f));
    EXPECT_NEAR((scene.time().frameCount - eater->ateInFrame) * c.frame, 0.3, 1.0 / 30);
  }
}

TEST_F(FoodTest, AGoneHeadEndsTheFlightWhereItWasLastSeen) {
  field->SpawnFood(2.0f, vec3(-20.0f, 0.0f, 0.0f), false);
  Food* food = LyingAt(vec3(-20.0f, 0.0f, 0.0f));
  ASSERT_NE(food, nullptr);
  // Turns false if the pellet is destroyed, which would show that it went down together with its
  // head.
  const Ref<Food> alive = food;
  SceneObject* doomed = scene.CreateObject("DoomedHead");
  doomed->transform().SetPosition(vec3(-10.0f, 0.0f, 5.0f));
  food->MoveAndDisappear(doomed->transform());
  Frames(5);
  scene.Destroy(doomed);
  vec3 last = food->transform().position();
  for (int i = 0; i < 40 && food->enabled(); ++i) {
    last = food->transform().position();
    scene.Tick(1.0 / 60);
  }
  ASSERT_TRUE(alive);
  EXPECT_TRUE(IsSpare(*field, *food));
  // The head's last place (-10, 0, 5), less the one unit below.
  EXPECT_LT(glm::distance(last, vec3(-10.0f, -1.0f, 5.0f)), 1e-4f);
}

TEST_F(FoodTest, EatenPelletsAreReplacedHalfTheTimeOutsideADuelAndAlwaysInOne) {
  struct Case {
    const char* name;
    bool duel;
    int quantity;  // a duel fill makes 60 whatever is asked
    int minReplaced, maxReplaced;
  };
  const Case cases[] = {
      // Binomial(400, 0.5): sd 10; four sd either side.
      {"open arena", false, 400, 160, 240},
      {"duel", true, 400, 60, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->isDuelModeOn = c.duel;
    Fill(c.quantity);
    // Collected before the first bite, so no replacement is eaten by mistake. The eater has no
    // target here and starts no flights itself.
    const std::vector<Food*> eaten = Lying();
    ASSERT_EQ(eaten.size(), c.duel ? 60u : static_cast<size_t>(c.quantity));
    for (Food* food : eaten) food->MoveAndDisappear(head->transform());
    Frames(30);
    // Every pellet of the fill has flown by now, so those lying are replacements.
    const int replaced = static_cast<int>(field->lyingCount());
    EXPECT_GE(replaced, c.minReplaced);
    EXPECT_LE(replaced, c.maxReplaced);
    // Replacements come from the replacement sizes, 1.5 to 2.5.
    for (Food* food : Lying()) {
      EXPECT_GE(food->foodValue, 1.5f);
      EXPECT_LE(food->foodValue, 2.5f);
    }
  }
}

TEST_F(FoodTest, ARecycledPelletKeepsItsFlightScaleUntilSpawnedAgain) {
  const vec3 spot(15.0f, 0.0f, -15.0f);
  field->SpawnFood(3.0f, spot, false);
  Food* food = LyingAt(spot);
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->transform().localScale(), vec3(4.0f));
  EXPECT_EQ(food->gameObject().parent(), fieldObject);
  EXPECT_TRUE(std::find(sprites.begin(), sprites.end(), food->spriteRenderer->sprite) != sprites.end());

  food->MoveAndDisappear(head->transform());
  food->MoveAndDisappear(head->transform());  // a second eat of the same pellet is refused
  Frames(30);
  ASSERT_TRUE(IsSpare(*field, *food));
  // Waiting as a spare must not touch the scale either.
  Frames(60);
  EXPECT_EQ(food->transform().localScale(), vec3(2.5f));

  SceneObject* glow = food->gameObject().GetChild(0);
  ASSERT_NE(glow, nullptr);
  // Shows that the bob has run, so the zero after the respawn is a real restart.
  EXPECT_GT(field->bobs().elapsed(food->bob), 0.0);
  const vec3 again(-15.0f, 0.0f, 15.0f);
  field->SpawnFood(1.25f, again, false);
  EXPECT_EQ(LyingAt(again), food);  // the spare came back rather than a new object
  EXPECT_FLOAT_EQ(food->foodValue, 1.25f);
  EXPECT_EQ(food->transform().localScale(), vec3(2.25f));
  EXPECT_TRUE(ColliderOn(*food));
  EXPECT_EQ(field->bobs().elapsed(food->bob), 0.0);
  EXPECT_EQ(glow->transform().localPosition(), vec3(0.0f));
}

}  // namespace
}  // namespace zk::test
