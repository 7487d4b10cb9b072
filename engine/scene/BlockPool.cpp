#include "engine/scene/BlockPool.h"

#include <algorithm>
#include <new>

namespace zk {

namespace {

constexpr std::size_t kLists = BlockPool::kLargest / BlockPool::kGrain;
constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
constexpr std::size_t kBiggestChunk = std::size_t{16} << 20;

struct FreeBlock {
  FreeBlock* next;
};

// Per thread, like the routine frames. Chunks are never given back: a block
// freed on another thread just joins that thread's lists.
struct Lists {
  FreeBlock* free[kLists] = {};
  char* cut = nullptr;  // the unused rest of the newest chunk
  char* end = nullptr;
  std::size_t nextChunk = kFirstChunk;
};
thread_local Lists lists;

std::size_t ListOf(std::size_t size) { return (std::max<std::size_t>(size, 1) + BlockPool::kGrain - 1) / BlockPool::kGrain - 1; }

void Push(std::size_t list, void* block) {
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.free[list];
  lists.free[list] = free;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  const std::size_t list = ListOf(size);
  if (FreeBlock* block = lists.free[list]) {
    lists.free[list] = block->next;
    return block;
  }
  const std::size_t bytes = (list + 1) * kGrain;
  if (static_cast<std::size_t>(lists.end - lists.cut) < bytes) {
    // The old chunk's tail still serves blocks of its own size.
    if (lists.end != lists.cut) Push(ListOf(static_cast<std::size_t>(lists.end - lists.cut)), lists.cut);
    lists.cut = static_cast<char*>(::operator new(lists.nextChunk));
    lists.end = lists.cut + lists.nextChunk;
    lists.nextChunk = std::min(lists.nextChunk * 2, kBiggestChunk);
  }
  void* block = lists.cut;
  lists.cut += bytes;
  return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size > kLargest) {
    ::operator delete(block);
    return;
  }
  Push(ListOf(size), block);
}

}  // namespace zk
