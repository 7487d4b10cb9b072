// The atlas keys pictures by address: a new picture at a freed one's address
// must not be drawn with the old one's pixels.
#include <gtest/gtest.h>

#include <vector>

#include "app/render/TextureAtlas.h"

namespace zk {
namespace {

TEST(TextureAtlas, APictureAtTheAddressOfAFreedOneIsPackedAfresh) {
  TextureAtlas atlas;
  // One slot, kept by the vector's capacity: the second picture has the first one's address.
  std::vector<Image> slot;
  slot.reserve(1);
  slot.emplace_back(128, 128);  // a loading spinner, say
  ASSERT_TRUE(atlas.Add(slot[0]));
  const AtlasRect spinner = *atlas.Find(slot[0]);
  const Image* address = &slot[0];
  slot.clear();
  slot.emplace_back(96, 96);  // a skin drawn after the spinner went
  ASSERT_EQ(&slot[0], address);
  EXPECT_EQ(atlas.Find(slot[0]), nullptr);
  ASSERT_TRUE(atlas.Add(slot[0]));
  const AtlasRect* skin = atlas.Find(slot[0]);
  ASSERT_NE(skin, nullptr);
  EXPECT_FALSE(skin->u0 == spinner.u0 && skin->v0 == spinner.v0) << "its own place in the atlas";
  EXPECT_TRUE(atlas.Add(slot[0])) << "packed once";
  EXPECT_EQ(atlas.Find(slot[0])->u0, skin->u0);
}

}  // namespace
}  // namespace zk
