#pragma once
// Small blocks for what a scene makes by the thousand: its objects, their
// components and the short lists inside them. Freed blocks wait in a list per
// size for the next block of that size; new ones are cut from chunks that grow
// twice as large each time, so a growing arena seldom reaches the heap. Under
// the address sanitizer every block is a plain heap block, so misuse is seen.
#include <cstddef>

namespace zk {

class BlockPool {
 public:
  static constexpr std::size_t kGrain = 16;      // sizes are rounded up to this, and blocks aligned to it
  static constexpr std::size_t kLargest = 1024;  // larger blocks go to the heap
  static constexpr bool kPooled =
#if defined(__SANITIZE_ADDRESS__)
      false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
      false;
#else
      true;
#endif
#else
      true;
#endif

  static void* Allocate(std::size_t size);
  // `size` is the one given to Allocate.
  static void Free(void* block, std::size_t size) noexcept;

  // Makes chunks now so that the next `bytes` of new blocks need no heap:
  // called where a burst of new objects is foreseen, away from the frame.
  static void Reserve(std::size_t bytes);
  // Bytes that can still be cut without the heap (the reserve included).
  static std::size_t Uncut();
  // Bytes of pooled blocks handed out and not yet freed, on this thread.
  static std::size_t InUse();
};

// For the standard containers: a list's buffer from the pool.
template <typename T>
struct PoolAllocator {
  static_assert(alignof(T) <= BlockPool::kGrain, "the pool aligns blocks to its grain only");
  using value_type = T;
  PoolAllocator() noexcept = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace zk
