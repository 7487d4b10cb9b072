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
struct SpareChunk {
  SpareChunk* next;
  std::size_t bytes;
};

struct Lists {
  FreeBlock* free[kLists] = {};
  char* cut = nullptr;  // the unused rest of the newest chunk
  char* end = nullptr;
  std::size_t nextChunk = kFirstChunk;
  SpareChunk* spare = nullptr;  // reserved chunks, not cut yet
  std::size_t spareBytes = 0;
  std::size_t inUse = 0;
};
thread_local Lists lists;

std::size_t ListOf(std::size_t size) { return (std::max<std::size_t>(size, 1) + BlockPool::kGrain - 1) / BlockPool::kGrain - 1; }

void Push(std::size_t list, void* block) {
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.free[list];
  lists.free[list] = free;
}

// A new chunk to cut from: a reserved one, or a fresh one from the heap.
void NextChunk(std::size_t atLeast) {
  // The old chunk's tail still serves blocks of its own size.
  if (lists.end != lists.cut) Push(ListOf(static_cast<std::size_t>(lists.end - lists.cut)), lists.cut);
  if (SpareChunk* chunk = lists.spare; chunk && chunk->bytes >= atLeast) {
    lists.spare = chunk->next;
    lists.spareBytes -= chunk->bytes;
    lists.cut = reinterpret_cast<char*>(chunk);
    lists.end = lists.cut + chunk->bytes;
    return;
  }
  const std::size_t bytes = std::max(lists.nextChunk, atLeast);
  lists.cut = static_cast<char*>(::operator new(bytes));
  lists.end = lists.cut + bytes;
  lists.nextChunk = std::min(lists.nextChunk * 2, kBiggestChunk);
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  const std::size_t list = ListOf(size);
  const std::size_t bytes = (list + 1) * kGrain;
  lists.inUse += bytes;
  if (FreeBlock* block = lists.free[list]) {
    lists.free[list] = block->next;
    return block;
  }
  if (static_cast<std::size_t>(lists.end - lists.cut) < bytes) NextChunk(bytes);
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
  const std::size_t list = ListOf(size);
  lists.inUse -= (list + 1) * kGrain;
  Push(list, block);
}

void BlockPool::Reserve(std::size_t bytes) {
  if (!kPooled) return;
  const std::size_t have = Uncut();
  if (have >= bytes) return;
  // One chunk for the whole shortfall, at least as big as the next one would be.
  const std::size_t size =
      (std::max(bytes - have, std::min(lists.nextChunk, kBiggestChunk)) + kGrain - 1) / kGrain * kGrain;
  auto* chunk = static_cast<SpareChunk*>(::operator new(size));
  chunk->bytes = size;
  // Smallest first, so a block that outgrows the current chunk's tail takes the next in line.
  SpareChunk** at = &lists.spare;
  while (*at && (*at)->bytes < size) at = &(*at)->next;
  chunk->next = *at;
  *at = chunk;
  lists.spareBytes += size;
  lists.nextChunk = std::min(lists.nextChunk * 2, kBiggestChunk);
}

std::size_t BlockPool::Uncut() { return static_cast<std::size_t>(lists.end - lists.cut) + lists.spareBytes; }

std::size_t BlockPool::InUse() { return lists.inUse; }

}  // namespace zk
