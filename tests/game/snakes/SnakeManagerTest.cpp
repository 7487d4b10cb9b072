/*
 * Exercises the pool that lends out rivals and body pieces, from its gradual filling to reuse,
 * removal and scene loads. A snake moves from notUsedSnakes to usedSnakes when lent and back when
 * returned, while a returned piece is detached and deactivated. Rivals leave either through the
 * factory directly or through the game controller, which also looks after the population list and,
 * in a duel, the points. Each test builds its own SnakeWorld and advances it by hand, so the frame
 * counts are part of what is checked.
 */
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/snakes/SnakeFixture.h"

namespace zk::test {
namespace {

// The index is not checked, so the list must hold more than i spares; index 0 is the next one to
// go out.
SceneObject* Spare(const SnakeManager& factory, size_t i) { return factory.notUsedSnakes[i].get(); }

TEST(SnakeFactory, MakesOneCopyPerFrameAndShowsTheMenuOnceFiveRivalsAreInPlay) {
  WorldOptions options;
  options.totalSnakes = 35;
  SnakeWorld world(options);
  SnakeManager& factory = *world.factory;
  EXPECT_EQ(SnakeManager::instance.get(), &factory);
  EXPECT_EQ(factory.notUsedSnakes.size(), 1u);  // the first copy is made at creation
  // One copy exists already, so 34 frames complete the 35: after frame 1 there are 2, after frame
  // 34 there are 35.
  for (size_t frame = 1; frame < 35; ++frame) {
    world.Frames(1);
    ASSERT_EQ(factory.notUsedSnakes.size(), frame + 1);
  }
  for (const Ref<SceneObject>& spare : factory.notUsedSnakes) EXPECT_FALSE(Must(spare).activeSelf());
  EXPECT_FALSE(factory.isLoaded);

  // The two waits bracket one second after the last copy: 58 frames are about 0.97 s, and 4 more
  // make about 1.03 s.
  world.Frames(58);
  EXPECT_FALSE(factory.isLoaded);
  world.Frames(4);
  EXPECT_TRUE(factory.isLoaded);

  for (int rivals = 1; rivals <= 5; ++rivals) {
    // The check comes before the next rival is handed out, so in the last round four are in play
    // and the menu must still be hidden.
    world.Frames(10);
    EXPECT_FALSE(world.menuUI->activeSelf()) << rivals;
    EXPECT_TRUE(world.loadingUI->activeSelf()) << rivals;
    ASSERT_NE(factory.InstantiateSnake(vec3(0.0f), quat(1, 0, 0, 0)), nullptr);
  }
  // The screens are swapped on a tick, not inside the call that hands out the fifth rival.
  world.Frames(1);
  EXPECT_TRUE(world.menuUI->activeSelf());
  EXPECT_FALSE(world.loadingUI->activeSelf());
  EXPECT_EQ(factory.usedSnakes.size(), 5u);
  EXPECT_EQ(factory.notUsedSnakes.size(), 30u);
}

TEST(SnakeFactory, ANewPlayerGetsNoRivalsAndTheMenuAfterOneSecond) {
  WorldOptions options;
  options.tutorial = 0;
  options.totalSnakes = 35;
  SnakeWorld world(options);
  // The 35 asked for above is overridden while the factory wakes, because the stored tutorial
  // value is 0.
  EXPECT_EQ(world.factory->totalSnakes, 0);
  // 55 frames are about 0.92 s and the 8 below bring it to 1.05 s, one on each side of the
  // one-second wait.
  world.Frames(55);
  EXPECT_FALSE(world.factory->isLoaded);
  EXPECT_FALSE(world.menuUI->activeSelf());
  world.Frames(8);
  EXPECT_TRUE(world.factory->isLoaded);
  // With no rivals to come, the menu does not wait for five of them.
  EXPECT_TRUE(world.menuUI->activeSelf());
  EXPECT_FALSE(world.loadingUI->activeSelf());
  EXPECT_TRUE(world.factory->notUsedSnakes.empty());
}

TEST(SnakeFactory, SparesGoOutFromTheFrontAndComeBackAtTheEnd) {
  SnakeWorld world;
  SnakeManager& factory = *world.factory;
  world.WaitForFactory();
  // Noted before anything is lent out, so the later checks can follow each copy by its address.
  SceneObject* a = Spare(factory, 0);
  SceneObject* b = Spare(factory, 1);
  SceneObject* c = Spare(factory, 2);

  EXPECT_EQ(factory.InstantiateSnake(vec3(4, 0, 2), quat(1, 0, 0, 0)), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().position(), vec3(4, 0, 2));
  ASSERT_EQ(factory.usedSnakes.size(), 1u);

  factory.DestroySnake(a);
  factory.DestroySnake(a);  // asked twice: still listed once
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(factory.usedSnakes.empty());
  ASSERT_EQ(factory.notUsedSnakes.size(), 3u);
  // The order is now b, c, a, which the next three requests confirm.
  EXPECT_EQ(Spare(factory, 2), a);

  EXPECT_EQ(factory.InstantiateSnake(vec3(0.0f), quat(1, 0, 0, 0)), b);
  EXPECT_EQ(factory.InstantiateSnake(vec3(0.0f), quat(1, 0, 0, 0)), c);
  EXPECT_EQ(factory.InstantiateSnake(vec3(0.0f), quat(1, 0, 0, 0)), a);
  EXPECT_EQ(factory.InstantiateSnake(vec3(0.0f), quat(1, 0, 0, 0)), nullptr);  // none left: logged
}

TEST(SnakeFactory, TheFirstActivationOfACopyChangesOnlyItsCount) {
  SnakeWorld world;
  const Snake& copy = Must(Must(Spare(*world.factory, 0)).GetComponent<Snake>());
  // A bare snake that was never put on an object supplies the default values, so the test need not
  // repeat them as numbers.
  const Snake fresh;
  EXPECT_EQ(copy.count, 2);
  EXPECT_EQ(copy.points, fresh.points);
  EXPECT_EQ(copy.referenceScale, fresh.referenceScale);
  EXPECT_EQ(copy.curMaskNo, fresh.curMaskNo);
  EXPECT_FALSE(copy.isLoaded);
  EXPECT_FALSE(copy.isPlayer);
  EXPECT_TRUE(copy.snakePieces.empty());
  EXPECT_TRUE(Must(copy.crownObject).activeSelf());  // not hidden: that step never ran
  EXPECT_FALSE(copy.IsRoutineRunning("consumeSnakeIfSprint"));
  EXPECT_FALSE(copy.IsRoutineRunning("InitializeLength"));
  EXPECT_FALSE(copy.IsInvoking("MaskFunctionAI"));
  // The world's own player has not been activated yet, and waking rival copies must not fill this
  // static reference.
  EXPECT_EQ(Snake::player.get(), nullptr);
}

TEST(SnakeFactory, AReleasedPieceIsParkedUnattachedWithItsColliderOn) {
  SnakeWorld world;
  SnakeManager& factory = *world.factory;
  Piece* piece = factory.InstantiatePiece(vec3(3, 0, 3), quat(1, 0, 0, 0));
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->gameObject().CompareTag("Snake"));
  EXPECT_EQ(piece->transform().position(), vec3(3, 0, 3));
  // Parent, reference and collider are all put out of their resting state here, so the checks
  // after the release prove that each one is reset.
  piece->gameObject().SetParent(world.playerObject);
  piece->reference = world.spawnPoint;
  Must(piece->sc).SetEnabled(false);

