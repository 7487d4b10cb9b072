/*
 * Checks how a snake looks once loaded: piece colours and transparency, stacking order, templates,
 * masks, sprint glow and pattern skins. Stored values, templates and skins must be in place before
 * the snake loads, and frames must run before the body is examined, because the pieces appear as
 * it grows. Both pattern tests compare a body as a string built by Painted, one character per
 * segment. Frames last 1/60 s by default, so the frame counts stand for seconds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/snakes/SnakeFixture.h"

namespace zk::test {
namespace {

// The head shows the template's first colour with its own alpha of 0.9. Pieces take red and blue
// from the template but replace its alphas with one minus the stored value, so 0.25 gives 0.75 for
// both colours.
TEST(Appearance, PlayerPiecesTakeTheStoredTransparencyWhileTheHeadKeepsItsColour) {
  SnakeWorld world;
  ColorTemplate& character = *world.templates[1];
  character.colors = {Color(1.0f, 0.0f, 0.0f, 0.9f), Color(0.0f, 0.0f, 1.0f, 0.6f)};
  Write(world.scene.prefs(), Keys::CurrentSnake, 1);
  Write(world.scene.prefs(), Keys::PlayerTransparency, 0.25f);
  Snake& player = *world.LoadedPlayer(500);
  ASSERT_TRUE(world.Settle(player));

  EXPECT_EQ(Must(Must(player.snakeHead).spriteRenderer).color, Color(1.0f, 0.0f, 0.0f, 0.9f));
  ASSERT_GE(player.snakePieces.size(), 4u);
  for (size_t i = 0; i < player.snakePieces.size(); ++i) {
    // Two colours alternate from piece 0 backwards.
    const Color expected = i % 2 == 0 ? Color(1.0f, 0.0f, 0.0f, 0.75f) : Color(0.0f, 0.0f, 1.0f, 0.75f);
    EXPECT_EQ(Must(Must(player.snakePieces[i]).spriteRenderer).color, expected) << i;
  }
}

TEST(Appearance, OutsideStoredLookValuesAreClampedAndLogged) {
  SnakeWorld world;
  Write(world.scene.prefs(), Keys::CurrentSnake, 99);
  Write(world.scene.prefs(), Keys::PlayerTransparency, 7.0f);
  // Counted after the bad values are written and before the load, so the difference below covers
  // only what the load itself logs.
  const size_t warnings = Log::Count(LogLevel::Warning);
  Snake& player = *world.LoadedPlayer(300);
  ASSERT_TRUE(world.Settle(player));
  // Character 99 lies outside the list and falls back to the first template. A transparency of 7
  // is cut to 1, which leaves the pieces with an alpha of 0.
  EXPECT_EQ(player.GetColorTemplate(), world.templates[0]);
  EXPECT_FLOAT_EQ(Must(Must(player.snakePieces[0]).spriteRenderer).color.a, 0.0f);
  // Once each, not once per piece; the character screen says so once more for the character.
  EXPECT_EQ(Log::Count(LogLevel::Warning) - warnings, 3u);
}

TEST(Appearance, DrawingOrdersRunFromTheBodyLengthDownToOne) {
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(830);
  // Grown at its settled scale, so the body only ever grows: a removal does not re-stack.
  player.referenceScale = player.TargetScale();
  ASSERT_TRUE(world.Settle(player));
  const int n = static_cast<int>(player.snakePieces.size());
  // 830 points settle at 40 pieces, so piece 0 must get order 40 and the last piece order 1:
  // pieces nearer the head draw on top.
  ASSERT_EQ(n, 40);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(Must(Must(player.snakePieces[static_cast<size_t>(i)]).StackedRenderer()).sortingOrder, n - i) << i;
  }
}

TEST(Appearance, RivalsNeverWearTheLastTemplate) {
  WorldOptions options;
  options.colorTemplates = 8;
  SnakeWorld world(options);
  Snake& rival = Must(world.SpawnRival(250));
  ASSERT_EQ(rival.colorTemplates.size(), 8u);
  std::set<int> worn;
  // With 400 draws over seven allowed templates, the set below checks both sides: 0 to 6 must all
  // turn up, and 7 must not.
  for (int i = 0; i < 400; ++i) {
    rival.MaskFunctionAI();
    worn.insert(rival.colorTemplateNo);
    // Checked on every draw, since the head has to be repainted with the template just picked and
    // not keep the colour of the previous one.
    ASSERT_EQ(Must(Must(rival.snakeHead).spriteRenderer).color, world.templates[static_cast<size_t>(rival.colorTemplateNo)]->colors.at(0));
  }
  EXPECT_EQ(worn, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(Appearance, PictureTemplatesGiveSpritesAndKeepTheTint) {
  SnakeWorld world;
  ColorTemplate& character = *world.templates[0];
  character.SpriteChange = true;
  character.sprites = {MakeSprite("a"), MakeSprite("b"), MakeSprite("c")};
  Snake& player = *world.LoadedPlayer(300);
  ASSERT_TRUE(world.Settle(player));
  EXPECT_EQ(Must(Must(player.snakeHead).spriteRenderer).sprite, character.sprites[0]);
  for (size_t i = 0; i < player.snakePieces.size(); ++i) {
    // With three sprites, pieces 0 and 3 show a, 1 and 4 show b, 2 and 5 show c. The tint stays
    // white, so the pictures keep their own colours.
    EXPECT_EQ(Must(Must(player.snakePieces[i]).spriteRenderer).sprite, character.sprites[i % 3]) << i;
    EXPECT_EQ(Must(Must(player.snakePieces[i]).spriteRenderer).color, Color::white) << i;
  }
}

TEST(Appearance, ARivalWithNoMaskWearsNoneInEveryLifeAndOthersDrawFromTheCatalogue) {
  WorldOptions options;
  options.totalSnakes = 2;  // both spares cycle back in the same order
  SnakeWorld world(options);
  Snake& plain = Must(world.SpawnRival(250));
  plain.hasNoMask = true;
  Snake& masked = Must(world.SpawnRival(250));
  for (int life = 0; life < 2; ++life) {
    world.Frames(40);
    ASSERT_TRUE(plain.gameObject().activeSelf());
    ASSERT_TRUE(masked.gameObject().activeSelf());
    // -1 means no mask, and then the eyes object is active. A drawn mask lies in 0 to 72.
    EXPECT_EQ(plain.curMaskNo, -1) << life;
    EXPECT_TRUE(Must(Must(plain.gameObject().GetComponent<MaskScript>()).Eyes).activeSelf());
    EXPECT_GE(masked.curMaskNo, 0);
    EXPECT_LT(masked.curMaskNo, 73);
    // Destroying hands the objects back to the factory without freeing them, so both references
    // stay valid. With just two spares, the two calls below must bring these same snakes back for
    // the second life.
    world.factory->DestroySnake(&plain.gameObject());
    world.factory->DestroySnake(&masked.gameObject());
    world.factory->InstantiateSnake(vec3(0.0f), quat(1, 0, 0, 0));
    world.factory->InstantiateSnake(vec3(0.0f), quat(1, 0, 0, 0));
  }
}

TEST(Appearance, SprintGlowFadesInOverHalfASecondAndDropsAtOnceOnRelease) {
  SnakeWorld world;
  Snake& player = *world.LoadedPlayer(1000);
  ASSERT_TRUE(world.TickUntil([&] { return player.snakePieces.size() >= 10; }));
  EXPECT_FLOAT_EQ(player.GlowAlpha, 0.0f);
  world.game->dev_SpeedUp = true;
  // The glow peaks at an alpha of 1/6. Short of half a second it must be on its way, and past half
  // a second exactly at the peak.
  world.Frames(24);  // 0.4 s
  EXPECT_TRUE(player.isGlowing);
  EXPECT_GT(player.GlowAlpha, 0.0f);
  EXPECT_LT(player.GlowAlpha, 1.0f / 6.0f);
  world.Frames(12);  // 0.6 s
  EXPECT_FLOAT_EQ(player.GlowAlpha, 1.0f / 6.0f);
  for (const Ref<Piece>& p : player.snakePieces) {
    EXPECT_FLOAT_EQ(Must(Must(p).glow).color.a, 1.0f / 6.0f);
    EXPECT_TRUE(Must(Must(p).glow).gameObject().activeSelf());
  }

  world.game->dev_SpeedUp = false;
  ASSERT_TRUE(world.TickUntil([&] { return !player.isGlowing; }));
  // The counter restarts from the alpha itself: 1/6 of 1/6, then one frame less.
  EXPECT_LE(player.GlowAlpha, 1.0f / 36.0f);
  EXPECT_GT(player.GlowAlpha, 0.02f);
  // 15 frames are 0.25 s, enough for the small remainder to run out. At zero the glow objects are
  // switched off, not merely drawn transparent.
  world.Frames(15);
  EXPECT_FLOAT_EQ(player.GlowAlpha, 0.0f);
  for (const Ref<Piece>& p : player.snakePieces) EXPECT_FALSE(Must(Must(p).glow).gameObject().activeSelf());
}

// --- pattern skins -------------------------------------------------------------

std::string Painted(const SnakePatternController& patterns, const std::vector<SpriteRef>& sprites) {
  // Each segment becomes the index of the sprite it shows, or a dot if it shows none of them. One
  // digit per segment limits this to ten sprites.
  std::string out;
  for (const Ref<SpriteRenderer>& segment : patterns.snakeSegments) {
    char c = '.';
    for (size_t k = 0; k < sprites.size(); ++k) {
      if (Must(segment).sprite == sprites[k]) c = static_cast<char>('0' + k);
    }
    out += c;
  }
  return out;
}

TEST(PatternSkins, IntervalPlainPiecesThenOneRunOfThePattern) {
  SnakeWorld world;
  struct Case {
    int interval;
    int sprites;
    const char* expected;
  };
  // The pattern repeats every interval + sprites segments. For {2, 3} that is 5, so segment 7 sits
  // at 7 % 5 = 2, just past the two plain ones, and shows sprite 0. A negative interval acts like
  // 0.
  const Case cases[] = {{2, 3, "..012..012"}, {0, 2, "0101010101"}, {3, 1, "...0...0.."}, {-1, 2, "0101010101"}};
  for (const Case& c : cases) {
    SceneObject* object = world.scene.CreateObject("skinned");
    auto* patterns = object->AddComponent<SnakePatternController>();
    SnakeSkin skin;
    for (int k = 0; k < c.sprites; ++k) skin.patternSprites.push_back(MakeSprite("p" + std::to_string(k)));
    skin.interval = c.interval;
    patterns->currentSkin = skin;
    for (int s = 0; s < 10; ++s) {
      patterns->snakeSegments.emplace_back(world.scene.CreateObject("segment", object)->AddComponent<SpriteRenderer>());
    }
    patterns->ApplyPattern();
    EXPECT_EQ(Painted(*patterns, skin.patternSprites), c.expected) << c.interval << "/" << c.sprites;
  }
}

TEST(PatternSkins, RivalsWearThemAsTheyGrowAndShedThemAsTheyShrinkThePlayerNever) {
  SnakeWorld world;
  for (ColorTemplate* t : world.templates) t->SimpleColors = true;
  SnakeSkin skin;
  skin.patternSprites = {MakeSprite("x"), MakeSprite("y")};
  skin.interval = 1;
  for (const Ref<SceneObject>& spare : world.factory->notUsedSnakes) {
    Must(Must(spare).GetComponent<SnakePatternController>()).SnakeSkins = {skin};
  }
  // The player gets the same skin as the rivals, so its plain body at the end cannot come from
  // having no skin to wear.
  Must(world.playerObject->GetComponent<SnakePatternController>()).SnakeSkins = {skin};

  Snake& rival = Must(world.LoadedRival(300));
  ASSERT_TRUE(world.Settle(rival));
  const auto& patterns = Must(rival.gameObject().GetComponent<SnakePatternController>());
  ASSERT_TRUE(patterns.currentSkin.has_value());
  ASSERT_EQ(patterns.snakeSegments.size(), rival.snakePieces.size());
  // Interval 1 with two sprites repeats every three segments: one plain, then x, then y.
  EXPECT_EQ(Painted(patterns, skin.patternSprites).substr(0, 7), ".01.01.");

  rival.points = 150;  // the floor makes it 250: a few pieces go
  ASSERT_TRUE(world.Settle(rival));
  EXPECT_EQ(patterns.snakeSegments.size(), rival.snakePieces.size());
  // Equal sizes alone would miss a wrong segment being dropped, so each entry must be the renderer
  // of the piece at the same index.
  for (size_t i = 0; i < rival.snakePieces.size(); ++i) {
    EXPECT_EQ(patterns.snakeSegments[i].get(), Must(rival.snakePieces[i]).pattern.get()) << i;
  }

  // Away from the rival at the origin: a head on its body would die there and grow no more.
  world.spawnPoint->transform().SetPosition(vec3(-40.0f, 0.0f, 0.0f));
  Snake& player = *world.LoadedPlayer(300);
  ASSERT_TRUE(world.Settle(player));
  const auto& own = Must(player.gameObject().GetComponent<SnakePatternController>());
  EXPECT_FALSE(own.currentSkin.has_value());
  for (const Ref<Piece>& p : player.snakePieces) EXPECT_EQ(Must(Must(p).pattern).sprite, nullptr);
}

}  // namespace
}  // namespace zk::test
