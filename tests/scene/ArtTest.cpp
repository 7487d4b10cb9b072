// The game's own pictures: all there, the right size, not blank, the body
// ones white for tinting, and every mask its own picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "scene/art/Art.h"

namespace zk {
namespace {

// Looks at the game's pictures through the names the art module lists and the pixels behind each
// sprite. The tests read a pixel as a 32-bit word with red in the low byte and alpha in the high
// one. Hash mixes the four bytes of a pixel low byte first, one xor and one multiply per byte, so
// both the colours and their order change the result. Width and height are not mixed in. The
// distinctness test stores these hashes instead of comparing pictures pair by pair.
uint64_t Hash(const Image& image) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (uint32_t p : image.pixels) {
    for (int k = 0; k < 4; ++k) {
      h ^= (p >> (8 * k)) & 0xFFu;
      h *= 1099511628211ull;
    }
  }
  return h;
}

TEST(ArtTest, EveryPictureIsDrawnAtItsSizeAndShowsSomething) {
  ASSERT_EQ(art::MaskCount(), 73);
  ASSERT_GE(art::PelletLookCount(), 6);
  for (const std::string& name : art::Names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(art::Has(name));
    SpriteRef sprite = art::Get(name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->image, nullptr);
    const int size = art::PixelSize(name);
    EXPECT_GE(size, 64);
    EXPECT_LE(size, 128);
    EXPECT_EQ(sprite->image->width, size);
    EXPECT_EQ(sprite->image->height, size);
    EXPECT_EQ(sprite->image->pixels.size(), static_cast<size_t>(size) * static_cast<size_t>(size));
    EXPECT_FLOAT_EQ(sprite->worldWidth(), 1.0f);
    size_t shown = 0;
    // A pixel counts as shown when its alpha is above 16 of 255. At 64 by 64 there are 4096
    // pixels, and 4096 / 50 is 81, so at least 82 must show.
    for (uint32_t p : sprite->image->pixels) shown += (p >> 24) > 16 ? 1 : 0;
    EXPECT_GT(shown, sprite->image->pixels.size() / 50) << "nearly blank";
    EXPECT_EQ(art::Get(name), sprite) << "drawn once, then shared";
  }
  for (int i = 0; i < art::MaskCount(); ++i) EXPECT_TRUE(art::Has(art::MaskName(i))) << i;
  for (int i = 0; i < art::PelletLookCount(); ++i) EXPECT_TRUE(art::Has(art::PelletName(i))) << i;
}

TEST(ArtTest, TintedPicturesAreGreyAndEveryMaskAndPelletIsDistinct) {
  // A tint multiplies: any colour in these would shift the snake's own.
  for (const char* name : {"head", "piece", "piece_glow", "smiley_base"}) {
    SCOPED_TRACE(name);
    for (uint32_t p : art::Get(name)->image->pixels) {
      const uint32_t r = p & 0xFFu, g = (p >> 8) & 0xFFu, b = (p >> 16) & 0xFFu;
      // A fully transparent pixel may hold any colour, since none of it is seen.
      if ((p >> 24) == 0) continue;
      ASSERT_TRUE(r == g && g == b) << std::hex << p;
    }
  }
  std::map<uint64_t, std::string> seen;
  auto distinct = [&seen](const std::string& name) {
    // On a repeated hash emplace keeps the older entry, so it->second names the earlier picture.
    // Masks, pellets and patterns share one map, so a match across groups fails too.
    const auto [it, fresh] = seen.emplace(Hash(*art::Get(name)->image), name);
    EXPECT_TRUE(fresh) << name << " is the same picture as " << it->second;
  };
  for (int i = 0; i < art::MaskCount(); ++i) distinct(art::MaskName(i));
  for (int i = 0; i < art::PelletLookCount(); ++i) distinct(art::PelletName(i));
  for (const std::string& name : art::PatternNames()) distinct(name);
}

TEST(ArtTest, SizedSharesThePixelsAndUnknownNamesStillDraw) {
  SpriteRef sized = art::Sized("piece", 1.2f);
  EXPECT_EQ(sized->image, art::Get("piece")->image);
  EXPECT_FLOAT_EQ(sized->worldWidth(), 1.2f);
  EXPECT_FLOAT_EQ(sized->worldHeight(), 1.2f);

  Log::SetStderr(false);
  Log::ClearRecent();
  SpriteRef missing = art::Get("no_such_picture");
  ASSERT_NE(missing, nullptr);
  ASSERT_NE(missing->image, nullptr);
  EXPECT_GT(missing->image->width, 0);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
  EXPECT_FALSE(art::Has("no_such_picture"));
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