  factory.DestroyPiece(piece);
  EXPECT_EQ(piece->gameObject().parent(), nullptr);
  EXPECT_EQ(piece->reference.get(), nullptr);
  EXPECT_EQ(piece->transform().position(), vec3(0.0f, 0.0f, -3.21f));
  EXPECT_TRUE(Must(piece->sc).enabled());
  EXPECT_FALSE(piece->gameObject().activeSelf());

  piece->Move(0.5f);  // no reference: stays put
  EXPECT_EQ(piece->transform().position(), vec3(0.0f, 0.0f, -3.21f));
  // Only has to return without crashing; nothing is checked afterwards.
  factory.DestroyPiece(nullptr);
}

TEST(SnakeFactory, AReusedPieceStartsExactlyLikeAFreshOne) {
  SnakeWorld world;
  SnakeManager& factory = *world.factory;
  // Gathers what a piece could carry over from its last use. A new property that pieces can change
  // belongs here and in the lambda below, or a leftover value would go unnoticed.
  struct Look {
    vec3 scale;
    bool glowShown;
    Color glowColor, color;
    SpriteRef sprite, pattern;
    int order;
    bool collider;
    std::string tag;
    // Compares member by member, so the sprites count as equal only if they are the same object,
    // not merely alike.
    bool operator==(const Look&) const = default;
  };
  auto look = [](const Piece& p) {
    return Look{p.transform().localScale(), Must(p.glow).gameObject().activeSelf(), Must(p.glow).color,
                Must(p.spriteRenderer).color, Must(p.spriteRenderer).sprite, Must(p.pattern).sprite,
                Must(p.StackedRenderer()).sortingOrder, Must(p.sc).enabled(), p.gameObject().tag()};
  };
  Piece* first = factory.InstantiatePiece(vec3(0.0f), quat(1, 0, 0, 0));
  const Look fresh = look(*first);

  // Each step disturbs something that Look records, so a reset that forgets one of them makes the
  // comparison fail.
  first->transform().SetLocalScale(vec3(2.3f));
  first->UpdateGlowAlpha(0.15f);
  Must(first->spriteRenderer).color = Color::red;
  Must(first->spriteRenderer).sprite = MakeSprite("worn");
  Must(first->pattern).sprite = MakeSprite("stripe");
  Must(first->StackedRenderer()).sortingOrder = 40;
  Must(first->sc).SetEnabled(false);
  first->gameObject().SetTag("Untagged");
  factory.DestroyPiece(first);

  Piece* reused = factory.InstantiatePiece(vec3(0.0f), quat(1, 0, 0, 0));
  // Getting the same object back matters: with a different one, the comparison would say nothing
  // about the reset.
  EXPECT_EQ(reused, first);
  EXPECT_TRUE(look(*reused) == fresh);
  // The first piece is still out, so this has to be another object, and it must look the same as
  // well.
  Piece* second = factory.InstantiatePiece(vec3(0.0f), quat(1, 0, 0, 0));
  EXPECT_NE(second, first);
  EXPECT_TRUE(look(*second) == fresh);
}

TEST(SnakeFactory, RemovalOfAllRivalsEndsAtOnceWhenNoneIsInPlay) {
  SnakeWorld world;
  world.WaitForFactory();
  world.factory->DestroyAllSnakes();
  EXPECT_TRUE(world.factory->isLoaded);
  // No frame has passed since the call, so the routine must have run to its end inside it.
  EXPECT_FALSE(world.factory->IsRoutineRunning("destroyAllSnakes"));
}

TEST(SnakeFactory, RemovalOfAllRivalsTakesOnePerFrameWithTheirPieces) {
  SnakeWorld world;
  SnakeManager& factory = *world.factory;
  std::vector<Snake*> rivals;
  // Takes all three spares of the default world, which is why the last check expects three back.
  for (int i = 0; i < 3; ++i) rivals.push_back(world.SpawnRival(400));
  // All three rivals went out in the same frame, so waiting for the last one gives the first time
  // to grow a body too.
  ASSERT_TRUE(world.TickUntil([&] { return rivals[2]->snakePieces.size() >= 5; }));
  std::vector<Piece*> pieces;
  for (const Ref<Piece>& p : rivals[0]->snakePieces) pieces.push_back(p.get());

  factory.DestroyAllSnakes();
  EXPECT_FALSE(factory.isLoaded);
  // The first rival goes during the call itself, before any tick, and the others follow one per
  // frame: 3, 2, 1, 0.
  EXPECT_EQ(factory.usedSnakes.size(), 2u);
  EXPECT_FALSE(rivals[0]->gameObject().activeSelf());
  for (Piece* p : pieces) EXPECT_EQ(p->gameObject().parent(), nullptr);
  world.Frames(1);
  EXPECT_EQ(factory.usedSnakes.size(), 1u);
  // Two frames: one for the last rival and one more for the routine to finish and set isLoaded
  // again.
  world.Frames(2);
  EXPECT_TRUE(factory.usedSnakes.empty());
  EXPECT_TRUE(factory.isLoaded);
  EXPECT_EQ(factory.notUsedSnakes.size(), 3u);
}

TEST(SnakeFactory, TakingASnakeOutTwiceNeverTakesPiecesNowServingAnother) {
  SnakeWorld world;
  Snake& a = Must(world.SpawnRival(400));
  ASSERT_TRUE(world.Settle(a));
  world.game->DestroySnake(&a);
  EXPECT_FALSE(a.gameObject().activeSelf());
  // Not the same copy as a: a went to the end of the spares, and this one comes from the front.
  Snake& b = Must(world.LoadedRival(400));
  ASSERT_TRUE(world.Settle(b));  // grows from a's released pieces
  const size_t body = b.snakePieces.size();

  world.factory->DestroyCompleteSnake(&a);  // a's list still names those pieces
  ASSERT_EQ(b.snakePieces.size(), body);
  // The parent shows whom a piece serves: had the second removal of a touched it, it would no
  // longer hang under b.
  for (const Ref<Piece>& p : b.snakePieces) EXPECT_EQ(Must(p).gameObject().parent(), &b.gameObject());
}

TEST(SnakeFactory, TheControllersRemovalTakesOneListingAndReturnsTheBody) {
  SnakeWorld world;
  Snake& rival = Must(world.SpawnRival(400));
  world.population->AddSnake(&rival, "viper");
  // Listed twice on purpose: one removal must take away a single entry and leave the other, hence
  // the size of 1 below.
  world.population->AddSnake(&rival, "viper");
  ASSERT_TRUE(world.Settle(rival));
  // The pieces are noted beforehand, so their parents can be checked whatever the removal does to
  // the snake's own list.
  std::vector<Piece*> body;
  for (const Ref<Piece>& p : rival.snakePieces) body.push_back(p.get());

  world.game->DestroySnake(&rival);
  EXPECT_EQ(world.population->allSnakes.size(), 1u);
  EXPECT_FALSE(rival.gameObject().activeSelf());
  for (Piece* p : body) EXPECT_EQ(p->gameObject().parent(), nullptr);
  // Outside a duel the points survive the removal; the duelist below loses them.
  EXPECT_EQ(rival.points, 400);

  Snake& duelist = Must(world.SpawnRival(400));
  world.game->isDuelModeOn = true;  // a duel keeps its list and zeroes the points
  world.game->DestroySnake(&duelist);
  EXPECT_EQ(duelist.points, 0);
  EXPECT_EQ(world.population->allSnakes.size(), 1u);
  world.game->DestroySnake(nullptr);
}

TEST(SnakeFactory, ASecondFactoryRemovesItselfAndTheFirstSurvivesSceneLoads) {
  SnakeWorld world;
  // Inactive at first, so that its count is zero before it wakes and it has no copies to make.
  SceneObject* other = world.scene.CreateObject("SecondFactory", nullptr, false);
  auto* second = other->AddComponent<SnakeManager>();
  second->totalSnakes = 0;
  other->SetActive(true);
  EXPECT_EQ(SnakeManager::instance.get(), world.factory);
  // A weak reference is needed here, because the plain pointer could not tell that the object is
  // gone.
  Ref<SceneObject> gone = other;
  // The extra factory is only destroyed in the course of a frame, not at the moment it is
  // activated.
  world.Frames(1);
  EXPECT_FALSE(gone);

  // Taken before the load for the same reason: it would read as null if the factory went away with
  // the old scene.
  Ref<SnakeManager> kept = world.factory;
  world.scene.RegisterScene("Empty", [](Scene&) {});
  world.scene.LoadSceneNow("Empty");
  EXPECT_TRUE(kept);
  EXPECT_EQ(SnakeManager::instance.get(), kept.get());
}

}  // namespace
}  // namespace zk::test
