#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/scene/BlockPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace zk::test {
namespace {

struct Block {
  unsigned char* at;
  size_t size;
  unsigned char mark;
};

void Fill(const Block& b) { std::memset(b.at, b.mark, b.size); }
bool Intact(const Block& b) {
  for (size_t i = 0; i < b.size; ++i) {
    if (b.at[i] != b.mark) return false;
  }
  return true;
}

// Many blocks of mixed sizes, over several chunks, some freed and taken again:
// each keeps what was written into it, whatever is cut or reused around it.
TEST(BlockPool, BlocksOfMixedSizesNeverOverlapAndStayAligned) {
  const size_t sizes[] = {1, 8, 16, 17, 40, 100, 250, 512, 1000, 1024, 1025, 4000};
  std::vector<Block> live;
  for (int round = 0; round < 3000; ++round) {
    for (size_t size : sizes) {
      auto* at = static_cast<unsigned char*>(BlockPool::Allocate(size));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % BlockPool::kGrain, 0u) << size;
      live.push_back({at, size, static_cast<unsigned char>(live.size() * 31 + 7)});
      Fill(live.back());
    }
    if (round % 3 == 2) {  // free every other block made so far, from the back
      std::vector<Block> kept;
      for (size_t i = 0; i < live.size(); ++i) {
        if (i % 2) {
          BlockPool::Free(live[i].at, live[i].size);
        } else {
          kept.push_back(live[i]);
        }
      }
      live.swap(kept);
    }
  }
  size_t broken = 0;
  for (const Block& b : live) broken += Intact(b) ? 0 : 1;
  EXPECT_EQ(broken, 0u);
  for (const Block& b : live) BlockPool::Free(b.at, b.size);
}

TEST(BlockPool, AFreedBlockIsTheNextOfItsSize) {
  if (!BlockPool::kPooled) GTEST_SKIP() << "plain heap blocks under the sanitizer";
  void* a = BlockPool::Allocate(48);
  BlockPool::Free(a, 48);
  void* other = BlockPool::Allocate(64);  // another size leaves it waiting
  EXPECT_NE(other, a);
  void* b = BlockPool::Allocate(40);  // rounds to the same size
  EXPECT_EQ(b, a);
  BlockPool::Free(b, 40);
  BlockPool::Free(other, 64);
}

// A reserve made ahead serves the next blocks: the cutting goes on inside it,
// and no chunk is added until it is used up.
TEST(BlockPool, AReserveServesTheNextBlocksFromChunksMadeAhead) {
  if (!BlockPool::kPooled) GTEST_SKIP() << "plain heap blocks under the sanitizer";
  constexpr size_t kReserve = size_t{3} << 20;  // more than any chunk made so far
  BlockPool::Reserve(kReserve);
  const size_t uncut = BlockPool::Uncut();
  ASSERT_GE(uncut, kReserve);
  const size_t inUse = BlockPool::InUse();
  std::vector<void*> blocks;
  size_t taken = 0;
  for (size_t size = 16; taken + 1024 < kReserve; size = size % 1024 + 16) {
    blocks.push_back(BlockPool::Allocate(size));
    taken += size;
    ASSERT_LE(BlockPool::Uncut(), uncut);  // a chunk from the heap would raise it
  }
  EXPECT_EQ(BlockPool::InUse(), inUse + taken);
  EXPECT_GE(BlockPool::Uncut() + taken + 1024 * 4, uncut);
  size_t size = 16;
  for (void* block : blocks) {
    BlockPool::Free(block, size);
    size = size % 1024 + 16;
  }
  EXPECT_EQ(BlockPool::InUse(), inUse);
}

TEST(BlockPool, ListsGrowAndShrinkThroughTheAllocator) {
  std::vector<uint64_t, PoolAllocator<uint64_t>> values;
  for (uint64_t i = 0; i < 5000; ++i) values.push_back(i * i);  // outgrows the pooled sizes
  for (uint64_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], i * i);
  values.resize(3);
  values.shrink_to_fit();
  EXPECT_EQ(values, (std::vector<uint64_t, PoolAllocator<uint64_t>>{0, 1, 4}));
}

// Components of mixed sizes share the pool; one asking for more alignment
// than its grain still gets it.
TEST(BlockPool, ComponentsGetTheirAlignmentAndTheirOwnMemory) {
  struct Small : Component {
    int value = 0;
  };
  struct alignas(64) Wide : Component {
    unsigned char bytes[200] = {};
  };
  Scene scene;
  std::vector<Small*> smalls;
  std::vector<Wide*> wides;
  for (int i = 0; i < 200; ++i) {
    SceneObject* object = scene.CreateObject("object");
    smalls.push_back(object->AddComponent<Small>());
    smalls.back()->value = i;
    wides.push_back(object->AddComponent<Wide>());
    std::memset(wides.back()->bytes, i, sizeof(Wide::bytes));
    if (i % 4 == 0) scene.Destroy(object);  // freed at the frame's end, taken again by later objects
    if (i % 16 == 15) scene.Tick(1.0 / 60.0);
  }
  for (int i = 0; i < 200; ++i) {
    if (i % 4 == 0 && i < 192) continue;  // destroyed
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wides[static_cast<size_t>(i)]) % 64, 0u);
    EXPECT_EQ(smalls[static_cast<size_t>(i)]->value, i);
    EXPECT_EQ(wides[static_cast<size_t>(i)]->bytes[199], static_cast<unsigned char>(i));
  }
}

}  // namespace
}  // namespace zk::test
