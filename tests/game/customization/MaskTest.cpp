/*
 * Checks how a mask number is sorted into face, smiley or hat, and how MaskScript shows it on the
 * snake's head. The catalogue's size and hat count decide the ranges, SetMask switches the eyes,
 * mask, hat and smiley layers to match, and the player's stored number is applied at activation.
 * Worn() reads the four layers back as one value, so a test compares the whole head at once and
 * also catches a layer left on by mistake.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/customization/LooknFeelDisplay.h"
#include "game/snakes/SnakeFixture.h"

namespace zk::test {
namespace {

struct Dressing {
  bool eyes, mask, hat, smiley;
  bool operator==(const Dressing&) const = default;
};

Dressing Worn(const MaskScript& dresser) {
  return {Must(dresser.Eyes).activeSelf(), Must(dresser.Mask).activeSelf(), Must(dresser.Hat).activeSelf(),
          Must(dresser.smiley).activeSelf()};
}

SpriteRef SpriteOn(const Ref<SceneObject>& layer) { return Must(Must(layer).GetComponent<SpriteRenderer>()).sprite; }

// The hats are the last hatCount entries, here 73 - 2 = 71 and up. Smileys run from 64 to 70 and
// faces fill 0 to 63, so the checks sit on both sides of each border.
TEST(MaskCatalogue, RangesOfA73MaskCatalogueWithTwoHats) {
  SnakeWorld world;
  const MaskManager& catalogue = *world.catalogue;
  EXPECT_FALSE(catalogue.IsHat(63));
  EXPECT_FALSE(catalogue.IsSmiley(63));
  EXPECT_TRUE(catalogue.IsSmiley(64));
  EXPECT_TRUE(catalogue.IsSmiley(70));
  EXPECT_FALSE(catalogue.IsHat(70));
  EXPECT_TRUE(catalogue.IsHat(71));
  EXPECT_TRUE(catalogue.IsHat(72));
  EXPECT_FALSE(catalogue.IsSmiley(71));
}

// A face replaces the eyes, a smiley replaces them too, and a hat is worn with the eyes showing.
// Each round ends with -1, so the next kind starts from a bare head.
TEST(MaskCatalogue, SetMaskDressesTheHeadForEachKindAndMinusOneUndoesIt) {
  for (const bool withPreview : {false, true}) {
    WorldOptions options;
    options.masks = 73;
    SnakeWorld world(options);
    if (withPreview) {
        // With a preview in the scene, the smiley's base takes its color1; without one the base
        // stays white.
        Must(world.scene.CreateObject("Preview")->AddComponent<LooknFeelDisplay>()).color1 = Color(0.2f, 0.4f, 0.6f, 1.0f);
    }
    MaskScript& dresser = Must(world.playerObject->GetComponent<MaskScript>());
    const auto& masks = world.catalogue->masks;
    const Dressing eyesOnly{true, false, false, false};

    for (const int maskNo : {5, 66, 71}) {
      dresser.SetMask(maskNo);
      if (maskNo == 5) {
        EXPECT_EQ(Worn(dresser), (Dressing{false, true, false, false}));
        EXPECT_EQ(SpriteOn(dresser.Mask), masks[5]);
      } else if (maskNo == 66) {
        EXPECT_EQ(Worn(dresser), (Dressing{false, false, false, true}));
        EXPECT_EQ(Must(dresser.smileyRenderer).sprite, masks[66]);
        const Color base = Must(Must(dresser.smiley).GetComponent<SpriteRenderer>()).color;
        EXPECT_EQ(base, withPreview ? Color(0.2f, 0.4f, 0.6f, 1.0f) : Color::white);
      } else {
        EXPECT_EQ(Worn(dresser), (Dressing{true, false, true, false}));
        EXPECT_EQ(SpriteOn(dresser.Hat), masks[71]);
      }
      const size_t infos = Log::Count(LogLevel::Info);
      dresser.SetMask(-1);
      EXPECT_EQ(Worn(dresser), eyesOnly) << maskNo;
      EXPECT_EQ(Log::Count(LogLevel::Info) - infos, 1u);
      EXPECT_EQ(Log::Recent().back().text, "MaskScript-Else called");
    }

    const size_t warnings = Log::Count(LogLevel::Warning);
    // Puts a face on first, so that number 73, one past the last index 72, has something to take
    // off.
    dresser.SetMask(5);
    dresser.SetMask(73);  // beyond the catalogue: logged, no mask
    EXPECT_EQ(Worn(dresser), eyesOnly);
    EXPECT_EQ(Log::Count(LogLevel::Warning) - warnings, 1u);
  }
}

// With 68 masks the hats start at 68 - 2 = 66, inside the smiley range of 64 to 70. The hat test
// has to win there, while 65 remains a smiley.
TEST(MaskCatalogue, AHatNumberInsideTheSmileyRangeIsAHat) {
  WorldOptions options;
  options.masks = 68;  // hats 66 and 67
  SnakeWorld world(options);
  MaskScript& dresser = Must(world.playerObject->GetComponent<MaskScript>());
  dresser.SetMask(66);
  EXPECT_EQ(Worn(dresser), (Dressing{true, false, true, false}));
  EXPECT_EQ(SpriteOn(dresser.Hat), world.catalogue->masks[66]);
  dresser.SetMask(65);
  EXPECT_EQ(Worn(dresser), (Dressing{false, false, false, true}));
}

TEST(MaskCatalogue, RandomMasksAreNeverNoneWithTwoHats) {
  SnakeWorld world;
  MaskManager& catalogue = *world.catalogue;
  std::set<int> kinds;  // 0 face, 1 smiley, 2 hat
  int hats = 0;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    const int m = catalogue.GetRandomMask();
    ASSERT_GE(m, 0);
    ASSERT_LT(m, 73);
    // Asks for hats first, since a number may lie in both ranges.
    kinds.insert(catalogue.IsHat(m) ? 2 : catalogue.IsSmiley(m) ? 1 : 0);
    hats += catalogue.IsHat(m) ? 1 : 0;
  }
  EXPECT_EQ(kinds.size(), 3u);
  // A third of the draws plus the hats' share of the whole-catalogue draws.
  EXPECT_NEAR(static_cast<double>(hats) / kDraws, 1.0 / 3 + 2.0 / 73 / 3, 0.04);

  // With a third hat the draw may also return -1, and the loop stops at the first one.
  catalogue.hatCount = 3;
  bool none = false;
  for (int i = 0; i < 200 && !none; ++i) none = catalogue.GetRandomMask() == -1;
  EXPECT_TRUE(none);
}

TEST(MaskCatalogue, ThePlayerWearsTheStoredMaskAtEachActivation) {
  SnakeWorld world;
  Write(world.scene.prefs(), Keys::PlayerMask, 71);
  world.LoadedPlayer(250);
  EXPECT_EQ(world.player->curMaskNo, 71);
  const MaskScript& dresser = Must(world.playerObject->GetComponent<MaskScript>());
  EXPECT_TRUE(Must(dresser.Hat).activeSelf());

  Write(world.scene.prefs(), Keys::PlayerMask, 9999);  // tampered: no mask, no crash
  // The new number is picked up only at activation, hence off and on. curMaskNo keeps 9999 as
  // stored; only the dressing falls back to plain eyes.
  world.playerObject->SetActive(false);
  world.playerObject->SetActive(true);
  EXPECT_EQ(world.player->curMaskNo, 9999);
  EXPECT_TRUE(Must(dresser.Eyes).activeSelf());
  EXPECT_FALSE(Must(dresser.Hat).activeSelf());
}

}  // namespace
}  // namespace zk::test
