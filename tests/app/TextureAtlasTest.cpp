// The atlas keys pictures by address: a picture made after another one was
// freed must not be drawn with the freed one's pixels.
#include <gtest/gtest.h>

#include <memory>

#include "app/render/TextureAtlas.h"

namespace zk {
namespace {

TEST(TextureAtlas, APictureMadeAfterAFreedOneIsPackedAfresh) {
  TextureAtlas atlas;
  auto spinner = std::make_shared<const Image>(128, 128);
  ASSERT_TRUE(atlas.Add(spinner));
  const AtlasRect spun = *atlas.Find(*spinner);
  spinner.reset();  // the loading screen goes; the allocator would hand its place to the next picture
  auto skin = std::make_shared<const Image>(96, 96);
  EXPECT_EQ(atlas.Find(*skin), nullptr);
  ASSERT_TRUE(atlas.Add(skin));
  const AtlasRect* packed = atlas.Find(*skin);
  ASSERT_NE(packed, nullptr);
  EXPECT_FALSE(packed->u0 == spun.u0 && packed->v0 == spun.v0) << "its own place in the atlas";
  EXPECT_TRUE(atlas.Add(skin)) << "packed once";
  EXPECT_EQ(atlas.Find(*skin)->u0, packed->u0);
}

}  // namespace
}  // namespace zk
